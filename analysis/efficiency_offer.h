#pragma once

// The end of an efficiency calibration in both programs: the efficiency is
// offered for the row's chamber; on Yes it goes into the registry, dated, and
// is appended to the chamber's efficiency record.

#include "core/operator.h"

#include <QString>

namespace rad {

struct Context;

// `shown` is the efficiency as its cell shows it; `date` the 16-character date
// the registry and the record keep; `unknownChamber` the program's message for
// a chamber name the registry does not know.
void OfferEfficiency(Context& ctx, const QString& chamber, const QString& shown, float efficiency,
                     const QString& date, const MessageBox& unknownChamber);

}  // namespace rad

#pragma once

// The end of an efficiency calibration in both programs: the efficiency is
// offered for the row's chamber; on Yes it goes into the registry, dated, and
// is appended to the chamber's efficiency record.

#include "core/operator.h"

#include <QString>

namespace rad {

struct Context;

// When a computed calibration value is offered for the chamber: always (a
// standard or background just counted), or only when it differs from the
// value the registry holds for the chamber ("Analýza" going over rows that
// may have been stored before). A chamber the registry does not know has no
// stored value: its value is offered.
enum class StoreOffer { Always, WhenChanged };

// `shown` is the efficiency as its cell shows it; `date` the 16-character date
// the registry and the record keep; `unknownChamber` the program's message for
// a chamber name the registry does not know.
void OfferEfficiency(Context& ctx, const QString& chamber, const QString& shown, float efficiency,
                     const QString& date, const MessageBox& unknownChamber,
                     StoreOffer offer = StoreOffer::Always);

}  // namespace rad

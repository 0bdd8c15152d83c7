#pragma once

// Storing a calibration the operator accepted: the chamber's new efficiency
// or background goes into komory.cfg and, where the program keeps its
// history, into the chamber's record file; then one `calibration` entry tells
// what was stored, naming the record file only when it gained the value.

#include "core/result.h"

#include <QString>

namespace rad {

struct Context;

enum class CalibratedValue { Efficiency, Background };

// `chamber` is the registry's name of a chamber whose record in ctx.chambers
// already holds the new value and its date. The record file is appended to
// when `appendToRecord` is set and the registry was written; its entry takes
// the chamber's DateText with its Efficiency, or with its Background and
// BackgroundSeconds. Every failure has been shown to the operator.
Status StoreCalibration(Context& ctx, const QString& chamber, CalibratedValue what,
                        bool appendToRecord);

}  // namespace rad

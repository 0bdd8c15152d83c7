#pragma once

// The three correction factors of the 226Ra emanation method. Each factor
// cell of a row holds the factor and the time it comes from:
//   A / t1  ingrowth of 222Rn in the closed emanation vessel, t1 in days
//           from closing the vessel to the end of de-emanation
//   B / t2  decay from the end of de-emanation to the start of counting, hours
//   C / t3  decay during counting, t3 the whole counting time in hours
// Times and factors are single precision as the cells were always computed;
// the exponentials run in double and are stored as float.

#include "factors/correction_factors.h"

#include <QChar>
#include <QDateTime>
#include <QString>

#include <optional>

namespace rad::radium {

// Decay constant of 222Rn per day as the ingrowth uses it, and per hour as
// the decay before and during counting uses it (0.1813 / 24, rounded).
inline constexpr double kIngrowthPerDay = 0.1813;
inline constexpr double kDecayPerHour = 0.007554;

using factors::Factor;

// Whole minutes from `from` to `to` (the minute boundaries crossed, so the
// seconds of either time do not count). Nothing when either is invalid.
std::optional<long long> wholeMinutesBetween(const QDateTime& from, const QDateTime& to);

// A = 1 - exp(-0.1813 t1), t1 = whole minutes from closing to the end of
// de-emanation / 60 / 24 days. Nothing when the factor is beyond single
// precision (a closing far after the end).
std::optional<Factor> ingrowthFactor(const QDateTime& closing, const QDateTime& deemanationEnd);
// The same from t1 in days, as the operator may type it.
std::optional<Factor> ingrowthFactorForDays(float days);

// B = exp(-0.007554 t2), t2 = whole minutes from the end of de-emanation to
// the start of counting / 60 hours.
std::optional<Factor> decayFactor(const QDateTime& deemanationEnd, const QDateTime& countingStart);
// The same from t2 in hours, as the operator may type it.
std::optional<Factor> decayFactorForHours(float hours);

// C from the whole counting time in seconds (t x n of the time cell), as
// the other program computes it: 0 for no counting time.
std::optional<Factor> countingFactor(float totalSeconds);
// C from t3 in hours, as the operator may type it: 0 for t3 <= 0.
std::optional<Factor> countingFactorForHours(float hours);

// The cell texts of these factors are those of factor_cells.h.

}  // namespace rad::radium

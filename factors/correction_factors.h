#pragma once

// The decay corrections of the 222Rn computation. Each factor cell of a row
// holds the factor and the time it was computed from:
//   A / t1  ingrowth of the gas in a 226Ra standard sealed t1 days
//   B / t2  decay from the end of circulation to the start of counting (hours)
//   C / t3  mean count rate during counting turned into the rate at its start (hours)
//   D / t4  decay from sampling to the end of circulation (hours)
// Times and factors are single precision, as the cells were always computed;
// the exponentials themselves run in double and are stored as float.

#include <QChar>
#include <QDateTime>
#include <QString>

#include <optional>

namespace rad::factors {

// Decay constant of 222Rn (half-life about 91.76 h).
inline constexpr double kDecayPerHour = 0.007554;
inline constexpr double kDecayPerDay = 0.181296;  // 24 x kDecayPerHour

// A factor with the time it was computed from.
struct Factor {
    float value = 0;
    float time = 0;
};

// A = 1 - exp(-0.181296 t1), t1 in days.
Factor ingrowthFactor(float days);

// exp(-0.007554 t) for a time in hours: the form of B and D.
Factor decayFactor(float hours);

// C from the whole counting time of a row (t x n of its time cell) in
// seconds: the seconds are rounded to whole seconds (halves to even),
// t3 = (s div 3600) + (s mod 3600) / 3600, C = 0.007554 t3 / (1 - exp(-0.007554 t3))
// for t3 > 0 and 0 otherwise. Nothing when the time is not a usable number.
std::optional<Factor> countingFactor(float totalSeconds);

// The circulation duration in hours: minutes rounded to whole minutes (halves
// to even), then (m div 60) + (m mod 60) / 60. Nothing when not a usable number.
std::optional<float> circulationHours(float minutes);

// D: t4 = (circulation start - sampling time) in hours + circulation duration in hours.
struct SampleDecayInput {
    QDateTime samplingTime;
    QDateTime circulationStart;
    float circulationMinutes = 0;
};
std::optional<Factor> sampleDecayFactor(const SampleDecayInput& input);

// B: t2 = (counting start - circulation start) in hours - circulation duration in hours.
struct CountingDelayInput {
    QDateTime countingStart;
    QDateTime circulationStart;
    float circulationMinutes = 0;
};
std::optional<Factor> countingDelayFactor(const CountingDelayInput& input);

}  // namespace rad::factors

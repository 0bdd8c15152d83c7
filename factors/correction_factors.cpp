/*
 * Computes decay and ingrowth correction factors from times in days, hours, seconds or minutes;
 * each Factor carries its value and the time it used. Second and minute counts are rounded
 * half-even to whole units and split into hours, and a non-finite time or one beyond the int32
 * range yields nothing.
 */
#include "factors/correction_factors.h"

#include "core/date_text.h"
#include "core/numbers.h"

#include <cmath>
#include <limits>

namespace rad::factors {

namespace {

// Whole units of a time; beyond this no cell can mean it.
constexpr double kLargestWhole = double(std::numeric_limits<std::int32_t>::max());

// For example, 2.5 rounds to 2; NaN, infinity or a rounded magnitude above the int32 maximum gives
// nothing.
std::optional<long long> wholeUnits(float value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double rounded = num::roundHalfEven(double(value));
    if (std::fabs(rounded) > kLargestWhole) return std::nullopt;
    return static_cast<long long>(rounded);
}

// Hours and the remainder in the unit's own division, as (whole div per) + (rest / per).
float splitToHours(long long units, long long perHour) {
    // Integer division keeps the whole hours exact: 5400 s gives 1 + 1800/3600 = 1.5 h.
    return float(double(units / perHour) + double(units % perHour) / double(perHour));
}

}  // namespace

Factor ingrowthFactor(float days) {
    return Factor{float(1.0 - std::exp(-kDecayPerDay * double(days))), days};
}

Factor decayFactor(float hours) {
    return Factor{float(std::exp(-kDecayPerHour * double(hours))), hours};
}

std::optional<Factor> countingFactor(float totalSeconds) {
    const std::optional<long long> seconds = wholeUnits(totalSeconds);
    if (!seconds) return std::nullopt;
    const float t3 = splitToHours(*seconds, 3600);
    // A zero or negative counting time returns a zero factor, since x / (1 - exp(-x)) would be 0/0
    // at zero.
    if (t3 <= 0) return Factor{0, t3};
    const double x = kDecayPerHour * double(t3);
    return Factor{float(x / (1.0 - std::exp(-x))), t3};
}

std::optional<float> circulationHours(float minutes) {
    const std::optional<long long> whole = wholeUnits(minutes);
    if (!whole) return std::nullopt;
    return splitToHours(*whole, 60);
}

std::optional<Factor> sampleDecayFactor(const SampleDecayInput& input) {
    const std::optional<float> duration = circulationHours(input.circulationMinutes);
    const double between = dates::hoursBetween(input.samplingTime, input.circulationStart);
    if (!duration || !std::isfinite(between)) return std::nullopt;
    return decayFactor(float(between + double(*duration)));
}

std::optional<Factor> countingDelayFactor(const CountingDelayInput& input) {
    const std::optional<float> duration = circulationHours(input.circulationMinutes);
    const double between = dates::hoursBetween(input.circulationStart, input.countingStart);
    if (!duration || !std::isfinite(between)) return std::nullopt;
    // The delay is the time from circulation start to counting start, less the circulation itself.
    return decayFactor(float(between - double(*duration)));
}

}  // namespace rad::factors

/*
 * Computes the 226Ra method's A, B and C factors, either from the date pair that bounds each time
 * or from a time typed in directly. Dates are cut to the minute before their difference is taken.
 * The exponentials run in double and are stored as float, and nothing is returned when the stored
 * factor or its time is not finite.
 */
#include "factors/radium_factors.h"

#include "core/date_text.h"
#include "core/numbers.h"

#include <cmath>

namespace rad::radium {

namespace {

// Seconds and milliseconds are zeroed, so 10:00:59 to 10:01:00 counts as one whole minute.
QDateTime toMinute(const QDateTime& t) {
    QDateTime whole = t;
    whole.setTime(QTime(t.time().hour(), t.time().minute()));
    return whole;
}

// A factor stored in single precision; nothing when it does not fit.
std::optional<Factor> stored(double value, float time) {
    const float f = float(value);
    // A factor that overflows the float range, such as decay over a hugely negative time, becomes
    // infinite here and is refused.
    if (!std::isfinite(f) || !std::isfinite(time)) return std::nullopt;
    return Factor{f, time};
}

}  // namespace

std::optional<long long> wholeMinutesBetween(const QDateTime& from, const QDateTime& to) {
    if (!from.isValid() || !to.isValid()) return std::nullopt;
    const double hours = dates::hoursBetween(toMinute(from), toMinute(to));
    if (!std::isfinite(hours)) return std::nullopt;
    // Rounding hours × 60 to an integer absorbs floating error in the hour value.
    return static_cast<long long>(std::llround(hours * 60.0));
}

std::optional<Factor> ingrowthFactorForDays(float days) {
    if (!std::isfinite(days)) return std::nullopt;
    return stored(1.0 - std::exp(-kIngrowthPerDay * double(days)), days);
}

std::optional<Factor> ingrowthFactor(const QDateTime& closing, const QDateTime& deemanationEnd) {
    const std::optional<long long> minutes = wholeMinutesBetween(closing, deemanationEnd);
    if (!minutes) return std::nullopt;
    // For example, 2880 minutes give t1 = 2 days and A = 1 - exp(-0.3626) ≈ 0.304.
    return ingrowthFactorForDays(float(double(*minutes) / 60.0 / 24.0));
}

std::optional<Factor> decayFactorForHours(float hours) {
    if (!std::isfinite(hours)) return std::nullopt;
    return stored(std::exp(-kDecayPerHour * double(hours)), hours);
}

std::optional<Factor> decayFactor(const QDateTime& deemanationEnd, const QDateTime& countingStart) {
    const std::optional<long long> minutes = wholeMinutesBetween(deemanationEnd, countingStart);
    if (!minutes) return std::nullopt;
    return decayFactorForHours(float(double(*minutes) / 60.0));
}

std::optional<Factor> countingFactor(float totalSeconds) {
    return factors::countingFactor(totalSeconds);
}

std::optional<Factor> countingFactorForHours(float hours) {
    if (!std::isfinite(hours)) return std::nullopt;
    // This avoids 0/0 at x = 0. For 1 h, x = 0.007554 and C ≈ 1.0038.
    if (hours <= 0) return Factor{0, hours};
    const double x = kDecayPerHour * double(hours);
    return stored(x / (1.0 - std::exp(-x)), hours);
}

}  // namespace rad::radium

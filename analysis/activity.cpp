/*
 * Turns one sample row's counts, times, volume, efficiency and decay factors into the activity,
 * NVA, NDA and uncertainty, in single precision throughout. Inputs that cannot give a result come
 * back as Invalid before any arithmetic is done. Arithmetic that leaves the finite float range
 * comes back as a CalcError.
 */
#include "analysis/activity.h"

#include <cmath>

namespace rad::activity {

namespace {

bool usable(float v) { return std::isfinite(v); }

}  // namespace

Outcome compute(const Inputs& in) {
    // The condition is negated as a whole, so a NaN input is refused too, since every comparison
    // with NaN is false.
    if (!(in.sampleTime >= 1 && in.efficiency > 0 && in.volume > 0 && in.b > 0 && in.c > 0 &&
          in.d > 0 && in.backgroundTime > 0))
        return Invalid{};

    const float tp = in.backgroundTime;
    const float tv = in.sampleTime;
    const float effVolume = in.efficiency * in.volume;
    const float correction = in.c / (in.b * in.d);

    // Each intermediate value is kept in single precision between the steps.
    const float netRate = in.sampleCounts / tv - in.backgroundCounts / tp;
    const float ratePerVolume = netRate / effVolume;
    const float activity = ratePerVolume * correction;

    // A negative background count can make this negative; returning here avoids a NaN from the
    // square root.
    const float underRoot = in.backgroundCounts * (1.0f + tp / tv);
    if (underRoot < 0) return num::CalcError::InvalidArgument;
    const float nva = in.k1 * std::sqrt(underRoot) / (effVolume * tp) * correction;
    // NDA = k2² C / (eps V tv B D) + 2 NVA, so with k1 = k2 = 0 both limits come out 0.
    const float nda = in.k2 * in.k2 / (effVolume * tv) * correction + 2.0f * nva;

    const float sa = in.s * activity;
    const float counting = std::fabs(in.sampleCounts / (tv * tv) + in.backgroundCounts / (tp * tp));
    const float uncertainty = std::sqrt(sa * sa + counting / (effVolume * effVolume));
    // An activity of 0 or less reports 100 % rather than dividing by it.
    const float relative = activity > 0 ? uncertainty / activity * 100.0f : 100.0f;

    for (float v : {activity, nva, nda, uncertainty, relative}) {
        if (!usable(v)) return num::CalcError::Overflow;
    }
    return Results{activity, nva, nda, uncertainty, relative};
}

}  // namespace rad::activity

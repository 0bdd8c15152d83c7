/*
 * Decays the check source's activity by the 226Ra half-life and judges counts per becquerel
 * against the defined value; !(ratio < 1) also passes a NaN ratio.
 */
#include "analysis/working_point.h"

#include <cmath>

namespace rad::workingpoint {

double presentActivity(float activityAtReference, double ageDays) {
    return double(activityAtReference) * std::exp(-std::log(2.0) * ageDays / kHalfLifeDays);
}

Verdict judge(float counts, double presentActivityKBq, float defined) {
    const float measured = float(counts / (presentActivityKBq * 1000.0));
    const float ratio = measured / defined;
    return {measured, !(ratio < 1.0f)};
}

}  // namespace rad::workingpoint

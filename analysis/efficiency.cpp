/*
 * Computes a chamber's efficiency from a counted standard in single precision. Any zero divisor is
 * refused before dividing, and any non-finite step is refused afterwards.
 */
#include "analysis/efficiency.h"

#include <cmath>

namespace rad::efficiency {

Outcome compute(const Inputs& in) {
    const float tp = in.backgroundTime;
    const float tv = in.sampleTime;
    const float ba = in.b * in.a;
    // B and A are tested as their product, so a zero in either one refuses.
    for (float divisor : {tv, tp, in.standardActivity, ba}) {
        if (divisor == 0) return num::CalcError::DivisionByZero;
    }
    // Each intermediate value is kept in single precision between the steps.
    const float netRate = in.sampleCounts / tv - in.backgroundCounts / tp;
    const float perBecquerel = netRate / in.standardActivity;
    const float value = perBecquerel * in.c / ba;
    if (!std::isfinite(netRate) || !std::isfinite(perBecquerel) || !std::isfinite(value))
        return num::CalcError::Overflow;
    return value;
}

}  // namespace rad::efficiency

/*
 * Computes the chamber efficiency with GuardedSteps: net rate, divided by the standard's activity,
 * times C over B A. The times go in as read, so a zero time fails the first division, as an
 * overflow when the counts are also 0.
 */
#include "analysis_226ra/radium_efficiency.h"

#include "analysis_226ra/guarded_steps.h"

namespace rad::radium {

EfficiencyResult computeEfficiency(const EfficiencyInputs& in) {
    GuardedSteps g;
    const std::optional<float> sampleRate = g.divide(in.sampleCounts, float(in.sampleTime));
    const std::optional<float> backgroundRate =
        g.divide(in.backgroundCounts, float(in.backgroundTime));
    std::optional<float> eps =
        g.failed() ? std::nullopt : g.store(double(*sampleRate) - double(*backgroundRate));
    eps = g.divide(eps, in.standardActivity);
    eps = g.divide(eps ? g.store(double(*eps) * double(in.c)) : std::nullopt, in.b * in.a);
    return EfficiencyResult{eps, g.error()};
}

}  // namespace rad::radium

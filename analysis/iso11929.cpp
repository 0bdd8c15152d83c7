#include "analysis/iso11929.h"

#include "analysis/normal_distribution.h"

#include <cmath>

namespace rad::iso11929 {

namespace {

bool finite(double v) { return std::isfinite(v); }

// k^2 u_rel(w)^2 >= 1: no detection limit. A product that misses 1 only by
// rounding (u_rel(w) = 1/k typed as a decimal) counts as 1, rather than
// giving a "limit" of some 1e15 that no measurement can mean.
bool noDetectionLimit(const Inputs& in) {
    const double ku = in.kBeta * in.urelW;
    return ku * ku >= 1 - 1e-12;
}

bool valid(const Inputs& in) {
    return finite(in.grossCounts) && in.grossCounts >= 0 && finite(in.backgroundCounts) &&
           in.backgroundCounts >= 0 && finite(in.grossTime) && in.grossTime > 0 &&
           finite(in.backgroundTime) && in.backgroundTime > 0 && finite(in.w) && in.w > 0 &&
           finite(in.urelW) && in.urelW >= 0 && finite(in.kAlpha) && in.kAlpha > 0 &&
           finite(in.kBeta) && in.kBeta > 0 && finite(in.gamma) && in.gamma > 0 && in.gamma < 1 &&
           (!in.guideline || (finite(*in.guideline) && *in.guideline > 0));
}

// y# = y* + k_{1-beta} u~(y#), by fixed-point iteration from 2 y*. The map
// rises more slowly than y wherever k u_rel(w) < 1, so it converges; a
// limit it does not reach in the allowed steps is taken from the closed form.
std::optional<double> detectionLimit(const Inputs& in, double threshold) {
    if (noDetectionLimit(in)) return std::nullopt;
    double y = 2 * threshold + in.kBeta * in.kBeta * in.w / in.grossTime;
    for (int i = 0; i < 100000; ++i) {
        const double next = threshold + in.kBeta * uncertaintyAt(in, y);
        if (std::fabs(next - y) <= 1e-15 * std::fabs(next)) return next;
        y = next;
    }
    return detectionLimitClosedForm(in, threshold);
}

}  // namespace

double kFromProbability(double probability) {
    // Phi^-1(1 - p) = -Phi^-1(p), which keeps small p exact.
    return -normal::quantile(probability);
}

double uncertaintyAt(const Inputs& in, double trueValue) {
    const double r0 = in.backgroundCounts / in.backgroundTime;
    const double counting = in.w * in.w *
                            ((trueValue / in.w + r0) / in.grossTime +
                             in.backgroundCounts / (in.backgroundTime * in.backgroundTime));
    return std::sqrt(std::fmax(0.0, counting + trueValue * trueValue * in.urelW * in.urelW));
}

std::optional<double> detectionLimitClosedForm(const Inputs& in, double threshold) {
    const double k2 = in.kBeta * in.kBeta;
    if (noDetectionLimit(in)) return std::nullopt;
    const double a = 1 - k2 * in.urelW * in.urelW;
    const double u0 = uncertaintyAt(in, 0);
    const double b = 2 * threshold + k2 * in.w / in.grossTime;
    const double c = threshold * threshold - k2 * u0 * u0;
    return (b + std::sqrt(std::fmax(0.0, b * b - 4 * a * c))) / (2 * a);
}

Outcome evaluate(const Inputs& in) {
    if (!valid(in)) return {std::nullopt, Problem::BadInput};
    Results r;
    const double w = in.w;
    const double ng = in.grossCounts, tg = in.grossTime;
    const double n0 = in.backgroundCounts, t0 = in.backgroundTime;

    r.value = w * (ng / tg - n0 / t0);
    const double u2 =
        w * w * (ng / (tg * tg) + n0 / (t0 * t0)) + r.value * r.value * in.urelW * in.urelW;
    r.uncertainty = std::sqrt(u2);
    if (!(r.uncertainty > 0)) return {std::nullopt, Problem::NoUncertainty};

    r.decisionThreshold = in.kAlpha * uncertaintyAt(in, 0);
    r.detectionLimit = detectionLimit(in, r.decisionThreshold);

    // The coverage interval and the best estimate take the true value as
    // non-negative: omega = Phi(y/u) is the probability mass left above 0.
    // Worked in logarithms, so a value many u below zero still gives them.
    const double u = r.uncertainty;
    const double x = r.value / u;
    const double logOmega = normal::logCdf(x);
    const double half = in.gamma / 2;
    r.lower = r.value - u * normal::quantileOfLog(logOmega + std::log1p(-half));
    // Phi^-1(1 - omega gamma/2) = -Phi^-1(omega gamma/2).
    r.upper = r.value - u * normal::quantileOfLog(logOmega + std::log(half));
    r.best = r.value + u * std::exp(normal::logPdf(x) - logOmega);
    r.uncertaintyOfBest = std::sqrt(std::fmax(0.0, u2 - (r.best - r.value) * r.best));

    r.detected = r.value > r.decisionThreshold;
    if (in.guideline) r.belowGuideline = r.detectionLimit && *r.detectionLimit <= *in.guideline;
    return {r, std::nullopt};
}

}  // namespace rad::iso11929

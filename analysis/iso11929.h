#pragma once

// The characteristic limits of a gross and background counting measurement
// by ISO 11929-1: the decision threshold, the detection limit, the coverage
// interval and the best estimate of the measurand
//   y = w (n_g / t_g - n_0 / t_0)
// with a calibration factor w of relative uncertainty u_rel(w). Everything
// runs in double precision; the quantiles are inputs, so a caller may give
// the exact ones (kFromProbability) or any others.

#include <optional>

namespace rad::iso11929 {

struct Inputs {
    double grossCounts = 0;           // n_g >= 0, impulses of the sample measurement
    double grossTime = 0;             // t_g > 0, s
    double backgroundCounts = 0;      // n_0 >= 0, impulses of the background measurement
    double backgroundTime = 0;        // t_0 > 0, s
    double w = 0;                     // calibration factor > 0, (unit of y) * s
    double urelW = 0;                 // u_rel(w) >= 0
    double kAlpha = 0;                // k_{1-alpha} > 0, decision threshold
    double kBeta = 0;                 // k_{1-beta} > 0, detection limit
    double gamma = 0.05;              // 0 < gamma < 1, the coverage interval holds 1 - gamma
    std::optional<double> guideline;  // > 0, in the unit of y
};

struct Results {
    double value = 0;              // y
    double uncertainty = 0;        // u(y)
    double decisionThreshold = 0;  // y*
    // y#; none when k_{1-beta}^2 u_rel(w)^2 >= 1, where no measurement can
    // reach the required probability of detection.
    std::optional<double> detectionLimit;
    double lower = 0, upper = 0;   // the probabilistically symmetric coverage interval
    double best = 0;               // the best estimate y^
    double uncertaintyOfBest = 0;  // u(y^)
    bool detected = false;         // y > y*
    // y# at or below the guideline; none without a guideline. With no
    // detection limit the guideline is not met.
    std::optional<bool> belowGuideline;
};

enum class Problem {
    BadInput,       // an input out of its range, or not a finite number
    NoUncertainty,  // u(y) = 0: no impulses at all, nothing to say about y
};

struct Outcome {
    std::optional<Results> results;
    std::optional<Problem> problem;
};

// k = Phi^-1(1 - probability), e.g. 1.6448536... for 0.05.
double kFromProbability(double probability);

// u~(y~), the standard uncertainty of y as a function of its true value y~.
double uncertaintyAt(const Inputs& in, double trueValue);

// The closed form of y#, the larger root of
// (y# - y*)^2 = k_{1-beta}^2 u~(y#)^2, for checking the iteration; none when
// k_{1-beta}^2 u_rel(w)^2 >= 1. With alpha = beta it is
// (2 y* + k^2 w / t_g) / (1 - k^2 u_rel(w)^2).
std::optional<double> detectionLimitClosedForm(const Inputs& in, double decisionThreshold);

Outcome evaluate(const Inputs& in);

}  // namespace rad::iso11929

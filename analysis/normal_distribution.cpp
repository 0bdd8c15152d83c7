#include "analysis/normal_distribution.h"

#include <cmath>
#include <numbers>

namespace rad::normal {

namespace {

constexpr double kLogSqrt2Pi = 0.91893853320467274178;  // ln sqrt(2 pi)

// ln Phi(x) for x below -30 from the asymptotic series of the Mills ratio,
// where erfc has left the range of doubles; the first term left out is
// below 1e-13 there.
double logCdfFarTail(double x) {
    const double z = 1.0 / (x * x);
    const double series =
        1.0 - z * (1.0 - 3.0 * z * (1.0 - 5.0 * z * (1.0 - 7.0 * z * (1.0 - 9.0 * z))));
    return -0.5 * x * x - std::log(-x) - kLogSqrt2Pi + std::log(series);
}

// A first guess of the lower-tail quantile (the rational approximations of
// P. J. Acklam, relative error about 1e-9), refined by Newton steps below.
double firstGuess(double logP) {
    static constexpr double a[] = {-3.969683028665376e+01, 2.209460984245205e+02,
                                   -2.759285104469687e+02, 1.383577518672690e+02,
                                   -3.066479806614716e+01, 2.506628277459239e+00};
    static constexpr double b[] = {-5.447609879822406e+01, 1.615858368580409e+02,
                                   -1.556989798598866e+02, 6.680131188771972e+01,
                                   -1.328068155288572e+01};
    static constexpr double c[] = {-7.784894002430293e-03, -3.223964580411365e-01,
                                   -2.400758277161838e+00, -2.549732539343734e+00,
                                   4.374664141464968e+00,  2.938163982698783e+00};
    static constexpr double d[] = {7.784695709041462e-03, 3.224671290700398e-01,
                                   2.445134137142996e+00, 3.754408661907416e+00};
    if (logP < std::log(0.02425)) {
        const double q = std::sqrt(-2.0 * logP);
        return (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
               ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1.0);
    }
    const double q = std::exp(logP) - 0.5;
    const double r = q * q;
    return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
           (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1.0);
}

// Phi^-1 for ln p <= ln 0.5: Newton's method on ln Phi(x) = ln p, whose
// derivative phi/Phi is taken in logarithms too.
double lowerQuantile(double logP) {
    double x = firstGuess(logP);
    for (int i = 0; i < 50; ++i) {
        const double f = logCdf(x) - logP;
        const double slope = std::exp(logPdf(x) - logCdf(x));
        const double step = f / slope;
        x -= step;
        if (std::fabs(step) <= 1e-15 * std::fmax(1.0, std::fabs(x))) break;
    }
    return x;
}

}  // namespace

double cdf(double x) { return 0.5 * std::erfc(-x / std::numbers::sqrt2); }

double logPdf(double x) { return -0.5 * x * x - kLogSqrt2Pi; }

double logCdf(double x) {
    if (x > 0) return std::log1p(-0.5 * std::erfc(x / std::numbers::sqrt2));
    if (x > -30) return std::log(cdf(x));
    return logCdfFarTail(x);
}

double quantileOfLog(double logP) {
    if (logP <= -std::numbers::ln2) return lowerQuantile(logP);
    // Upper half: by symmetry from 1 - p, which expm1 keeps exact near p = 1.
    return -lowerQuantile(std::log(-std::expm1(logP)));
}

double quantile(double p) { return quantileOfLog(std::log(p)); }

}  // namespace rad::normal

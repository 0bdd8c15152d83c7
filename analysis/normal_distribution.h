#pragma once

// The standard normal distribution, accurate far into its tails: the
// characteristic limits take quantiles of probabilities such as
// Phi(-40) * 0.975, which underflow as plain numbers, so the tail functions
// work with the logarithm of the probability.

namespace rad::normal {

// Phi(x), the distribution function.
double cdf(double x);
// ln Phi(x), finite for every finite x.
double logCdf(double x);
// ln phi(x), the logarithm of the density.
double logPdf(double x);

// The quantile Phi^-1(p) of a probability given as ln p (ln p < 0).
// Exact to a few units in the last place, e.g. 1.6448536269514722 for p = 0.95.
double quantileOfLog(double logP);
// Phi^-1(p) for 0 < p < 1.
double quantile(double p);

}  // namespace rad::normal

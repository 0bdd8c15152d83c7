/*
 * Derives a route's expected rate in each channel from a detector model and a high voltage. A
 * logistic rise to the plateau, times a slow climb, gives the alpha rate, and an exponential in
 * the voltage gives the discharge rate. The alpha rate is split over three Gaussian lines and a
 * flat tail, and the discharge rate over an exponential that falls from channel 1. countRate()
 * sums these rates; countSpectrum() draws Poisson counts from them.
 */
#include "spectrum_model.h"

#include <algorithm>
#include <cmath>

namespace rad::emu {

namespace {

// 222Rn, 218Po and 214Po in equilibrium: equal rates, energies in MeV.
constexpr double kLineEnergies[] = {5.49, 6.00, 7.69};
// At the reference voltage the gain is 1, so the 6.00 MeV line centres on channel 120.
constexpr double kChannelsPerMeVAtReference = 20.0;
// Relative resolution of a ZnS chamber: broad lines.
constexpr double kRelativeWidth = 0.10;
// Share of the alpha counts that lose energy in the gas and land below the lines.
constexpr double kTailShare = 0.25;
// At dischargeVoltage the discharge rate is this share of the plateau rate, e.g. 2.5 cps with the
// defaults.
constexpr double kDischargeShareAtOnset = 0.05;
constexpr double kDischargeDecayChannels = 12.0;

double normalPdf(double x, double mean, double sigma) {
    const double z = (x - mean) / sigma;
    return std::exp(-0.5 * z * z) / (sigma * std::sqrt(2 * M_PI));
}

double alphaRate(const DetectorModel& d, double volts) {
    if (volts <= 0) return 0;
    // Efficiency is 0.5 at midVoltage: with the defaults, 750 V gives 25 cps, and 900 V gives
    // about 0.993 × 1.03 × 50 ≈ 51 cps.
    const double efficiency = 1.0 / (1.0 + std::exp(-(volts - d.midVoltage) / d.riseWidth));
    const double climb = 1.0 + d.plateauSlope * std::max(0.0, volts - d.midVoltage);
    return d.plateauRate * efficiency * climb;
}

double dischargeRate(const DetectorModel& d, double volts) {
    if (volts <= 0) return 0;
    // Each dischargeWidth volts above the onset multiplies the rate by e.
    return kDischargeShareAtOnset * d.plateauRate *
           std::exp((volts - d.dischargeVoltage) / d.dischargeWidth);
}

}  // namespace

std::array<double, kRouteChannels> expectedRates(const DetectorModel& d, double volts) {
    std::array<double, kRouteChannels> rates{};
    const double alpha = alphaRate(d, volts);
    const double discharge = dischargeRate(d, volts);
    // A non-positive voltage gives all zeros.
    if (alpha <= 0 && discharge <= 0) return rates;

    // Photomultiplier gain grows steeply with the voltage.
    const double gain = std::pow(std::max(volts, 1.0) / d.referenceVoltage, 1.5);
    // (1 − 0.25) / 3 leaves a quarter of the alpha rate for each line.
    const double lineShare = (1.0 - kTailShare) / std::size(kLineEnergies);
    // Makes the discharge weights sum to 1 over the 256 channels.
    double dischargeNorm = 0;
    for (int c = 0; c < kRouteChannels; ++c)
        dischargeNorm += std::exp(-c / kDischargeDecayChannels);

    for (int c = 0; c < kRouteChannels; ++c) {
        // Lines are placed on 1-based channel numbers, e.g. at 1000 V the 6 MeV line centres on
        // 120 with sigma 12.
        const double x = c + 1;
        double share = 0;
        // Ends as the 5.49 MeV position, 109.8 at the reference gain.
        double lowest = 1e9;
        for (double e : kLineEnergies) {
            const double position = e * kChannelsPerMeVAtReference * gain;
            lowest = std::min(lowest, position);
            share += lineShare * normalPdf(x, position, kRelativeWidth * position);
        }
        // The degraded alphas spread evenly from the first channel up to the lowest line.
        if (x < lowest) share += kTailShare / lowest;
        rates[c] =
            alpha * share + discharge * std::exp(-c / kDischargeDecayChannels) / dischargeNorm;
    }
    return rates;
}

double countRate(const DetectorModel& d, double volts) {
    const auto rates = expectedRates(d, volts);
    double sum = 0;
    for (double r : rates) sum += r;
    return sum;
}

RouteSpectrum countSpectrum(const DetectorModel& d, double volts, double seconds,
                            std::mt19937_64& rng) {
    RouteSpectrum counts{};
    // A non-positive duration gives an empty spectrum.
    if (seconds <= 0) return counts;
    const auto rates = expectedRates(d, volts);
    for (int c = 0; c < kRouteChannels; ++c) {
        const double mean = rates[c] * seconds;
        if (mean <= 0) continue;
        std::poisson_distribution<long long> poisson(mean);
        // Draws above 65535 are held at 65535 instead of wrapping.
        counts[c] = std::uint16_t(std::min<long long>(poisson(rng), 65535));
    }
    return counts;
}

}  // namespace rad::emu

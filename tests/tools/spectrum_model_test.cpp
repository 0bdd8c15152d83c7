// The emulated detector: the count rate against the high voltage has the
// shape of a plateau, and the counts are Poisson around the expected rates.

#include "spectrum_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace rad::emu {
namespace {

TEST(SpectrumModel, TheRateRisesToAPlateauThenDischarges) {
    const DetectorModel d;
    const double plateau = countRate(d, 1000);
    EXPECT_NEAR(plateau, d.plateauRate, 0.15 * d.plateauRate);
    EXPECT_EQ(countRate(d, 0), 0);
    EXPECT_LT(countRate(d, 600), 0.05 * plateau);
    EXPECT_GT(countRate(d, 750), 0.3 * plateau);
    // Flat within a few per cent over 100 V of plateau ...
    EXPECT_NEAR(countRate(d, 1050) / countRate(d, 950), 1.0, 0.05);
    // ... and steep once the tube discharges.
    EXPECT_GT(countRate(d, 1300), 3 * plateau);
    double previous = 0;
    for (int v = 500; v <= 1400; v += 50) {
        EXPECT_GT(countRate(d, v), previous) << v;
        previous = countRate(d, v);
    }
}

TEST(SpectrumModel, TheLinesMoveUpWithTheGain) {
    const DetectorModel d;
    const auto peak = [&](double volts) {
        const auto r = expectedRates(d, volts);
        // The highest line (214Po) is the last local maximum.
        int last = 0;
        for (int c = 1; c + 1 < kRouteChannels; ++c) {
            if (r[c] > r[c - 1] && r[c] >= r[c + 1] && r[c] > 1e-3) last = c;
        }
        return last;
    };
    EXPECT_LT(peak(900), peak(1000));
    EXPECT_LT(peak(1000), peak(1100));
}

TEST(SpectrumModel, CountsArePoissonAroundTheExpectation) {
    const DetectorModel d;
    std::mt19937_64 rng(3);
    const double seconds = 100;
    const RouteSpectrum counts = countSpectrum(d, 1000, seconds, rng);
    const double total = std::accumulate(counts.begin(), counts.end(), 0.0);
    const double expected = countRate(d, 1000) * seconds;
    // Within four standard deviations.
    EXPECT_NEAR(total, expected, 4 * std::sqrt(expected));
    std::mt19937_64 other(4);
    EXPECT_NE(countSpectrum(d, 1000, seconds, other), counts);
    EXPECT_EQ(countSpectrum(d, 1000, 0, rng), RouteSpectrum{});
}

}  // namespace
}  // namespace rad::emu

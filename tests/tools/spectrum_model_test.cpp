// The emulated detector: the count rate against the high voltage has the
// shape of a plateau, and the counts are Poisson around the expected rates.

#include "spectrum_model.h"

#include "emulator_options.h"
#include "workingpoint/plateau_analysis.h"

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

// A plateau scan of the emulated detectors, step by step as the program
// scans (300 V to 1200 V in 9 V steps, the whole spectrum as its window),
// has a plateau long enough and a working point on it, near the voltages the
// demo's settings hold.
TEST(SpectrumModel, AScanOfEitherDetectorFindsAWorkingPointOnItsPlateau) {
    const EmulatorOptions o;
    for (int route : {1, 2}) {
        SCOPED_TRACE(route);
        const DetectorModel d = route == 1 ? o.route1 : o.route2;
        std::mt19937_64 rng(7);
        PlateauInput input;
        input.measuringTime = 10;
        input.presentActivity = 1;
        for (int k = 1; k < kPlateauSteps; ++k) {
            const float volts = float(300 + 9 * (k - 1));
            const RouteSpectrum counts = countSpectrum(d, volts, input.measuringTime, rng);
            input.curve.U[std::size_t(k)] = volts;
            input.curve.N[std::size_t(k)] =
                float(std::accumulate(counts.begin(), counts.end() - 1, 0.0));
        }
        const PlateauResult r = evaluatePlateau(input);
        ASSERT_EQ(r.outcome, PlateauOutcome::Found);
        EXPECT_FALSE(r.shortPlateau);
        EXPECT_GT(r.voltage, d.midVoltage + 3 * d.riseWidth);
        EXPECT_LT(r.voltage, d.dischargeVoltage - 100);
        // Counts a second per Bq of the 1 kBq source at the working point.
        EXPECT_NEAR(r.efficiency, countRate(d, r.voltage) / 1000, 0.05 * d.plateauRate / 1000);
    }
}

}  // namespace
}  // namespace rad::emu

// FitLine and the plateau search of Analyza_NEW on hand-made counting curves.

#include "workingpoint/plateau_analysis.h"

#include <gtest/gtest.h>

#include <functional>

namespace rad {
namespace {

struct FitCase {
    const char* name;
    std::vector<std::pair<float, float>> points;  // steps 1.. of X and Y
    int from, to;
    float slope, intercept;
};

TEST(FitLine, TableOfCases) {
    const FitCase cases[] = {
        {"exact line", {{1, 3}, {2, 5}, {3, 7}}, 1, 3, 2, 1},
        {"scattered points", {{1, 1}, {2, 3}, {3, 2}}, 1, 3, 0.5f, 1},
        {"only the points from..to", {{1, 100}, {2, 5}, {3, 7}, {4, -50}}, 2, 3, 2, 1},
        {"falling line", {{300, 900}, {309, 891}, {318, 882}}, 1, 3, -1, 1200},
        {"one point: D = 0", {{5, 9}}, 1, 1, 0, 0},
        {"equal X: D = 0", {{4, 1}, {4, 2}, {4, 3}}, 1, 3, 0, 0},
        {"no points: left as they were", {{1, 3}, {2, 5}}, 2, 1, 7, 8},
    };
    for (const FitCase& c : cases) {
        PlateauArray x{}, y{};
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            x[i + 1] = c.points[i].first;
            y[i + 1] = c.points[i].second;
        }
        float slope = 7, intercept = 8;
        FitLine(x, y, c.from, c.to, slope, intercept);
        EXPECT_NEAR(slope, c.slope, 1e-4) << c.name;
        // The sums are single precision: the intercept of large X carries their rounding.
        EXPECT_NEAR(intercept, c.intercept, 0.1) << c.name;
    }
}

// Counts of steps 1..100 by a rule; the voltages of the 9 V scan.
PlateauCurve curve(const std::function<float(int)>& counts) {
    PlateauTable table;
    for (int k = 1; k <= kPlateauSteps; ++k) {
        table.at(k, 1) = float(plateauStepVoltage(k));
        table.at(k, 2) = counts(k);
    }
    return plateauCurve(table, 1);
}

// A curve that rises steeply to step `first`, is flat (10000 + 10 k) to step
// `last`, then discharges up to step 60; no counts above.
std::function<float(int)> plateauFrom(int first, int last) {
    return [=](int k) -> float {
        if (k > 60) return 0;
        if (k < first) return 100.0f * k;
        const float flat = 10000.0f + 10.0f * k;
        return k <= last ? flat : flat + 5000.0f * (k - last);
    };
}

PlateauResult evaluate(const PlateauCurve& c, double activity = 1, double time = 100) {
    PlateauInput input;
    input.curve = c;
    input.measuringTime = time;
    input.presentActivity = activity;
    return evaluatePlateau(input);
}

TEST(AnalyzaNew, ACleanPlateauGivesItsWorkingPointOneThirdAlong) {
    const PlateauCurve c = curve(plateauFrom(20, 50));
    const PlateauResult r = evaluate(c);
    ASSERT_EQ(r.outcome, PlateauOutcome::Found);
    EXPECT_EQ(r.windows, 50 - 0) << "centres 6..55 all rise";
    EXPECT_GE(r.centre, 25);  // a window of the flat part after the first third
    EXPECT_LE(r.centre, 45);
    EXPECT_EQ(r.start, 20);
    EXPECT_EQ(r.end, 50);
    EXPECT_EQ(r.startVoltage(c), 471.0f);
    EXPECT_EQ(r.endVoltage(c), 741.0f);
    EXPECT_EQ(r.length(c), 270.0f);
    EXPECT_FALSE(r.shortPlateau);
    EXPECT_EQ(r.step, 30);
    EXPECT_EQ(r.voltage, 561);
    EXPECT_NEAR(r.slope, 10.0f / 9.0f, 1e-3);
    EXPECT_NEAR(r.fitValue, 10300, 1);
    EXPECT_NEAR(r.relSlope, 100.0 * (10.0 / 9.0) / 10300, 1e-5);
    // 10300 counts in 100 s from 1 kBq.
    EXPECT_NEAR(r.efficiency, 0.103, 1e-5);
    // The line is drawn over the plateau only.
    EXPECT_EQ(r.lineStart, 20);
    EXPECT_EQ(r.lineEnd, 50);
    EXPECT_EQ(r.lineAt(c, 19), 0.0f);
    EXPECT_NEAR(r.lineAt(c, 35), 10350, 1);
    EXPECT_EQ(r.lineAt(c, 51), 0.0f);
}

TEST(AnalyzaNew, AMissingCountDoesNotCutThePlateau) {
    const auto clean = plateauFrom(20, 50);
    const PlateauCurve c = curve([&](int k) { return k == 48 ? 0.0f : clean(k); });
    const PlateauResult r = evaluate(c);
    ASSERT_EQ(r.outcome, PlateauOutcome::Found);
    EXPECT_LE(r.centre, 42);  // windows that hold the gap right of their centre fall
    EXPECT_EQ(r.start, 20);
    EXPECT_EQ(r.end, 50);
    EXPECT_EQ(r.voltage, 561);
}

TEST(AnalyzaNew, APlateauOf108VoltsIsStillAWorkingPointButShort) {
    const PlateauCurve c = curve(plateauFrom(20, 32));
    const PlateauResult r = evaluate(c);
    ASSERT_EQ(r.outcome, PlateauOutcome::Found);
    EXPECT_EQ(r.start, 20);
    EXPECT_EQ(r.end, 32);
    EXPECT_EQ(r.length(c), 108.0f);
    EXPECT_TRUE(r.shortPlateau);
    EXPECT_EQ(r.step, 24);
    EXPECT_EQ(r.voltage, 507);
}

TEST(AnalyzaNew, CurvesWithoutAWorkingPoint) {
    struct Case {
        const char* name;
        std::function<float(int)> counts;
        PlateauOutcome outcome;
    };
    const Case cases[] = {
        {"no counts", [](int) { return 0.0f; }, PlateauOutcome::NoData},
        // The evaluation reads steps 1..99 only.
        {"a count at step 100 only", [](int k) { return k == 100 ? 500.0f : 0.0f; },
         PlateauOutcome::NoData},
        {"falling everywhere", [](int k) { return k <= 60 ? 10000.0f - 10.0f * k : 0.0f; },
         PlateauOutcome::NoRisingWindow},
        // Every slope is far above 1000000 counts per volt: no window qualifies.
        {"too steep to choose", [](int k) { return k <= 60 ? 1e7f * float(k * k) : 0.0f; },
         PlateauOutcome::NoWindowChosen},
    };
    for (const Case& c : cases) {
        const PlateauResult r = evaluate(curve(c.counts));
        EXPECT_EQ(r.outcome, c.outcome) << c.name;
        EXPECT_EQ(r.voltage, 0) << c.name;
    }
}

TEST(AnalyzaNew, NoActivityGivesTheLineButNoWorkingPoint) {
    const PlateauResult r = evaluate(curve(plateauFrom(20, 50)), 0);
    EXPECT_EQ(r.outcome, PlateauOutcome::NoActivity);
    EXPECT_EQ(r.step, 30);
    EXPECT_GT(r.slope, 0);
    EXPECT_EQ(r.voltage, 0);
}

// A lone count has no positive neighbour: the centres start at 1 + 5.
TEST(AnalyzaNew, ASingleCountFitsFromStepOne) {
    const PlateauResult r = evaluate(curve([](int k) { return k == 40 ? 1000.0f : 0.0f; }));
    // Centres 6..35; only window 30..40 holds the count, right of its centre.
    EXPECT_EQ(r.windows, 1);
    EXPECT_EQ(r.centre, 35);
}

// A step far below the plateau whose count lies within 10 % of the line moves the start down.
TEST(AnalyzaNew, AStrayStepBelowThePlateauMovesItsStart) {
    const auto clean = plateauFrom(20, 50);
    const PlateauCurve c = curve([&](int k) { return k == 8 ? 10070.0f : clean(k); });
    const PlateauResult r = evaluate(c);
    ASSERT_EQ(r.outcome, PlateauOutcome::Found);
    EXPECT_EQ(r.start, 8);
    EXPECT_EQ(r.lineStart, 8);
    EXPECT_EQ(r.step, 8 + (50 - 8) / 3);
}

TEST(AnalyzaNew, TheStandardDecaysWithItsHalfLife) {
    EXPECT_DOUBLE_EQ(standardActivityToday(2, 0), 2);
    EXPECT_NEAR(standardActivityToday(2, 157753), 1, 1e-12);
    EXPECT_EQ(fittingHalfWidth(9), 5);
}

}  // namespace
}  // namespace rad

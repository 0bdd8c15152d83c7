/*
 * Tests buildChart, which turns a chamber's record entries and an optional 1-based inclusive
 * baseline range into chart points, control limits and a verdict. The limits come from the
 * baseline entries alone. The centre is their mean and sigma their sample standard deviation, with
 * warning limits at ±2 sigma and action limits at ±3 sigma. Fewer than five baseline entries give
 * no limits. Each point carries four rule flags and the beyond-limit marks, and the verdict is
 * judged from the last point alone.
 */
#include "chambers/control_chart.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rad {
namespace {

using control::BaselineRange;
using control::Chart;
using control::Verdict;

// A baseline of 1, 2, 3, 4, 5 (mean 3, sample sigma sqrt(2.5) = 1.58114)
// followed by the entries under test.
std::vector<control::Entry> series(std::initializer_list<double> after) {
    // Every entry gets the same date text; only the values matter to the chart.
    std::vector<control::Entry> e;
    for (double v : {1.0, 2.0, 3.0, 4.0, 5.0}) e.push_back({QStringLiteral("d"), v});
    for (double v : after) e.push_back({QStringLiteral("d"), v});
    return e;
}

// sqrt(2.5): the squared deviations of 1..5 from 3 sum to 10, divided by n - 1 = 4.
constexpr double kSigma = 1.5811388300841898;

// Value at the centre plus `k` sigma.
double at(double k) { return 3 + k * kSigma; }

TEST(ControlChart, LimitsFromTheBaseline) {
    // A sixth value on the centre follows the baseline, so that point lies outside the range and
    // the verdict is in control.
    const Chart c = control::buildChart(series({3}), BaselineRange{1, 5});
    ASSERT_TRUE(c.limits);
    EXPECT_DOUBLE_EQ(c.limits->centre, 3);
    EXPECT_DOUBLE_EQ(c.limits->sigma, kSigma);
    EXPECT_DOUBLE_EQ(c.limits->upperWarning, 3 + 2 * kSigma);
    EXPECT_DOUBLE_EQ(c.limits->lowerAction, 3 - 3 * kSigma);
    EXPECT_EQ(c.baselineEntries, 5);
    EXPECT_TRUE(c.points[0].inBaseline);
    EXPECT_FALSE(c.points[5].inBaseline);
    EXPECT_EQ(c.verdict, Verdict::InControl);
    EXPECT_EQ(control::verdictText(c.verdict), "v poriadku");

    // A baseline inside the record: entries 2..6 of 9, 1, 2, 3, 4, 5 -> 1..5 again.
    std::vector<control::Entry> shifted = series({});
    // Prepending 9 moves the baseline to entries 2..6, which again hold 1..5, so the centre stays
    // 3.
    shifted.insert(shifted.begin(), {QStringLiteral("d"), 9.0});
    const Chart s = control::buildChart(shifted, BaselineRange{2, 6});
    EXPECT_DOUBLE_EQ(s.limits->centre, 3);
    EXPECT_FALSE(s.points[0].inBaseline);
}

TEST(ControlChart, FewerThanFiveBaselineEntriesGiveNoLimits) {
    struct Case {
        std::optional<BaselineRange> range;
        int inside;
    } cases[] = {
        {std::nullopt, 0},
        {BaselineRange{1, 4}, 4},
        {BaselineRange{4, 20}, 3},  // reaches beyond the record's 6 entries
        {BaselineRange{7, 9}, 0},
    };
    // Ranges are clipped to the record: 4..20 over six entries covers 4..6, three entries, and
    // 7..9 covers none. Without limits there is no verdict, and the value 100 gets no action mark.
    for (const Case& c : cases) {
        const Chart chart = control::buildChart(series({100}), c.range);
        EXPECT_FALSE(chart.limits);
        EXPECT_EQ(chart.baselineEntries, c.inside);
        EXPECT_EQ(chart.points.size(), 6u);  // the points are shown all the same
        EXPECT_EQ(chart.verdict, Verdict::None);
        EXPECT_EQ(control::verdictText(chart.verdict), "");
        EXPECT_FALSE(chart.points.back().beyondAction);
    }
}

TEST(ControlChart, WesternElectricRulesAndTheVerdictOfTheLastEntry) {
    struct Case {
        const char* what;
        std::vector<double> after;  // in sigma from the centre
        // The flags in order are: beyond 3 sigma, 2 of 3 beyond 2 sigma on one side, 4 of 5 beyond
        // 1 sigma on one side, and 8 in a row on one side of the centre.
        std::array<bool, 4> lastRules;
        Verdict verdict;
    } cases[] = {
        {"within limits", {0.5, -0.5, 1.9}, {false, false, false, false}, Verdict::InControl},
        {"beyond 3 sigma above", {3.01}, {true, false, false, false}, Verdict::OutOfControl},
        {"beyond 3 sigma below", {-3.5}, {true, false, false, false}, Verdict::OutOfControl},
        {"exactly 3 sigma is not beyond",
         {2.999999},
         {false, false, false, false},
         Verdict::Warning},
        {"one beyond 2 sigma", {2.5}, {false, false, false, false}, Verdict::Warning},
        {"2 of 3 beyond 2 sigma, same side",
         {2.5, 0, 2.1},
         {false, true, false, false},
         Verdict::Warning},
        {"2 of 3 beyond 2 sigma, last back inside",
         {2.5, 2.1, 0},
         {false, true, false, false},
         Verdict::Warning},
        {"2 beyond 2 sigma on opposite sides",
         {2.5, 0, -2.5},
         {false, false, false, false},
         Verdict::Warning},
        {"4 of 5 beyond 1 sigma",
         {1.5, 1.2, 0, 1.1, 1.3},
         {false, false, true, false},
         Verdict::Warning},
        {"3 of 5 beyond 1 sigma",
         {1.5, 0, 0, 1.1, 1.3},
         {false, false, false, false},
         Verdict::InControl},
        {"4 of 5 beyond 1 sigma, mixed sides",
         {1.5, -1.2, 1.1, 1.3, -1.4},
         {false, false, false, false},
         Verdict::InControl},
        {"8 on one side",
         {0.1, 0.2, 0.1, 0.3, 0.1, 0.2, 0.1, 0.4},
         {false, false, false, true},
         Verdict::Warning},
        {"7 on one side",
         {-0.1, 0.2, 0.1, 0.3, 0.1, 0.2, 0.1, 0.4},
         {false, false, false, false},
         Verdict::InControl},
        {"a point on the centre breaks the run",
         {0.1, 0.2, 0.1, 0, 0.1, 0.2, 0.1, 0.4},
         {false, false, false, false},
         Verdict::InControl},
        {"8 below",
         {-0.1, -0.2, -0.1, -0.3, -0.1, -0.2, -0.1, -0.4},
         {false, false, false, true},
         Verdict::Warning},
    };
    // Out of control when the last point is beyond 3 sigma. A warning when it lies beyond 2 sigma
    // or breaks another rule, otherwise in control. A rule's window includes the last point, so a
    // last point back at the centre can still carry the 2-of-3 flag.
    for (const Case& c : cases) {
        std::vector<control::Entry> e = series({});
        for (double k : c.after) e.push_back({QStringLiteral("d"), at(k)});
        const Chart chart = control::buildChart(e, BaselineRange{1, 5});
        ASSERT_TRUE(chart.limits) << c.what;
        EXPECT_EQ(chart.points.back().rules, c.lastRules) << c.what;
        EXPECT_EQ(chart.verdict, c.verdict) << c.what;
    }
}

TEST(ControlChart, MarksEveryPointBeyondTheLimits) {
    std::vector<control::Entry> e = series({});
    // Earlier points keep their marks, yet the verdict follows only the last entry, which sits on
    // the centre.
    for (double k : {2.5, 0.0, -3.2, 0.0}) e.push_back({QStringLiteral("d"), at(k)});
    const Chart chart = control::buildChart(e, BaselineRange{1, 5});
    EXPECT_TRUE(chart.points[5].beyondWarning);
    EXPECT_FALSE(chart.points[5].beyondAction);
    EXPECT_TRUE(chart.points[7].beyondWarning);
    EXPECT_TRUE(chart.points[7].beyondAction);
    EXPECT_TRUE(chart.points[7].rules[0]);
    EXPECT_FALSE(chart.points[8].flagged());
    EXPECT_EQ(chart.verdict, Verdict::InControl);
}

TEST(ControlChart, ABaselineOfEqualValuesHasNoWidth) {
    std::vector<control::Entry> e;
    // Five equal values give sigma 0, so every limit equals the centre. A sixth equal value is not
    // beyond it and stays in control, while 0.26 lies beyond the action limit.
    for (int i = 0; i < 5; ++i) e.push_back({QStringLiteral("d"), 0.25});
    e.push_back({QStringLiteral("d"), 0.25});
    const Chart same = control::buildChart(e, BaselineRange{1, 5});
    ASSERT_TRUE(same.limits);
    EXPECT_EQ(same.limits->sigma, 0);
    EXPECT_EQ(same.verdict, Verdict::InControl);
    e.back().value = 0.26;
    EXPECT_EQ(control::buildChart(e, BaselineRange{1, 5}).verdict, Verdict::OutOfControl);
}

}  // namespace
}  // namespace rad

#include "analysis/iso11929.h"

#include "analysis/activity.h"
#include "analysis/normal_distribution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>

namespace rad {
namespace {

using iso11929::Inputs;
using iso11929::Results;

// The activity example: Np/tp = 100/1000, Nv/tv = 3000/3000, V = 0.25,
// eps = 1.5, C = 1.00315, B = 0.97759, D = 0.98501; alpha = beta = gamma =
// 0.05, u_rel(eps) = 0.05, u_rel(V) = 0.01.
Inputs example(double grossCounts = 3000) {
    Inputs in;
    in.grossCounts = grossCounts;
    in.grossTime = 3000;
    in.backgroundCounts = 100;
    in.backgroundTime = 1000;
    in.w = 1.00315 / (1.5 * 0.25 * 0.97759 * 0.98501);
    in.urelW = std::sqrt(0.05 * 0.05 + 0.01 * 0.01);
    in.kAlpha = in.kBeta = iso11929::kFromProbability(0.05);
    in.gamma = 0.05;
    return in;
}

Results evaluated(const Inputs& in) {
    const iso11929::Outcome o = iso11929::evaluate(in);
    EXPECT_FALSE(o.problem);
    return o.results.value_or(Results{});
}

// Six significant digits, as the worked example is given.
void expectDigits(double actual, double expected) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 6e-6) << "expected " << expected;
}

TEST(Iso11929, ExactQuantiles) {
    EXPECT_NEAR(iso11929::kFromProbability(0.05), 1.6448536269514722, 2e-15);
    EXPECT_NEAR(iso11929::kFromProbability(0.01), 2.3263478740408408, 2e-15);
    EXPECT_NEAR(iso11929::kFromProbability(0.025), 1.9599639845400538, 2e-15);
    EXPECT_NEAR(iso11929::kFromProbability(0.5), 0.0, 1e-15);
    // Deep tails, where Phi itself underflows: the quantile of ln Phi(x) gives x back.
    for (double x : {-60.0, -38.0, -30.5, -29.5, -8.0, -1.0, 0.3, 6.0})
        EXPECT_NEAR(normal::quantileOfLog(normal::logCdf(x)), x, 1e-12 * std::fmax(1, -x)) << x;
}

TEST(Iso11929, WorkedExampleAboveTheDecisionThreshold) {
    const Results r = evaluated(example());
    expectDigits(r.value, 2.50023);
    expectDigits(r.uncertainty, 0.139990);
    expectDigits(r.decisionThreshold, 0.0527635);
    ASSERT_TRUE(r.detectionLimit);
    expectDigits(*r.detectionLimit, 0.108798);
    expectDigits(r.lower, 2.22585);
    expectDigits(r.upper, 2.77460);
    EXPECT_TRUE(r.detected);
    EXPECT_FALSE(r.belowGuideline);
    // Far above zero the best estimate is the value itself.
    EXPECT_NEAR(r.best, r.value, 1e-12);
    EXPECT_NEAR(r.uncertaintyOfBest, r.uncertainty, 1e-12);
}

TEST(Iso11929, WorkedExampleBelowZero) {
    const Results r = evaluated(example(130));
    expectDigits(r.value, -0.157422);
    expectDigits(r.best, 0.00562895);
    expectDigits(r.lower, 0.000147083);
    expectDigits(r.upper, 0.0202226);
    EXPECT_FALSE(r.detected);
    EXPECT_GT(r.uncertaintyOfBest, 0);
    EXPECT_LT(r.uncertaintyOfBest, r.best);
    // The limits do not depend on the gross counts.
    expectDigits(r.decisionThreshold, 0.0527635);
    expectDigits(*r.detectionLimit, 0.108798);
}

TEST(Iso11929, ValueManyUncertaintiesBelowZeroStillGivesAnInterval) {
    // No sample impulses against 2500 background impulses: y/u = -50, where
    // Phi(y/u) is far below the smallest double.
    Inputs in = example(0);
    in.backgroundCounts = 2500;
    in.urelW = 0;
    const Results r = evaluated(in);
    EXPECT_NEAR(r.value / r.uncertainty, -50, 1e-9);
    for (double v : {r.lower, r.upper, r.best, r.uncertaintyOfBest}) {
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_GE(v, 0);
    }
    EXPECT_LT(r.lower, r.best);
    EXPECT_LT(r.best, r.upper);
    // For y << -u the true value given y >= 0 is nearly exponential with mean u^2/|y|.
    EXPECT_NEAR(r.best, r.uncertainty * r.uncertainty / -r.value, 1e-3 * r.best);
}

TEST(Iso11929, NoDetectionLimitWhenTheCalibrationIsTooUncertain) {
    // k^2 u_rel(w)^2 >= 1: u_rel(w) = 1/k exactly and beyond.
    for (double urel : {1 / iso11929::kFromProbability(0.05), 0.7, 2.0}) {
        Inputs in = example();
        in.urelW = urel;
        in.guideline = 1.0;
        const Results r = evaluated(in);
        EXPECT_FALSE(r.detectionLimit) << urel;
        EXPECT_FALSE(iso11929::detectionLimitClosedForm(in, r.decisionThreshold));
        ASSERT_TRUE(r.belowGuideline);
        EXPECT_FALSE(*r.belowGuideline);
        // The decision threshold and the interval exist all the same.
        EXPECT_GT(r.decisionThreshold, 0);
        EXPECT_LT(r.lower, r.upper);
    }
}

TEST(Iso11929, GuidelineVerdict) {
    struct Case {
        double guideline;
        bool below;
    } cases[] = {{0.2, true}, {0.108798, true}, {0.108797, false}, {0.1, false}};
    for (const Case& c : cases) {
        Inputs in = example();
        in.guideline = c.guideline;
        const Results r = evaluated(in);
        ASSERT_TRUE(r.belowGuideline);
        EXPECT_EQ(*r.belowGuideline, c.below) << c.guideline;
    }
}

TEST(Iso11929, DetectionLimitIterationMeetsTheClosedForm) {
    struct Case {
        double ng, tg, n0, t0, w, urel, alpha, beta;
    } cases[] = {
        {3000, 3000, 100, 1000, 2.778, 0.051, 0.05, 0.05},
        {10, 600, 0, 600, 1.0, 0, 0.05, 0.05},  // no background: y* = 0
        {50, 36000, 5000, 36000, 0.01, 0.3, 0.01, 0.01},
        {50, 100, 20, 5000, 30, 0.6, 0.05, 0.05},  // k u_rel(w) close to 1
        {50, 100, 20, 5000, 30, 0.2, 0.01, 0.2},   // alpha != beta
        {50, 100, 20, 5000, 30, 0.0, 0.2, 0.001},
    };
    for (const Case& c : cases) {
        Inputs in;
        in.grossCounts = c.ng;
        in.grossTime = c.tg;
        in.backgroundCounts = c.n0;
        in.backgroundTime = c.t0;
        in.w = c.w;
        in.urelW = c.urel;
        in.kAlpha = iso11929::kFromProbability(c.alpha);
        in.kBeta = iso11929::kFromProbability(c.beta);
        const Results r = evaluated(in);
        const double k = in.kAlpha;
        // y* = k u~(0), u~(0)^2 = w^2 n_0 / t_0 (1/t_g + 1/t_0).
        EXPECT_NEAR(r.decisionThreshold, k * c.w * std::sqrt(c.n0 / c.t0 * (1 / c.tg + 1 / c.t0)),
                    1e-12);
        ASSERT_TRUE(r.detectionLimit);
        const double yd = *r.detectionLimit;
        EXPECT_NEAR(yd, *iso11929::detectionLimitClosedForm(in, r.decisionThreshold), 1e-10 * yd);
        // It solves its defining equation.
        EXPECT_NEAR(yd, r.decisionThreshold + in.kBeta * iso11929::uncertaintyAt(in, yd),
                    1e-10 * yd);
        if (c.alpha == c.beta) {
            const double closed =
                (2 * r.decisionThreshold + k * k * c.w / c.tg) / (1 - k * k * c.urel * c.urel);
            EXPECT_NEAR(yd, closed, 1e-10 * closed);
        }
    }
}

TEST(Iso11929, MatchesTheDecisionThresholdAndDetectionLimitOfTheActivity) {
    // With u_rel(w) = 0, alpha = beta and k the statistical constants, y* and
    // y# are the NVA and NDA of the activity computation.
    struct Case {
        float np;
        std::int16_t tp;
        float nv;
        std::int16_t tv;
        float v, eps, b, c, d, k;
    } cases[] = {
        {100, 1000, 3000, 3000, 0.25f, 1.5f, 0.97759f, 1.00315f, 0.98501f, 1.645f},
        {100, 1000, 3000, 3000, 0.25f, 1.5f, 0.97759f, 1.00315f, 0.98501f, 2.326f},
        {12, 3600, 40, 1800, 1.0f, 0.9f, 0.9f, 1.01137f, 0.7f, 1.282f},
        {5000, 30000, 80, 600, 0.5f, 2.1f, 1.0f, 1.0f, 1.0f, 1.645f},
        {0, 600, 7, 600, 0.1f, 0.4f, 0.5f, 1.2f, 0.8f, 2.326f},
    };
    for (const Case& c : cases) {
        activity::Inputs part;
        part.backgroundCounts = c.np;
        part.backgroundTime = c.tp;
        part.sampleCounts = c.nv;
        part.sampleTime = c.tv;
        part.volume = c.v;
        part.efficiency = c.eps;
        part.b = c.b;
        part.c = c.c;
        part.d = c.d;
        part.k1 = part.k2 = c.k;
        const activity::Results stored = std::get<activity::Results>(activity::compute(part));

        Inputs in;
        in.grossCounts = c.nv;
        in.grossTime = c.tv;
        in.backgroundCounts = c.np;
        in.backgroundTime = c.tp;
        in.w = double(c.c) / (double(c.eps) * c.v * c.b * c.d);
        in.kAlpha = in.kBeta = c.k;
        const Results r = evaluated(in);
        // Single precision: the activity keeps a float at every step.
        const auto same = [](double iso, float part) {
            EXPECT_NEAR(iso, part, 2e-6 * std::fabs(iso) + 1e-12) << iso;
        };
        same(r.decisionThreshold, stored.nva);
        ASSERT_TRUE(r.detectionLimit);
        same(*r.detectionLimit, stored.nda);
        same(r.value, stored.activity);
    }
}

TEST(Iso11929, RefusesInputsOutOfRange) {
    struct Case {
        const char* what;
        void (*spoil)(Inputs&);
    } cases[] = {
        {"no gross time", [](Inputs& in) { in.grossTime = 0; }},
        {"negative background time", [](Inputs& in) { in.backgroundTime = -1; }},
        {"negative counts", [](Inputs& in) { in.grossCounts = -1; }},
        {"w zero", [](Inputs& in) { in.w = 0; }},
        {"w infinite", [](Inputs& in) { in.w = INFINITY; }},
        {"negative u_rel", [](Inputs& in) { in.urelW = -0.1; }},
        {"k zero", [](Inputs& in) { in.kBeta = 0; }},
        {"gamma 1", [](Inputs& in) { in.gamma = 1; }},
        {"guideline 0", [](Inputs& in) { in.guideline = 0.0; }},
        {"NaN counts", [](Inputs& in) { in.backgroundCounts = NAN; }},
    };
    for (const Case& c : cases) {
        Inputs in = example();
        c.spoil(in);
        const iso11929::Outcome o = iso11929::evaluate(in);
        EXPECT_FALSE(o.results) << c.what;
        EXPECT_EQ(o.problem, iso11929::Problem::BadInput) << c.what;
    }
    // No impulses at all: y = 0 with no uncertainty, nothing to say.
    Inputs none = example(0);
    none.backgroundCounts = 0;
    EXPECT_EQ(iso11929::evaluate(none).problem, iso11929::Problem::NoUncertainty);
}

}  // namespace
}  // namespace rad

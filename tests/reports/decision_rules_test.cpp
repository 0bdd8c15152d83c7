#include "reports/decision_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rad::reports {
namespace {

// y, u(y), y*, y#: a result a little above its decision threshold.
constexpr MeasuredResult kDetected{0.80, 0.10, 0.30, 0.62};

TEST(StateResult, BelowTheDecisionThresholdReadsAsTheDetectionLimitOnlyWhenAsked) {
    struct Case {
        double activity;
        bool asDetectionLimit;
        ResultForm form;
        double value;
        double expanded;
    };
    const Case cases[] = {
        {0.80, true, ResultForm::Value, 0.80, 0.20},  // detected: the value, U = k u
        {0.30, true, ResultForm::Value, 0.30, 0.20},  // at y*: detected (y < y* is not)
        {0.29, true, ResultForm::BelowDetectionLimit, 0.62, 0},
        {-0.05, true, ResultForm::BelowDetectionLimit, 0.62, 0},  // a net count below zero
        {0.29, false, ResultForm::Value, 0.29, 0.20},             // the folder keeps values
    };
    for (const Case& c : cases) {
        MeasuredResult r = kDetected;
        r.activity = c.activity;
        const auto s = stateResult(r, 2.0, c.asDetectionLimit);
        ASSERT_TRUE(s) << c.activity;
        EXPECT_EQ(s->form, c.form) << c.activity;
        EXPECT_DOUBLE_EQ(s->value, c.value) << c.activity;
        EXPECT_DOUBLE_EQ(s->expanded, c.expanded) << c.activity;
        EXPECT_DOUBLE_EQ(s->coverage, 2.0);
    }
}

TEST(StateResult, RefusesWhatIsNoResult) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        MeasuredResult r;
        double k;
    };
    const Case cases[] = {
        {{nan, 0.1, 0.3, 0.6}, 2},   {{inf, 0.1, 0.3, 0.6}, 2},  {{0.8, -0.1, 0.3, 0.6}, 2},
        {{0.8, 0.1, -0.3, 0.6}, 2},  {{0.8, 0.1, 0.3, -0.6}, 2}, {{0.8, 0.1, 0.3, 0.6}, 0},
        {{0.8, 0.1, 0.3, 0.6}, nan},
    };
    for (const Case& c : cases) EXPECT_FALSE(stateResult(c.r, c.k, true)) << c.r.activity;
}

TEST(JudgeConformity, FollowsTheDecisionRule) {
    using enum Conformity;
    using enum DecisionRule;
    struct Case {
        ResultStatement s;
        double limit;
        DecisionRule rule;
        Conformity expected;
    };
    const Case cases[] = {
        // Simple acceptance: the value against the limit, whatever U.
        {{ResultForm::Value, 0.40, 0.20, 2}, 0.5, SimpleAcceptance, Conforms},
        {{ResultForm::Value, 0.50, 0.20, 2}, 0.5, SimpleAcceptance, Conforms},  // at the limit
        {{ResultForm::Value, 0.51, 0.20, 2}, 0.5, SimpleAcceptance, DoesNotConform},
        // Guard band w = U: the interval value ± U against the limit.
        {{ResultForm::Value, 0.25, 0.25, 2}, 0.5, GuardBand, Conforms},  // value + U at the limit
        {{ResultForm::Value, 0.40, 0.20, 2}, 0.5, GuardBand, CannotDecide},
        {{ResultForm::Value, 0.60, 0.20, 2}, 0.5, GuardBand, CannotDecide},
        {{ResultForm::Value, 0.70, 0.20, 2}, 0.5, GuardBand, CannotDecide},  // value - U at it
        {{ResultForm::Value, 0.71, 0.20, 2}, 0.5, GuardBand, DoesNotConform},
        {{ResultForm::Value, 120, 15, 2}, 100, GuardBand, DoesNotConform},
        // "< detection limit": conforms only when the detection limit is within the limit.
        {{ResultForm::BelowDetectionLimit, 0.45, 0, 2}, 0.5, SimpleAcceptance, Conforms},
        {{ResultForm::BelowDetectionLimit, 0.45, 0, 2}, 0.5, GuardBand, Conforms},
        {{ResultForm::BelowDetectionLimit, 0.62, 0, 2}, 0.5, SimpleAcceptance, CannotDecide},
        {{ResultForm::BelowDetectionLimit, 0.62, 0, 2}, 0.5, GuardBand, CannotDecide},
    };
    for (const Case& c : cases) {
        const auto judged = judgeConformity(c.s, c.limit, c.rule);
        ASSERT_TRUE(judged) << c.s.value;
        EXPECT_EQ(*judged, c.expected)
            << c.s.value << " ± " << c.s.expanded << " against " << c.limit;
    }
}

TEST(JudgeConformity, RefusesALimitThatIsNoLimit) {
    const ResultStatement s{ResultForm::Value, 0.4, 0.2, 2};
    for (double limit : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(judgeConformity(s, limit, DecisionRule::GuardBand)) << limit;
}

}  // namespace
}  // namespace rad::reports

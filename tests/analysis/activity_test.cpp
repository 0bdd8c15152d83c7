#include "analysis/activity.h"

#include "core/numbers.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

using activity::Inputs;
using activity::Results;

// The documented example: k1 = k2 = 1.645, s = 0.1, Np/tp = 100/1000,
// Nv/tv = 3000/3000, V = 0.25, eps = 1.5, C = 1.00315, B = 0.97759, D = 0.98501.
Inputs example() {
    return {100, 1000, 3000, 3000, 0.25f, 1.5f, 0.97759f, 1.00315f, 0.98501f, 1.645f, 1.645f, 0.1f};
}

QString sci(float v) { return num::formatPicture(v, u"0.0000E+00", QLatin1Char('.')); }

TEST(Activity, WorkedExampleDigitForDigit) {
    const auto outcome = activity::compute(example());
    ASSERT_TRUE(std::holds_alternative<Results>(outcome));
    const Results& r = std::get<Results>(outcome);
    EXPECT_EQ(sci(r.activity), "2.5002E+00");
    EXPECT_EQ(sci(r.nva), "5.2768E-02");
    EXPECT_EQ(sci(r.nda), "1.0804E-01");
    EXPECT_EQ(sci(r.uncertainty), "2.5611E-01");
    EXPECT_EQ(sci(r.relativeUncertainty), "1.0244E+01");
}

TEST(Activity, EdgeCases) {
    // Counting times beyond 16 bits: three repetitions of 16382 s.
    Inputs longRun = example();
    longRun.sampleCounts = 49146;
    longRun.sampleTime = 49146;
    EXPECT_EQ(sci(std::get<Results>(activity::compute(longRun)).activity), "2.5002E+00");

    // No sample counts (Nv 0, tv 1): a negative activity, relative uncertainty 100.
    Inputs none = example();
    none.sampleCounts = 0;
    none.sampleTime = 1;
    const Results n = std::get<Results>(activity::compute(none));
    EXPECT_LT(n.activity, 0.0f);
    EXPECT_EQ(n.relativeUncertainty, 100.0f);
}

TEST(Activity, RowsThatCannotGiveAResult) {
    const auto with = [](auto change) {
        Inputs in = example();
        change(in);
        return std::holds_alternative<activity::Invalid>(activity::compute(in));
    };
    EXPECT_TRUE(with([](Inputs& in) { in.backgroundTime = 0; }));  // no background
    EXPECT_TRUE(with([](Inputs& in) { in.sampleTime = 0; }));
    EXPECT_TRUE(with([](Inputs& in) { in.efficiency = 0; }));
    EXPECT_TRUE(with([](Inputs& in) { in.volume = -1; }));
    EXPECT_TRUE(with([](Inputs& in) { in.b = 0; }));  // "0.00000" after 1615 h
    EXPECT_TRUE(with([](Inputs& in) { in.d = 0; }));
    // No counting time: every result would be 0 whatever was counted.
    EXPECT_TRUE(with([](Inputs& in) { in.c = 0; }));
    EXPECT_TRUE(with([](Inputs& in) { in.c = -1; }));
    EXPECT_FALSE(with([](Inputs&) {}));
}

TEST(Activity, ArithmeticFailuresAreCalculationErrors) {
    Inputs negative = example();
    negative.backgroundCounts = -100;  // a square root of a negative number
    const auto root = activity::compute(negative);
    ASSERT_TRUE(std::holds_alternative<num::CalcError>(root));
    EXPECT_EQ(std::get<num::CalcError>(root), num::CalcError::InvalidArgument);
    Inputs huge = example();
    huge.sampleCounts = 3e38f;
    huge.efficiency = 1e-30f;
    EXPECT_TRUE(std::holds_alternative<num::CalcError>(activity::compute(huge)));
}

}  // namespace
}  // namespace rad

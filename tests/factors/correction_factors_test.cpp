#include "factors/correction_factors.h"

#include "factors/factor_cells.h"
#include "core/date_text.h"
#include "core/variant.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <limits>

namespace rad::factors {
namespace {

const QChar kComma(u',');

QString cellText(const Factor& f) {
    return factors::cellText(zelvanVariant(), FactorCell::A, f, kComma);
}

TEST(CountingFactor, WholeCountingTimeGivesCAndHours) {
    const struct {
        float seconds;
        const char* cell;
    } cases[] = {
        {10800, "1,01137 / 3,00"},  // 3600 s in 3 repetitions
        {3000, "1,00315 / 0,83"},    {3600, "1,00378 / 1,00"},
        {1800.5f, "1,00189 / 0,50"},  // half a second rounds to the even 1800
        {0, "0,00000 / 0,00"},        // no counting time: C is 0
        {-60, "0,00000 / -0,02"},
    };
    for (const auto& c : cases) {
        const std::optional<Factor> f = countingFactor(c.seconds);
        ASSERT_TRUE(f) << c.seconds;
        EXPECT_EQ(cellText(*f), c.cell) << c.seconds;
    }
    EXPECT_FALSE(countingFactor(std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(countingFactor(1e12f));
}

TEST(IngrowthFactor, SevenDays) {
    EXPECT_EQ(cellText(ingrowthFactor(7)), "0,71891 / 7,00");
    EXPECT_EQ(cellText(ingrowthFactor(30)), "0,99566 / 30,00");
}

TEST(CirculationHours, WholeMinutesSplitIntoHours) {
    EXPECT_FLOAT_EQ(*circulationHours(60), 1.0f);
    EXPECT_FLOAT_EQ(*circulationHours(90), 1.5f);
    EXPECT_FLOAT_EQ(*circulationHours(30.5f), 0.5f);  // halves to the even minute
    EXPECT_FLOAT_EQ(*circulationHours(31.5f), 32.0f / 60.0f);
    EXPECT_FALSE(circulationHours(std::numeric_limits<float>::quiet_NaN()));
}

TEST(DecayFactors, FromDatesAndCirculation) {
    // Sampled an hour before the circulation started, which ran 60 minutes.
    const std::optional<Factor> d =
        sampleDecayFactor({dates::naive(2024, 3, 1, 8, 0), dates::naive(2024, 3, 1, 9, 0), 60});
    ASSERT_TRUE(d);
    EXPECT_EQ(cellText(*d), "0,98501 / 2,00");

    // Counting started four hours after the circulation did, which ran 60 minutes.
    const std::optional<Factor> b =
        countingDelayFactor({dates::naive(2024, 3, 1, 13, 0), dates::naive(2024, 3, 1, 9, 0), 60});
    ASSERT_TRUE(b);
    EXPECT_EQ(cellText(*b), "0,97759 / 3,00");

    EXPECT_FALSE(sampleDecayFactor({QDateTime(), dates::naive(2024, 3, 1, 9, 0), 60}));
}

}  // namespace
}  // namespace rad::factors

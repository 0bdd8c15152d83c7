/*
 * Checks the radium correction factors against fixed cell texts: ingrowth from vessel closing to
 * deemanation end, decay from that end to the counting start, and counting from the time cell.
 * Each result is rendered through factors::cellText with morvik's picture for its column, so A
 * shows days with two decimals while B and C show hours with one. The typed-time functions must
 * reproduce the worked example of 20 days, 3 h and 3 × 3600 s.
 */
#include "factors/radium_factors.h"

#include "factors/factor_cells.h"
#include "core/date_text.h"
#include "core/numbers.h"
#include "core/variant.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

const QChar kDot = QLatin1Char('.');

// Dereferences the parse result unchecked, so each text given here must be a date the parser
// accepts.
QDateTime at(const QString& text) { return *dates::parse(text); }

TEST(RadiumFactors, IngrowthFromTheTwoDates) {
    const struct {
        const char* closing;
        const char* end;
        const char* cell;
    } cases[] = {
        {"01.03.2024 08:00", "21.03.2024 08:00", "0.97338 / 20.00"},  // the worked example
        {"01.03.2024 08:00", "21.03.2024 20:00", "0.97568 / 20.50"},  // factor first, then days
        {"01.03.2024 08:00", "01.03.2024 08:00", "0.00000 / 0.00"},
        // Whole minutes: the seconds of either time do not count.
        {"01.03.2024 08:00:59", "01.03.2024 08:01:00", "0.00013 / 0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const std::optional<radium::Factor> a = radium::ingrowthFactor(at(c.closing), at(c.end));
        ASSERT_TRUE(a);
        EXPECT_EQ(factors::cellText(morvikVariant(), factors::FactorCell::A, *a, kDot), c.cell);
    }
    // 08:00:59 to 08:01:00 counts as one whole minute because the seconds of both times are
    // dropped; that minute yields the 0.00013 above, while 1/1440 day still rounds to 0.00.
    EXPECT_EQ(radium::wholeMinutesBetween(at("01.03.2024 08:00:59"), at("01.03.2024 08:01:00")), 1);
}

TEST(RadiumFactors, DecayFromTheEndOfDeemanationToTheStart) {
    const struct {
        const char* end;
        const char* start;
        const char* cell;
    } cases[] = {
        {"21.03.2024 08:00", "21.03.2024 11:00", "0.97759 / 3.0"},  // the worked example
        {"21.03.2024 08:00", "21.03.2024 08:00", "1.00000 / 0.0"},  // counted at once
        {"21.03.2024 08:00", "21.03.2024 08:10", "0.99874 / 0.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const std::optional<radium::Factor> b = radium::decayFactor(at(c.end), at(c.start));
        ASSERT_TRUE(b);
        EXPECT_EQ(factors::cellText(morvikVariant(), factors::FactorCell::B, *b, kDot), c.cell);
    }
}

TEST(RadiumFactors, CountingFromTheTimeCell) {
    const struct {
        const char* timeCell;
        const char* cell;
    } cases[] = {
        {"3600/3", "1.01137 / 3.0"},  // the worked example
        {"10800", "1.01137 / 3.0"},   // the same time without repetitions
        {"600", "1.00063 / 0.2"},     // 1/6 h
        {"16382/3", "1.05245 / 13.7"}, {"0/3", "0.00000 / 0.0"},  // no counting time: C = 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeCell);
        // The time cell's seconds are multiplied by its repetitions: 3600/3 and 10800 both give
        // 10800 s, and 16382/3 gives 49146 s, which is 13.65 h shown as 13.7.
        const std::optional<radium::Factor> f =
            radium::countingFactor(num::totalMeasuringTime(QString::fromUtf8(c.timeCell)));
        ASSERT_TRUE(f);
        EXPECT_EQ(factors::cellText(morvikVariant(), factors::FactorCell::C, *f, kDot), c.cell);
    }
}

TEST(RadiumFactors, TypedTimes) {
    EXPECT_EQ(factors::cellText(morvikVariant(), factors::FactorCell::A,
                                *radium::ingrowthFactorForDays(20), kDot),
              "0.97338 / 20.00");
    EXPECT_EQ(factors::cellText(morvikVariant(), factors::FactorCell::B,
                                *radium::decayFactorForHours(3), kDot),
              "0.97759 / 3.0");
    EXPECT_EQ(factors::cellText(morvikVariant(), factors::FactorCell::C,
                                *radium::countingFactorForHours(3), kDot),
              "1.01137 / 3.0");
    // Zero hours gives a factor of exactly zero, as the 0/3 time cell does above.
    EXPECT_EQ(radium::countingFactorForHours(0)->value, 0.0f);
    // A decay factor beyond single precision (counted long before the end) is no factor.
    EXPECT_FALSE(radium::decayFactorForHours(-1e6f));
    // A null closing date yields no factor instead of one from an undefined span.
    EXPECT_FALSE(radium::ingrowthFactor(QDateTime(), at("21.03.2024 08:00")));
}

}  // namespace
}  // namespace rad

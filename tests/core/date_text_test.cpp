/*
 * Tests the date text helpers. Three output shapes are checked: day.month.year hour:minute, the
 * same with the time first, and a plateau shape with dotted time and seconds. The parser takes
 * these and looser typed forms, and refuses impossible calendar values. Hour and day differences
 * are worked out from calendar fields, so a day always counts 24 hours. Values built by naive
 * carry Qt::UTC, so no daylight-saving change enters them.
 */
#include "core/date_text.h"

#include "support/test_context.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

namespace rad::dates {
namespace {

TEST(DateText, FormatsTheThreeShapesWithLeadingZeros) {
    const QDateTime dt = naive(2024, 3, 5, 7, 4, 9);
    EXPECT_EQ(formatTable(dt), "05.03.2024 07:04");
    EXPECT_EQ(formatTimeFirst(dt), "07:04 05.03.2024");
    EXPECT_EQ(formatPlateau(dt), "05.03.2024 07.04.09");
    EXPECT_EQ(formatTable(naive(1999, 12, 31, 23, 59)), "31.12.1999 23:59");
}

TEST(DateText, ParsesWhatItWrites) {
    const QDateTime dt = naive(2024, 3, 5, 7, 4, 9);
    const QDateTime minute = naive(2024, 3, 5, 7, 4);
    // The table and time-first shapes hold minutes only, so the 9 seconds are lost and the result
    // equals the minute value. The plateau shape keeps the seconds.
    EXPECT_EQ(parse(formatTable(dt)), minute);
    EXPECT_EQ(parse(formatTimeFirst(dt)), minute);
    EXPECT_EQ(parse(formatPlateau(dt)), dt);
}

TEST(DateText, ParsesOtherTypedShapes) {
    struct Case {
        const char* text;
        QDateTime expected;
    };
    // Accepted forms: single-digit day, month and hour; extra blanks around and between parts; a
    // date alone (which gives midnight); optional seconds; and the time placed first.
    const Case cases[] = {
        {"5.3.2024 7:04", naive(2024, 3, 5, 7, 4)},
        {"  05.03.2024   07:04  ", naive(2024, 3, 5, 7, 4)},
        {"05.03.2024", naive(2024, 3, 5)},
        {"29.02.2024 00:00", naive(2024, 2, 29)},
        {"05.03.2024 07:04:30", naive(2024, 3, 5, 7, 4, 30)},
        {"7:04 5.3.2024", naive(2024, 3, 5, 7, 4)},
        {"07:04:30 05.03.2024", naive(2024, 3, 5, 7, 4, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.expected);
        EXPECT_EQ(parsed->timeSpec(), Qt::UTC);  // naive: no zone, no daylight saving
    }
}

TEST(DateText, RefusesWhatIsNoDate) {
    // Refused: an empty mask, day 32, 29 February of the non-leap 2023, month 13, hour 24, minute
    // 60, a two-digit year, an hour without minutes, dashes, trailing text, a time alone and
    // non-ASCII digits.
    for (const char* text : {
             "", "abc", "__.__.____ __:__", "32.01.2024 10:00", "29.02.2023 10:00",
             "05.13.2024 10:00", "05.03.2024 24:00", "05.03.2024 10:60", "05.03.24 10:00",
             "05.03.2024 10", "05-03-2024 10:00", "05.03.2024 10:00 x", "10:00",
             "\u0660\u0665.03.2024 10:00",  // digits of another script
         }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parse(QString::fromUtf8(text)).has_value());
    }
}

TEST(DateText, DifferencesAreCalendarArithmetic) {
    // Across a month end, a leap day and the spring daylight-saving change of 2024.
    EXPECT_DOUBLE_EQ(hoursBetween(naive(2024, 1, 31, 22, 0), naive(2024, 2, 1, 1, 30)), 3.5);
    EXPECT_DOUBLE_EQ(daysBetween(naive(2024, 2, 28), naive(2024, 3, 1)), 2.0);
    // 30 March 12:00 to 1 April 12:00 spans the spring change, yet counts the full 48 hours.
    EXPECT_DOUBLE_EQ(hoursBetween(naive(2024, 3, 30, 12, 0), naive(2024, 4, 1, 12, 0)), 48.0);
    // 18 of 24 hours is 0.75 of a day.
    EXPECT_DOUBLE_EQ(daysBetween(naive(2024, 3, 31, 0, 0), naive(2024, 3, 31, 18, 0)), 0.75);
    EXPECT_DOUBLE_EQ(hoursBetween(naive(2024, 4, 1, 12, 0), naive(2024, 3, 30, 12, 0)), -48.0);
    // The year 2023-03-05 to 2024-03-05 takes in 29 February 2024, so it has 366 days.
    EXPECT_DOUBLE_EQ(daysBetween(naive(2023, 3, 5), naive(2024, 3, 5)), 366.0);
}

TEST(DateText, ZonedValuesStillCountTwentyFourHoursADay) {
    const QTimeZone zone("Europe/Bratislava");
    if (!zone.isValid()) GTEST_SKIP() << "no time zone data";
    const QDateTime before(QDate(2024, 3, 30), QTime(12, 0), zone);
    const QDateTime after(QDate(2024, 3, 31), QTime(12, 0), zone);
    // This checks the premise: Qt's elapsed time really is 23 hours across the change.
    ASSERT_EQ(before.msecsTo(after), 23 * 3'600'000LL);  // the zone loses an hour
    EXPECT_DOUBLE_EQ(hoursBetween(before, after), 24.0);
    // Mixing a zoned value with a naive one still gives 24, so the result follows the wall-clock
    // fields, not elapsed milliseconds.
    EXPECT_DOUBLE_EQ(hoursBetween(before, naive(2024, 3, 31, 12, 0)), 24.0);
}

TEST(DateText, InvalidValuesGiveNoNumber) {
    // An invalid value on either side gives NaN rather than a number; formatting one gives an
    // empty text.
    EXPECT_TRUE(std::isnan(hoursBetween(QDateTime(), naive(2024, 3, 5))));
    EXPECT_TRUE(std::isnan(daysBetween(naive(2024, 3, 5), QDateTime())));
    EXPECT_EQ(formatTable(QDateTime()), "");
}

}  // namespace
}  // namespace rad::dates

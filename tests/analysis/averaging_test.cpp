// The result averaging `VSTUP_p`: what opening reads from the row, the sum of
// the kept repetitions, and the counts/time pair "&Ok" writes.

#include "analysis/averaging.h"

#include "support/test_context.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::TestContext;

// Row 2 of a route's table is current; its kind, time/repetitions and counts are given.
struct AveragingTest : ::testing::Test {
    // The averaged row; fillRow makes it current in the sample column.
    static constexpr int kRow = 2;

    // Sets only as many count cells as `counts` holds, starting at Count1; later cells keep what
    // an earlier fill left. Both pairs are reset on every call so a test can tell which one Ok
    // rewrote.
    void fillRow(int route, const QString& kind, const QString& timeRepeats,
                 const QStringList& counts) {
        RouteTable& table = t.ctx.table(route);
        table.setRowCount(5);
        table.setCurrent(kRow, SampleCountsTime);
        table.setCell(kRow, Kind, kind);
        table.setCell(kRow, TimeRepeats, timeRepeats);
        table.setCell(kRow, BackgroundCountsTime, QStringLiteral("900/1000"));
        table.setCell(kRow, SampleCountsTime, QStringLiteral("19100/3000"));
        for (int i = 0; i < counts.size(); ++i) table.setCell(kRow, Count1 + i, counts.at(i));
    }
    // Row kRow of `route`'s table, read after the averaging has acted on it.
    const QString& cell(int column, int route = 1) { return t.ctx.table(route).cell(kRow, column); }

    TestContext t;
};

// Nothing reaches the table until accept(). Unticking the 9000 gives a float sum of 10100 over a
// count of 2 boxes. accept() then writes the pair "10100/2000": the sum, then the ticked count
// times the 1000 s time. The cursor stays put and no message is shown.
TEST_F(AveragingTest, WorkedExampleLeavesTheOutlierOut) {
    fillRow(1, QStringLiteral("VZO"), QStringLiteral("1000/3"), {"5000", "5100", "9000"});
    Averaging a(t.ctx, 1);
    ASSERT_TRUE(a.open());
    EXPECT_EQ(a.time(), 1000);
    EXPECT_EQ(a.repeats(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(a.ticked(i)) << i;
    EXPECT_EQ(a.field(0), QStringLiteral("5000"));
    EXPECT_EQ(a.field(1), QStringLiteral("5100"));
    EXPECT_EQ(a.field(2), QStringLiteral("9000"));
    EXPECT_EQ(a.sumText(), QStringLiteral("19100"));

    a.setTicked(2, false);
    EXPECT_EQ(a.sumText(), QStringLiteral("10100"));
    EXPECT_EQ(a.countOut().sum, 10100.0f);
    EXPECT_EQ(a.countOut().count, 2);
    EXPECT_EQ(cell(SampleCountsTime), QStringLiteral("19100/3000"));  // nothing written yet

    a.accept();
    EXPECT_EQ(cell(SampleCountsTime), QStringLiteral("10100/2000"));
    EXPECT_EQ(cell(BackgroundCountsTime), QStringLiteral("900/1000"));
    EXPECT_EQ(t.ctx.table(1).currentRow(), kRow);
    EXPECT_EQ(t.ctx.table(1).currentColumn(), SampleCountsTime);
    EXPECT_TRUE(t.op.messages.empty());
}

// Five kinds on both routes: only POZ sends Ok to the background pair. The other pair must keep
// what it held before.
TEST_F(AveragingTest, OkWritesTheBackgroundPairOnPozRowsAndTheSamplePairOnOthers) {
    struct Case {
        const char* kind;
        int target;
        int untouched;
    };
    const Case cases[] = {
        {"POZ", BackgroundCountsTime, SampleCountsTime},
        {"VZO", SampleCountsTime, BackgroundCountsTime},
        {"UCI", SampleCountsTime, BackgroundCountsTime},
        {"PRB", SampleCountsTime, BackgroundCountsTime},
        {"SPE", SampleCountsTime, BackgroundCountsTime},
    };
    for (const Case& c : cases) {
        for (int route : {1, 2}) {
            fillRow(route, QString::fromLatin1(c.kind), QStringLiteral("1000/3"),
                    {"5000", "5100", "9000"});
            const QString before = cell(c.untouched, route);
            Averaging a(t.ctx, route);
            ASSERT_TRUE(a.open());
            // No box ticked: no counts over one repetition's time.
            for (int i = 0; i < 3; ++i) a.setTicked(i, false);
            EXPECT_EQ(a.sumText(), QStringLiteral("0"));
            a.accept();
            EXPECT_EQ(cell(c.target, route), QStringLiteral("0/1000")) << c.kind << route;
            EXPECT_EQ(cell(c.untouched, route), before) << c.kind << route;
        }
    }
}

// There are only three count fields, so repetitions above three still tick only three boxes:
// "1000/5" sums 11 + 22 + 100 = 133 over 3 × 1000 s. Zero repetitions tick nothing yet write one
// repetition's time. A blank cell reads as time 0 with one repetition, giving "11/0". A decimal
// comma is read and rounded, so 999,6 becomes 1000.
TEST_F(AveragingTest, RepetitionsComeFromTimeRepeatsAndAtMostThreeFieldsAreUsed) {
    struct Case {
        const char* timeRepeats;
        int time, repeats;
        std::array<bool, 3> ticked;
        const char* sum;
        const char* okWrites;
    };
    const Case cases[] = {
        {"600", 600, 1, {true, false, false}, "11", "11/600"},
        {"1000/2", 1000, 2, {true, true, false}, "33", "33/2000"},
        {"1000/5", 1000, 5, {true, true, true}, "133", "133/3000"},
        {"1000/0", 1000, 0, {false, false, false}, "0", "0/1000"},
        {"999,6/2,5", 1000, 2, {true, true, false}, "33", "33/2000"},  // halves to even
        {"", 0, 1, {true, false, false}, "11", "11/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeRepeats);
        fillRow(1, QStringLiteral("VZO"), QString::fromLatin1(c.timeRepeats), {"11", "22", "100"});
        Averaging a(t.ctx, 1);
        ASSERT_TRUE(a.open());
        EXPECT_EQ(a.time(), c.time);
        EXPECT_EQ(a.repeats(), c.repeats);
        const QStringList counts{"11", "22", "100"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(a.ticked(i), c.ticked[i]) << i;
            // An unticked field is shown empty, not with its cell's count.
            EXPECT_EQ(a.field(i), c.ticked[i] ? counts.at(i) : QString()) << i;
        }
        EXPECT_EQ(a.sumText(), QString::fromLatin1(c.sum));
        a.accept();
        EXPECT_EQ(cell(SampleCountsTime), QString::fromLatin1(c.okWrites));
    }
}

// With one repetition only the first field is filled. Ticking the empty second one adds 0 to the
// sum but one more repetition to the time: 5000 over 2 × 1000 s.
TEST_F(AveragingTest, AnEmptyFieldTickedAddsNothing) {
    fillRow(1, QStringLiteral("VZO"), QStringLiteral("1000/1"), {"5000", "5100", "9000"});
    Averaging a(t.ctx, 1);
    ASSERT_TRUE(a.open());
    a.setTicked(1, true);
    EXPECT_EQ(a.sumText(), QStringLiteral("5000"));
    a.accept();
    EXPECT_EQ(cell(SampleCountsTime), QStringLiteral("5000/2000"));
}

// Each count is rounded to an integer before adding. "5000,5" becomes 5000 and " 5001.5" becomes
// 5002, both halves going to even, with a comma or a dot and despite a leading blank. "7 imp"
// gives its leading 7.
TEST_F(AveragingTest, CountsAreReadAsRoundedIntegersAndSummedInSinglePrecision) {
    fillRow(1, QStringLiteral("POZ"), QStringLiteral("100/3"), {"5000,5", " 5001.5", "7 imp"});
    Averaging a(t.ctx, 1);
    ASSERT_TRUE(a.open());
    EXPECT_EQ(a.sumText(), QStringLiteral("10009"));  // 5000 + 5002 + 7

    // Two repetitions read only the first two cells, so Count3 keeps "7 imp" unread. 16777216 + 1
    // is not representable as a float, so the single-precision sum stays 16777216.
    fillRow(1, QStringLiteral("POZ"), QStringLiteral("100/2"), {"16777216", "1"});
    Averaging big(t.ctx, 1);
    ASSERT_TRUE(big.open());
    EXPECT_EQ(big.countOut().sum, 16777216.0f);
}

// 20000 × 3 = 60000 is beyond the signed 16-bit maximum of 32767, yet it is written in full, not
// wrapped.
TEST_F(AveragingTest, TotalTimeBeyondSixteenBitsIsWrittenWhole) {
    fillRow(1, QStringLiteral("VZO"), QStringLiteral("20000/3"), {"1", "2", "3"});
    Averaging a(t.ctx, 1);
    ASSERT_TRUE(a.open());
    a.accept();
    EXPECT_EQ(cell(SampleCountsTime), QStringLiteral("6/60000"));
}

// Times of 40000 and -32769 lie outside a signed 16-bit integer, 32768 repetitions likewise, and a
// count of 3000000000 lies outside a signed 32-bit one. Each case makes open() fail with one
// critical overflow message and leaves the row as filled.
TEST_F(AveragingTest, ValuesBeyondTheirIntegersAreACalculationErrorAndNothingOpens) {
    const struct {
        const char* timeRepeats;
        const char* count;
    } cases[] = {
        {"40000/3", "5"},
        {"1000/32768", "5"},
        {"-32769", "5"},
        {"1000/3", "3000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeRepeats);
        // Messages from the previous case are dropped so each case counts only its own.
        t.op.messages.clear();
        fillRow(1, QStringLiteral("VZO"), QString::fromLatin1(c.timeRepeats),
                {"1", "2", QString::fromLatin1(c.count)});
        Averaging a(t.ctx, 1);
        EXPECT_FALSE(a.open());
        ASSERT_EQ(t.op.messages.size(), 1u);
        const MessageBox& m = t.op.messages[0];
        EXPECT_EQ(m.text, QStringLiteral("Nastala chyba pri výpočte.\rPretečenie"));
        EXPECT_EQ(m.title, QStringLiteral("Chyba výpočtu"));
        EXPECT_EQ(m.icon, Icon::Critical);
        EXPECT_EQ(cell(SampleCountsTime), QStringLiteral("19100/3000"));
    }
}

// The caption takes the table's current row. That is the filled row 2 on route 2, and row 1 for
// route 1's table, which this test never filled.
TEST_F(AveragingTest, CaptionNamesTheRouteAndTheCurrentRow) {
    fillRow(2, QStringLiteral("VZO"), QStringLiteral("1000/3"), {"1", "2", "3"});
    EXPECT_EQ(Averaging(t.ctx, 2).caption(), QStringLiteral("Výsledky měření, TRASA 2 řádek č.:2"));
    EXPECT_EQ(Averaging(t.ctx, 1).caption(), QStringLiteral("Výsledky měření, TRASA 1 řádek č.:1"));
    EXPECT_EQ(averaging::caption(1, 17), QStringLiteral("Výsledky měření, TRASA 1 řádek č.:17"));
    EXPECT_EQ(averaging::okButtonText(), QStringLiteral("&Ok"));
    EXPECT_EQ(averaging::closeButtonText(), QStringLiteral("&Zavrieť"));
}

TEST_F(AveragingTest, LookingAtARowLeavesTheSharedMeasuringTimeAlone) {
    // The plateau evaluation and the analyser's time command read these.
    t.ctx.state.MeasuringTime = 60;
    t.ctx.state.RepeatCount = 1;
    fillRow(1, QStringLiteral("VZO"), QStringLiteral("1000/3"), {"1", "2", "3"});
    Averaging a(t.ctx, 1);
    ASSERT_TRUE(a.open());
    a.accept();
    // Opening and accepting leave both at 60 and 1, although the row reads 1000 s three times.
    EXPECT_EQ(t.ctx.state.MeasuringTime, 60);
    EXPECT_EQ(t.ctx.state.RepeatCount, 1);
}

}  // namespace
}  // namespace rad

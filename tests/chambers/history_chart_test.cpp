/*
 * Tests how stored history values are shaped for display, how they become text lines, and how a
 * 20-row chart window is cut from them. Synthetic entries dated "d01".."dNN" with values 1..n are
 * built here, and chart rows are compared as plain value lists and trimmed label lists. valuesFrom
 * and labelsFrom give the expected 20-row window that starts at a given entry. The last test
 * writes record files by hand and reads them back through LoadHistory.
 */
#include "chambers/history_chart.h"

#include "support/test_context.h"

#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rad {
namespace {

using test::bytes;
using test::TestContext;
using test::writeFile;

// Entries dated "d01".."dNN" (16 characters) with the values 1..n.
std::vector<HistoryEntry> entries(int n) {
    std::vector<HistoryEntry> out;
    for (int i = 1; i <= n; ++i) {
        // Each date is two digits padded with zeros and left-justified to 16 characters, the width
        // of a stored date text; for example i = 7 gives "d07" followed by 13 blanks.
        out.push_back(
            {QStringLiteral("d%1").arg(i, 2, 10, QLatin1Char('0')).leftJustified(16), float(i)});
    }
    return out;
}

// The braces fill, in order, the stored count (narrowed to int16), the entries and an empty
// problem text, the same order the later tests use with History{-3, {}, "x"}.
History history(int n) { return {std::int16_t(n), entries(n), {}}; }

// The values and labels of the rows, for compact comparisons.
std::vector<float> values(const ChartRows& rows) {
    std::vector<float> out;
    for (const ChartRow& r : rows) out.push_back(r.value);
    return out;
}
QStringList labels(const ChartRows& rows) {
    QStringList out;
    // Labels are trimmed because dated labels carry the 16-character padding, so the expectations
    // can be written without blanks.
    for (const ChartRow& r : rows) out.append(r.label.trimmed());
    return out;
}

// Entries first..first+19 as values and their date labels.
std::vector<float> valuesFrom(int first) {
    std::vector<float> out;
    // Twenty values, the width of every chart window; valuesFrom(3) gives 3..22.
    for (int i = first; i < first + 20; ++i) out.push_back(float(i));
    return out;
}
QStringList labelsFrom(int first) {
    QStringList out;
    for (int i = first; i < first + 20; ++i)
        out.append(QStringLiteral("d%1").arg(i, 2, 10, QLatin1Char('0')));
    return out;
}

TEST(HistoryValues, AreShownAsTheRecordsDefine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // shownEfficiency passes a positive value through unchanged and shows a negative, zero or NaN
    // value as 0.
    EXPECT_EQ(shownEfficiency(0.125f), 0.125f);
    EXPECT_EQ(shownEfficiency(-0.1f), 0.0f);
    EXPECT_EQ(shownEfficiency(0.0f), 0.0f);
    EXPECT_EQ(shownEfficiency(nan), 0.0f);

    // shownBackgroundRate is counts divided by seconds, and it is 0 whenever the counts or the
    // seconds are zero or negative, or the counts are NaN; for example 120 counts in 3600 s give
    // 120/3600, about 0.0333.
    const struct {
        float counts;
        std::int16_t seconds;
        float rate;
    } cases[] = {
        {120, 3600, 120.0f / 3600.0f},
        {250, 1, 250},
        {0, 3600, 0},
        {120, 0, 0},
        {-120, 3600, 0},
        {120, -60, 0},
        {nan, 3600, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shownBackgroundRate(c.counts, c.seconds), c.rate) << c.counts << "/" << c.seconds;
    }
}

TEST(HistoryLines, DateArrowAndValueWithTheSystemSeparator) {
    const QString date = QStringLiteral("01.02.2023 10:30");
    const HistoryEntry rate{date, shownBackgroundRate(120, 3600)};
    // The value is printed with four decimals and the given separator, so 120/3600 becomes
    // "0,0333" or "0.0333".
    EXPECT_EQ(historyLine(rate, u','), date + QStringLiteral(" --> 0,0333"));
    EXPECT_EQ(historyLine(rate, u'.'), date + QStringLiteral(" --> 0.0333"));
    EXPECT_EQ(historyLine({date, shownEfficiency(-0.1f)}, u'.'),
              date + QStringLiteral(" --> 0.0000"));
    // The date keeps all 16 of its characters, 13 of them trailing blanks, and is followed by "
    // --> ", which gives 14 blanks in a row before the arrow; 12.5 is printed as "12,5000".
    EXPECT_EQ(historyLine({QStringLiteral("Č-2") + QString(13, u' '), 12.5f}, u','),
              QStringLiteral("Č-2") + QString(14, u' ') + QStringLiteral("--> 12,5000"));
    EXPECT_EQ(historyLines(entries(3), u'.').size(), 3);
}

TEST(HistoryChartRows, ANewChartIsTwentyZerosNumbered) {
    // A new chart is 20 zero rows labelled by position, "1" to "20".
    const ChartRows rows = newChart();
    EXPECT_EQ(values(rows), std::vector<float>(20, 0.0f));
    EXPECT_EQ(labels(rows).first(), QStringLiteral("1"));
    EXPECT_EQ(labels(rows).last(), QStringLiteral("20"));
}

TEST(HistoryChartRows, FewerThanTwentyEntriesAreNumberedAndStay) {
    // With 5 entries the first five rows hold the values 1..5, labelled by their position and not
    // by their dates; rows 6..20 are zero with empty labels.
    HistoryChart chart(history(5), u'.');
    std::vector<float> expected(20, 0.0f);
    QStringList expectedLabels(20, QString());
    for (int i = 0; i < 5; ++i) {
        expected[size_t(i)] = float(i + 1);
        expectedLabels[i] = QString::number(i + 1);
    }
    EXPECT_EQ(values(chart.rows()), expected);
    EXPECT_EQ(labels(chart.rows()), expectedLabels);
    EXPECT_EQ(chart.initialLine(), 0);
    // Selecting a line does not move a chart of fewer than 20 entries.
    EXPECT_FALSE(chart.select(3));
    EXPECT_EQ(values(chart.rows()), expected);
    EXPECT_EQ(chart.posun(), 0);
}

TEST(HistoryChartRows, TwentyFiveEntriesFollowTheSelectedLine) {
    HistoryChart chart(history(25), u'.');
    EXPECT_EQ(values(chart.rows()), valuesFrom(1));
    EXPECT_EQ(labels(chart.rows()), labelsFrom(1));
    const struct {
        int line;  // from 0
        int first;
    } cases[] = {{0, 1}, {2, 3}, {9, 6}, {24, 6}, {5, 6}, {4, 5}, {1, 2}};
    for (const auto& c : cases) {
        chart.select(c.line);
        EXPECT_EQ(values(chart.rows()), valuesFrom(c.first)) << c.line;
        EXPECT_EQ(labels(chart.rows()), labelsFrom(c.first)) << c.line;
        // posun is the index of the first shown entry counted from 0, i.e. first - 1.
        EXPECT_EQ(chart.posun(), c.first - 1) << c.line;
    }
}

TEST(HistoryChartRows, StartRule) {
    const struct {
        int count, line;
        std::optional<int> start;
    } cases[] = {
        {19, 0, std::nullopt},
        {0, 0, std::nullopt},
        {20, 0, 1},
        {20, 7, 1},
        {21, 0, 1},
        {21, 1, 2},
        {21, 5, 2},
        {32767, 100, 101},
        {32767, 32766, 32748},
        {25, -1, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chartStart(c.count, c.line), c.start) << c.count << " " << c.line;
    }
}

TEST(HistoryChartRows, AFileWithoutEntriesKeepsTheNewChart) {
    // A zero count, or a negative one with a problem text, keeps the numbered new chart, and
    // initialLine then holds no value.
    EXPECT_EQ(HistoryChart(History{}, u'.').rows(), newChart());
    EXPECT_EQ(HistoryChart(History{-3, {}, QStringLiteral("x")}, u'.').rows(), newChart());
    EXPECT_FALSE(HistoryChart(History{}, u'.').initialLine());
    // A count above 0 whose first entry could not be read draws an empty chart.
    const HistoryChart unread(History{4, {}, QStringLiteral("x")}, u'.');
    EXPECT_EQ(values(unread.rows()), std::vector<float>(20, 0.0f));
    EXPECT_EQ(labels(unread.rows()), QStringList(20, QString()));
}

TEST(HistoryChartRows, LabelsAreMadeDistinctForTheAxis) {
    ChartRows rows = drawChart(entries(3));  // "1","2","3", then 17 empty labels
    // Copying label 0 over label 1 forces a duplicate, so distinctLabels must separate them.
    rows[1].label = rows[0].label;
    const QStringList distinct = distinctLabels(rows);
    // Twenty distinct texts, none empty, each trimming back to its row's label: distinctLabels
    // makes labels differ only by added whitespace, so the axis gets 20 separate categories.
    EXPECT_EQ(QSet<QString>(distinct.begin(), distinct.end()).size(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(distinct[i].isEmpty());
        EXPECT_EQ(distinct[i].trimmed(), rows[size_t(i)].label);
    }
}

TEST(LoadHistory, ShowsTheRecordsValues) {
    TestContext t;
    // Efficiencies 0.125 and -0.1; backgrounds 120 counts in 3600 s and 50 in 0 s.
    QByteArray uci(38 * 128, '\0');
    // Both entries are counted; efficiency entries lie 2560 bytes apart (dates at 256 and 2816),
    // background entries 3072 apart (dates at 256 and 3328).
    uci.replace(0, 2, bytes({0x02, 0x00}));
    uci.replace(256, 16, QByteArray("01.02.2023 10:30"));
    uci.replace(2176, 4, bytes({0x00, 0x00, 0x00, 0x3E}));
    uci.replace(2816, 16, QByteArray("02.02.2023 10:30"));
    uci.replace(4736, 4, bytes({0xCD, 0xCC, 0xCC, 0xBD}));
    writeFile(t.path(QStringLiteral("k.UCI")), uci);
    QByteArray poz(46 * 128, '\0');
    poz.replace(0, 2, bytes({0x02, 0x00}));
    poz.replace(256, 16, QByteArray("01.02.2023 10:30"));
    poz.replace(2176, 4, bytes({0x00, 0x00, 0xF0, 0x42}));  // 120
    poz.replace(2688, 2, bytes({0x10, 0x0E}));              // 3600
    poz.replace(3328, 16, QByteArray("02.02.2023 10:30"));
    poz.replace(5248, 4, bytes({0x00, 0x00, 0x48, 0x42}));  // 50
    writeFile(t.path(QStringLiteral("k.POZ")), poz);

    const History e = LoadHistory(HistoryKind::Efficiency, t.path(QStringLiteral("k.UCI")));
    // Entry 2's negative efficiency is shown as 0,0000.
    EXPECT_EQ(historyLines(e.entries, u','),
              QStringList({QStringLiteral("01.02.2023 10:30 --> 0,1250"),
                           QStringLiteral("02.02.2023 10:30 --> 0,0000")}));
    const History b = LoadHistory(HistoryKind::Background, t.path(QStringLiteral("k.POZ")));
    // The second background entry, 50 counts in 0 s, is shown as a rate of 0.
    EXPECT_EQ(historyLines(b.entries, u','),
              QStringList({QStringLiteral("01.02.2023 10:30 --> 0,0333"),
                           QStringLiteral("02.02.2023 10:30 --> 0,0000")}));

    // A cut file: the entries before the cut and the problem.
    writeFile(t.path(QStringLiteral("k.POZ")), poz.left(5000));
    // Cutting at 5000 drops entry 2's counts at 5248, so the stored count stays 2, one entry is
    // read, and a problem is reported.
    const History cut = LoadHistory(HistoryKind::Background, t.path(QStringLiteral("k.POZ")));
    EXPECT_EQ(cut.storedCount, 2);
    EXPECT_EQ(cut.entries.size(), 1u);
    EXPECT_FALSE(cut.problem.isEmpty());
}

}  // namespace
}  // namespace rad

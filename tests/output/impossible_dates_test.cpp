// A saved row whose date the calendar does not have: the register keeps it
// without a day, and the status line names it (file, route, row, cell).

#include "output/results_file.h"
#include "output/results_records.h"

#include "records/records.h"
#include "support/results_fixture.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QDir>

#include <gtest/gtest.h>

namespace rad {
namespace {

// A date the calendar lacks must not stop a save: the row still reaches the register, with no day,
// and the status line lists each such cell.
TEST(ImpossibleDates, ASaveNamesThemInTheStatusLineAndKeepsTheRows) {
    test::TestContext t;
    SetupRouteTable(t.ctx, t.ctx.table1);
    SetupRouteTable(t.ctx, t.ctx.table2);
    QDir(t.ctx.programFolder).mkpath("DATA");
    const QString rad = t.path("DATA/den.rad");
    // Both rows start with real dates, so reading the file leaves no calendar notice in the status
    // line.
    test::writeFile(rad,
                    test::resultsFixture(
                        {{{Kind, "VZO"}, {SampleNo, "V-1"}, {SamplingTime, "01.03.2024 08:30"}},
                         {{Kind, "VZO"}, {SampleNo, "V-2"}, {SamplingTime, "01.03.2024 08:30"}}}));
    ASSERT_TRUE(ResultsFile(t.ctx, rad, ResultsFileMode::Read));
    EXPECT_FALSE(t.op.status[1].contains(QStringLiteral("kalendár")));

    // Row 2 (V-2) then gets 29.02.2025, which does not exist because 2025 is not a leap year, and
    // 30.02.2025, which no year has.
    t.ctx.table1.setCell(2, SamplingTime, QStringLiteral("29.02.2025 08:30"));
    t.ctx.table1.setCell(2, StartTime, QStringLiteral("30.02.2025 10:00"));
    ASSERT_TRUE(ResultsFile(t.ctx, rad, ResultsFileMode::Write));
    const QString status = t.op.status[1];
    EXPECT_TRUE(status.startsWith(QStringLiteral("Záznamy: dátum, ktorý kalendár nemá")))
        << status.toStdString();
    EXPECT_TRUE(
        status.contains(QStringLiteral("den.rad, trasa 1, riadok 2, Čas odberu: 29.02.2025 08:30")))
        << status.toStdString();
    // Only the route, the row and the value of the start-time cell are checked, not its column's
    // name.
    EXPECT_TRUE(status.contains(QStringLiteral("trasa 1, riadok 2")) &&
                status.contains(QStringLiteral("30.02.2025 10:00")))
        << status.toStdString();

    records::RegisterQuery query;
    query.text = QStringLiteral("V-2");
    const auto rows = t.ctx.records->store()->searchRegister(query);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    // The row is kept, but with an invalid day, and its sampling text stays exactly as typed.
    EXPECT_FALSE(rows->front().day.isValid());
    EXPECT_EQ(rows->front().sampling, QStringLiteral("29.02.2025 08:30"));
}

TEST(ImpossibleDates, OnlyCellsThatTryADateAreNamed) {
    ResultsFileContents contents;
    contents.rowCount = 1;
    ResultsRow row{};
    row[SamplingTime] = QStringLiteral("31.04.2024 08:00");
    // Neither "-" nor the real date 01.05.2024 is listed, so only 31.04 and 12.13 are found.
    row[CirculationStart] = QStringLiteral("-");
    row[StartTime] = QStringLiteral("01.05.2024 10:00");
    contents.routes[0].push_back(row);
    ResultsRow second{};
    second[StartTime] = QStringLiteral("12.13.2024 25:00");
    contents.routes[1].push_back(second);
    // Only route 1's sampling column has a header, so route 2's cell is named "column N" in the
    // English text.
    contents.headers[0][SamplingTime] = QStringLiteral("Čas odberu");
    const std::vector<ImpossibleDate> found = impossibleDates(QStringLiteral("/d/a.rad"), contents);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].english(),
              QStringLiteral("/d/a.rad: route 1, row 1, Čas odberu: 31.04.2024 08:00 is not a date "
                             "of the calendar"));
    // Route numbers count from 1, so route index 1 is reported as route 2.
    EXPECT_EQ(found[1].route, 2);
    EXPECT_EQ(found[1].column, int(StartTime));
    EXPECT_TRUE(found[1].english().contains(QStringLiteral("column %1").arg(int(StartTime))));
}

}  // namespace
}  // namespace rad

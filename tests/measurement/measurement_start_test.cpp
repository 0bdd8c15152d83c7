// The measurement start: the results file name, the rows offered, the stamps
// and the lock around the run. The analyser is simulated (no port).

#include "measurement/measurement_start.h"

#include "core/date_text.h"
#include "device/analyser.h"
#include "device/scripted_port.h"
#include "support/scripted_analyser.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace rad {
namespace {

// Each test runs START_MERENI through hooks the fixture scripts: askName hands out queued names
// and records every prompt, and chooseRows records the rows found in the state, then stores the
// pair held in rows.
class MeasurementStartTest : public test::ScriptedAnalyserTest {
protected:
    // ComPort stays 0: every command is simulated.
    MeasurementStartTest() {
        // Four rows per route table, matching the resize two lines below.
        t.ctx.state.RowCount = 4;
        // Results files are placed under DATA, e.g. DATA/test.RAD, so the folder is created first.
        QDir(t.ctx.programFolder).mkpath("DATA");
        ResizeRouteTables(t.ctx, 4);
        // 13.12.2026 10:00 is the source of the default name 13121000.rad and of every start stamp
        // below.
        t.clock.setLocalNow(dates::naive(2026, 12, 13, 10, 0));
        // Names are taken front first; an empty queue answers as a cancelled prompt (nullopt).
        hooks.askName = [this](const PasswordPrompt& prompt) -> std::optional<QString> {
            prompts.push_back(prompt);
            if (names.empty()) return std::nullopt;
            const QString next = names.front();
            names.erase(names.begin());
            return next;
        };
        // offered keeps what START_MERENI put in RowPos1 and RowPos2 before asking; if it is still
        // {-1, -1}, the hook was never called.
        hooks.chooseRows = [this] {
            offered = {t.ctx.state.RowPos1, t.ctx.state.RowPos2};
            t.ctx.state.RowPos1 = std::int16_t(rows.first);
            t.ctx.state.RowPos2 = std::int16_t(rows.second);
        };
    }

    StartHooks hooks;
    std::vector<QString> names;
    std::vector<PasswordPrompt> prompts;
    // Rows the simulated operator chooses; {0, 0} chooses none, and START_MERENI then returns no
    // outcome.
    std::pair<int, int> rows{0, 0};
    std::pair<int, int> offered{-1, -1};
};

// The cases pin the shaping: a bare name gains .RAD, a dot in a name without a .rad part becomes
// an underscore, and names already holding .rad or .RAD stay as typed.
TEST(ResultsFileName, IsShapedAsTheProgramStoresIt) {
    const std::pair<QString, QString> cases[] = {
        {"test", "test.RAD"}, {"a.b", "a_b.RAD"}, {"Beta.rad", "Beta.rad"}, {"x.RAD.old", "x.RAD.old"}};
    for (const auto& [typed, stored] : cases) EXPECT_EQ(shapeResultsFileName(typed), stored) << typed.toStdString();
}

TEST_F(MeasurementStartTest, AsksForTheFileAndOffersTheFirstRows) {
    names = {"test"};
    EXPECT_FALSE(START_MERENI(t.ctx, mca, hooks));  // no row chosen: nothing measured
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].caption, "Meno súboru");
    EXPECT_EQ(prompts[0].prompt, "Zadaj meno súboru, do ktorého sa budú ukladať výsledky");
    // Day, month, hour and minute of the fake clock: 13, 12, 10, 00.
    EXPECT_EQ(prompts[0].defaultText, "13121000.rad");
    EXPECT_FALSE(prompts[0].masked);
    // The typed name is shaped and placed under DATA.
    EXPECT_EQ(t.ctx.state.ResultsFileName, t.path("DATA/test.RAD"));
    // Without a results file, route 1 and route 2 are each offered row 1.
    EXPECT_EQ(offered, (std::pair<int, int>{1, 1}));
    // The window caption carries the results file's full path.
    EXPECT_EQ(t.op.caption, "ZELVAN  [" + t.path("DATA/test.RAD") + "]");
}

TEST_F(MeasurementStartTest, AnExistingFileIsOverwrittenOnlyWhenTheOperatorAgrees) {
    test::writeFile(t.path("DATA/old.RAD"), "x");
    // old is turned down by the No, ../escape is not accepted as a place outside DATA, so a third
    // prompt takes new.
    names = {"old", "../escape", "new"};
    t.op.queueAnswer(Answer::No);
    START_MERENI(t.ctx, mca, hooks);
    EXPECT_EQ(prompts.size(), 3u);
    // Only the first message is pinned: the overwrite question for old.
    EXPECT_EQ(t.op.messages[0].text, "Súbor s týmto menom už existuje. Chcete ho prepísať ?");
    EXPECT_EQ(t.op.messages[0].title, "Pozor ...");
    EXPECT_EQ(t.ctx.state.ResultsFileName, t.path("DATA/new.RAD"));
}

TEST_F(MeasurementStartTest, NoNameMeasuresNothing) {
    EXPECT_FALSE(START_MERENI(t.ctx, mca, hooks));
    EXPECT_TRUE(t.ctx.state.ResultsFileName.isEmpty());
    // chooseRows is never reached when the name prompt is cancelled.
    EXPECT_EQ(offered, (std::pair<int, int>{-1, -1}));
}

TEST_F(MeasurementStartTest, WithAResultsFileTheNextRowsAreOffered) {
    t.ctx.state.ResultsFileName = t.path("DATA/run.RAD");
    t.ctx.state.RowPos1 = 4;  // the last row stays the last
    t.ctx.state.RowPos2 = 2;
    // A set results file skips the name prompt, and each route is offered the row after its last
    // one, unless that was the table's last row.
    START_MERENI(t.ctx, mca, hooks);
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(offered, (std::pair<int, int>{4, 3}));
}

// stampStartRows stamps the rows named by RowPos1 and RowPos2 with the clock's time; a route at 0
// is left untouched.
TEST_F(MeasurementStartTest, StampsTheChosenRows) {
    RouteTable& one = t.ctx.table1;
    one.setCell(1, Kind, "VZO");
    // Circulation ends at 07:00 (06:00 plus 60 minutes), three hours before the 10:00 start; that
    // is the 3,00 in the expected B.
    one.setCell(1, CirculationStart, "13.12.2026 06:00");
    one.setCell(1, CirculationMinutes, "60");
    one.setCell(2, Kind, "UCI");  // no circulation: no B
    one.setCell(2, CirculationMinutes, "60");
    one.setCell(2, FactorB, "");
    t.ctx.table2.setCell(3, Kind, "SPE");
    t.ctx.state.ResultsFileName = t.path("DATA/X17.RAD");

    t.ctx.state.RowPos1 = 1;
    t.ctx.state.RowPos2 = 3;
    stampStartRows(t.ctx, {});
    EXPECT_EQ(one.cell(1, StartTime), "13.12.2026 10:00");
    EXPECT_EQ(one.cell(1, FactorB), "0,97759 / 3,00");
    // A spectrum row's description takes the results file's base name with .sp2.
    EXPECT_EQ(t.ctx.table2.cell(3, Description), "X17.sp2");
    EXPECT_EQ(t.ctx.table2.cell(3, StartTime), "13.12.2026 10:00");

    t.ctx.state.RowPos1 = 2;
    // Route 2 at 0 leaves table 2 alone this time.
    t.ctx.state.RowPos2 = 0;
    stampStartRows(t.ctx, {});
    EXPECT_EQ(one.cell(2, StartTime), "13.12.2026 10:00");
    EXPECT_EQ(one.cell(2, FactorB), "");
}

TEST_F(MeasurementStartTest, LocksTheCommandsAndTheTablesOnlyDuringTheRun) {
    t.ctx.table1.setCell(1, Kind, "PRB");  // no time: straight to the end step
    names = {"run"};
    rows = {1, 0};
    bool lockedDuringRun = false;
    std::int16_t tablesDuringRun = 0;
    // Read while the end step's message is shown, which is while the run is still in progress.
    t.op.onMessage = [&](const MessageBox&) {
        lockedDuringRun = t.op.locked;
        tablesDuringRun = t.ctx.state.TablesLocked;
    };
    const std::optional<RunOutcome> outcome = START_MERENI(t.ctx, mca, hooks);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->saved);
    EXPECT_TRUE(lockedDuringRun);
    // TablesLocked is -1 while the run holds the tables and 0 again afterwards.
    EXPECT_EQ(tablesDuringRun, -1);
    EXPECT_FALSE(t.op.locked);
    EXPECT_EQ(t.ctx.state.TablesLocked, 0);
}

// STOP during the countdown: the status line says the run was stopped, not
// the seconds that were left when it was.
TEST_F(MeasurementStartTest, AStopReplacesTheCountdownInTheStatusLine) {
    t.ctx.table1.setCell(1, Kind, "SPE");
    // One repetition of 1000 s, so the countdown passes 984 s during the scripted waits.
    t.ctx.table1.setCell(1, TimeRepeats, "1000/1");
    names = {"run"};
    rows = {1, 0};
    const QString countdown = QStringLiteral("zostávajúci čas:984 s");
    t.op.onWait = [&] {
        // The stop is requested the first time the second status line shows 984 s left.
        if (t.op.status[1].endsWith(countdown)) RequestStop(t.ctx.state);
    };
    const std::optional<RunOutcome> outcome = START_MERENI(t.ctx, mca, hooks);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->end, RunEnd::Stopped);
    // The countdown was shown before the stop message replaced it.
    EXPECT_TRUE(std::any_of(t.op.statusHistory.begin(), t.op.statusHistory.end(),
                            [&](const QString& s) { return s.endsWith(countdown); }));
    EXPECT_EQ(t.op.status[1], "Meranie bolo ukončené príkazom STOP...");
    EXPECT_FALSE(t.op.locked);
}

}  // namespace
}  // namespace rad

// The desktop session ends while a run waits out its measuring time: the run
// is stopped as STOP stops it, the settings and the placement are saved, and
// the results file of the last completed run stays as it was, whole.

#include "shell/session_end.h"

#include "core/date_text.h"
#include "core/settings_file.h"
#include "device/analyser.h"
#include "device/scripted_port.h"
#include "measurement/sequencer.h"
#include "output/results_file.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::bytes;

TEST(SessionEndDuringARun, StopsTheRunSavesSettingsAndKeepsTheResultsFileWhole) {
    test::TestContext t;
    test::ScriptedPort port(t.clock);
    Analyser mca(t.ctx, port);
    ProgramState& s = t.ctx.state;
    s.ComPort = 3;
    s.HighVoltage1 = 1250;
    s.HighVoltage2 = 1000;
    s.RoiFrom = {0, 1, 1};
    s.RoiTo = {0, 1, 1};
    s.RowCount = 5;
    QDir(t.ctx.programFolder).mkpath("DATA");
    s.ResultsFileName = t.path("DATA/run.RAD");
    SetupRouteTable(t.ctx, t.ctx.table1);
    SetupRouteTable(t.ctx, t.ctx.table2);
    t.clock.setLocalNow(dates::naive(2026, 12, 13, 10, 0));
    t.ctx.table1.setCell(1, Kind, "SPE");
    t.ctx.table1.setCell(1, TimeRepeats, "600/1");
    s.RowPos1 = 1;
    s.RowPos2 = 0;

    // What the last completed run saved.
    ASSERT_TRUE(ResultsFile(t.ctx, s.ResultsFileName, ResultsFileMode::Write).ok());
    QFile before(s.ResultsFileName);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray saved = before.readAll();
    before.close();

    port.expect(bytes({0x55, 0x4C, 0x04, 0xE2}), "UL");
    port.expect(bytes({0x55, 0x50, 0x03, 0xE8}), "UP");
    port.expect(bytes({0x55, 0x54, 0x02, 0x58}), "UT");
    std::vector<int> counts(512, 0);
    port.expect(bytes({0x55, 0x53, 0x00, 0x00}), "US",
                test::spectrumReply({}, counts, QByteArray(2, '\0')), 600'050);

    // Where the program lets events run during the wait, the end request is delivered.
    bool placementWritten = false;
    bool ended = false;
    port.beforeRead = [&] {
        if (ended || s.TablesLocked == 0 || t.clock.monotonicMs() < 100'000) return;
        ended = true;
        EndWithSession(t.ctx, [&] { placementWritten = true; });
    };
    s.TablesLocked = -1;  // as the start does around a run
    const RunOutcome outcome = RunMeasurement(t.ctx, mca);

    EXPECT_TRUE(ended);
    EXPECT_EQ(t.op.endedWith, 0);
    EXPECT_EQ(outcome.end, RunEnd::Stopped);
    EXPECT_FALSE(outcome.saved);
    EXPECT_TRUE(placementWritten);
    EXPECT_TRUE(QFile::exists(t.path(t.ctx.variant.settingsFileName)));
    QFile after(s.ResultsFileName);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), saved);
}

}  // namespace
}  // namespace rad

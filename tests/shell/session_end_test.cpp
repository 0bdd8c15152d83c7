/*
 * Checks EndWithSession and TerminationSignal without a main window. A session end saves the
 * settings and placement in each variant's exit order without a question, puts unsaved tables in
 * the recovery file, and stops a run as Stop does. SIGTERM is turned into a callback run from the
 * event loop, held until a handler is set. The default disposition returns once the
 * TerminationSignal is destroyed.
 */
#include "shell/session_end.h"

#include "core/settings_file.h"
#include "output/recovery_file.h"
#include "output/results_file.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <csignal>

#include <gtest/gtest.h>

namespace rad {
namespace {

// Creates a QCoreApplication only if none exists, since processEvents needs one. argc and argv are
// static because Qt keeps referring to them for the instance's lifetime. The instance is never
// deleted.
void ensureCoreApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "logic_tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

// The end of the desktop session saves what ExitProgram saves, in the same
// order, without a question (the scripted operator fails on any prompt).
TEST(SessionEnd, SavesSettingsAndPlacementWithoutAskingAndEnds) {
    for (const Variant* variant : {&zelvanVariant(), &morvikVariant()}) {
        test::TestContext t(*variant);
        t.ctx.state.HighVoltage1 = 1234;
        QStringList order;
        // The placement callback checks whether the settings file already exists, which reveals
        // which of the two was saved first.
        EndWithSession(t.ctx, [&] {
            order << (QFileInfo::exists(t.path(variant->settingsFileName))
                          ? QStringLiteral("placement after settings")
                          : QStringLiteral("placement before settings"));
        });
        EXPECT_EQ(order, QStringList{variant->placementBeforeSettingsOnExit
                                         ? QStringLiteral("placement before settings")
                                         : QStringLiteral("placement after settings")});
        EXPECT_EQ(t.op.endedWith, 0);
        test::TestContext reread(*variant);
        reread.ctx.programFolder = t.ctx.programFolder;
        SettingsFile(reread.ctx, SettingsMode::Read);
        EXPECT_EQ(reread.ctx.state.HighVoltage1, 1234.0f);
    }
}

// Nobody can answer "Uložiť zmeny?": what the tables hold goes to the
// recovery file, as the results file would hold it.
TEST(SessionEnd, KeepsUnsavedTablesInTheRecoveryFile) {
    test::TestContext t;
    t.ctx.state.RowCount = 2;
    SetupRouteTable(t.ctx, t.ctx.table1);
    SetupRouteTable(t.ctx, t.ctx.table2);
    t.ctx.table1.setCell(2, Kind, "VZO");
    t.ctx.table1.setCell(2, Volume, "0,5");
    // An empty placement callback is passed. Row 2's kind and volume are unsaved changes that
    // nobody can be asked about.
    EndWithSession(t.ctx, {});
    EXPECT_TRUE(t.op.messages.empty());
    EXPECT_EQ(test::readFile(recoveryFilePath(t.ctx)),
              formatResultsFile(t.ctx.table1, t.ctx.table2));
    EXPECT_EQ(t.op.endedWith, 0);
}

TEST(SessionEnd, StopsARunInProgressAsStopDoes) {
    test::TestContext t;
    // A locked table with RunState 1 is a run in progress. The end must move RunState to 2 and set
    // StopRequested, as Stop does.
    t.ctx.state.TablesLocked = -1;
    t.ctx.state.RunState = 1;
    EndWithSession(t.ctx, {});
    EXPECT_EQ(t.ctx.state.RunState, 2);
    EXPECT_TRUE(t.ctx.state.StopRequested);
    EXPECT_EQ(t.op.endedWith, 0);
}

// Runs events in 50 ms slices until done() holds or 5 s pass. done() is asked once more at the
// end, so a condition met in the last slice still counts.
bool runEventsUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// The first SIGTERM arrives before any handler. It stays pending while events run, and setHandler
// delivers it at once (calls becomes 1). The second one comes through the event loop.
TEST(SessionEnd, SigtermReachesTheEventLoopAndIsKeptUntilAHandlerIsSet) {
    ensureCoreApplication();
    int calls = 0;
    {
        TerminationSignal termination;
        ASSERT_TRUE(termination.installed());
        std::raise(SIGTERM);  // the process lives on: the handler only writes to a pipe
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(calls, 0);
        termination.setHandler([&] { ++calls; });
        EXPECT_EQ(calls, 1);

        std::raise(SIGTERM);
        EXPECT_TRUE(runEventsUntil([&] { return calls == 2; }));
    }
    // Passing a null new action only reads SIGTERM's current disposition, without changing it.
    struct sigaction now = {};
    ::sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace rad

// The desktop session ends while start-up checks the link to a silent
// analyser: the end reaches the check's waits and the program ends at once,
// saving only what start-up had read (the settings and the placement of the
// last run), never start values over them. A request that came earlier ends
// start-up as soon as the placement is read, before the check.

#include "shell/desktop_program_ui.h"

#include "core/placement_file.h"
#include "core/settings_file.h"
#include "shell/session_end.h"
#include "support/test_context.h"

#include <QApplication>

#include <fcntl.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::bytes;
using test::readFile;
using test::TestContext;
using test::writeFile;

// A pseudo-terminal whose far end nobody reads or answers: a silent analyser.
class SilentLine {
public:
    SilentLine() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
            path_ = QString::fromLocal8Bit(::ptsname(master_));
    }
    ~SilentLine() {
        if (master_ >= 0) ::close(master_);
    }
    const QString& path() const { return path_; }

private:
    int master_ = -1;
    QString path_;
};

class SessionEndDuringStartup : public ::testing::Test {
protected:
    SessionEndDuringStartup() {
        // A folder in use: one chamber, the silent line as port 1, settings
        // and a placement of the last run.
        writeFile(t.path("komory.cfg"), bytes({1, 0}) + QByteArray("K1        ") +
                                            QByteArray(8, '\0') + QByteArray(16, ' ') +
                                            bytes({0, 0}));
        writeFile(t.path("ports.cfg"), "1 = " + line.path().toLocal8Bit() + "\n");
        TestContext last;
        last.ctx.programFolder = t.ctx.programFolder;
        last.ctx.state.ComPort = 1;
        last.ctx.state.HighVoltage1 = 957;
        last.ctx.state.RowCount = 12;
        EXPECT_TRUE(SettingsFile(last.ctx, SettingsMode::Write).ok());
        writeFile(t.path("MDI_ZELVAN.INI"), placementFile);
    }

    // SIGTERM as the desktop sends it, through the program's own watch.
    void terminate() {
        std::raise(SIGTERM);
        for (int i = 0; i < 100 && !t.op.endedWith; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // The settings file holds what the last run saved, not start values.
    void expectTheSettingsOfTheLastRun() {
        TestContext reread;
        reread.ctx.programFolder = t.ctx.programFolder;
        ASSERT_TRUE(SettingsFile(reread.ctx, SettingsMode::Read).ok());
        EXPECT_EQ(reread.ctx.state.ComPort, 1);
        EXPECT_EQ(reread.ctx.state.HighVoltage1, 957.0f);
        EXPECT_EQ(reread.ctx.state.RowCount, 12);
    }

    SilentLine line;
    TestContext t;
    const QByteArray placementFile = formatPlacementFile({0, 750, 1500, 15000, 6000});
};

TEST_F(SessionEndDuringStartup, TheLinkChecksWaitEndsTheProgramAtOnce) {
    ASSERT_FALSE(line.path().isEmpty());
    TerminationSignal termination;
    DesktopProgram program(t.ctx, nullptr);
    program.watchSessionEnd(*qApp, termination);
    std::size_t boxesBeforeTheEnd = 99;
    int waitsBeforeTheEnd = -1;
    t.op.onWait = [&] {
        if (waitsBeforeTheEnd >= 0) return;
        waitsBeforeTheEnd = t.op.waitCalls;
        terminate();
        boxesBeforeTheEnd = t.op.messages.size();
    };
    // Only the test goes on after the end: the box that follows gives up.
    t.op.queueAnswer(Answer::Cancel);
    program.start();

    EXPECT_EQ(t.op.endedWith, 0);
    EXPECT_EQ(waitsBeforeTheEnd, 1);  // the first wait of the check
    EXPECT_EQ(boxesBeforeTheEnd, 0u);
    // What was read is saved as it was read.
    expectTheSettingsOfTheLastRun();
    EXPECT_EQ(readFile(t.path("MDI_ZELVAN.INI")), placementFile);
}

TEST_F(SessionEndDuringStartup, AnEarlierRequestEndsStartUpOnceThePlacementIsRead) {
    TerminationSignal termination;
    // Before the program watches for it: kept until the watch begins.
    std::raise(SIGTERM);
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    DesktopProgram program(t.ctx, nullptr);
    program.watchSessionEnd(*qApp, termination);
    EXPECT_FALSE(t.op.endedWith);
    program.start();

    EXPECT_EQ(t.op.endedWith, 0);
    EXPECT_EQ(t.op.waitCalls, 0);  // the link check never began
    EXPECT_TRUE(t.op.messages.empty());
    expectTheSettingsOfTheLastRun();
    EXPECT_EQ(readFile(t.path("MDI_ZELVAN.INI")), placementFile);
}

}  // namespace
}  // namespace rad

// The desktop session ends during a plateau scan: the scan is stopped as
// "Stop" stops it, the previous high voltage comes back in the state, in the
// analyser and in the settings, the plateau file is saved, and only then are
// the settings and the placement saved and the program ended. When a box
// waits for an answer nobody will give, the same is put back at once.

#include "shell/session_end.h"

#include "core/date_text.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "device/analyser.h"
#include "device/scripted_port.h"
#include "support/plateau_fixture.h"
#include "support/test_context.h"
#include "workingpoint/plateau_file_layout.h"
#include "workingpoint/plateau_scan.h"
#include "workingpoint/working_point_session.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::voltageCommand;
const QByteArray kStart = test::startCommand();
const QByteArray kTime100 = test::timeCommand(100);

// A block whose plateau windows (channels 1..4 of route 1) hold `counts`.
QByteArray block(int counts) { return test::plateauBlock(counts, 0); }

class SessionEndDuringAPlateauScan : public test::PlateauScanFixture {
protected:
    SessionEndDuringAPlateauScan() {
        t.ctx.state.RouteSelected1 = 1;
        session.hooks.closeWindow = [this] { order << "window closed"; };
        port.expect(voltageCommand(1, 0), "UL");
        port.expect(kTime100, "UT");
    }

    // The end of the session, as the program's handler calls it.
    void endSession(bool answerPending) {
        EndWithSession(
            t.ctx,
            [this] {
                order << "placement";
                // By now the file is saved and the settings hold the old voltage.
                plateauFileThere = QFileInfo::exists(plateauPath);
                test::TestContext reread;
                reread.ctx.programFolder = t.ctx.programFolder;
                SettingsFile(reread.ctx, SettingsMode::Read);
                voltageOnDisk = reread.ctx.state.HighVoltage1;
            },
            answerPending);
    }

    const QString plateauPath = t.path("PLT/scan.PLT");
    QStringList order;
    bool plateauFileThere = false;
    float voltageOnDisk = 0;
};

TEST_F(SessionEndDuringAPlateauScan, StopsTheScanRestoresTheVoltageSavesTheFileThenEnds) {
    port.expect(voltageCommand(1, 300), "UL");
    port.expect(kStart, "US", block(1000), 100'050);
    port.expect(voltageCommand(1, 309), "UL");
    port.expect(kStart, "US", block(1200), 100'050);
    port.expect(voltageCommand(1, 1250), "UL");  // the voltage of before the scan

    // Halfway through step 2's count the session ends.
    bool requested = false;
    port.beforeRead = [&] {
        if (requested || port.written.size() != 6 || t.clock.monotonicMs() < 150'000) return;
        requested = true;
        endSession(false);
        // Nothing is saved or ended inside the scan's wait.
        EXPECT_TRUE(order.isEmpty());
        EXPECT_FALSE(t.op.endedWith);
    };
    const PlateauStartOutcome outcome = RunPlateauStart(session, mca, {plateauPath, 100});

    ASSERT_TRUE(requested);
    EXPECT_EQ(outcome.run.end, PlateauRunEnd::Stopped);
    EXPECT_TRUE(port.scriptDone());
    EXPECT_EQ(t.ctx.state.HighVoltage1, 1250.0f);
    EXPECT_EQ(t.op.endedWith, 0);
    EXPECT_EQ(order, (QStringList{"window closed", "placement"}));
    EXPECT_TRUE(plateauFileThere);
    EXPECT_EQ(voltageOnDisk, 1250.0f);
    // The file holds the step measured and the voltage of before the scan.
    const Result<PlateauFileContents> file = parsePlateauFile(test::readFile(plateauPath));
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file->table.counts(1, 1), 1000.0f);
    EXPECT_EQ(file->highVoltage1, 1250.0f);
    // No question was asked of nobody.
    EXPECT_TRUE(t.op.messages.empty());
}

// A completed scan whose curve gives no working point warns in a box; the
// session ends while it is open: the old voltage comes back and the file is
// saved at once, then the settings and the placement.
TEST_F(SessionEndDuringAPlateauScan, ABoxWaitingForAnAnswerDoesNotHoldTheEnd) {
    port.expect(voltageCommand(1, 300), "UL");
    port.expect(kStart, "US", block(200000), 100'050);
    port.expect(voltageCommand(1, 309), "UL");
    port.expect(kStart, "US", block(150001), 100'050);
    port.expect(voltageCommand(1, 300), "UL");   // route 1 finishes
    port.expect(voltageCommand(1, 1250), "UL");  // the voltage of before the scan

    bool ended = false;
    t.op.onMessage = [&](const MessageBox&) {
        if (ended) return;
        ended = true;
        endSession(true);
        EXPECT_EQ(t.op.endedWith, 0);
        EXPECT_EQ(order, QStringList{"placement"});
    };
    const PlateauStartOutcome outcome = RunPlateauStart(session, mca, {plateauPath, 100});

    EXPECT_EQ(outcome.run.end, PlateauRunEnd::Completed);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(port.scriptDone());  // the voltage went back once
    EXPECT_EQ(t.ctx.state.HighVoltage1, 1250.0f);
    EXPECT_TRUE(plateauFileThere);
    EXPECT_EQ(voltageOnDisk, 1250.0f);
}

}  // namespace
}  // namespace rad

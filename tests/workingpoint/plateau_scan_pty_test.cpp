// One plateau scan through a real tty against the emulated analyser, whose
// counting rate follows the high voltage: a detector that reaches its
// plateau just above 300 V and discharges a few steps later.
//
// The program's clock runs five times faster than the system's, so the 2 s
// settling wait of each step takes 0.4 s.

#include "core/event_wait.h"
#include "core/startup.h"
#include "device/analyser.h"
#include "device/pty_rig.h"
#include "measurement/sequencer.h"
#include "shell/program.h"
#include "workingpoint/plateau_scan.h"
#include "workingpoint/working_point_session.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::QuickClock;
using test::QuickOperator;

emu::EmulatorOptions steepDetector() {
    emu::EmulatorOptions o;
    o.timeScale = 0.01;
    o.byteMicros = 100;
    o.seed = 5;
    // 1000 counts a second from about 320 V; discharges flood it from 330 V.
    o.route1 = {.plateauRate = 1000,
                .midVoltage = 305,
                .riseWidth = 4,
                .plateauSlope = 0.0002,
                .dischargeVoltage = 320,
                .dischargeWidth = 3,
                .referenceVoltage = 320};
    // Switched on at 300 V: far above it the discharge would flood the memory.
    o.voltage1 = 300;
    return o;
}

TEST(PlateauScanPty, TheCurveFollowsTheVoltageUntilTheDetectorDischarges) {
    test::ensureCoreApplication();
    emu::Emulator emulator(steepDetector());
    std::string error;
    ASSERT_TRUE(emulator.open(&error)) << error;
    emulator.start();
    QTemporaryDir dir;
    QuickClock clock;
    QuickOperator op(clock);
    Program program{zelvanVariant(), dir.path(), op, clock, QLatin1Char(',')};
    Context& ctx = program.ctx;
    SystemSerialPort serial(op, clock,
                            [&](int) { return QString::fromStdString(emulator.devicePath()); });
    Analyser mca(ctx, serial);
    writeStartValues(ctx);
    ProgramState& s = ctx.state;
    s.ComPort = 1;
    s.PlateauRoiFrom = {0, 1, 1};
    s.PlateauRoiTo = {0, 256, 256};
    s.StandardActivity = {0, 2, 2};  // discharge above 30000 counts in 10 s
    s.MeasuringTime = 10;
    s.RouteSelected1 = 1;
    PlateauTable table;
    WorkingPointSession session(ctx, table);

    // A detector that never discharged would take the whole scan: stop it after 12 steps.
    const std::int64_t started = clock.real.monotonicMs();
    op.onPending = [&] {
        if (table.voltage(12) > 0 || clock.real.monotonicMs() > started + 60000) RequestStop(s);
    };
    const PlateauRunOutcome outcome = RunPlateau(session, mca);
    EXPECT_EQ(outcome.end, PlateauRunEnd::Completed);
    EXPECT_TRUE(outcome.finished[1]);
    ASSERT_GE(outcome.lastStep, 3);
    EXPECT_LE(outcome.lastStep, 8);
    // The rate rises with the voltage, and the last step discharged.
    EXPECT_LT(table.counts(1, 1), table.counts(1, 3));
    EXPECT_GT(table.counts(1, outcome.lastStep), 30000.0f);
    EXPECT_EQ(table.voltage(outcome.lastStep), float(300 + 9 * (outcome.lastStep - 1)));
    // The route finished at 300 V; route 2 was never touched.
    EXPECT_EQ(emulator.voltage(1), 300.0);
    EXPECT_EQ(emulator.voltage(2), 1000.0);
    std::string letters;
    for (const auto& c : emulator.received()) letters.push_back(c.letter ? c.letter : '0');
    std::string expected = "LT";
    for (int k = 1; k <= outcome.lastStep; ++k) expected += "LS";
    EXPECT_EQ(letters, expected + "L");
}

}  // namespace
}  // namespace rad

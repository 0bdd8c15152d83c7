// The analyser protocol over the real serial layer and a real tty, with the
// emulated analyser at the other end: one test per outcome of the failure
// table, driven by the emulator's fault modes. The time-outs are shortened
// (a tenth of theirs) so that the retries take seconds, not minutes; their
// real lengths are checked against the scripted analyser.

#include "device/analyser.h"
#include "device/analyser_command.h"
#include "device/data_bytes.h"
#include "device/pty_rig.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace rad {
namespace {

using emu::Fault;
using test::PtyRig;
using test::quickAnalyser;

const AnalyserTimings kShortTimings{.replyTimeoutMs = 250,
                                    .transferTimeoutMs = 400,
                                    .lateMarginMs = 500,
                                    .reopenPauseSeconds = 0.02f};

QString errorBox(const QString& context) {
    return QStringLiteral("Nastala chyba pri komunikácii s MCA...\r") + context;
}

bool memoryMatches(const ProgramState& s, const emu::Memory& m) {
    for (int k = 0; k < 512; ++k) {
        if (s.Channels[std::size_t(k + 1)] != m[std::size_t(k)]) return false;
    }
    return true;
}

struct Rig : PtyRig {
    explicit Rig(const emu::EmulatorOptions& options = quickAnalyser(),
                 AnalyserTimings timings = kShortTimings)
        : PtyRig(options), mca(ctx, serial, timings) {}
    QByteArray send(std::int16_t code, DataBytes data = {}) {
        QByteArray reply;
        mca.SendAnalyserCommand(code, data.high, data.low, reply);
        return reply;
    }
    Analyser mca;
};

TEST(AnalyserOverPty, SettingsReachTheAnalyserAndItsBlocksArriveWhole) {
    Rig rig(quickAnalyser(), AnalyserTimings{});
    ASSERT_TRUE(rig.opened);
    EXPECT_EQ(rig.send(analyser::kSync), QByteArrayLiteral("U"));
    EXPECT_EQ(rig.send(analyser::kVoltage1, encodeDataBytes(1250)), QByteArrayLiteral("UL"));
    EXPECT_EQ(rig.send(analyser::kVoltage2, encodeDataBytes(980)), QByteArrayLiteral("UP"));
    EXPECT_EQ(rig.emulator.voltage(1), 1250);
    EXPECT_EQ(rig.emulator.voltage(2), 980);

    // The analyser counts 20 s at a hundredth of the time; the program takes the block early.
    rig.ctx.state.MeasuringTime = 20;
    EXPECT_EQ(rig.send(analyser::kMeasuringTime, encodeDataBytes(20)), QByteArrayLiteral("UT"));
    const QByteArray block = rig.send(analyser::kStart);
    EXPECT_EQ(block.size(), 1026);
    EXPECT_EQ(rig.ctx.state.RunState, 0);
    EXPECT_TRUE(memoryMatches(rig.ctx.state, rig.emulator.memory()));

    EXPECT_EQ(rig.send(analyser::kSendData).size(), 1027);
    EXPECT_EQ(rig.ctx.state.RunState, 0);
    rig.ctx.state.Channels.fill(-1);
    EXPECT_EQ(rig.send(analyser::kStop).size(), 1028);
    EXPECT_TRUE(memoryMatches(rig.ctx.state, rig.emulator.memory()));

    EXPECT_EQ(rig.emulator.measuringTime(), 20);
    EXPECT_EQ(rig.letters(), "0LPTSRH");
    EXPECT_TRUE(rig.op.messages.empty());
    EXPECT_EQ(rig.serial.openDevicePath(1), QString());
}

TEST(AnalyserOverPty, EachFaultEndsAsTheFailureTableSays) {
    const struct {
        const char* what;
        Fault fault;
        int faultCount;  // replies spoiled; -1 all
        std::int16_t code;
        std::string heard;  // the commands the analyser received
        QByteArray reply;
        QString box;  // empty: none
        std::int16_t runState;
    } cases[] = {
        {"silent", Fault::Silent, -1, analyser::kVoltage1, "LLLL", "ERR",
         errorBox(QStringLiteral("PC-MCA (komunikácia - príkaz č.:1)")), 2},
        {"wrong voltage 1", Fault::WrongAck, -1, analyser::kVoltage1, "LLLLLLL", "UX",
         errorBox(QStringLiteral("PC-MCA (komunikácia - príkaz č.:1)")), 2},
        {"wrong voltage 2", Fault::WrongAck, -1, analyser::kVoltage2, "PPPP", "UX",
         errorBox(QStringLiteral("PC-MCA (komunikácia - príkaz č.:2)")), 2},
        {"noise before the reply",
         Fault::Garbage,
         -1,
         analyser::kMeasuringTime,
         "TTTT",
         {},
         errorBox(QStringLiteral("PC-MCA (komunikácia - príkaz č.:3)")),
         2},
        {"three-byte start", Fault::LongAck, -1, analyser::kStart, "SSSS", "USS",
         errorBox(QStringLiteral("PC-MCA (štart)")), 2},
        {"short stop answer", Fault::ShortBlock, -1, analyser::kStop, "HHHH", "ERR",
         errorBox(QStringLiteral("PC-MCA (komunikácia - príkaz č.:6)")), 2},
        {"short send answer", Fault::ShortBlock, -1, analyser::kSendData, "RRRR", "ERR",
         errorBox(QStringLiteral("PC-MCA (prenos)")), 2},
        {"line dead mid-block", Fault::Drop, -1, analyser::kSendData, "RRRR", "ERR",
         errorBox(QStringLiteral("PC-MCA (prenos)")), 2},
        {"slow line", Fault::SlowLine, -1, analyser::kSendData, "RRRR", "ERR",
         errorBox(QStringLiteral("PC-MCA (prenos)")), 2},
        {"one wrong acknowledgement", Fault::WrongAck, 1, analyser::kVoltage2, "PP", "UP", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig(quickAnalyser(c.fault, c.faultCount));
        ASSERT_TRUE(rig.opened);
        const QByteArray reply = rig.send(c.code, encodeDataBytes(600));
        EXPECT_EQ(rig.letters(), c.heard);
        if (!c.reply.isEmpty()) {
            EXPECT_EQ(reply, c.reply);
        }
        const std::vector<QString> boxes =
            c.box.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.box};
        EXPECT_EQ(rig.op.messageTexts(), boxes);
        EXPECT_EQ(rig.ctx.state.RunState, c.runState);
        EXPECT_EQ(rig.serial.openDevicePath(1), QString());
    }
}

TEST(AnalyserOverPty, TheDeviceDisappearingMidBlock) {
    // The read fails, and the next attempt cannot open the port any more.
    Rig rig(quickAnalyser(Fault::Hangup));
    EXPECT_EQ(rig.send(analyser::kStop), QByteArrayLiteral("ERROpen"));
    const auto& h = rig.op.statusHistory;
    EXPECT_TRUE(std::any_of(h.begin(), h.end(), [](const QString& s) {
        return s.startsWith(QStringLiteral("COM1 Read Error: Error ("));
    }));
    EXPECT_TRUE(rig.op.status[1].startsWith(QStringLiteral("COM1 Open Error: Error (")));
    EXPECT_TRUE(rig.op.messages.empty());

    // Its name stays gone while the emulator lives: the next pseudo-terminal
    // made (here, or by a test process running beside this one) gets another,
    // so the program trying its port again finds nothing, not another analyser.
    emu::Emulator next(quickAnalyser());
    std::string error;
    ASSERT_TRUE(next.open(&error)) << error;
    EXPECT_NE(next.devicePath(), rig.emulator.devicePath());
    rig.ctx.state.RunState = 0;  // the stop left 2, which sends nothing
    EXPECT_EQ(rig.send(analyser::kSync), QByteArrayLiteral("ERROpen"));
    EXPECT_TRUE(rig.op.status[1].startsWith(QStringLiteral("COM1 Open Error: Error (")));
}

TEST(AnalyserOverPty, TheDeviceDisappearingDuringAMeasurement) {
    // The block of a start breaks off with the device: no block can come any
    // more, so the read error ends the wait at once (it was waited out to the
    // late-analyser box, the loop spinning on the failed reads), and the start
    // is sent again as after any failed read; that attempt cannot open the port.
    Rig rig(quickAnalyser(Fault::Hangup));
    rig.ctx.state.MeasuringTime = 5;
    rig.ctx.state.Channels[5] = 55;
    const std::int64_t start = rig.clock.monotonicMs();
    EXPECT_EQ(rig.send(analyser::kStart), QByteArrayLiteral("ERROpen"));
    EXPECT_LT(rig.clock.monotonicMs() - start, 5000);
    EXPECT_EQ(rig.letters(), "S");
    const auto& h = rig.op.statusHistory;
    EXPECT_TRUE(std::any_of(h.begin(), h.end(), [](const QString& s) {
        return s.startsWith(QStringLiteral("COM1 Read Error: Error ("));
    }));
    EXPECT_TRUE(rig.op.status[1].startsWith(QStringLiteral("COM1 Open Error: Error (")));
    EXPECT_TRUE(rig.op.messages.empty());
    EXPECT_NE(rig.ctx.state.RunState, 4);
    EXPECT_EQ(rig.ctx.state.Channels[5], 55);
    EXPECT_EQ(rig.serial.openDevicePath(1), QString());
}

TEST(AnalyserOverPty, APortThatDoesNotExist) {
    Rig rig;
    rig.ctx.state.ComPort = 2;
    EXPECT_EQ(rig.send(analyser::kVoltage1), QByteArrayLiteral("ERROpen"));
    EXPECT_EQ(rig.op.status[1],
              QStringLiteral("COM2 Open Error: Error (2): CommOpen (CreateFile) - No such file or "
                             "directory"));
    EXPECT_TRUE(rig.op.messages.empty());
    EXPECT_EQ(rig.ctx.state.RunState, 0);
}

TEST(AnalyserOverPty, AMeasurementThatNeverEnds) {
    Rig rig(quickAnalyser(Fault::Endless));
    rig.ctx.state.MeasuringTime = 1;
    rig.ctx.state.Channels[5] = 55;
    rig.send(analyser::kStart);
    EXPECT_EQ(rig.ctx.state.RunState, 4);
    EXPECT_EQ(rig.op.messageTexts(),
              std::vector<QString>{
                  QStringLiteral("POZOR, KV7310 neukončil meranie, bolo ukončené programom !")});
    EXPECT_EQ(rig.ctx.state.Channels[5], 55);
    EXPECT_EQ(rig.serial.openDevicePath(1), QString());
}

TEST(AnalyserOverPty, TheOperatorStopsAMeasurement) {
    emu::EmulatorOptions slow = quickAnalyser();
    slow.timeScale = 1;  // the analyser counts the full 30 s
    Rig rig(slow);
    rig.ctx.state.MeasuringTime = 30;
    // The stop button, pressed while the program waits.
    QTimer::singleShot(300, [&] { rig.ctx.state.RunState = 2; });
    const std::int64_t start = rig.clock.monotonicMs();
    EXPECT_EQ(rig.send(analyser::kStart), QByteArray());
    EXPECT_LT(rig.clock.monotonicMs() - start, 5000);
    EXPECT_EQ(rig.ctx.state.RunState, 2);
    EXPECT_EQ(rig.op.status[1], QStringLiteral("Meranie bolo ukončené príkazom STOP..."));
    EXPECT_TRUE(rig.op.messages.empty());

    // The stop command that follows ends the analyser's measurement and fetches its counts.
    rig.ctx.state.RunState = 0;
    EXPECT_EQ(rig.send(analyser::kStop).size(), 1028);
    EXPECT_TRUE(memoryMatches(rig.ctx.state, rig.emulator.memory()));
}

}  // namespace
}  // namespace rad

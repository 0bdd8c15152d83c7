// SendAnalyserCommand against a scripted analyser on the fake clock: the
// bytes of every command, the checks of every reply, the attempts and
// time-outs, the measurement wait and the operator's stop.

#include "device/analyser.h"
#include "device/analyser_command.h"
#include "device/data_bytes.h"
#include "device/scripted_port.h"
#include "support/scripted_analyser.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace rad {
namespace {

using test::bytes;
using test::ScriptedPort;
using test::spectrumReply;

// Matches ComPort 3, which the fixture sets; every port status line starts with this name.
const QString kPort = QStringLiteral("COM3");

// The critical box text is a fixed first line, a carriage return, then a context that names the
// command or phase.
QString errorBox(const QString& context) {
    return QStringLiteral("Nastala chyba pri komunikácii s MCA...\r") + context;
}

bool contains(const std::vector<QString>& texts, const QString& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Counts 1..512 hold their own channel number, so every pair is told apart.
std::vector<int> numberedCounts() {
    // Slot k holds k + 1, so after decoding Channels[n] must equal n; any shift of the 1-based
    // channels by one shows up.
    std::vector<int> c(512);
    for (int k = 0; k < 512; ++k) c[std::size_t(k)] = k + 1;
    return c;
}

// The base fixture supplies the context t, the scripted port and the analyser mca used below; this
// constructor adds port 3, both route voltages and a 60 s measuring time.
class AnalyserTest : public test::ScriptedAnalyserTest {
protected:
    AnalyserTest() {
        ProgramState& s = t.ctx.state;
        s.ComPort = 3;
        s.HighVoltage1 = 1250;
        s.HighVoltage2 = 1000;
        s.MeasuringTime = 60;
    }

    // The reply is preloaded with "before" so a test can tell a call that left the reply untouched
    // from one that wrote to it.
    QByteArray send(std::int16_t code, DataBytes data = {}) {
        QByteArray reply = QByteArrayLiteral("before");
        mca.SendAnalyserCommand(code, data.high, data.low, reply);
        return reply;
    }
    std::int64_t now() const { return t.clock.monotonicMs(); }
    ProgramState& state() { return t.ctx.state; }
};

TEST_F(AnalyserTest, SetsTheVoltageOfRoute1StepByStep) {
    // 1250 V: "U", "L", then 04 E2.
    port.expect(bytes({0x55, 0x4C, 0x04, 0xE2}), QByteArrayLiteral("UL"));
    EXPECT_EQ(send(analyser::kVoltage1, encodeDataBytes(1250)), QByteArrayLiteral("UL"));

    // The two entries before the command's own text are set at the start of the call; then come
    // the port opening, the write, the first wait and the success line.
    const std::vector<QString> expected = {
        QString(),
        QStringLiteral("?"),
        QStringLiteral("Nastavenie VN na trase č. 1 U=1250,0 [V]"),
        QStringLiteral("Otvorenie portu RS232"),
        QStringLiteral("COM3 Open "),
        QStringLiteral("COM3 Write "),
        QStringLiteral("COM3 čakanie na odpoveď (pokus:1)"),
        QStringLiteral("Napätie na TRASE č.1 nastavené."),
    };
    EXPECT_EQ(t.op.statusHistory, expected);
    EXPECT_EQ(state().RunState, 0);
    EXPECT_TRUE(t.op.messages.empty());
    // The link indicator is off and the port closed once the transaction ends; scriptDone means
    // every scripted exchange was used.
    EXPECT_FALSE(t.op.linkConnected);
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(port.scriptDone());
}

// One case per command: its request bytes, the reply it accepts and the status line it leaves
// last.
TEST_F(AnalyserTest, EachCommandIsAcceptedOnItsOwnReply) {
    // The stop reply has a two-byte prefix, 512 counts and two trailing zero bytes: 2 + 1024 + 2 =
    // 1028 bytes; the send reply's one-byte prefix makes 1027.
    const QByteArray stopAnswer = spectrumReply("UH", numberedCounts(), QByteArray(2, '\0'));
    const QByteArray sendAnswer = spectrumReply("R", numberedCounts(), QByteArray(2, '\0'));
    const struct {
        std::int16_t code;
        DataBytes data;
        QByteArray request;
        QByteArray answer;
        QString status;
        std::int16_t runState;
    } cases[] = {
        {analyser::kSync,
         {},
         bytes({0x55}),
         "U",
         kPort + QStringLiteral(" čakanie na odpoveď (pokus:1)"),
         7},
        {analyser::kVoltage2, encodeDataBytes(1000), bytes({0x55, 0x50, 0x03, 0xE8}), "UP",
         QStringLiteral("Napätie na TRASE č.2 nastavené."), 7},
        {analyser::kMeasuringTime, encodeDataBytes(600), bytes({0x55, 0x54, 0x02, 0x58}), "UT",
         QStringLiteral("Čas merania v MCA nastavený."), 7},
        // The stop command runs with RunState 2 and leaves it so.
        {analyser::kStop,
         {},
         bytes({0x55, 0x48, 0x00, 0x00}),
         stopAnswer,
         QStringLiteral("Meranie bolo ukončené príkazom STOP. (Dáta Ok!)"),
         2},
        {analyser::kSendData,
         {},
         bytes({0x55, 0x52, 0x00, 0x00}),
         sendAnswer,
         QStringLiteral("Dáta boli prenesené."),
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Each case builds its own context, port and analyser, so no state carries over between
        // cases.
        test::TestContext tc;
        ScriptedPort p(tc.clock);
        Analyser a(tc.ctx, p);
        tc.ctx.state.ComPort = 3;
        // Sync, voltage and measuring time leave the 7 unchanged; stop ends at 2 and send data at
        // 0.
        tc.ctx.state.RunState = 7;  // a value nothing here sets
        p.expect(c.request, c.answer);
        QByteArray reply;
        a.SendAnalyserCommand(c.code, c.data.high, c.data.low, reply);
        EXPECT_EQ(reply, c.answer);
        EXPECT_EQ(tc.op.statusHistory.back(), c.status);
        EXPECT_EQ(tc.ctx.state.RunState, c.runState);
        EXPECT_TRUE(tc.op.messages.empty());
        EXPECT_FALSE(tc.op.progressVisible);
        EXPECT_FALSE(p.isOpen());
        // One open shows the first reply was accepted without a retry.
        EXPECT_EQ(p.opens, 1);
        if (c.code == analyser::kStop) {
            EXPECT_EQ(tc.ctx.state.Channels[1], 1);
            EXPECT_EQ(tc.ctx.state.Channels[512], 512);
        }
    }
}

// Voltage 1 gets seven attempts and the others four; each attempt reopens the port, so opens
// equals attempts.
TEST_F(AnalyserTest, WrongRepliesAreRetriedAsOftenAsTheirCodeAllows) {
    const struct {
        std::int16_t code;
        QByteArray request;
        QByteArray wrong;
        int attempts;
        QString context;
    } cases[] = {
        {analyser::kVoltage1, bytes({0x55, 0x4C, 0x04, 0xE2}), "UX", 7,
         QStringLiteral("PC-MCA (komunikácia - príkaz č.:1)")},
        {analyser::kVoltage2, bytes({0x55, 0x50, 0x04, 0xE2}), "UL", 4,
         QStringLiteral("PC-MCA (komunikácia - príkaz č.:2)")},
        {analyser::kMeasuringTime, bytes({0x55, 0x54, 0x04, 0xE2}), "US", 4,
         QStringLiteral("PC-MCA (komunikácia - príkaz č.:3)")},
        // Three bytes are never a start acknowledgement, whatever the last one is.
        {analyser::kStart, bytes({0x55, 0x53, 0x00, 0x00}), "USS", 4,
         QStringLiteral("PC-MCA (štart)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        test::TestContext tc;
        ScriptedPort p(tc.clock);
        Analyser a(tc.ctx, p);
        tc.ctx.state.ComPort = 3;
        p.expectRepeated(c.attempts, c.request, c.wrong);
        QByteArray reply;
        // The same data bytes 04 E2 go with every code, so the expected requests end in 04 E2,
        // except the start, which sends 00 00 whatever data it is given.
        a.SendAnalyserCommand(c.code, 0x04, 0xE2, reply);

        EXPECT_TRUE(p.scriptDone());
        EXPECT_EQ(int(p.written.size()), c.attempts);
        EXPECT_EQ(p.opens, c.attempts);
        // The last wrong reply, and one box for the whole call.
        EXPECT_EQ(reply, c.wrong);
        ASSERT_EQ(tc.op.messages.size(), 1u);
        EXPECT_EQ(tc.op.messages[0].text, errorBox(c.context));
        EXPECT_EQ(tc.op.messages[0].title, QStringLiteral("ZELVAN"));
        EXPECT_EQ(tc.op.messages[0].icon, Icon::Critical);
        // A command that exhausts its attempts sets RunState to 2 and clears status field 1.
        EXPECT_EQ(tc.ctx.state.RunState, 2);
        EXPECT_EQ(tc.op.status[1], QString());
        EXPECT_FALSE(tc.op.linkConnected);
        EXPECT_FALSE(p.isOpen());
    }
}

TEST_F(AnalyserTest, AWrongReplyFollowedByTheRightOneSucceeds) {
    // "LU" holds the right letters in the wrong order and is rejected; the second attempt's "UL"
    // is accepted without a box.
    port.expect(bytes({0x55, 0x4C, 0x04, 0xE2}), "LU");
    port.expect(bytes({0x55, 0x4C, 0x04, 0xE2}), "UL");
    EXPECT_EQ(send(analyser::kVoltage1, encodeDataBytes(1250)), QByteArrayLiteral("UL"));
    EXPECT_TRUE(t.op.messages.empty());
    EXPECT_TRUE(
        contains(t.op.statusHistory, kPort + QStringLiteral(" čakanie na odpoveď (pokus:2)")));
}

TEST_F(AnalyserTest, ASilentAnalyserTimesOutFourTimes) {
    // Three seconds for a short reply, five for the 1027 bytes of a send command.
    const struct {
        std::int16_t code;
        QByteArray request;
        QByteArray partial;  // what arrives of the reply
        std::int64_t limitMs;
        std::int64_t pauseMs;  // between closing and opening the port
        QString context;
    } cases[] = {
        {analyser::kSync,
         bytes({0x55}),
         {},
         3000,
         100,
         QStringLiteral("PC-MCA (komunikácia - príkaz č.:0)")},
        {analyser::kVoltage1, bytes({0x55, 0x4C, 0x00, 0x00}), "U", 3000, 100,
         QStringLiteral("PC-MCA (komunikácia - príkaz č.:1)")},
        // A block one byte short never completes: it times out like silence. The stop
        // command runs with RunState 2, which ends its pauses at once.
        {analyser::kStop, bytes({0x55, 0x48, 0x00, 0x00}), QByteArray(1027, 'x'), 3000, 0,
         QStringLiteral("PC-MCA (komunikácia - príkaz č.:6)")},
        {analyser::kSendData, bytes({0x55, 0x52, 0x00, 0x00}), QByteArray(1026, 'x'), 5000, 100,
         QStringLiteral("PC-MCA (prenos)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        test::TestContext tc;
        ScriptedPort p(tc.clock);
        Analyser a(tc.ctx, p);
        tc.ctx.state.ComPort = 3;
        // Each of the four attempts gets only the partial reply, so every one runs into its
        // time-out.
        p.expectRepeated(4, c.request, c.partial);
        const std::int64_t start = tc.clock.monotonicMs();
        QByteArray reply;
        a.SendAnalyserCommand(c.code, 0, 0, reply);
        const std::int64_t elapsed = tc.clock.monotonicMs() - start;

        // After the time-outs the reply is "ERR", not the partial bytes received.
        EXPECT_EQ(reply, QByteArrayLiteral("ERR"));
        EXPECT_EQ(p.opens, 4);
        const auto timeouts = std::count(tc.op.statusHistory.begin(), tc.op.statusHistory.end(),
                                         QStringLiteral("Neprišla žiadna odpoveď"));
        // Each attempt leaves one no-reply status, so four in all.
        EXPECT_EQ(timeouts, 4);
        ASSERT_EQ(tc.op.messages.size(), 1u);
        EXPECT_EQ(tc.op.messages[0].text, errorBox(c.context));
        EXPECT_EQ(tc.ctx.state.RunState, 2);
        EXPECT_FALSE(tc.op.progressVisible);
        // Each attempt: the pause, then more than the limit, but not much more.
        EXPECT_GT(elapsed, 4 * (c.pauseMs + c.limitMs));
        // For the sync case this means 12400 < elapsed ≤ 12840 ms, since 4 × (100 + 3000) = 12400
        // and 4 × 3210 = 12840.
        EXPECT_LE(elapsed, 4 * (c.pauseMs + c.limitMs + 110));
    }
}

// Open and write failures put the error in status field 1 and end the call with no box and
// RunState still 0; the open failure's reply is "ERROpen", the write failure's "ERR".
TEST_F(AnalyserTest, FailuresOfThePortEndTheCallWithoutABox) {
    const struct {
        const char* what;
        bool failOpen, failWrite;
        QByteArray reply;
        QString status;
    } cases[] = {
        {"open", true, false, "ERROpen",
         QStringLiteral(
             "COM3 Open Error: Error (2): CommOpen (CreateFile) - No such file or directory")},
        {"write", false, true, "ERR",
         QStringLiteral("COM3 Write Error: Error (5): CommWrite (WriteFile) - Input/output error  "
                        "COMM Error Flags = 7")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestContext tc;
        ScriptedPort p(tc.clock);
        Analyser a(tc.ctx, p);
        tc.ctx.state.ComPort = 3;
        p.failOpen = c.failOpen;
        p.failWrite = c.failWrite;
        QByteArray reply;
        a.SendAnalyserCommand(analyser::kMeasuringTime, 0, 60, reply);
        EXPECT_EQ(reply, c.reply);
        EXPECT_EQ(tc.op.status[1], c.status);
        EXPECT_TRUE(tc.op.messages.empty());
        EXPECT_EQ(tc.ctx.state.RunState, 0);
        // Nothing is recorded as written, even when the write is the step that failed.
        EXPECT_TRUE(p.written.empty());
        EXPECT_FALSE(p.isOpen());
        EXPECT_FALSE(tc.op.linkConnected);
    }
}

// A read error is treated like a wrong reply: four opens, one box and RunState 2.
TEST_F(AnalyserTest, AFailingReadCountsAsAWrongReply) {
    port.failReads = true;
    port.expectRepeated(4, bytes({0x55, 0x50, 0x00, 0x00}), {});
    EXPECT_EQ(send(analyser::kVoltage2), QByteArrayLiteral("ERR"));
    EXPECT_EQ(port.opens, 4);
    EXPECT_TRUE(contains(t.op.statusHistory,
                         QStringLiteral("COM3 Read Error: Error (5): CommRead (ReadFile) - "
                                        "Input/output error  COMM Error Flags = 8")));
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(state().RunState, 2);
}

TEST_F(AnalyserTest, NothingHappensWhileAStopIsPending) {
    // With a stop pending, the call returns at once without touching the reply, the status or the
    // port.
    state().RunState = 2;
    EXPECT_EQ(send(analyser::kVoltage1), QByteArrayLiteral("before"));
    EXPECT_TRUE(t.op.statusHistory.empty());
    EXPECT_EQ(port.opens, 0);
}

TEST_F(AnalyserTest, UnknownCodesSendNothing) {
    // Code 4 names no command, so the reply becomes "ERR" and the port is never opened.
    EXPECT_EQ(send(4), QByteArrayLiteral("ERR"));
    EXPECT_EQ(port.opens, 0);
    EXPECT_TRUE(t.op.statusHistory.empty());
}

// ---- the start and the measurement ------------------------------------------------

class MeasurementTest : public AnalyserTest {
protected:
    // The route positions and measurement index appear in the countdown status lines checked
    // below.
    MeasurementTest() {
        state().RowPos1 = 2;
        state().RowPos2 = 3;
        state().MeasurementIndex = 1;
    }
    // The start carries zero data bytes.
    const QByteArray start = bytes({0x55, 0x53, 0x00, 0x00});
    // The block has no prefix: 1024 count bytes plus two zero bytes, 1026 in all.
    const QByteArray block = spectrumReply({}, numberedCounts(), QByteArray(2, '\0'));
};

TEST_F(MeasurementTest, WaitsOutTheTimeAndDecodesTheBlock) {
    // The block is scripted to arrive 60000 ms after the acknowledgement, matching the fixture's
    // 60 s measuring time.
    port.expect(start, "US", block, 60'000);
    const std::int64_t began = now();
    EXPECT_EQ(send(analyser::kStart), block);
    EXPECT_GE(now() - began, 60'000);
    // The wait covers the full measuring time but ends within 2 s of it.
    EXPECT_LT(now() - began, 62'000);

    EXPECT_EQ(state().RunState, 0);
    EXPECT_EQ(state().Channels[1], 1);
    // Channel 257 lies past the first half of the block, so both halves are checked.
    EXPECT_EQ(state().Channels[257], 257);
    const auto& h = t.op.statusHistory;
    EXPECT_TRUE(contains(h, QStringLiteral("Meranie je naštartované.")));
    EXPECT_TRUE(contains(h, QStringLiteral("TRASA 1 pozícia:2 , TRASA 2 pozícia:3 , Prebieha "
                                           "meranie č.:1, zostávajúci čas:60 s")));
    EXPECT_TRUE(contains(h, QStringLiteral("TRASA 1 pozícia:2 , TRASA 2 pozícia:3 , Prebieha "
                                           "meranie č.:1, zostávajúci čas:1 s")));
    EXPECT_EQ(h.back(), QStringLiteral("Meranie bolo ukončené, dáta prenesená."));
    EXPECT_TRUE(t.op.messages.empty());
    EXPECT_FALSE(port.isOpen());
}

TEST_F(MeasurementTest, OnlyTheLastOfTwoAcknowledgementBytesCounts) {
    const struct {
        QByteArray ack;
        bool accepted;
    } cases[] = {{"US", true}, {"XS", true}, {"UX", false}, {"USS", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ack.toStdString());
        test::TestContext tc;
        ScriptedPort p(tc.clock);
        Analyser a(tc.ctx, p);
        tc.ctx.state.ComPort = 3;
        // A one-second measurement, so each scripted block comes after 1000 ms.
        tc.ctx.state.MeasuringTime = 1;
        if (c.accepted) {
            p.expect(start, c.ack, block, 1000);
        } else {
            // Rejected: the start is sent again, here to an analyser that then answers.
            p.expect(start, c.ack);
            p.expect(start, "US", block, 1000);
        }
        QByteArray reply;
        a.SendAnalyserCommand(analyser::kStart, 0, 0, reply);
        EXPECT_EQ(reply, block);
        // A rejected acknowledgement costs a second open for the resent start.
        EXPECT_EQ(p.opens, c.accepted ? 1 : 2);
        EXPECT_TRUE(tc.op.messages.empty());
    }
}

TEST_F(MeasurementTest, TheOperatorsStopEndsTheWaitAndLeavesThePortOpen) {
    port.expect(start, "US", block, 60'000);
    const std::int64_t pressedAt = now() + 10'000;
    // The hook runs before each read and sets the stop once the clock passes 10 s, as a stop
    // button pressed during the wait would.
    port.beforeRead = [&] {
        if (now() >= pressedAt) state().RunState = 2;
    };
    // A stopped measurement returns an empty reply.
    EXPECT_EQ(send(analyser::kStart), QByteArray());
    EXPECT_LE(now() - pressedAt, 100);
    EXPECT_EQ(state().RunState, 2);
    EXPECT_EQ(t.op.statusHistory.back(), QStringLiteral("Meranie bolo ukončené príkazom STOP..."));
    EXPECT_TRUE(t.op.messages.empty());
    // Unlike the other endings, this stop leaves the port open.
    EXPECT_TRUE(port.isOpen());

    // The next transaction closes the port before it opens it again.
    port.beforeRead = nullptr;
    state().RunState = 0;
    // 60 s is sent as 00 3C; the reply is accepted after the port is closed and opened again.
    port.expect(bytes({0x55, 0x54, 0x00, 0x3C}), "UT");
    EXPECT_EQ(send(analyser::kMeasuringTime, encodeDataBytes(60)), QByteArrayLiteral("UT"));
}

TEST_F(MeasurementTest, ALateAnalyserIsEndedFiveSecondsAfterItsTime) {
    // Only the acknowledgement is scripted, so no block ever arrives.
    port.expect(start, "US");
    state().Channels[1] = 77;
    const std::int64_t began = now();
    send(analyser::kStart);
    // Counted from the acknowledgement, which comes after the pause and the first look.
    EXPECT_GT(now() - began, 65'000);
    // 60 s of measuring time plus the 5 s margin gives the lower bound; the extra 400 ms covers
    // the pause and the first look.
    EXPECT_LE(now() - began, 65'400);
    // RunState 4 marks a measurement the program ended, and the old channel counts are kept.
    EXPECT_EQ(state().RunState, 4);
    EXPECT_EQ(state().Channels[1], 77);
    EXPECT_TRUE(contains(t.op.statusHistory, QStringLiteral("Meranie bolo ukončené...")));
    EXPECT_TRUE(
        contains(t.op.statusHistory,
                 QStringLiteral("TRASA 1 pozícia:2 , TRASA 2 pozícia:3 , meranie ukončené.")));
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text,
              QStringLiteral("POZOR, KV7310 neukončil meranie, bolo ukončené programom !"));
    EXPECT_EQ(t.op.messages[0].title, QStringLiteral("Chyba"));
    EXPECT_FALSE(port.isOpen());
}

// ---- the stop request in every wait, and one transaction at a time -----------------

TEST_F(AnalyserTest, TheOperatorsStopEndsAReplyWaitWithin100Ms) {
    // A stop pressed 1500 ms into a silent wait must end every kind of reply wait within 100 ms,
    // with reply "ERR", the port closed and no box.
    const struct {
        std::int16_t code;
        QByteArray request;
    } cases[] = {
        {analyser::kSync, bytes({0x55})},
        {analyser::kVoltage1, bytes({0x55, 0x4C, 0x00, 0x00})},
        {analyser::kStart, bytes({0x55, 0x53, 0x00, 0x00})},
        {analyser::kSendData, bytes({0x55, 0x52, 0x00, 0x00})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        test::TestContext tc;
        ScriptedPort p(tc.clock);
        Analyser a(tc.ctx, p);
        tc.ctx.state.ComPort = 3;
        p.expect(c.request, {});  // silent
        const std::int64_t pressedAt = tc.clock.monotonicMs() + 1500;
        // The hook sets RunState to 2 once the clock passes pressedAt.
        p.beforeRead = [&] {
            if (tc.clock.monotonicMs() >= pressedAt) tc.ctx.state.RunState = 2;
        };
        QByteArray reply;
        a.SendAnalyserCommand(c.code, 0, 0, reply);
        EXPECT_LE(tc.clock.monotonicMs() - pressedAt, 100);
        EXPECT_EQ(reply, QByteArrayLiteral("ERR"));
        EXPECT_EQ(tc.ctx.state.RunState, 2);
        EXPECT_TRUE(tc.op.messages.empty());
        EXPECT_FALSE(p.isOpen());
        EXPECT_FALSE(tc.op.progressVisible);
    }
}

TEST_F(AnalyserTest, ASecondTransactionIsRefusedWhileOneRuns) {
    // The reply is scripted to arrive after 500 ms, so reads happen while the transaction is still
    // open.
    port.expect(bytes({0x55, 0x4C, 0x04, 0xE2}), "UL", 500);
    std::optional<QByteArray> nested;
    port.beforeRead = [&] {
        // The nested call is made only on the first read.
        if (nested) return;
        EXPECT_TRUE(mca.transactionInProgress());
        // What a test-panel button pressed during the wait would do.
        QByteArray r = "before";
        // The nested command is refused with "ERR" and writes nothing, so only the outer request
        // shows in written.
        mca.SendAnalyserCommand(analyser::kMeasuringTime, 0, 60, r);
        nested = r;
    };
    EXPECT_EQ(send(analyser::kVoltage1, encodeDataBytes(1250)), QByteArrayLiteral("UL"));
    EXPECT_EQ(nested, QByteArrayLiteral("ERR"));
    EXPECT_EQ(port.written.size(), 1u);
    // The in-progress flag clears when the outer call returns.
    EXPECT_FALSE(mca.transactionInProgress());
}

// ---- simulation -----------------------------------------------------------------------

TEST_F(AnalyserTest, WithoutAPortEveryCommandIsSimulated) {
    // Port 0 means no port: every command is simulated and the port is never opened.
    state().ComPort = 0;
    state().MeasuringTime = 30;
    state().RowPos1 = 1;

    const std::int64_t began = now();
    // A simulated voltage command leaves the reply as it was and still shows its status text.
    EXPECT_EQ(send(analyser::kVoltage1, encodeDataBytes(1250)), QByteArrayLiteral("before"));
    EXPECT_EQ(t.op.statusHistory.back(),
              QStringLiteral("Nastavenie VN na trase č. 1 U=1250,0 [V]"));
    EXPECT_EQ(state().RunState, 0);

    send(analyser::kSendData);
    EXPECT_FALSE(t.op.progressVisible);

    // The stop returns at once; the start waits out the measuring time.
    send(analyser::kStop);
    EXPECT_EQ(state().RunState, 2);
    // The simulated stop sets RunState 2 and takes no time on the clock.
    EXPECT_EQ(now(), began);

    state().RunState = 0;
    EXPECT_EQ(send(analyser::kStart), QByteArrayLiteral("before"));
    // A simulated start leaves RunState at 1 and waits the 30 s measuring time, within 100 ms.
    EXPECT_EQ(state().RunState, 1);
    EXPECT_GT(now() - began, 30'000);
    EXPECT_LE(now() - began, 30'100);
    // The simulated status line has no space before the comma after the second position, unlike
    // the lines of a real measurement.
    EXPECT_TRUE(contains(t.op.statusHistory,
                         QStringLiteral("TRASA 1 pozícia:1 , TRASA 2 pozícia:0, "
                                        "Prebieha meranie č.:0, zostávajúci čas:30 s")));
    EXPECT_EQ(port.opens, 0);
    EXPECT_FALSE(t.op.linkConnected);
    EXPECT_TRUE(t.op.messages.empty());
}

}  // namespace
}  // namespace rad

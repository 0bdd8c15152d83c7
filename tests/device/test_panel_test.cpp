// The test panel's analyser buttons against a scripted analyser on the fake
// clock: the input boxes, the bytes each button sends, the values it keeps,
// the spectra it fills, and the refusal while a transaction runs.

#include "device/test_panel.h"

#include "device/analyser.h"
#include "device/analyser_command.h"
#include "device/data_bytes.h"
#include "device/scripted_port.h"
#include "support/scripted_analyser.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <QDir>

#include <functional>
#include <optional>

namespace rad {
namespace {

using test::bytes;
using test::hexBytes;
using test::ScriptedPort;
using test::spectrumReply;

// Counts 1..512 hold their own channel number, so every channel is told apart.
std::vector<int> numberedCounts(int offset = 0) {
    // offset shifts every count so each test's spectrum differs: offset 1000 gives channel 1 a
    // count of 1001.
    std::vector<int> c(512);
    for (int k = 0; k < 512; ++k) c[std::size_t(k)] = k + 1 + offset;
    return c;
}

// Converts each write to hex text, so a mismatch prints readable bytes.
std::vector<QString> written(const ScriptedPort& port) {
    std::vector<QString> out;
    for (const QByteArray& w : port.written) out.push_back(hexBytes(w));
    return out;
}

class TestPanelTest : public test::ScriptedAnalyserTest {
protected:
    // A nonzero ComPort makes the buttons talk to the scripted port.
    TestPanelTest() {
        ProgramState& s = t.ctx.state;
        s.ComPort = 3;
        s.HighVoltage1 = 1100.5f;
        s.HighVoltage2 = 900;
        s.MeasuringTime = 60;
        // A failed earlier transaction: every button starts afresh.
        s.RunState = 2;
    }

    // Every channel holds its route's count as the spectrum views show it.
    void expectSpectrumFromChannels(int offset) {
        // Spectrum[c][1] is channel c and Spectrum[c][2] is channel 256+c, so route 2 counts start
        // at 257+offset.
        const ProgramState& s = t.ctx.state;
        for (int c = 1; c <= 256; ++c) {
            ASSERT_EQ(s.Spectrum[std::size_t(c)][1], c + offset) << "channel " << c;
            ASSERT_EQ(s.Spectrum[std::size_t(c)][2], 256 + c + offset) << "channel " << c;
        }
    }

    ProgramState& state() { return t.ctx.state; }
};

// ---- "Nastavenie VN" -------------------------------------------------------------------

TEST_F(TestPanelTest, HighVoltageAsksForBothRoutesAndSendsEach) {
    // Answers are used in the order the boxes appear: route 1, then route 2.
    t.op.queueInput(QStringLiteral("1250"));
    t.op.queueInput(QStringLiteral("1000"));
    // 1250 is 0x04E2 after command letters "UL". 1000 is 0x03E8 after "UP".
    port.expect(bytes({0x55, 0x4C, 0x04, 0xE2}), "UL");
    port.expect(bytes({0x55, 0x50, 0x03, 0xE8}), "UP");

    const TestPanelResult r = TestSetHighVoltage(t.ctx, mca);

    EXPECT_TRUE(r.ran);
    EXPECT_FALSE(r.spectraChanged);
    EXPECT_TRUE(port.scriptDone());
    ASSERT_EQ(t.op.inputs.size(), 2u);
    EXPECT_EQ(t.op.inputs[0].title, QStringLiteral("VN trasy č.1"));
    EXPECT_EQ(t.op.inputs[0].prompt, QStringLiteral("Vysoké napětí [V]"));
    // The default shows the current voltage with a decimal comma.
    EXPECT_EQ(t.op.inputs[0].defaultText, QStringLiteral("1100,5"));
    EXPECT_EQ(t.op.inputs[1].title, QStringLiteral("VN trasy č.2"));
    EXPECT_EQ(t.op.inputs[1].prompt, QStringLiteral("Vysoké napětí [V]"));
    EXPECT_EQ(t.op.inputs[1].defaultText, QStringLiteral("900"));
    EXPECT_EQ(state().HighVoltage1, 1250.0f);
    EXPECT_EQ(state().HighVoltage2, 1000.0f);
    // DataByteHigh and DataByteLow keep the bytes of the last command sent, here route 2's 03 E8.
    EXPECT_EQ(state().DataByteHigh, 0x03);
    EXPECT_EQ(state().DataByteLow, 0xE8);
    EXPECT_EQ(state().RunState, 0);
    EXPECT_TRUE(t.op.messages.empty());
    // Nothing is stored in the settings file (nor anywhere in the program folder).
    EXPECT_TRUE(QDir(t.dir.path()).isEmpty());
}

// Route 2 is asked only after a non-empty route-1 answer, and the loop at 708 queues answers the
// same way. Each case builds its own context, port and analyser, so no script or state carries
// over.
TEST_F(TestPanelTest, HighVoltageAnswers) {
    const struct {
        const char* name;
        std::optional<QString> route1;
        std::optional<QString> route2;  // asked only when route 1 was answered
        std::vector<QString> sent;
        float voltage1;
        float voltage2;
    } cases[] = {
        {"cancel on route 1 sends nothing", std::nullopt, {}, {}, 1100.5f, 900},
        {"empty on route 1 sends nothing", QString(), {}, {}, 1100.5f, 900},
        {"cancel on route 2 keeps its voltage", QStringLiteral("1250"), std::nullopt,
         {QStringLiteral("55 4C 04 E2")}, 1250, 900},
        {"empty on route 2 keeps its voltage", QStringLiteral("1250"), QString(),
         {QStringLiteral("55 4C 04 E2")}, 1250, 900},
        // The value is kept as typed; the data bytes carry it rounded half to even.
        {"decimals with a comma", QStringLiteral("1250,5"), QStringLiteral("999.5"),
         {QStringLiteral("55 4C 04 E2"), QStringLiteral("55 50 03 E8")}, 1250.5f, 999.5f},
        {"a text that is no number reads 0 V", QStringLiteral("abc"), std::nullopt,
         {QStringLiteral("55 4C 00 00")}, 0, 900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestContext tc;
        ScriptedPort p(tc.clock);
        Analyser a(tc.ctx, p);
        tc.ctx.state.ComPort = 3;
        tc.ctx.state.HighVoltage1 = 1100.5f;
        tc.ctx.state.HighVoltage2 = 900;
        tc.op.queueInput(c.route1);
        if (c.route1 && !c.route1->isEmpty()) tc.op.queueInput(c.route2);
        for (const QString& s : c.sent) {
            // Each reply is the request's first two bytes, its command letters. 1250,5 is sent as
            // 04 E2 (1250, the even neighbour) and 999.5 as 03 E8 (1000).
            const QByteArray request = QByteArray::fromHex(s.toLatin1().replace(' ', ""));
            p.expect(request, request.left(2));
        }

        EXPECT_TRUE(TestSetHighVoltage(tc.ctx, a).ran);

        EXPECT_EQ(written(p), c.sent);
        EXPECT_TRUE(p.scriptDone());
        // allAnswersUsed fails if a queued answer was never asked for.
        EXPECT_TRUE(tc.op.allAnswersUsed());
        EXPECT_EQ(tc.ctx.state.HighVoltage1, c.voltage1);
        EXPECT_EQ(tc.ctx.state.HighVoltage2, c.voltage2);
        EXPECT_TRUE(tc.op.messages.empty());
    }
}

// ---- "Čas merania" ---------------------------------------------------------------------

TEST_F(TestPanelTest, MeasuringTimeAsksAndSends) {
    // 600 is 0x0258, sent after "UT".
    t.op.queueInput(QStringLiteral("600"));
    port.expect(bytes({0x55, 0x54, 0x02, 0x58}), "UT");

    EXPECT_TRUE(TestSetMeasuringTime(t.ctx, mca).ran);

    EXPECT_TRUE(port.scriptDone());
    ASSERT_EQ(t.op.inputs.size(), 1u);
    EXPECT_EQ(t.op.inputs[0].title, QStringLiteral("Čas merania"));
    EXPECT_EQ(t.op.inputs[0].prompt, QStringLiteral("čas měření [s]"));
    EXPECT_EQ(t.op.inputs[0].defaultText, QStringLiteral("60"));
    EXPECT_EQ(state().MeasuringTime, 600);
    EXPECT_EQ(state().RunState, 0);
    EXPECT_TRUE(t.op.messages.empty());
}

// A time of 1..16382 is kept and sent. A number outside that range, or text that reads 0, becomes
// 16382 (3F FE). Answers of six or more characters, empty answers and Cancel leave 60, which is
// still sent.
TEST_F(TestPanelTest, MeasuringTimeAnswers) {
    const struct {
        std::optional<QString> answer;
        int time;  // kept and sent; the old time is 60 s
    } cases[] = {
        {QStringLiteral("20000"), 16382},  // five characters: taken, then too long
        {QStringLiteral("16383"), 16382},
        {QStringLiteral("16382"), 16382},
        {QStringLiteral("1"), 1},
        {QStringLiteral("0"), 16382},
        {QStringLiteral("-5"), 16382},
        {QStringLiteral("0,4"), 16382},  // rounds to 0
        {QStringLiteral("12,5"), 12},    // halves to even
        {QStringLiteral("13.5"), 14},
        {QStringLiteral("abc"), 16382},  // no number reads 0
        {QStringLiteral("99999"), 16382},
        {QStringLiteral("100000"), 60},  // six characters: ignored
        {QStringLiteral("000600"), 60},
        {QString(), 60},
        {std::nullopt, 60},  // Cancel: the time is sent as it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.value_or(QStringLiteral("<cancel>")).toStdString());
        test::TestContext tc;
        ScriptedPort p(tc.clock);
        Analyser a(tc.ctx, p);
        tc.ctx.state.ComPort = 3;
        tc.ctx.state.MeasuringTime = 60;
        tc.ctx.state.RunState = 2;
        tc.op.queueInput(c.answer);
        // The time is split into its high and low bytes. For example, 12 gives 00 0C and 16382
        // gives 3F FE.
        p.expect(bytes({0x55, 0x54, c.time >> 8, c.time & 0xFF}), "UT");

        EXPECT_TRUE(TestSetMeasuringTime(tc.ctx, a).ran);

        EXPECT_TRUE(p.scriptDone());
        EXPECT_EQ(tc.ctx.state.MeasuringTime, c.time);
        // Every completed send returns RunState from the failed mark 2 to 0.
        EXPECT_EQ(tc.ctx.state.RunState, 0);
    }
}

// Even on Cancel, the held time goes through the same range rule, so 0 is both sent and stored as
// 16382.
TEST_F(TestPanelTest, AnOutOfRangeTimeAlreadyHeldIsSentAsTheLongest) {
    state().MeasuringTime = 0;
    t.op.queueInput(std::nullopt);
    port.expect(bytes({0x55, 0x54, 0x3F, 0xFE}), "UT");
    TestSetMeasuringTime(t.ctx, mca);
    EXPECT_TRUE(port.scriptDone());
    EXPECT_EQ(state().MeasuringTime, 16382);
}

// ---- the spectrum buttons --------------------------------------------------------------

TEST_F(TestPanelTest, StopFillsTheSpectraFromTheChannels) {
    // "UH" + 1024 data bytes + 2 is the 1028-byte reply that DecodeSpectrumBlock expects from a
    // stop.
    port.expect(bytes({0x55, 0x48, 0x00, 0x00}),
                spectrumReply(bytes({0x55, 0x48}), numberedCounts(), bytes({0, 0})));

    const TestPanelResult r = TestStopMeasurement(t.ctx, mca);

    EXPECT_TRUE(r.ran);
    EXPECT_TRUE(r.spectraChanged);
    EXPECT_TRUE(port.scriptDone());
    EXPECT_EQ(state().Channels[300], 300);
    expectSpectrumFromChannels(0);
    EXPECT_EQ(state().RunState, 2);  // the stop command's own mark
}

// A one-byte "R" head makes the 1027-byte send reply.
TEST_F(TestPanelTest, SendDataDecodesTheReplyIntoTheSpectra) {
    port.expect(bytes({0x55, 0x52, 0x00, 0x00}),
                spectrumReply(bytes({0x52}), numberedCounts(1000), bytes({0, 0})));

    const TestPanelResult r = TestSendData(t.ctx, mca);

    EXPECT_TRUE(r.spectraChanged);
    EXPECT_TRUE(port.scriptDone());
    EXPECT_EQ(state().Channels[1], 1001);
    expectSpectrumFromChannels(1000);
    EXPECT_EQ(state().RunState, 0);
    EXPECT_TRUE(t.op.messages.empty());
}

// "US" arrives after 5 ms, and the tail-only 1026-byte block arrives at 3000 ms, the 3 s measuring
// time.
TEST_F(TestPanelTest, StartWaitsOutTheMeasurementAndFillsTheSpectra) {
    state().MeasuringTime = 3;
    port.expect(bytes({0x55, 0x53, 0x00, 0x00}), "US",
                spectrumReply({}, numberedCounts(7), bytes({0, 0})), 3000);

    const TestPanelResult r = TestStartMeasurement(t.ctx, mca);

    EXPECT_TRUE(r.spectraChanged);
    // No stop command after a measurement the analyser ended itself.
    EXPECT_EQ(port.written.size(), 1u);
    EXPECT_TRUE(port.scriptDone());
    expectSpectrumFromChannels(7);
    EXPECT_EQ(state().RunState, 0);
}

// The block never arrives, so after the measuring time the panel sends the stop command "UH". It
// fills the spectra from the stop's reply and shows one warning.
TEST_F(TestPanelTest, ALateAnalyserIsStoppedAndItsDataFetched) {
    state().MeasuringTime = 3;
    port.expect(bytes({0x55, 0x53, 0x00, 0x00}), "US");  // the block never comes
    port.expect(bytes({0x55, 0x48, 0x00, 0x00}),
                spectrumReply(bytes({0x55, 0x48}), numberedCounts(20), bytes({0, 0})));

    const TestPanelResult r = TestStartMeasurement(t.ctx, mca);

    EXPECT_TRUE(r.spectraChanged);
    EXPECT_TRUE(port.scriptDone());
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text,
              QStringLiteral("POZOR, KV7310 neukončil meranie, bolo ukončené programom !"));
    expectSpectrumFromChannels(20);
}

// ---- one transaction at a time ---------------------------------------------------------

TEST_F(TestPanelTest, EveryButtonDoesNothingWhileATransactionRuns) {
    // Stop is left out here because, while a transaction runs, it still marks the run as stopped
    // (see the next test).
    const struct {
        const char* name;
        std::function<TestPanelResult(Context&, Analyser&)> press;
    } buttons[] = {
        {"start", TestStartMeasurement},
        {"send data", TestSendData},     {"high voltage", TestSetHighVoltage},
        {"measuring time", TestSetMeasuringTime},
    };
    // RunState 0 and the sample values let the test detect any button that touches state.
    state().RunState = 0;
    state().Channels[1] = 5;
    state().Spectrum[1][1] = 9;
    // A measuring-time command with its reply delayed 500 ms keeps the transaction open while its
    // reads poll.
    port.expect(bytes({0x55, 0x54, 0x00, 0x3C}), "UT", 500);
    bool pressed = false;
    // beforeRead fires on every read of the running command. pressed limits the button presses to
    // the first read.
    port.beforeRead = [&] {
        if (pressed) return;
        pressed = true;
        for (const auto& b : buttons) {
            SCOPED_TRACE(b.name);
            const TestPanelResult r = b.press(t.ctx, mca);
            EXPECT_FALSE(r.ran);
            EXPECT_FALSE(r.spectraChanged);
        }
    };

    QByteArray reply;
    // Sends the measuring time 60 (00 3C). Each button pressed inside must send nothing, ask
    // nothing and leave every value unchanged.
    mca.SendAnalyserCommand(analyser::kMeasuringTime, 0, 60, reply);

    EXPECT_TRUE(pressed);
    EXPECT_EQ(reply, QByteArrayLiteral("UT"));
    EXPECT_EQ(port.written.size(), 1u);
    EXPECT_TRUE(t.op.inputs.empty());
    EXPECT_EQ(state().RunState, 0);
    EXPECT_EQ(state().MeasuringTime, 60);
    EXPECT_EQ(state().Spectrum[1][1], 9);
}

TEST_F(TestPanelTest, StopWhileATransactionRunsStopsIt) {
    state().RunState = 0;
    state().Spectrum[1][1] = 9;
    port.expect(bytes({0x55, 0x54, 0x00, 0x3C}), "UT", 500);
    // Stop is pressed on every read. It does not run, but sets RunState to 2 for the transaction
    // in progress.
    port.beforeRead = [&] {
        const TestPanelResult r = TestStopMeasurement(t.ctx, mca);
        EXPECT_FALSE(r.ran);
    };
    QByteArray reply;
    mca.SendAnalyserCommand(analyser::kMeasuringTime, 0, 60, reply);
    EXPECT_EQ(state().RunState, 2);
    // Only the measuring-time command is written: the stop adds no command of its own, and the
    // spectrum keeps its 9.
    EXPECT_EQ(port.written.size(), 1u);  // no stop command on top of the running one
    EXPECT_EQ(state().Spectrum[1][1], 9);
}

}  // namespace
}  // namespace rad

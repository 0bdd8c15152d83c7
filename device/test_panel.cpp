#include "device/test_panel.h"

#include "core/context.h"
#include "core/numbers.h"
#include "device/analyser.h"
#include "device/analyser_command.h"
#include "device/data_bytes.h"
#include "device/spectrum_block.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cmath>
#include <cstdint>
#include <optional>

namespace rad {

namespace {

constexpr double kLongestMeasuringTime = 16382;  // s, the analyser's limit

// Sends a voltage or time command with `value` in its data bytes, which are
// kept in `DataByteHigh` / `DataByteLow` as every caller of the protocol does.
void sendValue(Context& ctx, Analyser& analyser, std::int16_t code, double value) {
    const DataBytes data = encodeDataBytes(value);
    ctx.state.DataByteHigh = data.high;
    ctx.state.DataByteLow = data.low;
    QByteArray reply;
    analyser.SendAnalyserCommand(code, ctx.state.DataByteHigh, ctx.state.DataByteLow, reply);
}

// Asks for one route's voltage; false when the answer is empty or cancelled.
bool setVoltage(Context& ctx, Analyser& analyser, float& voltage, const QString& title,
                std::int16_t code) {
    const std::optional<QString> answer =
        ctx.op.input({.prompt = QCoreApplication::translate("Device", "Vysoké napětí [V]"),
                      .title = title,
                      .defaultText = num::formatGeneral(voltage, ctx.decimalSeparator)});
    if (!answer || answer->isEmpty()) return false;
    voltage = float(num::readNumber(*answer));
    sendValue(ctx, analyser, code, voltage);
    return true;
}

}  // namespace

void fillSpectrumFromChannels(Context& ctx) {
    ProgramState& s = ctx.state;
    for (int c = 1; c <= 256; ++c) {
        s.Spectrum[std::size_t(c)][1] = s.Channels[std::size_t(c)];
        s.Spectrum[std::size_t(c)][2] = s.Channels[std::size_t(256 + c)];
    }
}

TestPanelResult TestStartMeasurement(Context& ctx, Analyser& analyser) {
    if (analyser.transactionInProgress()) return {};
    ctx.state.RunState = 0;
    QByteArray reply;
    analyser.SendAnalyserCommand(analyser::kStart, 0, 0, reply);
    // The analyser did not end the measurement: the stop command fetches the data.
    if (ctx.state.RunState == 4) analyser.SendAnalyserCommand(analyser::kStop, 0, 0, reply);
    fillSpectrumFromChannels(ctx);
    return {.ran = true, .spectraChanged = true};
}

TestPanelResult TestStopMeasurement(Context& ctx, Analyser& analyser) {
    // Pressed while a transaction waits (a test measurement counting down):
    // a second transaction may not start, so the button stops the running one.
    if (analyser.transactionInProgress()) {
        ctx.state.RunState = 2;
        // A measurement run in progress ends too.
        ctx.state.StopRequested = true;
        return {};
    }
    ctx.state.RunState = 0;
    QByteArray reply;
    analyser.SendAnalyserCommand(analyser::kStop, 0, 0, reply);
    fillSpectrumFromChannels(ctx);
    return {.ran = true, .spectraChanged = true};
}

TestPanelResult TestSendData(Context& ctx, Analyser& analyser) {
    if (analyser.transactionInProgress()) return {};
    ctx.state.RunState = 0;
    QByteArray reply;
    analyser.SendAnalyserCommand(analyser::kSendData, 0, 0, reply);
    DecodeSpectrumBlock(ctx.state, reply, 0);
    fillSpectrumFromChannels(ctx);
    return {.ran = true, .spectraChanged = true};
}

TestPanelResult TestSetHighVoltage(Context& ctx, Analyser& analyser) {
    if (analyser.transactionInProgress()) return {};
    ctx.state.RunState = 0;
    if (setVoltage(ctx, analyser, ctx.state.HighVoltage1,
                   QCoreApplication::translate("Device", "VN trasy č.1"), analyser::kVoltage1))
        setVoltage(ctx, analyser, ctx.state.HighVoltage2,
                   QCoreApplication::translate("Device", "VN trasy č.2"), analyser::kVoltage2);
    return {.ran = true};
}

TestPanelResult TestSetMeasuringTime(Context& ctx, Analyser& analyser) {
    if (analyser.transactionInProgress()) return {};
    ProgramState& s = ctx.state;
    const std::optional<QString> answer = ctx.op.input(
        {.prompt = QCoreApplication::translate("Device", "čas měření [s]"),
         .title = QCoreApplication::translate("Device", "Čas merania"),
         .defaultText = num::formatGeneral(float(s.MeasuringTime), ctx.decimalSeparator)});
    // Longer answers are ignored; the time is judged after rounding, and
    // anything outside 1..16382 s (a text that is no number reads 0) becomes
    // the longest time, before it could overflow the 16-bit field.
    double time = s.MeasuringTime;
    if (answer && !answer->isEmpty() && answer->size() < 6)
        time = num::roundHalfEven(num::readNumber(*answer));
    if (!(time >= 1 && time <= kLongestMeasuringTime)) time = kLongestMeasuringTime;
    s.MeasuringTime = std::int16_t(time);
    s.RunState = 0;
    sendValue(ctx, analyser, analyser::kMeasuringTime, s.MeasuringTime);
    return {.ran = true};
}

}  // namespace rad

/*
 * Drives one analyser transaction over a SerialPort. run loops over attempts; each closes and
 * reopens the port and writes the frame. awaitReply then gathers bytes until the expected length,
 * the time-out or a stop. checkReply judges the reply by command code and either asks run for
 * another attempt through retryOrFail or finishes. An accepted start hands over to
 * awaitMeasurement, which polls for the spectrum block until it is complete, stopped or late. Most
 * paths end in one of the four exits, which return the busy, link and progress indicators to rest.
 */
#include "device/serial_exchange.h"

#include "core/context.h"
#include "core/numbers.h"
#include "device/analyser_texts.h"
#include "device/analyser_transaction.h"
#include "device/serial_port.h"
#include "device/spectrum_block.h"
#include "device/wait_seconds.h"

#include <algorithm>

namespace rad {

namespace {

constexpr std::int32_t kReadMaximum = 128;
// The progress range for a send command: each read moves the bar to the reply length capped at
// this value, so 1027 bytes show as 1027 of 1030.
constexpr int kProgressMaximum = 1030;
// Attempts in all: a time-out or a wrong reply allows four, a wrong voltage
// acknowledgement of route 1 seven.
constexpr int kAttempts = 4;
constexpr int kVoltage1Attempts = 7;

QString lastError(const SerialPort& port) {
    QString text;
    // CommLastError formats the layer's last failure record, which the failed call has just
    // filled.
    port.CommLastError(text);
    return text;
}

}  // namespace

void SerialExchange::run(Transaction& t) {
    Context& ctx = t.ctx;
    for (;;) {
        t.beginAttempt();
        t.status(devicetext::openingPort());
        // The attempt is counted before anything can fail, so each retry check compares the number
        // of attempts made including this one.
        ++t.attempt;
        // Closing first releases whatever an earlier attempt or transaction left open, including a
        // port kept open after a stopped measurement; closing a closed port returns 0.
        port_.CommClose(t.port());
        // The pause, reopenPauseSeconds (0.1 s by default), separates this close from the open; a
        // stop during it ends the transaction before the port is opened.
        WaitSeconds(ctx, timings_.reopenPauseSeconds);
        if (t.stopRequested()) return stoppedExit(t);

        const QString com = t.portName();
        t.status(com + devicetext::open());
        // Any non-zero return is a failure; the transaction is abandoned at once, with no further
        // attempt.
        if (port_.CommOpen(t.port(), com, devicetext::lineSettings()) != 0) {
            t.status(com + devicetext::openError() + lastError(port_));
            port_.CommClose(t.port());
            return abandon(t, QByteArrayLiteral("ERROpen"));
        }
        t.status(com + devicetext::write());
        // A short write counts as a failure, the same as a refused one (-1).
        if (port_.CommWrite(t.port(), t.frame.bytes) != t.frame.bytes.size()) {
            t.status(com + devicetext::writeError() + lastError(port_));
            port_.CommClose(t.port());
            return abandon(t, QByteArrayLiteral("ERR"));
        }

        const Wait wait = awaitReply(t);
        if (wait == Wait::Stopped) return stoppedExit(t);
        if (wait == Wait::TimedOut) {
            t.status(devicetext::noReply());
            ctx.op.processPending();
            // The bar is reset so that the next attempt's progress starts again from 0.
            if (t.code == analyser::kSendData) ctx.op.setProgress(false, 0, kProgressMaximum);
            if (t.attempt < kAttempts) continue;
            ctx.state.RunState = 2;
            // The reply "ERR" tells the caller that the command failed after the last attempt.
            t.reply = QByteArrayLiteral("ERR");
            return errorExit(t);
        }
        // A failed read also reaches checkReply, with the reply "ERR". Every check below that
        // compares the reply rejects it, so it is retried like a wrong reply.
        if (checkReply(t) == Next::Done) return;
    }
}

SerialExchange::Wait SerialExchange::awaitReply(Transaction& t) {
    Context& ctx = t.ctx;
    t.reply.clear();
    const std::int64_t start = ctx.clock.monotonicMs();
    // A send command receives 1027 bytes and gets the longer limit, 5 s by default against 3 s.
    const std::int64_t limit =
        t.code == analyser::kSendData ? timings_.transferTimeoutMs : timings_.replyTimeoutMs;
    t.status(t.portName() + devicetext::awaitingReply() + QString::number(t.attempt) +
             QLatin1Char(')'));
    for (;;) {
        ctx.op.processPending();
        QByteArray chunk;
        const std::int32_t n = port_.CommRead(t.port(), chunk, kReadMaximum);
        if (n < 0) {
            t.status(t.portName() + devicetext::readError() + lastError(port_));
            port_.CommClose(t.port());
            t.reply = QByteArrayLiteral("ERR");
            return Wait::ReadFailed;
        }
        t.reply += chunk;
        if (t.code == analyser::kSendData) {
            ctx.op.setProgress(true, int(std::min<qsizetype>(t.reply.size(), kProgressMaximum)),
                               kProgressMaximum);
        }
        // The reply is complete once expectedLength bytes have arrived; any extra bytes from the
        // same chunk stay in the reply.
        if (t.reply.size() >= t.frame.expectedLength) return Wait::Complete;
        const std::int64_t now = ctx.clock.monotonicMs();
        // The limit is checked only after a read, and a read may itself take up to about a second,
        // so the time-out can be exceeded by that much.
        if (now - start > limit) return Wait::TimedOut;
        if (t.stopRequested()) return Wait::Stopped;
        // Nothing more has come: sleep until data, an event, the time-out or the next look.
        if (n == 0) ctx.op.waitUntil(std::min(start + limit + 1, now + kWakeIntervalMs));
    }
}

SerialExchange::Next SerialExchange::checkReply(Transaction& t) {
    Context& ctx = t.ctx;
    const QByteArray& r = t.reply;
    switch (t.code) {
        case analyser::kVoltage1:
            // Route 1's voltage acknowledgement is allowed seven attempts; the other checks allow
            // four.
            if (r != QByteArrayLiteral("UL")) return retryOrFail(t, kVoltage1Attempts);
            t.status(devicetext::voltageSet(1));
            break;
        case analyser::kVoltage2:
            if (r != QByteArrayLiteral("UP")) return retryOrFail(t, kAttempts);
            t.status(devicetext::voltageSet(2));
            break;
        case analyser::kMeasuringTime:
            if (r != QByteArrayLiteral("UT")) return retryOrFail(t, kAttempts);
            t.status(devicetext::timeSet());
            break;
        case analyser::kStart: {
            // Of exactly two bytes only the last counts; any other reply must be "S" alone.
            const bool accepted = r.size() == 2 ? r.at(1) == 'S' : r == QByteArrayLiteral("S");
            if (!accepted) return retryOrFail(t, kAttempts);
            return awaitMeasurement(t);
        }
        case analyser::kStop:
            // The stop reply carries the 1028-byte form of the block, whose counts start at offset
            // 2.
            if (r.size() < 1028) return retryOrFail(t, kAttempts);
            // With index 0 only Channels are refreshed; DecodeSpectrumBlock writes RoiSums only
            // for rows 1..5.
            DecodeSpectrumBlock(ctx.state, r, 0);
            t.status(devicetext::stoppedWithData());
            break;
        case analyser::kSendData:
            // The attempt check is written out here rather than through retryOrFail, so the bar is
            // reset only on a retry; errorExit resets it itself.
            if (r.size() < 1027) {
                if (t.attempt >= kAttempts) {
                    errorExit(t);
                    return Next::Done;
                }
                ctx.op.setProgress(false, 0, kProgressMaximum);
                return Next::Retry;
            }
            ctx.state.RunState = 0;
            ctx.op.setProgress(false, 0, kProgressMaximum);
            t.status(devicetext::transferred());
            break;
        default:
            break;
    }
    // Accepted voltage, time, stop and send replies, and any other code, finish here with the port
    // closed.
    normalExit(t);
    return Next::Done;
}

SerialExchange::Next SerialExchange::retryOrFail(Transaction& t, int attempts) {
    // attempt already includes the current one, so with attempts = 4 the fourth wrong reply takes
    // the error exit.
    if (t.attempt < attempts) return Next::Retry;
    errorExit(t);
    return Next::Done;
}

SerialExchange::Next SerialExchange::awaitMeasurement(Transaction& t) {
    Context& ctx = t.ctx;
    ProgramState& s = ctx.state;
    t.status(devicetext::started());
    const std::int64_t start = ctx.clock.monotonicMs();
    // MeasuringTime is in seconds: 60 s with the default 5000 ms margin marks the block late 65
    // 001 ms after the start.
    const std::int64_t measuringMs = std::int64_t(s.MeasuringTime) * 1000;
    const std::int64_t lateAt = start + measuringMs + timings_.lateMarginMs + 1;
    t.reply.clear();
    // RunState is cleared so that a 2 left by an earlier error does not end the wait on its first
    // pass.
    s.RunState = 0;

    bool late = false;
    QString shown;
    for (;;) {
        QByteArray chunk;
        const std::int32_t n = port_.CommRead(t.port(), chunk, kReadMaximum);
        if (n < 0) {
            // A read fails when the device has gone (an unplugged adapter, a hung-up
            // line): no block can come through it any more, and every read would
            // fail at once. Like a failed read of a reply, it starts another attempt.
            t.status(t.portName() + devicetext::readError() + lastError(port_));
            port_.CommClose(t.port());
            t.reply = QByteArrayLiteral("ERR");
            return retryOrFail(t, kAttempts);
        }
        t.reply += chunk;
        const std::int64_t now = ctx.clock.monotonicMs();
        // Lateness is tested before the block's length, so bytes that complete the block only at
        // the late mark are not decoded.
        if (now >= lateAt) {
            t.status(devicetext::endedByProgram());
            // RunState 4 marks a measurement ended by the program; normalExit below then closes
            // the port.
            s.RunState = 4;
            ctx.op.processPending();
            ctx.op.setBusy(false);
            ctx.op.message({.text = devicetext::analyserLate(),
                            .title = devicetext::analyserLateTitle(),
                            .icon = Icon::Critical});
            ctx.op.setLinkIndicator(false);
            late = true;
            break;
        }
        // The remaining seconds turn negative once the measuring time has passed and the margin is
        // running.
        const QString line = measurementStatus(ctx, double(measuringMs - (now - start)) / 1000.0,
                                               devicetext::measuringNumber());
        // The status is written only when its text changes, not on every poll.
        if (line != shown) {
            t.status(line);
            shown = line;
        }
        ctx.op.processPending();
        if (s.RunState == 2 || t.reply.size() >= analyser::kMeasurementBlockLength) break;
        if (n <= 0) ctx.op.waitUntil(std::min(lateAt, now + kWakeIntervalMs));
    }

    if (!late && s.RunState == 2) {
        // The port stays open; the next transaction closes it before its own open.
        t.status(devicetext::endedByStop());
        ctx.op.setBusy(false);
        ctx.op.setLinkIndicator(false);
        return Next::Done;
    }
    if (!late) {
        t.status(devicetext::endedWithData());
        // DecodeSpectrumBlock finds the block's start from the reply length; with a port set, a
        // reply longer than 1028 bytes leaves Channels as they were and the sums at 0.
        DecodeSpectrumBlock(s, t.reply, 0);
        ctx.op.setBusy(false);
    }
    normalExit(t);
    return Next::Done;
}

void SerialExchange::normalExit(Transaction& t) {
    t.ctx.op.setBusy(false);
    t.ctx.op.setLinkIndicator(false);
    port_.CommClose(t.port());
}

void SerialExchange::errorExit(Transaction& t) {
    Context& ctx = t.ctx;
    port_.CommClose(t.port());
    ctx.op.setProgress(false, 0, kProgressMaximum);
    QString context;
    // The message names what failed: the transfer, the start, or the command by its number, as in
    // commandContext() + "5)" for code 5.
    if (t.code == analyser::kSendData)
        context = devicetext::transferContext();
    else if (t.code == analyser::kStart)
        context = devicetext::startContext();
    else
        context = devicetext::commandContext() +
                  num::formatPicture(t.code, u"#0", ctx.decimalSeparator) + QLatin1Char(')');
    ctx.op.message({.text = devicetext::communicationError() + QLatin1Char('\r') + context,
                    .title = ctx.variant.title,
                    .icon = Icon::Critical});
    // RunState 2 after an error is the same value a time-out in run sets.
    ctx.state.RunState = 2;
    ctx.op.setLinkIndicator(false);
    t.status(QString());
}

// Unlike the other exits, this one neither closes the port, which its callers have already closed,
// nor shows a message box.
void SerialExchange::abandon(Transaction& t, const QByteArray& reply) {
    t.reply = reply;
    // The indicators go back to rest: nothing is in progress any more.
    t.ctx.op.setLinkIndicator(false);
    t.ctx.op.setProgress(false, 0, kProgressMaximum);
    t.ctx.op.setBusy(false);
}

// The reply "ERR" makes a stop look like a failed command to the caller, but without the error
// box.
void SerialExchange::stoppedExit(Transaction& t) {
    port_.CommClose(t.port());
    t.reply = QByteArrayLiteral("ERR");
    t.status(devicetext::endedByStop());
    t.ctx.op.setProgress(false, 0, kProgressMaximum);
    t.ctx.op.setLinkIndicator(false);
    t.ctx.op.setBusy(false);
}

}  // namespace rad

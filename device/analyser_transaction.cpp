/*
 * Carries out the steps common to every attempt, whether on the port or simulated: the status text
 * in panel 1, the link indicator, the RunState changes of a start or a stop, and the transfer
 * progress bar. It also builds the live measurement line. Everything is read and written through
 * the Transaction's Context, so each call reflects the current ProgramState.
 */
#include "device/analyser_transaction.h"

#include "core/context.h"
#include "core/numbers.h"
#include "device/analyser_texts.h"

namespace rad {

namespace {

// Set a little above the 1027 bytes the send command waits for.
constexpr int kProgressMaximum = 1030;

}  // namespace

void Transaction::status(const QString& text) const { ctx.op.setStatus(1, text); }

std::int16_t Transaction::port() const { return ctx.state.ComPort; }

QString Transaction::portName() const { return QStringLiteral("COM") + QString::number(port()); }

// Only the stop command is exempt. beginAttempt sets RunState to 2 for it, so without the
// exemption its own waits would end at once.
bool Transaction::stopRequested() const {
    return code != analyser::kStop && ctx.state.RunState == 2;
}

void Transaction::beginAttempt() {
    ProgramState& s = ctx.state;
    const QChar point = ctx.decimalSeparator;
    status(devicetext::attemptMark());
    ctx.op.setLinkIndicator(true);
    switch (code) {
        case analyser::kSync:
            status(devicetext::synchronising());
            break;
        case analyser::kVoltage1:
        case analyser::kVoltage2: {
            // Route 1 belongs to kVoltage1 and HighVoltage1, route 2 to kVoltage2 and
            // HighVoltage2.
            const int route = code == analyser::kVoltage1 ? 1 : 2;
            const float volts = route == 1 ? s.HighVoltage1 : s.HighVoltage2;
            status(devicetext::settingVoltage(route) + QStringLiteral(" U=") +
                   num::formatPicture(volts, u"###0.0", point) + QStringLiteral(" [V]"));
            break;
        }
        case analyser::kMeasuringTime:
            status(devicetext::settingTime() +
                   num::formatPicture(s.MeasuringTime, u"######", point) + QStringLiteral(" [s]"));
            break;
        case analyser::kStart:
            status(devicetext::starting());
            // RunState changes at the start of every attempt, before the command is written, so a
            // retried start sets it again.
            s.RunState = 1;
            break;
        case analyser::kStop:
            status(devicetext::stopping());
            // stopRequested and the analyser's wait interrupt both leave kStop out, so this state
            // does not cut the stop's own reply short.
            s.RunState = 2;
            break;
        case analyser::kSendData:
            status(devicetext::transferring());
            // Only the send command shows the progress bar, reset to 0 at each attempt.
            ctx.op.setProgress(true, 0, kProgressMaximum);
            break;
    }
}

QString measurementStatus(const Context& ctx, double remainingSeconds,
                          const QString& numberPrefix) {
    const ProgramState& s = ctx.state;
    const QString positions = devicetext::routePositions() + QString::number(s.RowPos1) +
                              devicetext::route2Position() + QString::number(s.RowPos2);
    // A negative remaining time means the measurement is over: the number and seconds are dropped
    // after the positions.
    if (remainingSeconds < 0) return positions + devicetext::measurementOver();
    // The order is positions, numberPrefix, measurement index, remaining-time label, whole seconds
    // and " s"; the seconds picture has no decimal places.
    return positions + numberPrefix +
           num::formatPicture(s.MeasurementIndex, u"#0", ctx.decimalSeparator) +
           devicetext::remainingTime() +
           num::formatPicture(remainingSeconds, u"#####0", ctx.decimalSeparator) +
           devicetext::seconds();
}

}  // namespace rad

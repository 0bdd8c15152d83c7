/*
 * Checks the serial link by sending a stop command and requiring a complete stop answer. On
 * failure it shows a Retry/Cancel box. After Retry it sends a sync: any reply other than "ERR"
 * ends the check as NotConfirmed, while "ERR" leads to another stop. RunState is reset to 0 around
 * each send so that SendAnalyserCommand does not return early on a leftover 2.
 */
#include "device/link_check.h"

#include "device/port_permission.h"
#include "device/serial_port.h"

#include "core/context.h"
#include "device/analyser.h"
#include "device/analyser_command.h"
#include "device/analyser_texts.h"

namespace rad {

namespace {

constexpr qsizetype kStopAnswerLength = 1028;

}  // namespace

LinkOutcome CheckAnalyserLink(Context& ctx, Analyser& mca) {
    if (ctx.state.ComPort == 0) {
        ctx.op.setLinkIndicator(false);
        ctx.op.setBusy(false);
        return LinkOutcome::Simulated;
    }
    if (mca.transactionInProgress()) return LinkOutcome::Busy;

    ctx.op.setLinkIndicator(false);
    ctx.op.setStatus(1, devicetext::checkingLink());
    ctx.op.processPending();
    QByteArray reply;
    for (;;) {
        ctx.op.setLinkIndicator(true);
        // Cleared so the stop is not skipped on entry; the stop command then sets RunState to 2
        // itself.
        ctx.state.RunState = 0;
        mca.SendAnalyserCommand(analyser::kStop, 0, 0, reply);
        ctx.op.setLinkIndicator(false);
        // Only a complete stop answer proves the link.
        if (!reply.startsWith("ERR") && reply.size() >= kStopAnswerLength) {
            ctx.op.setStatus(1, devicetext::replyCame());
            ctx.op.setLinkConfirmed(true);
            ctx.state.RunState = 0;
            return LinkOutcome::Confirmed;
        }
        ctx.op.setStatus(1, devicetext::noReplyCame());
        ctx.op.closeSplash();
        // A port the user may not open: the box says how to get the right to it.
        QString text = devicetext::linkNotEstablished();
        if (const auto& denied = mca.port().permissionDenied())
            text += QStringLiteral("\n\n") + portPermissionAdvice(*denied);
        const Answer answer = ctx.op.message({.text = text,
                                              .title = devicetext::linkErrorTitle(),
                                              .icon = Icon::Critical,
                                              .buttons = Buttons::RetryCancel});
        ctx.op.setLinkConfirmed(false);
        // Needed before the sync: the stop left RunState at 2, and SendAnalyserCommand would
        // return at once with `reply` still holding the failed stop answer.
        ctx.state.RunState = 0;
        if (answer == Answer::Cancel) return LinkOutcome::GaveUp;
        mca.SendAnalyserCommand(analyser::kSync, 0, 0, reply);
        // Only exactly "ERR" loops back to another stop; "ERROpen" or any byte answering the sync
        // ends the check as NotConfirmed.
        if (reply != QByteArrayLiteral("ERR")) return LinkOutcome::NotConfirmed;
    }
}

}  // namespace rad

/*
 * Completes a transaction without touching any port. The indicators are reset at once, and only a
 * start waits. A start shows the remaining measuring time until that time has passed or RunState
 * becomes 2.
 */
#include "device/simulated_exchange.h"

#include "core/context.h"
#include "device/analyser_texts.h"
#include "device/analyser_transaction.h"
#include "device/wait_seconds.h"

#include <algorithm>

namespace rad {

void SimulatedExchange::run(Transaction& t) {
    Context& ctx = t.ctx;
    t.beginAttempt();
    ctx.op.setLinkIndicator(false);
    ctx.op.setProgress(false, 0, 0);
    ctx.op.setBusy(false);
    if (t.code != analyser::kStart) return;

    const std::int64_t start = ctx.clock.monotonicMs();
    // The extra millisecond keeps the loop running at exactly the measuring time, so a 60 s
    // measurement also shows 0 seconds remaining before it ends.
    const std::int64_t end = start + std::int64_t(ctx.state.MeasuringTime) * 1000 + 1;
    QString shown;
    for (;;) {
        const std::int64_t now = ctx.clock.monotonicMs();
        if (now >= end || ctx.state.RunState == 2) return;
        const double remaining = ctx.state.MeasuringTime - double(now - start) / 1000.0;
        const QString line =
            measurementStatus(ctx, remaining, devicetext::simulatedMeasuringNumber());
        if (line != shown) {
            t.status(line);
            shown = line;
        }
        ctx.op.processPending();
        // The wait sleeps in steps of at most kWakeIntervalMs and never past the end.
        ctx.op.waitUntil(std::min(end, now + kWakeIntervalMs));
    }
}

}  // namespace rad

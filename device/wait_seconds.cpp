/*
 * Waits out a time by sleeping in the Operator's waitUntil in slices of at most kWakeIntervalMs,
 * rechecking RunState between slices.
 */
#include "device/wait_seconds.h"

#include "core/context.h"

#include <algorithm>
#include <cmath>

namespace rad {

void WaitSeconds(Context& ctx, float seconds) {
    ctx.op.setBusy(true);
    const std::int64_t start = ctx.clock.monotonicMs();
    // "More than" the time: the first millisecond past it.
    const std::int64_t end = start + std::int64_t(std::floor(double(seconds) * 1000.0)) + 1;
    while (ctx.state.RunState != 2) {
        const std::int64_t now = ctx.clock.monotonicMs();
        if (now >= end) break;
        // Capping each sleep lets a stop be seen without an event.
        ctx.op.waitUntil(std::min(end, now + kWakeIntervalMs));
    }
    ctx.op.setBusy(false);
}

}  // namespace rad

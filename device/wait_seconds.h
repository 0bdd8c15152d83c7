#pragma once

// Waiting while the window stays alive: every wait of the device link blocks
// in the Operator's waitUntil and wakes at least this often to look at
// `RunState`, so a stop request ends it within a tenth of a second even
// when no event wakes it.

#include <cstdint>

namespace rad {

struct Context;

inline constexpr std::int64_t kWakeIntervalMs = 100;

// `WaitSeconds`: waits until more than `seconds` have passed on the monotonic
// clock, with the busy cursor, and returns early when `RunState` is 2.
void WaitSeconds(Context& ctx, float seconds);

}  // namespace rad

#pragma once

// How the programs wait: in Qt's event loop, so that serial data, a window
// event or the deadline wakes the waiter. Needs a QCoreApplication.

#include "core/clock.h"

#include <cstdint>

namespace rad {

// Blocks in the event loop until an event arrives or the monotonic deadline
// passes; never spins. The caller checks its condition and waits again.
void waitInEventLoop(const Clock& clock, std::int64_t deadlineMs);

}  // namespace rad

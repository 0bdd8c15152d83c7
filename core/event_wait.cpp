#include "core/event_wait.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace rad {

void waitInEventLoop(const Clock& clock, std::int64_t deadlineMs) {
    const std::int64_t remaining = deadlineMs - clock.monotonicMs();
    if (remaining <= 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // The timer only wakes the loop when no other event comes first.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(int(std::min<std::int64_t>(remaining, 1'000'000'000)));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace rad

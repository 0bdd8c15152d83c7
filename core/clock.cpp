#include "core/clock.h"

#include "core/date_text.h"

#include <chrono>

namespace rad {

std::int64_t SystemClock::monotonicMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QDateTime SystemClock::localNow() const {
    // The milliseconds stay: the records stamp their entries with this time,
    // and every text made from it for the tables shows minutes or seconds.
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), now.time(), Qt::UTC);
}

FakeClock::FakeClock(QDateTime localStart)
    : localStart_(localStart.isValid() ? localStart : dates::naive(2024, 3, 15, 10, 30)) {}

QDateTime FakeClock::localNow() const {
    return localStart_.addMSecs(nowMs_ - localOriginMs_);
}

void FakeClock::setLocalNow(const QDateTime& now) {
    localStart_ = now;
    localOriginMs_ = nowMs_;
}

}  // namespace rad

#pragma once

// Time as the program sees it: a monotonic clock for waits and time-outs,
// and the wall-clock date-time that is stamped into rows and records.

#include <QDateTime>

#include <cstdint>

namespace rad {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on a monotonic clock with an arbitrary origin.
    virtual std::int64_t monotonicMs() const = 0;
    // The present local date and time as a naive date-time.
    virtual QDateTime localNow() const = 0;
};

class SystemClock final : public Clock {
public:
    std::int64_t monotonicMs() const override;
    QDateTime localNow() const override;
};

// A clock for tests: time moves only when told, and the wall clock moves with it.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime localStart = QDateTime());
    std::int64_t monotonicMs() const override { return nowMs_; }
    QDateTime localNow() const override;
    void advanceMs(std::int64_t ms) { nowMs_ += ms; }
    void advanceTo(std::int64_t ms) {
        if (ms > nowMs_) nowMs_ = ms;
    }
    void setLocalNow(const QDateTime& now);

private:
    std::int64_t nowMs_ = 1'000'000;
    std::int64_t localOriginMs_ = 1'000'000;
    QDateTime localStart_;
};

}  // namespace rad

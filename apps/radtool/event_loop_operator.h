#pragma once

// radtool's operator for commands that talk to the analyser: another
// operator's messages and answers (the console's), with waits that run Qt's
// event loop, so that the serial port's data wakes them as in the programs.

#include "core/clock.h"
#include "core/event_wait.h"
#include "core/forwarding_operator.h"

#include <cstdint>

namespace rad {

class EventLoopOperator final : public ForwardingOperator {
public:
    EventLoopOperator(Operator& inner, const Clock& clock)
        : ForwardingOperator(inner), clock_(clock) {}

    void setStatus(int panel, const QString& text) override {
        if (panel == 1 && !text.isEmpty()) lastStatus_ = text;
        ForwardingOperator::setStatus(panel, text);
    }

    void processPending() override;
    // The last text status panel 1 showed, also when it has been cleared since:
    // what went wrong when a transaction failed.
    const QString& lastStatus() const { return lastStatus_; }
    void waitUntil(std::int64_t deadlineMs) override { waitInEventLoop(clock_, deadlineMs); }

private:
    const Clock& clock_;
    QString lastStatus_;
};

}  // namespace rad

#pragma once

// Real bytes through a real tty: the program's serial layer on one end of a
// pseudo-terminal, the analyser emulator (on a thread of its own) on the
// other, and a context on the system clock whose waits run Qt's event loop as
// the programs' do. Port 1 is the emulator; port 2 a device that does not exist.

#include "core/context.h"
#include "device/system_serial_port.h"
#include "emulator.h"
#include "radtool/event_loop_operator.h"
#include "shell/program.h"
#include "support/scripted_operator.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace rad::test {

// QSerialPort needs an event dispatcher, which the application object brings;
// the logic tests have none of their own. It lives until the process ends.
inline void ensureCoreApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "logic_tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

// The scripted operator's answers and records, with the waits of a program.
class LiveOperator final : public ScriptedOperator {
public:
    explicit LiveOperator(const Clock& clock) : clock_(clock) {}
    void processPending() override {
        ++pendingCalls;
        QCoreApplication::processEvents();
    }
    void waitUntil(std::int64_t deadlineMs) override {
        ++waitCalls;
        waitInEventLoop(clock_, deadlineMs);
    }

private:
    const Clock& clock_;
};

// The system's clock, five times faster for the program: its fixed waits
// (the settling after the voltages, the pauses after the time commands, the
// time-outs) take a fifth of their time.
class QuickClock final : public Clock {
public:
    static constexpr std::int64_t kSpeed = 5;
    std::int64_t monotonicMs() const override { return real.monotonicMs() * kSpeed; }
    QDateTime localNow() const override { return real.localNow(); }
    SystemClock real;
};

// The scripted operator's answers and records, with waits in the event loop
// on the quick clock. onPending runs after every look at pending events,
// afterWait after every wait: where a test watches the run.
class QuickOperator final : public ScriptedOperator {
public:
    explicit QuickOperator(const QuickClock& clock) : clock_(clock) {}
    void processPending() override {
        ++pendingCalls;
        QCoreApplication::processEvents();
        if (onPending) onPending();
    }
    void waitUntil(std::int64_t deadlineMs) override {
        ++waitCalls;
        constexpr std::int64_t speed = QuickClock::kSpeed;
        const std::int64_t remaining = std::max<std::int64_t>(0, deadlineMs - clock_.monotonicMs());
        waitInEventLoop(clock_.real, clock_.real.monotonicMs() + (remaining + speed - 1) / speed);
        if (afterWait) afterWait();
    }
    std::function<void()> onPending;
    std::function<void()> afterWait;

private:
    const QuickClock& clock_;
};

// A quick analyser: measurements at a hundredth of their time, a line five
// times faster than 9600 baud.
inline emu::EmulatorOptions quickAnalyser(emu::Fault fault = emu::Fault::None,
                                          int faultCount = -1) {
    emu::EmulatorOptions o;
    o.timeScale = 0.01;
    o.byteMicros = 200;
    o.fault = fault;
    o.faultCount = faultCount;
    o.seed = 7;
    return o;
}

struct PtyRig {
    explicit PtyRig(const emu::EmulatorOptions& options = quickAnalyser())
        : emulator(options), serial(op, clock, [this](int port) {
              return port == 1 ? QString::fromStdString(emulator.devicePath())
                               : QStringLiteral("/nonexistent/ttyMCA");
          }) {
        ensureCoreApplication();
        std::string error;
        opened = emulator.open(&error);
        EXPECT_TRUE(opened) << error;
        if (opened) emulator.start();
        ctx.state.ComPort = 1;
    }

    QTemporaryDir dir;
    SystemClock clock;
    LiveOperator op{clock};
    Program program{zelvanVariant(), dir.path(), op, clock, QLatin1Char(',')};
    Context& ctx = program.ctx;
    emu::Emulator emulator;
    SystemSerialPort serial;
    bool opened = false;

    // The commands the analyser has heard, as their letters ("U" alone is 0).
    std::string letters() const {
        std::string s;
        for (const auto& c : emulator.received()) s.push_back(c.letter ? c.letter : '0');
        return s;
    }
};

}  // namespace rad::test

#pragma once

// What radtool's commands that run the analyser for a while share: SIGINT as
// the stop button, and an operator whose waits run Qt's event loop and whose
// status panel 1 is the live status line on standard error.

#include "console_operator.h"
#include "core/clock.h"
#include "core/event_wait.h"
#include "core/program_state.h"
#include "device/analyser_texts.h"
#include "core/forwarding_operator.h"
#include "measurement/sequencer.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <atomic>
#include <functional>
#include <memory>
#include <ostream>

namespace rad {

// The write end of the pipe that wakes the event loop; -1 when nobody listens.
extern std::atomic<int> gInterruptPipe;
extern "C" void onInterrupt(int);

// While it lives, SIGINT asks the run to stop: the handler only writes a byte
// into a pipe, whose notifier wakes the event loop that every wait runs, and
// `stop` is called from there. The handler is reset by its first signal, so a
// second SIGINT ends the process as it would without it.
class InterruptWatch {
public:
    explicit InterruptWatch(std::function<void()> stop) : stop_(std::move(stop)) {
        if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) return;
        notifier_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
            char buffer[16];
            while (::read(fds_[0], buffer, sizeof buffer) > 0) {
            }
            interrupted_ = true;
            if (stop_) stop_();
        });
        gInterruptPipe.store(fds_[1]);
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        installed_ = ::sigaction(SIGINT, &action, &previous_) == 0;
    }
    ~InterruptWatch() {
        if (installed_) ::sigaction(SIGINT, &previous_, nullptr);
        gInterruptPipe.store(-1);
        notifier_.reset();
        for (int fd : fds_) {
            if (fd >= 0) ::close(fd);
        }
    }
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    bool interrupted() const { return interrupted_; }

private:
    std::function<void()> stop_;
    int fds_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_ {};
    bool installed_ = false;
    bool interrupted_ = false;
};

// ---- the operator of a run ------------------------------------------------------------

// The console's messages and answers, waits in Qt's event loop (the serial
// port's data and SIGINT wake them), and the status line on standard error.
class RunConsoleOperator final : public ForwardingOperator {
public:
    RunConsoleOperator(Operator& inner, const Clock& clock, std::ostream& err, bool verbose)
        : ForwardingOperator(inner), clock_(clock), err_(err), verbose_(verbose) {}

    // The state whose run a port that cannot be opened or written stops.
    void watch(ProgramState& state) { state_ = &state; }
    bool portFailed() const { return portFailed_; }
    const QString& portError() const { return portError_; }

    void setStatus(int panel, const QString& text) override {
        ForwardingOperator::setStatus(panel, text);
        if (panel != 1 || text.isEmpty()) return;
        // Every change of panel 1 once; the console already writes them with --verbose.
        if (!verbose_ && text != shown_)
            writeStatusLine(QStringLiteral("Status 1\t") + oneLine(text));
        shown_ = text;
        // A transaction that could not open or write the port gives up without
        // a box and without failing the run; its start would count nothing.
        const bool lost =
            text.contains(devicetext::openError()) || text.contains(devicetext::writeError());
        if (lost && !portFailed_) {
            portFailed_ = true;
            portError_ = text;
            if (state_) RequestStop(*state_);
        }
    }

    void processPending() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }
    void waitUntil(std::int64_t deadlineMs) override { waitInEventLoop(clock_, deadlineMs); }

private:
    void writeStatusLine(const QString& text);
    const Clock& clock_;
    std::ostream& err_;
    const bool verbose_;
    ProgramState* state_ = nullptr;
    QString shown_;
    bool portFailed_ = false;
    QString portError_;
};

}  // namespace rad

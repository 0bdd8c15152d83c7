/*
 * Ends the program with the desktop session, and turns SIGTERM into a call on the event loop
 * through a pipe. The signal handler only writes one byte. The read end's notifier drains the pipe
 * and marks a request pending, and the request runs once a handler is set.
 */
#include "shell/session_end.h"

#include "core/context.h"
#include "core/session_end_hold.h"
#include "core/startup.h"
#include "measurement/sequencer.h"
#include "output/recovery_file.h"
#include "records/settings_records.h"

#include <fcntl.h>
#include <unistd.h>
#include <csignal>

namespace rad {

void EndWithSession(Context& ctx, const std::function<void()>& writePlacement, bool answerPending) {
    if (SessionEndHold* hold = ctx.sessionEndHold) {
        // The hold waits unless an answer is pending; its deferred call omits answerPending, so it
        // runs with false.
        hold->request([&ctx, writePlacement] { EndWithSession(ctx, writePlacement); },
                      !answerPending);
        return;
    }
    if (ctx.state.TablesLocked != 0) RequestStop(ctx.state);
    ctx.op.closeSplash();
    // Nobody can answer "Uložiť zmeny?": what the tables hold beyond their
    // file is kept for the next start.
    (void)keepTablesForRecovery(ctx);
    saveOnExit(ctx, writePlacement, [&ctx] { SaveSettings(ctx); });
    ctx.op.endProcess(0);
}

namespace {

int signalPipe[2] = {-1, -1};

extern "C" void onTerminationSignal(int) {
    // write() may change errno, so errno is restored for the interrupted code; a full non-blocking
    // pipe just drops the byte.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

TerminationSignal::TerminationSignal(QObject* parent) : QObject(parent) {
    // The pipe is made once per process; if pipe2 fails, nothing is installed and installed()
    // reports false.
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Draining all bytes folds several signals into one delivery.
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        pending_ = true;
        deliver();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

void TerminationSignal::setHandler(std::function<void()> handler) {
    handler_ = std::move(handler);
    deliver();
}

void TerminationSignal::deliver() {
    if (!pending_ || !handler_) return;
    pending_ = false;
    handler_();
}

TerminationSignal::~TerminationSignal() {
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
}

}  // namespace rad

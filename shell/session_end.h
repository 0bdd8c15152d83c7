#pragma once

// Ending with the desktop session: a log-out or shutdown asks the program to
// end (session management, or SIGTERM), and there is nobody to answer a
// question. A run in progress is stopped as STOP stops it; the settings and
// the window placement are written without asking, and what the tables hold
// beyond their results file goes to the recovery file; the process ends.

#include <QObject>
#include <QSocketNotifier>

#include <functional>

namespace rad {

struct Context;

// An operation that holds the end (a plateau scan, see core/session_end_hold.h)
// is stopped first, and the end follows once it has put things back; with
// `answerPending` (a message box waits for an answer nobody will give) it
// puts them back at once and the end follows without waiting.
void EndWithSession(Context& ctx, const std::function<void()>& writePlacement,
                    bool answerPending = false);

// Turns SIGTERM into a call on the event loop: the handler only writes a byte
// to a pipe, whose notifier then runs the handler wherever the program lets
// events run (in the idle loop, or in any wait of a run). Nothing is ever
// interrupted half-written. A request that comes before a handler is set is
// kept and delivered when one is. One instance at a time.
class TerminationSignal final : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

    bool installed() const { return notifier_ != nullptr; }
    void setHandler(std::function<void()> handler);

private:
    void deliver();

    std::function<void()> handler_;
    bool pending_ = false;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace rad

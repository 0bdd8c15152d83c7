#pragma once

// An operation that must end its own way before the program ends with the
// desktop session: the plateau scan gives the analyser and the settings their
// voltages back and saves its file, and only then may the settings and the
// placement be saved. While a hold lives, the end of the session only asks
// the operation to stop and is carried out when the hold is released. When
// the program waits for an answer that nobody will give (a message box), the
// end cannot wait: the operation puts back what it changed at once instead.

#include <functional>

namespace rad {

struct Context;

class SessionEndHold {
public:
    // `stop` asks the operation to end at its next check; `settle` puts back
    // at once what it changed.
    SessionEndHold(Context& ctx, std::function<void()> stop, std::function<void()> settle);
    // Carries out an end that came meanwhile.
    ~SessionEndHold();
    SessionEndHold(const SessionEndHold&) = delete;
    SessionEndHold& operator=(const SessionEndHold&) = delete;

    // Whether the session asked to end while the hold lived.
    bool endRequested() const { return requested_; }
    // The end of the session: `end` runs at the release, after `stop`; or at
    // once, after `settle`, when it cannot wait.
    void request(std::function<void()> end, bool canWait);

private:
    void detach();

    Context& ctx_;
    SessionEndHold* outer_;
    std::function<void()> stop_;
    std::function<void()> settle_;
    std::function<void()> end_;
    bool requested_ = false;
    bool attached_ = true;
};

}  // namespace rad

#pragma once

// radtool's operator for commands that talk to the analyser: another
// operator's messages and answers (the console's), with waits that run Qt's
// event loop, so that the serial port's data wakes them as in the programs.

#include "core/clock.h"
#include "core/event_wait.h"
#include "core/operator.h"

#include <cstdint>

namespace rad {

class EventLoopOperator final : public Operator {
public:
    EventLoopOperator(Operator& inner, const Clock& clock) : inner_(inner), clock_(clock) {}

    Answer message(const MessageBox& box) override { return inner_.message(box); }
    std::optional<QString> input(const InputBox& box) override { return inner_.input(box); }
    QString chooseFile(const FileDialog& d) override { return inner_.chooseFile(d); }
    void setStatus(int panel, const QString& text) override {
        if (panel == 1 && !text.isEmpty()) lastStatus_ = text;
        inner_.setStatus(panel, text);
    }
    void setCaption(const QString& caption) override { inner_.setCaption(caption); }
    void setBusy(bool busy) override { inner_.setBusy(busy); }
    void setProgress(bool visible, int value, int maximum) override {
        inner_.setProgress(visible, value, maximum);
    }
    void setLinkIndicator(bool connected) override { inner_.setLinkIndicator(connected); }
    void lockCommands(bool locked) override { inner_.lockCommands(locked); }
    void closeSplash() override { inner_.closeSplash(); }
    void setClipboardText(const QString& text) override { inner_.setClipboardText(text); }
    QString clipboardText() override { return inner_.clipboardText(); }
    void beep() override { inner_.beep(); }
    void endProcess(int code) override { inner_.endProcess(code); }

    void processPending() override;
    // The last text status panel 1 showed, also when it has been cleared since:
    // what went wrong when a transaction failed.
    const QString& lastStatus() const { return lastStatus_; }
    void waitUntil(std::int64_t deadlineMs) override { waitInEventLoop(clock_, deadlineMs); }

private:
    Operator& inner_;
    const Clock& clock_;
    QString lastStatus_;
};

}  // namespace rad

/*
 * Passes each Operator call listed here to the wrapped operator unchanged and returns its result.
 * A decorator derives from it, overrides only some calls, and can call the base version to pass a
 * call on after its own work. The wrapped operator is held by reference and is not owned.
 */
#pragma once

// An operator that hands every call to another operator: the base of the
// decorators (radtool's, the benchmarks'), which override only the calls they
// add to or change.

#include "core/operator.h"

#include <cstdint>

namespace rad {

class ForwardingOperator : public Operator {
public:
    explicit ForwardingOperator(Operator& inner) : inner_(inner) {}

    Answer message(const MessageBox& box) override { return inner_.message(box); }
    std::optional<QString> input(const InputBox& box) override { return inner_.input(box); }
    QString chooseFile(const FileDialog& d) override { return inner_.chooseFile(d); }
    void setStatus(int panel, const QString& text) override { inner_.setStatus(panel, text); }
    void setCaption(const QString& caption) override { inner_.setCaption(caption); }
    void setBusy(bool busy) override { inner_.setBusy(busy); }
    void setProgress(bool visible, int value, int maximum) override {
        inner_.setProgress(visible, value, maximum);
    }
    void setLinkIndicator(bool connected) override { inner_.setLinkIndicator(connected); }
    void setLinkConfirmed(bool confirmed) override { inner_.setLinkConfirmed(confirmed); }
    void lockCommands(bool locked) override { inner_.lockCommands(locked); }
    void closeSplash() override { inner_.closeSplash(); }
    void setClipboardText(const QString& text) override { inner_.setClipboardText(text); }
    QString clipboardText() override { return inner_.clipboardText(); }
    void beep() override { inner_.beep(); }
    void processPending() override { inner_.processPending(); }
    void waitUntil(std::int64_t deadlineMs) override { inner_.waitUntil(deadlineMs); }
    void endProcess(int code) override { inner_.endProcess(code); }

private:
    // Because this is a reference, the inner operator must outlive the decorator, and the implicit
    // copy assignment is deleted; copies share the same inner operator.
    Operator& inner_;
};

}  // namespace rad

#pragma once

// Everything the logic shows a person, asks of one, or needs from the desktop.
// Three implementations: the Qt one (windows), a scripted one (tests) and a
// console one (radtool).

#include <QString>

#include <cstdint>
#include <optional>

namespace rad {

enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

struct MessageBox {
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    // The button that Enter presses; when unset, the first button.
    std::optional<Answer> defaultButton;
    bool systemModal = false;
};

struct InputBox {
    QString prompt;
    QString title;
    QString defaultText;
};

enum class FileDialogMode { Open, Save };

struct FileDialog {
    FileDialogMode mode = FileDialogMode::Open;
    QString title;
    QString folder;
    // Filter in the program's own form: "description|pattern|description|pattern".
    QString filter;
    // The name offered in the name field (a save proposes the file in use);
    // empty for none.
    QString fileName;
};

class Operator {
public:
    virtual ~Operator() = default;

    // A message box; the answer is the button pressed (Ok for a plain message).
    virtual Answer message(const MessageBox& box) = 0;
    // An input box; nothing when cancelled.
    virtual std::optional<QString> input(const InputBox& box) = 0;
    // A file dialog; the chosen path, or "" when none was chosen.
    virtual QString chooseFile(const FileDialog& dialog) = 0;

    // Status bar panel 1..5.
    virtual void setStatus(int panel, const QString& text) = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual void setBusy(bool busy) { (void)busy; }
    // The transfer progress bar: shown with its range and value, or hidden.
    virtual void setProgress(bool visible, int value, int maximum) {
        (void)visible, (void)value, (void)maximum;
    }
    virtual void setLinkIndicator(bool connected) { (void)connected; }
    // The link panels of the status bar: panel 5 after a confirmed link, panel 4 otherwise.
    virtual void setLinkConfirmed(bool confirmed) { (void)confirmed; }
    // Disables every command but the stop commands while a run is in progress.
    virtual void lockCommands(bool locked) { (void)locked; }
    virtual void closeSplash() {}

    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() = 0;
    virtual void beep() {}

    // Lets pending window events run; never blocks.
    virtual void processPending() = 0;
    // Blocks until the monotonic deadline (ms), serial data or a window event.
    virtual void waitUntil(std::int64_t deadlineMs) = 0;

    // Ends the process at once, after a confirmed exit. Nothing runs after it
    // in the programs; test doubles record it.
    virtual void endProcess(int code) = 0;
};

}  // namespace rad

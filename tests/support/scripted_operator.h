#pragma once

// The operator of the logic tests: answers come from queues, every message and
// status text is recorded, and a prompt with no queued answer fails the test.

#include "core/clock.h"
#include "core/operator.h"

#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace rad::test {

class ScriptedOperator : public Operator {
public:
    explicit ScriptedOperator(FakeClock* clock = nullptr) : clock_(clock) {}

    // ---- answers --------------------------------------------------------------
    // The next message box that offers a choice (anything but a lone OK) gets this answer.
    void queueAnswer(Answer answer) { answers_.push_back(answer); }
    // The next input box gets this text; nothing means Cancel.
    void queueInput(std::optional<QString> text) { inputs_.push_back(std::move(text)); }
    // The next file dialog returns this path ("" = none chosen).
    void queueFile(QString path) { files_.push_back(std::move(path)); }
    bool allAnswersUsed() const { return answers_.empty() && inputs_.empty() && files_.empty(); }

    // ---- records --------------------------------------------------------------
    std::vector<MessageBox> messages;
    std::vector<InputBox> inputs;
    std::vector<FileDialog> fileDialogs;
    std::map<int, QString> status;       // last text of each panel
    std::vector<QString> statusHistory;  // every text of panel 1
    QString caption;
    QString clipboard;
    bool locked = false;
    bool linkConnected = false;
    std::optional<bool> linkConfirmed;  // unset until a link check decided
    bool progressVisible = false;
    int splashCloses = 0;
    int pendingCalls = 0;
    int waitCalls = 0;
    std::optional<int> endedWith;
    // Runs at each wait, before the fake clock moves to its deadline: what a
    // window event (the operator's stop) would do meanwhile.
    std::function<void()> onWait;
    // Runs as each message box is shown, before it is answered.
    std::function<void(const MessageBox&)> onMessage;

    // Texts of the recorded messages, in order.
    std::vector<QString> messageTexts() const;

    // ---- Operator -------------------------------------------------------------
    Answer message(const MessageBox& box) override;
    std::optional<QString> input(const InputBox& box) override;
    QString chooseFile(const FileDialog& dialog) override;
    void setStatus(int panel, const QString& text) override;
    void setCaption(const QString& text) override { caption = text; }
    void setProgress(bool visible, int, int) override { progressVisible = visible; }
    void setLinkIndicator(bool connected) override { linkConnected = connected; }
    void setLinkConfirmed(bool confirmed) override { linkConfirmed = confirmed; }
    void lockCommands(bool lock) override { locked = lock; }
    void closeSplash() override { ++splashCloses; }
    void setClipboardText(const QString& text) override { clipboard = text; }
    QString clipboardText() override { return clipboard; }
    void processPending() override { ++pendingCalls; }
    void waitUntil(std::int64_t deadlineMs) override;
    void endProcess(int code) override { endedWith = code; }

private:
    FakeClock* clock_;
    std::deque<Answer> answers_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<QString> files_;
};

}  // namespace rad::test

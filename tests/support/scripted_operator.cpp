/*
 * Each dialog call records its box, then pops the next queued answer. An empty queue fails the
 * test through ADD_FAILURE but still returns a harmless result, so the code under test runs on.
 * waitUntil lets the test act through onWait before the fake clock jumps to the deadline.
 */
#include "support/scripted_operator.h"

#include <gtest/gtest.h>

namespace rad::test {

std::vector<QString> ScriptedOperator::messageTexts() const {
    std::vector<QString> texts;
    for (const auto& m : messages) texts.push_back(m.text);
    return texts;
}

Answer ScriptedOperator::message(const MessageBox& box) {
    if (onMessage) onMessage(box);
    messages.push_back(box);
    // A lone OK box takes no queued answer, so tests queue answers only for questions.
    if (box.buttons == Buttons::Ok) return Answer::Ok;
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected question: " << box.title.toStdString() << " / "
                      << box.text.toStdString();
        // Falls back to the box's default button, or No, so the run continues after the recorded
        // failure.
        return box.defaultButton.value_or(Answer::No);
    }
    const Answer a = answers_.front();
    answers_.pop_front();
    return a;
}

std::optional<QString> ScriptedOperator::input(const InputBox& box) {
    inputs.push_back(box);
    if (inputs_.empty()) {
        ADD_FAILURE() << "unexpected input box: " << box.title.toStdString() << " / "
                      << box.prompt.toStdString();
        // Behaves as Cancel.
        return std::nullopt;
    }
    std::optional<QString> answer = std::move(inputs_.front());
    inputs_.pop_front();
    return answer;
}

QString ScriptedOperator::chooseFile(const FileDialog& dialog) {
    fileDialogs.push_back(dialog);
    if (files_.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << dialog.title.toStdString();
        // Behaves as no file chosen.
        return {};
    }
    QString f = files_.front();
    files_.pop_front();
    return f;
}

void ScriptedOperator::setStatus(int panel, const QString& text) {
    status[panel] = text;
    // Only panel 1 keeps a history; other panels keep just their last text.
    if (panel == 1) statusHistory.push_back(text);
}

void ScriptedOperator::waitUntil(std::int64_t deadlineMs) {
    ++waitCalls;
    if (onWait) onWait();
    // Without a clock the wait returns at once and time does not move.
    if (clock_) clock_->advanceTo(deadlineMs);
}

}  // namespace rad::test

#pragma once

// The operator of radtool: there is nobody to ask, so every message becomes
// one line on the error stream and every question is answered from the
// command line's options.

#include "core/clock.h"
#include "core/operator.h"

#include <QString>

#include <optional>
#include <ostream>

namespace rad {

struct ConsoleAnswers {
    // --yes: questions are answered Yes (or Ok); otherwise No (or Cancel).
    bool yes = false;
    // --verbose: status texts and unanswered prompts are written as well.
    bool verbose = false;
    // What an input box answers; nothing means Cancel.
    std::optional<QString> input;
    // What a file dialog answers; "" means none was chosen.
    QString file;
};

class ConsoleOperator final : public Operator {
public:
    ConsoleOperator(std::ostream& err, const Clock& clock, ConsoleAnswers answers = {});

    // One line: the title, a tab, the text with its line breaks made blanks.
    // A box with a single OK button answers Ok; a Yes/No or OK/Cancel box
    // answers by --yes / --no; a Retry/Cancel box always answers Cancel,
    // because retrying with nobody to mend the cause would only repeat the failure.
    Answer message(const MessageBox& box) override;
    std::optional<QString> input(const InputBox& box) override;
    QString chooseFile(const FileDialog& dialog) override;

    void setStatus(int panel, const QString& text) override;
    void setCaption(const QString& caption) override;

    void setClipboardText(const QString& text) override { clipboard_ = text; }
    QString clipboardText() override { return clipboard_; }

    void processPending() override {}
    // Sleeps until the clock's monotonic time reaches the deadline. Nothing
    // else can wake a console program, so a single sleep does.
    void waitUntil(std::int64_t deadlineMs) override;

    // Flushes the streams, then ends the process with `code`.
    [[noreturn]] void endProcess(int code) override;

private:
    void writeLine(const QString& title, const QString& text);

    std::ostream& err_;
    const Clock& clock_;
    ConsoleAnswers answers_;
    QString clipboard_;
};

// `text` on one line: each run of line breaks (CR LF, LF or CR), with the
// blanks around it, becomes one blank; breaks at either end are dropped.
QString oneLine(const QString& text);

}  // namespace rad

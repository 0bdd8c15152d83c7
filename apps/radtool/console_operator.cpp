/*
 * Implements the console Operator. Every message box becomes one title, tab and text line on the
 * error stream, and questions are answered from the ConsoleAnswers fixed at construction instead
 * of by a person. oneLine flattens line breaks so that each message stays on a single line. Input
 * boxes, file dialogs, status and caption only write when verbose is set.
 */
#include "console_operator.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace rad {

QString oneLine(const QString& text) {
    QString out;
    out.reserve(text.size());
    bool afterBreak = false;
    // Worked example: "a \r\n b\n" gives "a b". The \r chops the trailing blank, the blank after
    // \n is skipped, 'b' adds one blank before itself, and the final \n adds nothing.
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n') {
            // A line break, with the blanks around it, becomes one blank.
            while (out.endsWith(u' ')) out.chop(1);
            afterBreak = true;
        } else if (afterBreak && c == u' ') {
            continue;
        } else {
            // The blank is only added before the next kept character, so breaks at the start (out
            // still empty) or at the end add nothing.
            if (afterBreak && !out.isEmpty()) out.append(u' ');
            afterBreak = false;
            out.append(c);
        }
    }
    return out;
}

ConsoleOperator::ConsoleOperator(std::ostream& err, const Clock& clock, ConsoleAnswers answers)
    : err_(err), clock_(clock), answers_(std::move(answers)) {}

void ConsoleOperator::writeLine(const QString& title, const QString& text) {
    const QByteArray line = (oneLine(title) + u'\t' + oneLine(text)).toUtf8();
    err_.write(line.constData(), line.size());
    err_ << '\n' << std::flush;
}

Answer ConsoleOperator::message(const MessageBox& box) {
    writeLine(box.title, box.text);
    switch (box.buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::OkCancel:
            // Without --yes, an OK/Cancel box cancels and a Yes/No box answers No.
            return answers_.yes ? Answer::Ok : Answer::Cancel;
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            return answers_.yes ? Answer::Yes : Answer::No;
        case Buttons::RetryCancel:
            return Answer::Cancel;
    }
    // Reached for any buttons value that the switch does not list.
    return Answer::Cancel;
}

std::optional<QString> ConsoleOperator::input(const InputBox& box) {
    if (answers_.verbose) writeLine(box.title, box.prompt);
    return answers_.input;
}

QString ConsoleOperator::chooseFile(const FileDialog& dialog) {
    if (answers_.verbose) writeLine(dialog.title, dialog.folder);
    return answers_.file;
}

void ConsoleOperator::setStatus(int panel, const QString& text) {
    if (answers_.verbose) writeLine(QStringLiteral("Status %1").arg(panel), text);
}

void ConsoleOperator::setCaption(const QString& caption) {
    if (answers_.verbose) writeLine(QStringLiteral("Caption"), caption);
}

void ConsoleOperator::waitUntil(std::int64_t deadlineMs) {
    // A deadline already passed makes remaining zero or negative, so the call returns at once. For
    // example, deadline 5000 at clock 4200 sleeps 800 ms.
    const std::int64_t remaining = deadlineMs - clock_.monotonicMs();
    if (remaining > 0) std::this_thread::sleep_for(std::chrono::milliseconds(remaining));
}

void ConsoleOperator::endProcess(int code) {
    // err_ may be a stream other than std::cerr, so it and the standard streams are flushed before
    // std::exit.
    err_.flush();
    std::cout.flush();
    std::cerr.flush();
    std::exit(code);
}

}  // namespace rad

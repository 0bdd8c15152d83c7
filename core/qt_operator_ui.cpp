/*
 * Carries out the program's Operator requests with Qt: message, input and file dialogs run modally
 * over the shell's dialog parent. Status, caption, progress, link and command-lock calls go to the
 * attached DesktopShell and do nothing while none is attached. Message text gets LF line breaks
 * and, when it holds tabs, becomes an HTML table through tabbedTextAsHtml. Filters in the
 * program's "description|pattern" form are converted by qtFilter for prepareFileDialog. endProcess
 * runs the before-end hook, flushes C streams and ends at once.
 */
#include "core/qt_operator_ui.h"

#include "core/event_wait.h"
#include "core/window_title_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace rad {

namespace {

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// The inverse mapping in message compares exec's result with these same values, so each Answer
// needs its own distinct button.
QMessageBox::StandardButton qtButton(Answer a) {
    switch (a) {
        case Answer::Ok:
            return QMessageBox::Ok;
        case Answer::Cancel:
            return QMessageBox::Cancel;
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
        case Answer::Retry:
            return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

}  // namespace

QWidget* QtOperator::parent() const { return shell_ ? shell_->dialogParent() : nullptr; }

Answer QtOperator::message(const MessageBox& box) {
    // The program's texts break lines with CR LF or a lone CR; a message box needs LF.
    QString text = box.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The box starts with no buttons; they are added below in the order of the answers list.
    QMessageBox mb(qtIcon(box.icon), box.title, text, QMessageBox::NoButton, parent());
    if (text.contains(QLatin1Char('\t'))) {
        mb.setTextFormat(Qt::RichText);
        mb.setText(tabbedTextAsHtml(text));
    }
    // Each of the five Buttons values fills answers, so front() and back() below always have an
    // element.
    std::vector<Answer> answers;
    switch (box.buttons) {
        case Buttons::Ok:
            answers = {Answer::Ok};
            break;
        case Buttons::OkCancel:
            answers = {Answer::Ok, Answer::Cancel};
            break;
        case Buttons::YesNo:
            answers = {Answer::Yes, Answer::No};
            break;
        case Buttons::YesNoCancel:
            answers = {Answer::Yes, Answer::No, Answer::Cancel};
            break;
        case Buttons::RetryCancel:
            answers = {Answer::Retry, Answer::Cancel};
            break;
    }
    for (Answer a : answers) mb.addButton(qtButton(a));
    // Without an explicit default, the first choice is the default: Ok, Yes or Retry.
    mb.setDefaultButton(qtButton(box.defaultButton.value_or(answers.front())));
    // Ok and YesNo get no escape button. For OkCancel, YesNoCancel and RetryCancel, Escape gives
    // the last choice, Cancel.
    if (box.buttons != Buttons::Ok && box.buttons != Buttons::YesNo)
        mb.setEscapeButton(qtButton(answers.back()));
    if (box.systemModal) mb.setWindowModality(Qt::ApplicationModal);
    keepTitleWhole(mb);
    const int result = mb.exec();
    for (Answer a : answers) {
        if (result == qtButton(a)) return a;
    }
    // Closed without a button: the answer of the box's last choice (No, Cancel).
    return answers.back();
}

QString QtOperator::tabbedTextAsHtml(const QString& text) {
    // Each line's parts between tabs; a run of tabs is one step to the next column.
    std::vector<QStringList> rows;
    qsizetype columns = 1;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        QStringList parts = line.split(QLatin1Char('\t'));
        // Walking from the end, an empty part between two others is removed, so "a\t\tb" gives
        // ["a","b"]. A trailing empty part from a tab at the line's end is kept, as is the first
        // part.
        for (qsizetype i = parts.size() - 1; i > 0; --i) {
            if (parts.at(i).isEmpty() && i + 1 < parts.size()) parts.removeAt(i);
        }
        // columns is the widest row after collapsing; shorter rows widen their last cell to make
        // up the difference.
        columns = std::max(columns, parts.size());
        rows.push_back(parts);
    }
    const QString cell = QStringLiteral("<td%1 style=\"white-space:pre\">%2</td>");
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\">");
    for (const QStringList& parts : rows) {
        html += QStringLiteral("<tr>");
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const bool last = i + 1 == parts.size();
            // Example: with columns 3, a two-part row gets colspan 2 (3 - 2 + 1) on its second
            // cell; a full row gets no span.
            const QString span =
                last && parts.size() < columns
                    ? QStringLiteral(" colspan=\"%1\"").arg(columns - parts.size() + 1)
                    : QString();
            QString shown = parts.at(i).toHtmlEscaped();
            // An empty part still fills its cell with a non-breaking space.
            if (shown.isEmpty()) shown = QStringLiteral("&nbsp;");
            // A gap before the next column.
            if (!last) shown += QStringLiteral("&nbsp;&nbsp;");
            html += cell.arg(span, shown);
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

std::optional<QString> QtOperator::input(const InputBox& box) {
    QInputDialog dialog(parent());
    dialog.setWindowTitle(box.title);
    dialog.setLabelText(box.prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(box.defaultText);
    // The input dialog lays itself out when first asked for its size; its
    // layout must exist to take the title's width.
    (void)dialog.sizeHint();
    keepTitleWhole(dialog);
    // Cancelling gives no value, while an accepted empty field gives an empty string.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

QString QtOperator::qtFilter(const QString& programFilter) {
    // Parts are taken in pairs of description and pattern; an odd last part without a pattern is
    // dropped. Example: "A (*.rad)|*.rad|B|*.*" gives "A (*.rad) (*.rad);;B (*)".
    const QStringList parts = programFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts.at(i + 1);
        // "*.*" means every file, also one without an extension.
        if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        filters.append(parts.at(i) + QStringLiteral(" (") + pattern + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

void QtOperator::prepareFileDialog(QFileDialog& dialog, const FileDialog& d) {
    dialog.setWindowTitle(d.title);
    dialog.setDirectory(d.folder);
    // The program's descriptions already name their patterns ("Plato (*.plt)"):
    // the list shows the description alone, and the pattern after it is the
    // one the dialog filters by.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The ";;" join is split again to give one entry per pair. An empty program filter yields an
    // empty list, because SkipEmptyParts drops the lone empty string.
    dialog.setNameFilters(qtFilter(d.filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    if (d.mode == FileDialogMode::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The program asks its own question before overwriting a file.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // A typed name without an extension gets the first filter's ("*.rad" -> "rad").
        const QString first = d.filter.section(QLatin1Char('|'), 1, 1);
        // Only a pattern with a single wildcard gives a suffix: "*.rad" gives "rad", while "*.*"
        // and "*" set none.
        if (first.startsWith(QLatin1String("*.")) && first.indexOf(QLatin1Char('*'), 1) < 0)
            dialog.setDefaultSuffix(first.mid(2));
    }
    if (!d.fileName.isEmpty()) dialog.selectFile(d.fileName);
}

QString QtOperator::chooseFile(const FileDialog& d) {
    QFileDialog dialog(parent());
    prepareFileDialog(dialog, d);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void QtOperator::setStatus(int panel, const QString& text) {
    if (shell_) shell_->setStatusText(panel, text);
}

void QtOperator::setCaption(const QString& caption) {
    if (shell_) shell_->setCaptionText(caption);
}

// QApplication stacks override cursors, so each set needs exactly one restore. busy_ keeps
// repeated calls with the same value from pushing or popping again.
void QtOperator::setBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtOperator::setProgress(bool visible, int value, int maximum) {
    if (shell_) shell_->setTransferProgress(visible, value, maximum);
}

void QtOperator::setLinkIndicator(bool connected) {
    if (shell_) shell_->setLinkIndicator(connected);
}

void QtOperator::setLinkConfirmed(bool confirmed) {
    if (shell_) shell_->setLinkConfirmed(confirmed);
}

void QtOperator::lockCommands(bool locked) {
    if (shell_) shell_->setCommandsLocked(locked);
}

void QtOperator::closeSplash() {
    if (closeSplash_) closeSplash_();
}

void QtOperator::setClipboardText(const QString& text) {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

QString QtOperator::clipboardText() { return QApplication::clipboard()->text(); }

void QtOperator::beep() { QApplication::beep(); }

void QtOperator::processPending() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtOperator::waitUntil(std::int64_t deadlineMs) { waitInEventLoop(clock_, deadlineMs); }

// _Exit skips static destructors and atexit handlers. The hook and the flush of C output streams
// are therefore the last work done.
void QtOperator::endProcess(int code) {
    if (beforeEnd_) beforeEnd_();
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace rad

#pragma once

// The operator of the desktop programs: Qt message boxes, input boxes and file
// dialogs, and the main window's status bar, caption and indicators.

#include "core/clock.h"
#include "core/operator.h"

#include <QPointer>
#include <QWidget>

class QFileDialog;

#include <functional>

namespace rad {

// What the main window offers the operator.
class DesktopShell {
public:
    virtual ~DesktopShell() = default;
    virtual void setStatusText(int panel, const QString& text) = 0;
    virtual void setCaptionText(const QString& caption) = 0;
    virtual void setTransferProgress(bool visible, int value, int maximum) = 0;
    virtual void setLinkIndicator(bool connected) = 0;
    virtual void setLinkConfirmed(bool confirmed) = 0;
    virtual void setCommandsLocked(bool locked) = 0;
    virtual QWidget* dialogParent() = 0;
};

class QtOperator final : public Operator {
public:
    explicit QtOperator(Clock& clock) : clock_(clock) {}

    void attachShell(DesktopShell* shell) { shell_ = shell; }
    void setSplashCloser(std::function<void()> closer) { closeSplash_ = std::move(closer); }
    // Runs in endProcess, just before the process ends: what would otherwise
    // stay behind (the program's lock file).
    void setBeforeEnd(std::function<void()> work) { beforeEnd_ = std::move(work); }

    Answer message(const MessageBox& box) override;
    std::optional<QString> input(const InputBox& box) override;
    QString chooseFile(const FileDialog& dialog) override;
    void setStatus(int panel, const QString& text) override;
    void setCaption(const QString& caption) override;
    void setBusy(bool busy) override;
    void setProgress(bool visible, int value, int maximum) override;
    void setLinkIndicator(bool connected) override;
    void setLinkConfirmed(bool confirmed) override;
    void lockCommands(bool locked) override;
    void closeSplash() override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() override;
    void beep() override;
    void processPending() override;
    void waitUntil(std::int64_t deadlineMs) override;
    [[noreturn]] void endProcess(int code) override;

    // "výsledky merania (*.rad)|*.rad|Všetky súbory (*.*)|*.*" as a Qt name filter list.
    static QString qtFilter(const QString& programFilter);
    // A message whose lines hold tabs, as rich text: the parts between tabs
    // are table columns, so that they line up whatever the font (a run of
    // tabs steps to the next column once).
    static QString tabbedTextAsHtml(const QString& text);
    // Title, folder, filters, mode and default suffix of the file dialog `d`.
    static void prepareFileDialog(QFileDialog& dialog, const FileDialog& d);

private:
    QWidget* parent() const;

    Clock& clock_;
    DesktopShell* shell_ = nullptr;
    std::function<void()> closeSplash_;
    std::function<void()> beforeEnd_;
    bool busy_ = false;
};

}  // namespace rad

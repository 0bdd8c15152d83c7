#pragma once

// The working point in the main window: "PRB" and "Pracovné body" open the
// window `Napeti` maximised over the hidden route tables; its "Zavrieť" and
// the end of its "Štart" close it and bring the tables back.

#include "core/command_entry_ui.h"

#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>

namespace rad {

struct Context;
class ChambersUi;
class PrinterSetup;

class WorkingPointUi final : public QObject {
    Q_OBJECT
public:
    // "Nastav" and the evaluation fill the service settings of `chambers`;
    // the window's "Tlač" prints on `printerSetup`.
    WorkingPointUi(Context& ctx, CommandHost& host, ChambersUi& chambers,
                   PrinterSetup& printerSetup, QObject* parent = nullptr);

    CommandEntries commands();

    void open();
    // The window's frame while it is open; the window menu hides it before arranging.
    QMdiSubWindow* window() const { return window_; }
    void setWindow(QMdiSubWindow* window) { window_ = window; }
    void hide();

private:
    Context& ctx_;
    CommandHost& host_;
    ChambersUi& chambers_;
    PrinterSetup& printerSetup_;
    QPointer<QMdiSubWindow> window_;
};

}  // namespace rad

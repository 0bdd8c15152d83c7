/*
 * Registers the print and export commands and owns the program's one printer setup. The
 * constructor gives that setup to the context, and the destructor takes it back only if the
 * context still points at it. The default handlers are lambdas that capture this object;
 * setPrintHandler and setExportHandler replace them. Each command entry calls print or
 * exportResults, which do nothing when their handler is empty.
 */
#include "output/output_commands_ui.h"

#include "core/context.h"
#include "output/export_ui.h"
#include "output/print_layout.h"
#include "output/print_results_dialog.h"
#include "tables/route_table_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTableView>

namespace rad {

namespace {

// These are the keys under which host_ finds the print actions of the toolbar and the menu;
// setPrintHandler enables or disables both.
const QString kPrintKeys[2] = {QStringLiteral("tisk"),
                               QStringLiteral("menu:Tlač výsledkov")};  // keys, not translated

}  // namespace

OutputUi::OutputUi(Context& ctx, CommandHost& host) : ctx_(ctx), host_(host) {
    // The context now points into this object, so the destructor must clear that pointer before
    // the object goes.
    ctx_.printerSetup = &printerSetup_;
    // The heading names the results file, not a spectrum file the caption may show.
    printHandler_ = [this] {
        showPrintResultsDialog(ctx_, printerSetup_, resultsPrintHeading(ctx_),
                               host_.dialogParent());
    };
    exportHandler_ = [this] { exportResultsWithDialogs(ctx_, host_.dialogParent()); };
}

OutputUi::~OutputUi() {
    // The pointer is cleared only if it is still this object's, so a setup installed later by
    // someone else stays.
    if (ctx_.printerSetup == &printerSetup_) ctx_.printerSetup = nullptr;
}

CommandEntries OutputUi::commands() {
    CommandEntries entries;

    // "Tlač" and "&Tlač výsledkov": `Form3`, with the heading it prints on page 1.
    CommandEntry print;
    print.toolbar = {.place = 11,
                     .caption = QT_TRANSLATE_NOOP("Commands", "Tlač"),
                     .key = kPrintKeys[0],
                     .showsFailures = true};
    print.menu = {.menu = CommandMenu::Data,
                  .place = 3,
                  .caption = QT_TRANSLATE_NOOP("Commands", "&Tlač výsledkov")};
    print.run = CommandEntry::work([this] { this->print(); });
    // Only the toolbar command resets both tables before printing. The menu command prints them as
    // they are.
    print.toolbarRun = CommandEntry::work([this] {
        preparePrint();
        this->print();
    });
    // This reflects the handler at the time commands() runs. Later changes reach the actions
    // through setPrintHandler.
    print.enabled = bool(printHandler_);
    entries.push_back(std::move(print));

    // "Excel" and "&Export do MS Excel": `Form4`, the save dialog, the export.
    CommandEntry xls;
    xls.toolbar = {.place = 12,
                   .caption = QT_TRANSLATE_NOOP("Commands", "Excel"),
                   .key = QStringLiteral("xls"),
                   .showsFailures = true};
    xls.menu = {.menu = CommandMenu::Data,
                .place = 4,
                .caption = QT_TRANSLATE_NOOP("Commands", "&Export do MS Excel")};
    xls.run = CommandEntry::work([this] { exportResults(); });
    entries.push_back(std::move(xls));
    return entries;
}

void OutputUi::setPrintHandler(std::function<void()> handler) {
    printHandler_ = std::move(handler);
    // A key without an action yet is skipped.
    for (const QString& key : kPrintKeys)
        if (QAction* a = host_.command(key)) a->setEnabled(bool(printHandler_));
}

void OutputUi::print() {
    if (printHandler_) printHandler_();
}

void OutputUi::exportResults() {
    if (exportHandler_) exportHandler_();
}

void OutputUi::preparePrint() {
    // The current cells are set before the loop, so each table already has cell (1, 1) current
    // when it gets the focus.
    ctx_.table1.setCurrent(1, 1);
    ctx_.table2.setCurrent(1, 1);
    for (int route = 1; route <= 2; ++route) {
        host_.focusRouteTable(route);
        QMdiSubWindow* frame = host_.routeWindow(route);
        // Scrolling happens only when the sub-window holds a RouteTableWindow. Otherwise only the
        // focus and the current cell change.
        if (auto* table = frame ? qobject_cast<RouteTableWindow*>(frame->widget()) : nullptr) {
            QTableView* grid = table->grid();
            grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->minimum());
            grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->minimum());
        }
        // Pending events are handled after each table, so its focus and scrolling take effect
        // before the next table and before printing.
        ctx_.op.processPending();
    }
}

}  // namespace rad

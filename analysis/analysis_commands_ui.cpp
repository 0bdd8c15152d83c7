/*
 * Supplies the main window's analysis commands and answers route-table requests by opening dialogs
 * and views. commands() returns the toolbar's "Analýza", which runs the supplied evaluation, and
 * the measurement menu's statistics and ISO 11929 entries. serveRouteTable connects a table's
 * signals, so that averaging and ISO 11929 views open against the shared Context. The host
 * supplies the dialog parents and the MDI area.
 */
#include "analysis/analysis_commands_ui.h"

#include "analysis/averaging_dialog.h"
#include "analysis/iso11929_settings_dialog.h"
#include "analysis/iso11929_view.h"
#include "analysis/statistics_dialog.h"
#include "core/context.h"
#include "core/service_password_dialog.h"
#include "tables/route_table_window.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace rad {

AnalysisUi::AnalysisUi(Context& ctx, CommandHost& host, std::function<void()> evaluate,
                       QObject* parent)
    : QObject(parent), ctx_(ctx), host_(host), evaluate_(std::move(evaluate)) {}

CommandEntries AnalysisUi::commands() {
    CommandEntries entries;

    // "Analýza": every row of both tables evaluated by its kind; the tables show the results.
    CommandEntry analysis;
    analysis.toolbar = {.place = 7,
                        .caption = QT_TRANSLATE_NOOP("Commands", "Analýza"),
                        .key = QStringLiteral("ana"),
                        .showsFailures = true};
    // Without an evaluation function the entry gets no run action, but it is still added with its
    // toolbar place.
    if (evaluate_) analysis.run = CommandEntry::work(evaluate_);
    entries.push_back(std::move(analysis));

    CommandEntry statistics;
    statistics.menu = {.menu = CommandMenu::Measurement,
                       .place = 4,
                       .caption = QT_TRANSLATE_NOOP("Commands", "&Štatistika"),
                       .shortcut = QStringLiteral("Shift+F12")};
    statistics.run =
        CommandEntry::work([this] { openStatisticsDialog(ctx_, host_.dialogParent()); });
    entries.push_back(std::move(statistics));

    // iso11929.cfg, behind the first service password.
    CommandEntry iso;
    iso.menu = {.menu = CommandMenu::Measurement,
                .place = 5,
                .caption = QT_TRANSLATE_NOOP("Commands", "ISO 11929")};
    // The parent is fetched when the command runs, so the password prompt from vstuptAsker and the
    // settings dialog share the current dialog parent.
    iso.run = CommandEntry::work([this] {
        QWidget* parent = host_.dialogParent();
        OpenIso11929Settings(ctx_, vstuptAsker(parent), parent);
    });
    entries.push_back(std::move(iso));
    return entries;
}

void AnalysisUi::serveRouteTable(RouteTableWindow& table) {
    connect(&table, &RouteTableWindow::averagingRequested, this,
            [this](int route) { openAveragingDialog(ctx_, route, host_.dialogParent()); });
    // The signal carries the route and the row, which matches this slot's parameters.
    connect(&table, &RouteTableWindow::iso11929Requested, this, &AnalysisUi::openIso11929View);
}

void AnalysisUi::openIso11929View(int route, int row) {
    // The view is created without a parent. addSubWindow places it in the frame, and
    // WA_DeleteOnClose frees the frame together with the view when the window closes.
    auto* view = new Iso11929View(ctx_, route, row);
    QMdiSubWindow* frame = host_.mdiArea()->addSubWindow(view);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
    view->setFocus();
}

}  // namespace rad

/*
 * Adds the reports command to the main window. It keeps at most one reports list, created on first
 * use and brought forward in the main window's area on every call.
 */
#include "reports/reports_ui.h"

#include "core/context.h"
#include "core/mdi_child_ui.h"

#include <QCoreApplication>
#include <QMdiArea>

namespace rad {

ReportsUi::ReportsUi(Context& ctx, CommandHost& host, QObject* parent)
    : QObject(parent), ctx_(ctx), host_(host) {}

CommandEntries ReportsUi::commands() {
    CommandEntries entries;
    CommandEntry reports;
    reports.menu = {.menu = CommandMenu::Data,
                    .place = 9,
                    .caption = QT_TRANSLATE_NOOP("Commands", "Prot&okoly")};
    reports.run = CommandEntry::work([this] { openReports(); });
    // Reports are told by the journal: without records there are none.
    reports.enabled = ctx_.records != nullptr;
    entries.push_back(std::move(reports));
    return entries;
}

ReportListWindow* ReportsUi::openReports() {
    if (!ctx_.records) return nullptr;
    // The QPointer becomes null once the list, which deletes itself on close, is gone. The next
    // call then builds a new list.
    if (!reports_) {
        // The list uses this callback to bring its own windows forward in the same area.
        reports_ = new ReportListWindow(ctx_, [this](QWidget* window, QSize designed) {
            bringForwardInArea(*host_.mdiArea(), window, designed);
        });
        reports_->setAttribute(Qt::WA_DeleteOnClose);
    }
    bringForwardInArea(*host_.mdiArea(), reports_, reports_->designedSize());
    return reports_;
}

bool ReportsUi::newReportFor(const QStringList& samples) {
    ReportListWindow* list = openReports();
    // False when there are no records or when the list's newReport refuses.
    return list && list->newReport(samples);
}

}  // namespace rad

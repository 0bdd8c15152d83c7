#pragma once

// The test reports in the main window: "Protokoly" in the menu "&Data" opens
// the reports list (one, brought forward when open already) at its designed
// size, as far as the main window's area allows; the reception list asks
// here for a new report of the samples it has selected.

#include "core/command_entry_ui.h"
#include "reports/report_list_window.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace rad {

struct Context;

class ReportsUi final : public QObject {
    Q_OBJECT
public:
    ReportsUi(Context& ctx, CommandHost& host, QObject* parent = nullptr);

    CommandEntries commands();

    ReportListWindow* openReports();
    // The reports list, then the new-report dialog with `samples` ticked.
    bool newReportFor(const QStringList& samples);

    ReportListWindow* reports() const { return reports_; }

private:
    Context& ctx_;
    CommandHost& host_;
    QPointer<ReportListWindow> reports_;
};

}  // namespace rad

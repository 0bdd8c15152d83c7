#include "output/export_ui.h"

#include "core/context.h"
#include "tables/route_choice_dialog.h"
#include "output/spreadsheet_export.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

namespace rad {

namespace {

// The program's "description|pattern|..." filter as the toolkit's list.
QStringList dialogFilters() {
    const QStringList parts = spreadsheet::saveFilter().split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) filters.append(parts.at(i));
    return filters;
}

}  // namespace

bool openWithDesktop(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void exportResultsWithDialogs(Context& ctx, QWidget* parent,
                              const std::function<bool(const QString&)>& open) {
    // Form4 starts with the routes chosen last and stores the new choice.
    showRouteChoiceDialog(ctx, parent);
    const bool route1 = ctx.state.RouteSelected1 == 1;
    const bool route2 = ctx.state.RouteSelected2 == 1;
    if (!route1 && !route2) return;

    const QStringList filters = dialogFilters();
    QFileDialog dialog(parent, spreadsheet::saveTitle(), exportDefaultPath(ctx));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // The program asks its own question before replacing a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        dialog.setDefaultSuffix(filter == filters.value(1) ? QStringLiteral("csv")
                                                           : QStringLiteral("xlsx"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;

    const ExportRequest request =
        exportRequestFor(dialog.selectedFiles().constFirst(),
                         dialog.selectedNameFilter() == filters.value(1), route1, route2);
    if (!confirmExportOverwrite(ctx, request)) return;
    const Result<QStringList> written = ExportResults(ctx, request);
    if (!written) return;
    qsizetype unopened = 0;
    for (const QString& path : *written) unopened += open(path) ? 0 : 1;
    // The toolkit only notes a missing launcher on stderr; the operator reads it here.
    if (unopened > 0) {
        ctx.op.setStatus(1, spreadsheet::writtenText(*written) + QLatin1Char(' ') +
                                spreadsheet::noLauncherText(unopened));
    }
}

}  // namespace rad

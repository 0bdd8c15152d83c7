/*
 * Fills both route tables of ctx from a results file the way the program does: settings read if
 * present, tables set up, file read. It returns the window caption.
 */
#include "results_tables.h"

#include "core/context.h"
#include "core/settings_file.h"
#include "output/results_file.h"
#include "tables/route_table_setup.h"

#include <QFileInfo>

namespace rad {

Result<QString> loadResultsTables(Context& ctx, const QString& file) {
    // A folder without settings gives the settings of a new program; nothing is created.
    if (QFileInfo::exists(ctx.path(ctx.variant.settingsFileName)) &&
        !SettingsFile(ctx, SettingsMode::Read))
        return Error{QStringLiteral("cannot read the settings of %1").arg(ctx.programFolder)};
    applySettingsReadChecks(ctx.state);
    SetupRouteTable(ctx, ctx.table1);
    SetupRouteTable(ctx, ctx.table2);
    // Both tables must be set up before the file is read into them.
    if (!ResultsFile(ctx, file, ResultsFileMode::Read))
        return Error{QStringLiteral("cannot read %1").arg(file)};
    const QString path = QFileInfo(file).absoluteFilePath();
    return ctx.variant.title + QStringLiteral("  [") + path + QLatin1Char(']');
}

}  // namespace rad

/*
 * Loads a results file into a context of the chosen program and exports its route tables as one
 * workbook or as CSV files, printing each written path on its own line of out.
 */
#include "export_command.h"

#include "cli.h"
#include "core/clock.h"
#include "core/context.h"
#include "output/spreadsheet_export.h"
#include "results_tables.h"
#include "shell/program.h"

namespace rad {

int runExportCommand(const ExportCommandRequest& request, Operator& op, std::ostream& out,
                     std::ostream& err) {
    const Variant& variant =
        request.programName == QLatin1String("morvik") ? morvikVariant() : zelvanVariant();
    SystemClock clock;
    Program program(variant, request.home, op, clock, request.decimalSeparator);
    Context& ctx = program.ctx;
    if (const Result<QString> loaded = loadResultsTables(ctx, request.file); !loaded) {
        writeTextLine(err, QStringLiteral("radtool: ") + loaded.error().message);
        return kExitError;
    }
    // The extension alone picks the format: only a name ending in .csv, in any case, gives CSV;
    // any other name gives a workbook.
    const bool csv = request.output.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
    const ExportRequest exportRequest{request.output, csv ? ExportFormat::Csv : ExportFormat::Xlsx,
                                      request.route1, request.route2};
    // The failure itself was reported through the operator, with the file and the reason.
    const Result<QStringList> written = ExportResults(ctx, exportRequest);
    if (!written) return kExitError;
    for (const QString& path : *written) writeTextLine(out, path);
    return kExitOk;
}

}  // namespace rad

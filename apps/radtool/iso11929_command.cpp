/*
 * Reads the ISO 11929 settings of the home folder and a results file into both route tables, then
 * evaluates each row whose Kind cell is "VZO" and prints all outcomes as one JSON object with a
 * Rows array. The settings are read first, so bad settings end the command before the results file
 * is opened. Rows are listed route 1 first, then route 2, each in row order; a row that cannot be
 * evaluated keeps its place with an English Error.
 */
#include "iso11929_command.h"

#include "analysis/iso11929_row.h"
#include "cli.h"
#include "core/clock.h"
#include "core/context.h"
#include "shell/program.h"
#include "json_writer.h"
#include "output/results_file.h"
#include "tables/route_table_setup.h"

namespace rad {

namespace {

void writeError(std::ostream& err, const QString& text) {
    const QByteArray bytes = (QStringLiteral("radtool: ") + text).toUtf8();
    err.write(bytes.constData(), bytes.size());
    err << '\n' << std::flush;
}

// An absent value becomes JSON null rather than a number.
JsonValue optionalReal(const std::optional<double>& v) {
    return v ? JsonValue::real(*v) : JsonValue();
}

// A row without results gives only Route, Row and Error, described from its problem; otherwise
// every figure is written, DetectionLimit and BelowGuideline as null when absent.
JsonValue rowObject(int route, int row, const iso11929::RowEvaluation& e) {
    JsonValue o = JsonValue::object();
    o.insert(QStringLiteral("Route"), JsonValue::integer(route));
    o.insert(QStringLiteral("Row"), JsonValue::integer(row));
    if (!e.results) {
        o.insert(QStringLiteral("Error"),
                 JsonValue::string(iso11929::describe(*e.problem, iso11929::Language::English)));
        return o;
    }
    const iso11929::Results& r = *e.results;
    o.insert(QStringLiteral("Value"), JsonValue::real(r.value));
    o.insert(QStringLiteral("Uncertainty"), JsonValue::real(r.uncertainty));
    o.insert(QStringLiteral("DecisionThreshold"), JsonValue::real(r.decisionThreshold));
    o.insert(QStringLiteral("DetectionLimit"), optionalReal(r.detectionLimit));
    o.insert(QStringLiteral("Lower"), JsonValue::real(r.lower));
    o.insert(QStringLiteral("Upper"), JsonValue::real(r.upper));
    o.insert(QStringLiteral("Best"), JsonValue::real(r.best));
    o.insert(QStringLiteral("UncertaintyOfBest"), JsonValue::real(r.uncertaintyOfBest));
    o.insert(QStringLiteral("Detected"), JsonValue::boolean(r.detected));
    o.insert(QStringLiteral("BelowGuideline"),
             r.belowGuideline ? JsonValue::boolean(*r.belowGuideline) : JsonValue());
    return o;
}

}  // namespace

int runIso11929Command(const Iso11929Request& request, Operator& op, std::ostream& out,
                       std::ostream& err) {
    const Variant& variant =
        request.programName == QLatin1String("morvik") ? morvikVariant() : zelvanVariant();
    SystemClock clock;
    Program program(variant, request.home, op, clock, QLatin1Char('.'));
    Context& ctx = program.ctx;

    const iso11929::SettingsRead settings =
        iso11929::readSettings(ctx.path(iso11929::settingsFileName()));
    if (settings.problem) {
        writeError(err, iso11929::describe(*settings.problem, iso11929::Language::English));
        return kExitError;
    }
    // Both route tables are prepared before the results file is read into them.
    SetupRouteTable(ctx, ctx.table1);
    SetupRouteTable(ctx, ctx.table2);
    if (!ResultsFile(ctx, request.file, ResultsFileMode::Read)) {
        writeError(err, QStringLiteral("cannot read %1").arg(request.file));
        return kExitError;
    }

    JsonValue rows = JsonValue::array();
    for (int route : {1, 2}) {
        const RouteTable& table = ctx.table(route);
        // Rows are numbered from 1 through rowCount inclusive.
        for (int row = 1; row <= table.rowCount(); ++row) {
            // Rows of any other kind are skipped and do not appear in the output at all.
            if (table.cell(row, Kind) != QLatin1String("VZO")) continue;
            rows.append(rowObject(
                route, row, iso11929::evaluateRow(table, row, variant.kind, settings.settings)));
        }
    }
    const QByteArray text =
        json::toText(JsonValue::object({{QStringLiteral("Rows"), std::move(rows)}}));
    out.write(text.constData(), text.size());
    out << '\n' << std::flush;
    return kExitOk;
}

}  // namespace rad

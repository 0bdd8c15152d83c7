/*
 * Parses a results file and renders it as a JSON object holding the layout, the row count and, for
 * each of the two routes, the header row followed by that route's rows. A parse failure becomes an
 * error prefixed "damaged results file: ".
 */
#include "results_dump.h"

#include "output/results_file.h"

namespace rad {

namespace {

JsonValue rowJson(const ResultsRow& row) {
    JsonValue cells = JsonValue::array();
    // Starts at column 1, so column 0 never appears; each row becomes kColumns − 1 strings.
    for (int c = 1; c < RouteTable::kColumns; ++c) cells.append(JsonValue::string(row[size_t(c)]));
    return cells;
}

}  // namespace

Result<JsonValue> dumpResultsFile(const QByteArray& data) {
    const Result<ResultsFileContents> parsed = parseResultsFile(data);
    if (!parsed) return Error{QStringLiteral("damaged results file: ") + parsed.error().message};
    const ResultsFileContents& contents = *parsed;
    JsonValue out = JsonValue::object();
    out.insert(QStringLiteral("Layout"),
               JsonValue::string(contents.newLayout ? QStringLiteral("NEW") : QStringLiteral("old")));
    out.insert(QStringLiteral("RowCount"), JsonValue::integer(contents.rowCount));
    // Route index 0 is written as Route1 and index 1 as Route2, each with its header placed first.
    for (size_t route = 0; route < 2; ++route) {
        JsonValue rows = JsonValue::array();
        rows.append(rowJson(contents.headers[route]));
        for (const ResultsRow& row : contents.routes[route]) rows.append(rowJson(row));
        out.insert(route == 0 ? QStringLiteral("Route1") : QStringLiteral("Route2"), std::move(rows));
    }
    return out;
}

}  // namespace rad

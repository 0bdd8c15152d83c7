/*
 * Compares two snapshots of the tables' cells route by route, row by row and cell by cell, and
 * converts differences and snapshots to JSON. A route, row or cell missing on one side reads as
 * empty, so the comparison needs no alignment: rows and columns pair up by index. cellsToJson and
 * cellsFromJson carry a FileCells snapshot through JSON text and back.
 */
#include "records/cell_diff.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <set>

namespace rad::records {

namespace {

// A shared empty row lets rowOf return a reference even for an absent table or row.
const QStringList kNoRow;

const QStringList& rowOf(const CellTable* table, int row) {
    if (!table || row < 0 || row >= static_cast<int>(table->rows.size())) return kNoRow;
    return table->rows[static_cast<std::size_t>(row)];
}

QString cellOf(const QStringList& row, int column) {
    // A column beyond the row's end reads as empty, so a missing cell equals an empty one.
    return column < row.size() ? row.at(column) : QString();
}

const CellTable* tableOf(const FileCells& cells, int route) {
    const auto it = cells.routes.find(route);
    return it == cells.routes.end() ? nullptr : &it->second;
}

int rowCount(const CellTable* table) { return table ? static_cast<int>(table->rows.size()) : 0; }

QJsonArray rowsToJson(const std::vector<RowRef>& rows) {
    QJsonArray array;
    for (const RowRef& r : rows) {
        array.append(QJsonObject{{QLatin1String("route"), r.route}, {QLatin1String("row"), r.row}});
    }
    return array;
}

}  // namespace

CellDifference diffCells(const FileCells& before, const FileCells& after) {
    CellDifference difference;
    std::set<int> routes;
    // The union of both sides' routes is taken. Every non-empty cell of a route present on one
    // side only is reported as a change.
    for (const auto& [route, table] : before.routes) routes.insert(route);
    for (const auto& [route, table] : after.routes) routes.insert(route);
    for (const int route : routes) {
        const CellTable* oldTable = tableOf(before, route);
        const CellTable* newTable = tableOf(after, route);
        // Rows pair up by index only. Removing one of four data rows therefore reports the cells
        // of each later row that differ from the row it now faces, plus row 4 as removed.
        const int rows = std::max(rowCount(oldTable), rowCount(newTable));
        for (int row = 0; row < rows; ++row) {
            const bool hadRow = row < rowCount(oldTable);
            const bool hasRow = row < rowCount(newTable);
            // The header line is part of the table, not a row that comes or goes.
            if (row > 0 && !hadRow) difference.rowsAdded.push_back({route, row});
            if (row > 0 && !hasRow) difference.rowsRemoved.push_back({route, row});
            const QStringList& oldRow = rowOf(oldTable, row);
            const QStringList& newRow = rowOf(newTable, row);
            const int columns = static_cast<int>(std::max(oldRow.size(), newRow.size()));
            for (int column = 0; column < columns; ++column) {
                const QString oldText = cellOf(oldRow, column);
                const QString newText = cellOf(newRow, column);
                if (oldText == newText) continue;
                // The header of the table the cell now stands in (or stood in).
                QString header = cellOf(rowOf(newTable, 0), column);
                // When the new table lacks the route, the header row or that column, the header
                // comes from the old table.
                if (header.isEmpty()) header = cellOf(rowOf(oldTable, 0), column);
                difference.cells.push_back({route, row, column, header, oldText, newText});
            }
        }
    }
    return difference;
}

QJsonObject toJson(const CellDifference& difference) {
    QJsonArray cells;
    for (const CellChange& c : difference.cells) {
        cells.append(QJsonObject{{QLatin1String("route"), c.route},
                                 {QLatin1String("row"), c.row},
                                 {QLatin1String("column"), c.column},
                                 {QLatin1String("header"), c.header},
                                 {QLatin1String("old"), c.oldText},
                                 {QLatin1String("new"), c.newText}});
    }
    return QJsonObject{{QLatin1String("cells"), cells},
                       {QLatin1String("rowsAdded"), rowsToJson(difference.rowsAdded)},
                       {QLatin1String("rowsRemoved"), rowsToJson(difference.rowsRemoved)}};
}

QByteArray cellsToJson(const FileCells& cells) {
    QJsonObject routes;
    // Route numbers become object keys as decimal strings, and each row becomes an array of
    // strings.
    for (const auto& [route, table] : cells.routes) {
        QJsonArray rows;
        for (const QStringList& row : table.rows) rows.append(QJsonArray::fromStringList(row));
        routes.insert(QString::number(route), rows);
    }
    return QJsonDocument(routes).toJson(QJsonDocument::Compact);
}

std::optional<FileCells> cellsFromJson(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Text that fails to parse or is not a JSON object rejects the whole snapshot.
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    FileCells cells;
    const QJsonObject routes = doc.object();
    for (auto it = routes.begin(); it != routes.end(); ++it) {
        bool ok = false;
        const int route = it.key().toInt(&ok);
        // A key that is not an integer, or a value that is not an array, rejects the whole
        // snapshot rather than being skipped.
        if (!ok || !it.value().isArray()) return std::nullopt;
        CellTable table;
        for (const QJsonValue& row : it.value().toArray()) {
            if (!row.isArray()) return std::nullopt;
            QStringList texts;
            // A cell that is not a string reads as empty text.
            for (const QJsonValue& cell : row.toArray()) texts.append(cell.toString());
            table.rows.push_back(texts);
        }
        // Keys such as "02" and "2" name the same route. The key later in the object's order
        // replaces the earlier one.
        cells.routes[route] = std::move(table);
    }
    return cells;
}

}  // namespace rad::records

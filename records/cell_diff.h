#pragma once

// The cells of a file as the records compare them, and the differences
// between two states of it: every changed cell with its old and new text,
// and the rows that came or went.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace rad::records {

// One table of a file: row 0 is the header line, rows 1.. the data rows;
// every row is its cells by column.
struct CellTable {
    std::vector<QStringList> rows;
    friend bool operator==(const CellTable&, const CellTable&) = default;
};

// The tables of a file by route number.
struct FileCells {
    std::map<int, CellTable> routes;
    friend bool operator==(const FileCells&, const FileCells&) = default;
};

struct CellChange {
    int route = 0;
    int row = 0;
    int column = 0;
    QString header;
    QString oldText;
    QString newText;
    friend bool operator==(const CellChange&, const CellChange&) = default;
};

struct RowRef {
    int route = 0;
    int row = 0;
    friend bool operator==(const RowRef&, const RowRef&) = default;
};

struct CellDifference {
    std::vector<RowRef> rowsAdded;
    std::vector<RowRef> rowsRemoved;
    // By route, row and column. The cells of an added row are listed from
    // "", those of a removed row to "", when they hold text.
    std::vector<CellChange> cells;
    bool empty() const { return rowsAdded.empty() && rowsRemoved.empty() && cells.empty(); }
};

CellDifference diffCells(const FileCells& before, const FileCells& after);

// The difference as journal details: {"cells": [...], "rowsAdded": [...], "rowsRemoved": [...]}.
QJsonObject toJson(const CellDifference& difference);

// The cells as compact JSON, and back; nothing when the text is not such JSON.
QByteArray cellsToJson(const FileCells& cells);
std::optional<FileCells> cellsFromJson(const QByteArray& json);

}  // namespace rad::records

/*
 * Stores the cells as one vector per row, with row 0 as the header, and range-checks every access.
 * Each change is reported to every registered listener, and a setter that finds nothing to change
 * sends nothing.
 */
#include "tables/route_table.h"

namespace rad {

namespace {
// Static, so the reference cell() returns for an out-of-range cell stays valid.
const QString kNoText;
}

// Starts with the header and one data row; every width is 0, so every column is hidden until a
// width is set.
RouteTable::RouteTable(int route) : route_(route), widths_(kColumns, 0) { setRowCount(1); }

void RouteTable::setRowCount(int rows) {
    if (rows < 0) rows = 0;
    // resize keeps the existing rows and appends rows of empty white cells; e.g. rows 3 gives 4
    // row vectors, the header included.
    cells_.resize(size_t(rows) + 1, std::vector<Cell>(kColumns));
    // The current row is pulled back to the last row; with rows 0 it lands on the header row 0.
    if (currentRow_ > rows) currentRow_ = rows;
    for (const auto& [id, l] : listeners_) {
        if (l.reset) l.reset();
    }
}

void RouteTable::clearDataRows(int rows) {
    if (rows < 0) rows = 0;
    // The header is saved before assign wipes every row, then put back; an empty grid gets a fresh
    // empty header.
    std::vector<Cell> header = cells_.empty() ? std::vector<Cell>(kColumns) : cells_.front();
    cells_.assign(size_t(rows) + 1, std::vector<Cell>(kColumns));
    cells_.front() = std::move(header);
    if (currentRow_ > rows) currentRow_ = rows;
    for (const auto& [id, l] : listeners_) {
        if (l.reset) l.reset();
    }
}

void RouteTable::setEditor(EditorState editor) {
    if (editor_ == editor) return;
    editor_ = std::move(editor);
    for (const auto& [id, l] : listeners_) {
        if (l.editorChanged) l.editorChanged();
    }
}

bool RouteTable::valid(int row, int column) const {
    return row >= 0 && row < int(cells_.size()) && column >= 0 && column < kColumns;
}

const QString& RouteTable::cell(int row, int column) const {
    return valid(row, column) ? cells_[size_t(row)][size_t(column)].text : kNoText;
}

void RouteTable::setCell(int row, int column, const QString& text) {
    if (!valid(row, column)) return;
    QString& t = cells_[size_t(row)][size_t(column)].text;
    // The same text sends no cellChanged.
    if (t == text) return;
    t = text;
    notifyCell(row, column);
}

Rgb RouteTable::background(int row, int column) const {
    return valid(row, column) ? cells_[size_t(row)][size_t(column)].background : kWhite;
}

Rgb RouteTable::foreground(int row, int column) const {
    return valid(row, column) ? cells_[size_t(row)][size_t(column)].foreground : kBlack;
}

void RouteTable::setColours(int row, int column, Rgb background, Rgb foreground) {
    if (!valid(row, column)) return;
    Cell& c = cells_[size_t(row)][size_t(column)];
    if (c.background == background && c.foreground == foreground) return;
    c.background = background;
    c.foreground = foreground;
    notifyCell(row, column);
}

void RouteTable::setCurrent(int row, int column) {
    // Out of range: the current cell does not move and no listener is told.
    if (!valid(row, column)) return;
    currentRow_ = row;
    currentColumn_ = column;
    for (const auto& [id, l] : listeners_) {
        if (l.currentChanged) l.currentChanged(row, column);
    }
}

int RouteTable::columnWidth(int column) const {
    return (column >= 0 && column < kColumns) ? widths_[size_t(column)] : 0;
}

void RouteTable::setColumnWidth(int column, int twips) {
    if (column >= 0 && column < kColumns) widths_[size_t(column)] = twips;
}

// Ids start at 1 and only grow, so a removed id is never handed out again.
int RouteTable::addListener(Listener listener) {
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void RouteTable::removeListener(int id) {
    // An unknown id removes nothing.
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void RouteTable::notifyCell(int row, int column) {
    for (const auto& [id, l] : listeners_) {
        if (l.cellChanged) l.cellChanged(row, column);
    }
}

}  // namespace rad

/*
 * Tests diffCells, which compares the cells of two files route by route and returns the changed
 * cells plus the rows added and removed. It also tests the JSON round trip of FileCells. Each
 * change carries the route, row and column, the header text of the column, and the old and new
 * values. Row 0 is the header and data rows count from 1.
 */
#include "records/cell_diff.h"

#include <gtest/gtest.h>

namespace rad::records {
namespace {

// Route 1 of a small file: the header line and the given data rows.
FileCells file(std::vector<QStringList> dataRows) {
    // Route 1 gets the header as row 0, with column 0 left empty, and the data rows after it.
    // Route 2 holds only a one-cell header, so it changes nothing except when compared with no
    // cells at all.
    FileCells cells;
    CellTable table;
    table.rows.push_back(
        {QString(), QStringLiteral("Kód"), QStringLiteral("č. vzorky"), QStringLiteral("Komora")});
    for (QStringList& row : dataRows) table.rows.push_back(std::move(row));
    cells.routes[1] = table;
    cells.routes[2] = CellTable{{{QString(), QStringLiteral("Kód")}}};
    return cells;
}

QStringList row(const char* kind, const char* sample, const char* chamber) {
    return {QString(), QString::fromUtf8(kind), QString::fromUtf8(sample),
            QString::fromUtf8(chamber)};
}

struct DiffCase {
    const char* name;
    FileCells before;
    FileCells after;
    std::vector<CellChange> cells;
    std::vector<RowRef> added;
    std::vector<RowRef> removed;
};

TEST(CellDiff, ListsEveryChangedCellAndTheRowsThatCameOrWent) {
    // An empty cell and a missing one count the same: a removed row shows its non-empty cells
    // turned empty, and an added row of empty cells appears only in rowsAdded. Against empty
    // FileCells every non-empty cell of both routes is a change, headers included, yet rowsAdded
    // names only data row 1 of route 1.
    const std::vector<DiffCase> cases = {
        {"no change", file({row("VZO", "12", "K1")}), file({row("VZO", "12", "K1")}), {}, {}, {}},
        {"one cell changed",
         file({row("VZO", "12", "K1"), row("POZ", "", "K2")}),
         file({row("VZO", "12", "K1"), row("POZ", "", "K3")}),
         {{1, 2, 3, QStringLiteral("Komora"), QStringLiteral("K2"), QStringLiteral("K3")}},
         {},
         {}},
        {"a cell filled and one emptied",
         file({row("VZO", "", "K1")}),
         file({row("VZO", "Študňa 7", "")}),
         {{1, 1, 2, QStringLiteral("č. vzorky"), QString(), QStringLiteral("Študňa 7")},
          {1, 1, 3, QStringLiteral("Komora"), QStringLiteral("K1"), QString()}},
         {},
         {}},
        {"a row added",
         file({row("VZO", "12", "K1")}),
         file({row("VZO", "12", "K1"), row("UCI", "", "K2")}),
         {{1, 2, 1, QStringLiteral("Kód"), QString(), QStringLiteral("UCI")},
          {1, 2, 3, QStringLiteral("Komora"), QString(), QStringLiteral("K2")}},
         {{1, 2}},
         {}},
        {"an empty row added",
         file({row("VZO", "12", "K1")}),
         file({row("VZO", "12", "K1"), row("", "", "")}),
         {},
         {{1, 2}},
         {}},
        {"a row removed",
         file({row("VZO", "12", "K1"), row("POZ", "", "K2")}),
         file({row("VZO", "12", "K1")}),
         {{1, 2, 1, QStringLiteral("Kód"), QStringLiteral("POZ"), QString()},
          {1, 2, 3, QStringLiteral("Komora"), QStringLiteral("K2"), QString()}},
         {},
         {{1, 2}}},
        {"a file the records never saw",
         FileCells{},
         file({row("VZO", "", "")}),
         {{1, 0, 1, QStringLiteral("Kód"), QString(), QStringLiteral("Kód")},
          {1, 0, 2, QStringLiteral("č. vzorky"), QString(), QStringLiteral("č. vzorky")},
          {1, 0, 3, QStringLiteral("Komora"), QString(), QStringLiteral("Komora")},
          {1, 1, 1, QStringLiteral("Kód"), QString(), QStringLiteral("VZO")},
          {2, 0, 1, QStringLiteral("Kód"), QString(), QStringLiteral("Kód")}},
         {{1, 1}},
         {}},
    };
    for (const DiffCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CellDifference d = diffCells(c.before, c.after);
        EXPECT_EQ(d.cells, c.cells);
        EXPECT_EQ(d.rowsAdded, c.added);
        EXPECT_EQ(d.rowsRemoved, c.removed);
        // empty() holds only when all three lists are empty.
        EXPECT_EQ(d.empty(), c.cells.empty() && c.added.empty() && c.removed.empty());
    }
}

TEST(CellDiff, CellsSurviveTheirJsonForm) {
    const FileCells cells = file({row("VZO", "Tab\there \"q\" ščťž", "K1"), row("", "", "")});
    // Tabs, quotes, accented letters and an all-empty row come back unchanged.
    EXPECT_EQ(cellsFromJson(cellsToJson(cells)), cells);
    // Valid JSON of the wrong shape is refused, as is text that is not JSON.
    EXPECT_FALSE(cellsFromJson("{\"1\": 5}"));
    EXPECT_FALSE(cellsFromJson("not json"));
}

}  // namespace
}  // namespace rad::records

/*
 * Tests RouteTable on its own. Cells outside the grid read as empty and white, and writes to them
 * are dropped. Growing the row count keeps what is there, while clearDataRows resizes, empties and
 * whitens every data cell but keeps the headers. Listeners get one notice for each real change
 * until they are removed.
 */
#include "tables/route_table.h"

#include "support/test_context.h"

#include <gtest/gtest.h>

#include <vector>

namespace rad {
namespace {

TEST(RouteTable, CellsOutsideTheGridReadEmptyAndIgnoreWrites) {
    RouteTable table(1);
    table.setRowCount(3);
    table.setCell(4, 1, QStringLiteral("x"));
    table.setCell(1, RouteTable::kColumns, QStringLiteral("x"));
    table.setColours(-1, 0, kBlack, kWhite);
    EXPECT_EQ(table.cell(4, 1), "");
    EXPECT_EQ(table.cell(-1, 0), "");
    EXPECT_EQ(table.background(9, 9), kWhite);
    table.setCurrent(7, 1);
    // A current row beyond the row count is ignored, so the earlier row 1 stays.
    EXPECT_EQ(table.currentRow(), 1);
}

TEST(RouteTable, RowCountChangesKeepOrClearTheRows) {
    RouteTable table(2);
    table.setRowCount(3);
    table.setHeader(Kind, QStringLiteral("Kód"));
    table.setCell(2, Kind, QStringLiteral("VZO"));
    table.setColours(2, Kind, Rgb{255, 150, 255}, kBlack);

    table.setRowCount(5);  // grows, keeping what is there
    EXPECT_EQ(table.cell(2, Kind), "VZO");
    EXPECT_EQ(table.background(2, Kind), (Rgb{255, 150, 255}));
    EXPECT_EQ(table.cell(5, Kind), "");

    table.setCurrent(5, 3);
    table.clearDataRows(4);  // every data cell empty and white, the header kept
    EXPECT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.header(Kind), "Kód");
    EXPECT_EQ(table.cell(2, Kind), "");
    EXPECT_EQ(table.background(2, Kind), kWhite);
    // The current row 5 lies beyond the new count of 4 and lands on 4, the new last row.
    EXPECT_EQ(table.currentRow(), 4);
}

TEST(RouteTable, ListenersHearEveryChangeUntilRemoved) {
    RouteTable table(1);
    table.setRowCount(2);
    std::vector<std::pair<int, int>> cells;
    int resets = 0, editors = 0, currents = 0;
    RouteTable::Listener listener;
    listener.cellChanged = [&](int r, int c) { cells.emplace_back(r, c); };
    listener.reset = [&] { ++resets; };
    listener.editorChanged = [&] { ++editors; };
    listener.currentChanged = [&](int, int) { ++currents; };
    const int id = table.addListener(listener);

    table.setCell(1, 4, QStringLiteral("a"));
    table.setCell(1, 4, QStringLiteral("a"));  // no change, no notice
    // A colour change is reported as a cell change too.
    table.setColours(2, 5, kBlack, kWhite);
    table.setCurrent(2, 2);
    table.setEditor(EditorState{EditorKind::Text, 2, 2, QStringLiteral("t"), false});
    // An editor state equal to the one already set gives no second notice.
    table.setEditor(EditorState{EditorKind::Text, 2, 2, QStringLiteral("t"), false});
    table.clearDataRows(2);
    // clearDataRows sends one reset and no cellChanged for each cell.
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{1, 4}, {2, 5}}));
    EXPECT_EQ(currents, 1);
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(resets, 1);

    table.removeListener(id);
    table.setCell(1, 4, QStringLiteral("b"));
    // After removeListener a real change still reaches no callback.
    EXPECT_EQ(cells.size(), 2u);
}

}  // namespace
}  // namespace rad

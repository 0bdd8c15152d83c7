/*
 * Sets up and resets route tables from the program's Context. SetupRouteTable fills one table from
 * the variant's layout and the saved state. MarkRowForKind recolours a row by its kind code, and
 * ResizeRouteTables empties both tables at a new size. The refill functions rebuild the chamber
 * pick lists from the registry.
 */
#include "tables/route_table_setup.h"

#include "chambers/chamber_record.h"
#include "core/context.h"
#include "tables/route_row_kinds.h"
#include "tables/route_table.h"
#include "tables/route_table_layout.h"

#include <algorithm>

namespace rad {

namespace {

// Names are padded with spaces or cut to exactly ten characters: "AB" gains eight spaces, and a
// twelve-character name loses its last two.
constexpr int kChamberNameWidth = 10;

void writeRowNumbers(RouteTable& table) {
    for (int row = 1; row <= table.rowCount(); ++row) {
        table.setCell(row, RowNo, QString::number(row));
    }
}

}  // namespace

void SetupRouteTable(Context& ctx, RouteTable& table) {
    const RouteTableLayout& layout = routeTableLayout(ctx.variant);
    table.kindList = layout.kinds;
    table.kindListIndex = table.kindList.isEmpty() ? -1 : 0;
    refillChamberList(ctx, table);

    // RowCount is raised in the shared state itself, so a value of 0 reads 1 afterwards
    // everywhere.
    if (ctx.state.RowCount < 1) ctx.state.RowCount = 1;
    table.setRowCount(ctx.state.RowCount);
    table.setHeaderHeight(layout.headerHeightTwips);
    for (int c = 0; c < RouteTable::kColumns; ++c) {
        table.setHeader(c, layout.columns[size_t(c)].header);
        table.setColumnWidth(c, layout.columns[size_t(c)].widthTwips);
    }
    // This comes after the loop, so the state's text replaces the layout's header for this column.
    table.setHeader(Uncertainty, ctx.state.Column17Header);
    // The fixed column shows which row is which before any row is marked.
    writeRowNumbers(table);
    table.setCurrent(1, Kind);
}

void MarkRowForKind(Context& ctx, RouteTable& table, int kindCode, int row) {
    if (row < 1 || row > table.rowCount()) return;
    table.setCell(row, RowNo, QString::number(row));
    // Every column but the row numbers goes back to black on white first, so a former kind's marks
    // never remain.
    for (int c = 1; c < RouteTable::kColumns; ++c) table.setColours(row, c, kWhite, kBlack);
    if (const std::optional<Rgb> colour = kindMarkColour(kindCode)) {
        for (const int c : routeTableLayout(ctx.variant).markedColumns[size_t(kindCode)]) {
            table.setColours(row, c, *colour, kBlack);
        }
    }
    table.setCurrent(row, Kind);
}

void ResizeRouteTables(Context& ctx, int rowCount) {
    rowCount = std::max(rowCount, 1);
    for (RouteTable* table : {&ctx.table1, &ctx.table2}) {
        table->setEditor(EditorState{});
        table->clearDataRows(rowCount);
        writeRowNumbers(*table);
        table->setCurrent(1, Kind);
    }
}

void refillChamberList(Context& ctx, RouteTable& table) {
    const ChamberRegistry& registry = ctx.chambers;
    // The count is the smaller of ChamberCount, with a negative value taken as 0, and the vector's
    // size; ChamberCount 5 with 3 entries lists 3 names.
    const size_t count =
        std::min(size_t(std::max<int>(registry.ChamberCount, 0)), registry.Chambers.size());
    table.chamberList.clear();
    for (size_t i = 0; i < count; ++i) {
        table.chamberList.append(
            registry.Chambers[i].Name.leftJustified(kChamberNameWidth, u' ', true));
    }
    table.chamberListIndex = table.chamberList.isEmpty() ? -1 : 0;
}

void refillChamberLists(Context& ctx) {
    refillChamberList(ctx, ctx.table1);
    refillChamberList(ctx, ctx.table2);
}

void applyColumn17Header(Context& ctx) {
    ctx.table1.setHeader(Uncertainty, ctx.state.Column17Header);
    ctx.table2.setHeader(Uncertainty, ctx.state.Column17Header);
}

}  // namespace rad

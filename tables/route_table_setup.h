#pragma once

// Building and resetting the two route tables: headers and widths, pick
// lists, the marks of a row's kind and the headers that change at run time.

#include <cstdint>

namespace rad {

struct Context;
class RouteTable;

// Builds one table when its window is created: the kind pick list with its
// first entry selected, the chamber pick list from the registry, RowCount + 1
// rows (RowCount raised to 1 when below), the headers and widths of the
// program's layout with the column-17 header of the settings, the row
// numbers in column 0, and row 1, column 1 current.
void SetupRouteTable(Context& ctx, RouteTable& table);

// Writes the row number into column 0, makes columns 1..25 of the row black
// on white, then gives the input cells of the kind its colour; row `row`,
// column 1 becomes current. Code 0 or any code other than 1 to 4 only clears.
void MarkRowForKind(Context& ctx, RouteTable& table, int kindCode, int row);

// Both tables get rowCount + 1 rows (at least one data row), every data cell
// empty and white with its row number in column 0, no editor open, and
// row 1, column 1 current.
void ResizeRouteTables(Context& ctx, int rowCount);

// The chamber pick list of a table from the registry, in registry order,
// first entry selected when there is any.
void refillChamberList(Context& ctx, RouteTable& table);
// Both tables' chamber pick lists, after the chamber list was saved.
void refillChamberLists(Context& ctx);

// The header of column 17 of both tables from ProgramState::Column17Header;
// after the settings file is read and after the service settings change it.
void applyColumn17Header(Context& ctx);

}  // namespace rad

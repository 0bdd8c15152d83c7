/*
 * Handles keys on a route table: Delete, Ctrl+C, Ctrl+Tab and the per-character filter of the text
 * editor. Each act first checks whether the table or the editors take input, or whether the tables
 * are locked; a refused act changes no cell.
 */
#include "tables/route_table_keys.h"

#include "core/context.h"
#include "tables/route_editing.h"
#include "tables/route_row_kinds.h"
#include "tables/route_table.h"
#include "tables/route_table_setup.h"

#include <QStringList>

#include <algorithm>

namespace rad {

namespace {

constexpr QChar kBackspace(8);
constexpr QChar kEnter(13);

}  // namespace

void deleteCurrentCell(Context& ctx, RouteTable& table) {
    if (!tableTakesInput(ctx, table)) return;
    const int row = table.currentRow();
    const int column = table.currentColumn();
    // The header row and the row-number column are never emptied.
    if (row < 1 || column < 1) return;
    table.setCell(row, column, QString());
    // An emptied kind cell calls MarkRowForKind with code 0, which clears the row's marks.
    if (column == Kind) MarkRowForKind(ctx, table, NoKindCode, row);
}

QString copyText(const RouteTable& table, int cornerRow, int cornerColumn) {
    const int row = table.currentRow();
    const int column = table.currentColumn();
    // The corner is kept inside the data rows (at least row 1) and the columns; the current cell
    // itself is not clamped.
    cornerRow = std::clamp(cornerRow, 1, std::max(1, table.rowCount()));
    cornerColumn = std::clamp(cornerColumn, 0, RouteTable::kColumns - 1);
    int top = std::min(row, cornerRow);
    const int bottom = std::max(row, cornerRow);
    int left = std::min(column, cornerColumn);
    const int right = std::max(column, cornerColumn);
    if (column == Kind) left = RowNo;
    // Example: current cell (1,1), corner (3,4) gives rows 0..3 and columns 0..4, headers and row
    // numbers included.
    if (row == 1) top = 0;

    QString text;
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c) cells.append(QLatin1Char(' ') + table.cell(r, c));
        text += cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    return text;
}

void copySelection(Context& ctx, RouteTable& table, int cornerRow, int cornerColumn) {
    if (!tableTakesInput(ctx, table)) return;
    ctx.op.setClipboardText(copyText(table, cornerRow, cornerColumn));
}

void copyRoute1ToRoute2(Context& ctx) {
    if (ctx.state.TablesLocked != 0) return;
    RouteTable& from = ctx.table1;
    RouteTable& to = ctx.table2;
    // Only the rows both tables have; any extra rows of either are left alone.
    const int rows = std::min(from.rowCount(), to.rowCount());
    for (int r = 1; r <= rows; ++r) {
        for (int c = Kind; c <= TimeRepeats; ++c) to.setCell(r, c, from.cell(r, c));
    }
    from.setCurrent(1, Kind);
    to.setCurrent(1, Kind);
}

bool textEditorTakesKey(Context& ctx, const RouteTable& table, QChar key,
                        const TextEditorMeasure& measure) {
    if (!editorsTakeInput(ctx)) return false;
    // A text wider than the editor gets a limit of one character less than
    // it holds, so nothing more fits until it is shortened.
    const bool full = measure.textWidth > measure.editorWidth;
    if (full) ctx.op.beep();
    if (table.editor().column == TimeRepeats && !timeCellTakesKey(key)) return false;
    if (key == kBackspace || key == kEnter) return true;
    const int limit = measure.textLength - 1;
    // Example: textLength 10 with 2 selected gives 9 after typing, and the limit is 9, so a full
    // editor takes the key only when the selection it replaces is at least 2 characters.
    const int lengthAfter = measure.textLength - measure.selectedLength + 1;
    return !full || lengthAfter <= limit;
}

}  // namespace rad

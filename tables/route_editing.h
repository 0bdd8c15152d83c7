#pragma once

// The in-place editors of a route table: which editor a cell gets, what it
// offers, and what committing it writes. The editor state lives in the
// table (RouteTable::editor()), so windows only show it and forward acts.
// While TablesLocked is set every act of the operator is ignored.

#include <QChar>
#include <QString>

namespace rad {

struct Context;
class RouteTable;

// Whether the table takes clicks and keys: not during a run and not while an
// editor holds the input.
bool tableTakesInput(const Context& ctx, const RouteTable& table);
// Whether an open editor takes keys: not during a run.
bool editorsTakeInput(const Context& ctx);

// A route window became active, or its table was clicked: CurrentRoute and
// AveragingRoute follow it.
void routeActivated(Context& ctx, int route);

// What opening the current cell led to.
enum class OpenOutcome {
    Nothing,    // the cell has no editor; the table stays active
    Editor,     // an editor is open (RouteTable::editor())
    Averaging,  // the averaging of the row's counts is asked for (AveragingRoute is set)
};

// Double-click on a cell or Enter on the table: opens the editor of the
// current cell with its initial text or preselection. Any other open editor
// is closed without change.
OpenOutcome openCellEditor(Context& ctx, RouteTable& table);

// Whether the time cell (counting time and repeats) takes a key: digits,
// "/", Backspace and Enter.
bool timeCellTakesKey(QChar key);

// A printable key typed on the table, as in a spreadsheet: the current
// column's editor opens with the key as its text, the cursor after it. A
// pick list opens at the first entry that begins with the key. A key the
// editor would not take (a letter in the time or a date cell), and a key on a
// cell without an editor, changes nothing.
OpenOutcome typeIntoCell(Context& ctx, RouteTable& table, QChar key);

// A double-click on a cell: the cell becomes current and its editor opens.
// The fixed header row and row-number column open nothing.
OpenOutcome openCellEditorAt(Context& ctx, RouteTable& table, int row, int column);

// The entry selected in the open pick list changed (arrow keys, mouse).
void choosePickListEntry(RouteTable& table, int index);

// Any key pressed in an open pick list. On route 1 the table takes clicks
// again, so a click on another cell commits the list.
void pickListKey(Context& ctx, RouteTable& table);

// Enter in the open pick list: the kind list writes the kind, retitles the
// activity column and marks the row; the chamber list writes the name and
// the chamber's values. The table becomes active.
void commitPickList(Context& ctx, RouteTable& table);

// Enter in the text editor: writes the text and the cells derived from it.
// An ingrowth time below 7 days is refused with a message; the cell keeps
// the text and the editor stays open. In the sample-number cell the ID of a
// received sample fills the row from the reception (tables/sample_choice.h),
// and that of a rejected or cancelled sample is refused the same way.
void commitTextEditor(Context& ctx, RouteTable& table, const QString& text);

// Enter in the date-time editor: writes its text (with the mask's literals).
void commitDateEditor(Context& ctx, RouteTable& table, const QString& text);

// Esc in an open editor: closes it without change.
void cancelEditor(Context& ctx, RouteTable& table);

// Closes the editor whatever the state of the run (the "Nový" command).
void closeEditor(RouteTable& table);

// A click on a cell: CurrentRoute and AveragingRoute follow the table; an
// open pick list that left the table active (route 1) is committed without
// retitling the activity column; then the clicked cell becomes current.
// Ignored when the table does not take input.
void clickCell(Context& ctx, RouteTable& table, int row, int column);

// The grid moved its current cell (arrows, page keys, a click).
void moveCurrentCell(Context& ctx, RouteTable& table, int row, int column);

}  // namespace rad

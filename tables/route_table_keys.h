#pragma once

// Keys on a route table and in its text editor.

#include <QChar>
#include <QString>

namespace rad {

struct Context;
class RouteTable;

// Delete on the table: empties the current cell; on a kind cell the row's
// marks are cleared as well.
void deleteCurrentCell(Context& ctx, RouteTable& table);

// The text Ctrl+C puts on the clipboard for the block from the current cell
// to (cornerRow, cornerColumn): a current cell in column 1 takes the row
// numbers along, one in row 1 the headers. Every cell is preceded by a
// blank, cells are separated by tabs, every line ends in CR LF.
QString copyText(const RouteTable& table, int cornerRow, int cornerColumn);
// Ctrl+C on the table: the clipboard receives copyText.
void copySelection(Context& ctx, RouteTable& table, int cornerRow, int cornerColumn);

// Ctrl+Tab on either table: columns 1 to 5 of every data row of route 1
// are copied into route 2, cell by cell; then row 1, column 1 is current in
// both. Marks, factors and registry values of route 2 are not touched.
void copyRoute1ToRoute2(Context& ctx);

// How the text editor stands when a key arrives.
struct TextEditorMeasure {
    int textWidth = 0;    // of its present text, in pixels
    int editorWidth = 0;  // of its text area, in pixels
    int textLength = 0;
    int selectedLength = 0;
};

// Whether the text editor takes a typed character. The time cell takes
// digits, "/", Backspace and Enter only. A text already wider than the editor
// takes no further character (a beep says so) but may still be shortened.
bool textEditorTakesKey(Context& ctx, const RouteTable& table, QChar key,
                        const TextEditorMeasure& measure);

}  // namespace rad

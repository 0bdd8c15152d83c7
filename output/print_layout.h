#pragma once

// The results print as data: `PrintGrid` turns a table into framed boxes and
// texts in twips, and the print dialog (`Form3`) puts the tables of the chosen
// routes on landscape pages with the caption and the route titles. A painter
// in the window layer draws the pages on a printer, a preview or a PDF; the
// table on screen is never resized to be printed.

#include "tables/route_table.h"

#include <QString>

#include <vector>

namespace rad {

struct Context;

// One thing drawn on a page, in twips from the top left corner of the
// printable area.
struct PrintItem {
    enum class Kind { Box, Text, Fill };
    // Where a text of width above 0 stands in its width.
    enum class Align { Left, Centre };
    Kind kind = Kind::Box;
    // Box: the outline (x, y)-(x + width, y + height); a box of width 0 is a
    // vertical line. Fill: that rectangle filled, no outline, its edges on
    // the device's nearest pixels (a barcode's bars). Text: its top left
    // corner; a width above 0 clips it.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    QString text;
    double fontSize = 0;        // points (texts)
    Align align = Align::Left;  // texts
    Rgb colour = kBlack;        // boxes and fills
    bool bold = false;          // texts
    friend bool operator==(const PrintItem&, const PrintItem&) = default;
};

struct PrintPage {
    std::vector<PrintItem> items;
};

struct PrintDocument {
    std::vector<PrintPage> pages;  // landscape for the results, portrait for labels
    // The family of every text; empty: Arial (the results print, the labels).
    QString fontFamily;
};

// What `PrintGrid` reads of a table view: cell texts by row and column, column
// widths and row heights in twips, and the table's font size in points. A
// column's left edge and a row's top edge follow from the widths and heights
// before it.
struct PrintGridSource {
    std::vector<std::vector<QString>> cells;  // [row][column]
    std::vector<int> columnWidths;
    std::vector<int> rowHeights;
    double fontSize = 10;

    int rows() const { return int(rowHeights.size()); }
    int columns() const { return int(columnWidths.size()); }
    int columnLeft(int column) const;
    int rowTop(int row) const;
};

// A route table as the print dialog prepares it for `PrintGrid`: every row
// 200 twips high, every column at 7/10 of its width (rounded to a whole
// twip), font size 7.
PrintGridSource printSourceFor(const RouteTable& table);

// Colour value 8 of the cell frames, read as a colour reference (red 8).
inline constexpr Rgb kGridFrameColour{8, 0, 0};

// `PrintGrid`: block 1 holds columns 0..14 from 500 twips down; block 2, below
// it, holds column 0 and columns 15 onwards, moved left so that column 15
// starts where column 1 did. The header row prints some headers shortened.
// Columns of width 0 are lines without text.
std::vector<PrintItem> PrintGrid(const PrintGridSource& source);

// Which button of `Form3` was pressed: `MyButton1` index 0, 1 or 2.
enum class PrintRoutes { Route1 = 0, Route2 = 1, Both = 2 };

// The printable area of the page in twips, landscape.
struct PrintArea {
    int width = 0;
    int height = 0;
};

// The pages `Form3` prints: the caption at (100, 100) on page 1, "Trasa č.N"
// 1500 twips left of the right edge on every page, and the route's table.
// Both routes print on two pages. A table wider or taller than the printable
// area at 70 % is scaled down further, as a whole, until it fits.
// `recordsLine` (resultsPrintRecordsLine), when not empty, stands on every
// page at the height of the titles, left of the route title.
PrintDocument layoutResultsPrint(const RouteTable& route1, const RouteTable& route2,
                                 PrintRoutes routes, const QString& caption, PrintArea area,
                                 const QString& recordsLine = {});

// The heading of page 1: the main window's caption as the results commands
// last set it, which names the results file; the program's title while none
// has. A spectrum file that was loaded or saved since, whose name the caption
// shows now, does not head the results.
QString resultsPrintHeading(const Context& ctx);

// The journal head at the moment of printing, "Záznamy: č. 123 · 9f2c41e0",
// for a person to check the records against by hand later; empty when the
// folder keeps no records, its journal is empty, or its store cannot be used
// (the entries then go to a spool, whose head anchors nothing).
QString resultsPrintRecordsLine(Context& ctx);

// The factor (at most 1) that makes the table items fit into `area`.
double printFitFactor(const std::vector<PrintItem>& tableItems, PrintArea area);

}  // namespace rad

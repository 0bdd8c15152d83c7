/*
 * Lays out the results print in twips. Each route table becomes frames and texts placed in two
 * blocks, one above the other. Block 1 holds columns 0 to 14. Block 2 repeats column 0 and moves
 * the columns from 15 on left, so they start where column 1 does. printSourceFor turns a
 * RouteTable into row heights, column widths and cells; PrintGrid places them; printFitFactor and
 * scaleItems shrink the grid evenly when it is larger than the printable area; layoutResultsPrint
 * makes one titled page for each chosen route. The records line and the heading come from the
 * context.
 */
#include "output/print_layout.h"

#include <QCoreApplication>

#include "core/context.h"
#include "records/journal_anchor.h"
#include "records/records.h"

#include <algorithm>
#include <cmath>

namespace rad {

namespace {

// Sizes of the print in twips and points.
constexpr int kPrintRowHeight = 200;
// Font sizes are in points; the other sizes here are twips.
constexpr double kPrintFontSize = 7;
constexpr double kTitleFontSize = 8;
constexpr int kBlock1Top = 500;
// 20 data rows of 200 twips take 4000, so block 2 begins 1200 twips below them.
constexpr int kBlock2Gap = 1200;  // below 20 rows of block 1
constexpr int kTextLeft = 50;
constexpr int kTextTop = 15;
constexpr int kCaptionX = 100;
constexpr int kCaptionY = 100;
// The route title begins 1500 twips left of the printable area's right edge.
constexpr int kRouteTitleFromRight = 1500;
// Room for "Záznamy: č. 123456 · 9f2c41e0" at the titles' size, left of the route title.
constexpr int kRecordsLineFromRight = 5000;
// Block 1 covers columns 0 to 14, and block 2 starts at column 15.
constexpr int kLastBlock1Column = 14;
constexpr int kFirstBlock2Column = 15;

// Halves go to the even neighbour, as a width assigned to the table is rounded.
// (the default rounding mode of nearbyint).
int roundTwips(double value) { return int(std::nearbyint(value)); }

// The route tables keep their headers in the source text; the page shows
// them in the language of the windows, as the screen does.
QString shownHeader(const QString& header) {
    // The header's UTF-8 source text is the translation key; a header without a translation comes
    // back unchanged.
    return QCoreApplication::translate("Tables", header.toUtf8().constData());
}

QString printedHeader(const QString& header, int column, bool block1) {
    // Both spellings of the efficiency header are shortened in both blocks, before block 1's own
    // short names are applied.
    if (header == QStringLiteral("Účinnost [1/(s.Bq)]") ||  // table header, not translated
        header == QStringLiteral("Účinnosť [1/(s.Bq)]"))    // table header, not translated
        return QStringLiteral("u [1/(s.Bq)]");
    // Block 2 keeps the shown headers; only block 1 abbreviates columns 0 to 2.
    if (!block1) return shownHeader(header);
    switch (column) {
        case 0:
            return QCoreApplication::translate("Output", "č.");
        case 1:
            return QCoreApplication::translate("Output", "Kód");
        case 2:
            return QCoreApplication::translate("Output", "č.v.");
        default:
            return shownHeader(header);
    }
}

// One cell: its frame, and its text when the column is not hidden.
void addCell(std::vector<PrintItem>& out, const PrintGridSource& s, int x, int y, int row,
             int column, bool block1) {
    const int w = s.columnWidths[size_t(column)];
    const int h = s.rowHeights[size_t(row)];
    out.push_back({.kind = PrintItem::Kind::Box,
                   .x = x,
                   .y = y,
                   .width = w,
                   .height = h,
                   .colour = kGridFrameColour});
    // A column of width zero or less still gets its frame, but never any text.
    if (w <= 0) return;
    const QString& cell = s.cells[size_t(row)][size_t(column)];
    const QString text = row == 0 ? printedHeader(cell, column, block1) : cell;
    if (text.isEmpty()) return;
    // Text is indented 50 twips and lowered 15. Its width stays at least 1, even in a column
    // narrower than the indent.
    out.push_back({.kind = PrintItem::Kind::Text,
                   .x = x + kTextLeft,
                   .y = y + kTextTop,
                   .width = std::max(w - kTextLeft, 1),
                   .text = text,
                   .fontSize = s.fontSize});
}

PrintItem titleText(int x, const QString& text) {
    return {.kind = PrintItem::Kind::Text,
            .x = x,
            .y = kCaptionY,
            .text = text,
            .fontSize = kTitleFontSize};
}

void scaleItems(std::vector<PrintItem>& items, double factor) {
    // The factor only shrinks: 1 or more leaves the items as they are.
    if (factor >= 1) return;
    for (PrintItem& i : items) {
        i.x = roundTwips(i.x * factor);
        i.y = roundTwips(i.y * factor);
        i.width = roundTwips(i.width * factor);
        i.height = roundTwips(i.height * factor);
        // Fonts shrink by the same factor as the boxes, so the text keeps its place in its cells.
        i.fontSize *= factor;
    }
}

}  // namespace

int PrintGridSource::columnLeft(int column) const {
    int x = 0;
    // Adds the widths of the columns to the left. A column past the end gives the whole width.
    for (int c = 0; c < column && c < columns(); ++c) x += columnWidths[size_t(c)];
    return x;
}

int PrintGridSource::rowTop(int row) const {
    int y = 0;
    for (int r = 0; r < row && r < rows(); ++r) y += rowHeights[size_t(r)];
    return y;
}

PrintGridSource printSourceFor(const RouteTable& table) {
    PrintGridSource s;
    // Row 0 holds the headers, so there is one more row than the table has data rows.
    const int rows = table.rowCount() + 1;
    s.rowHeights.assign(size_t(rows), kPrintRowHeight);
    for (int c = 0; c < RouteTable::kColumns; ++c)
        s.columnWidths.push_back(roundTwips(table.columnWidth(c) * 7.0 / 10.0));
    s.cells.resize(size_t(rows));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < RouteTable::kColumns; ++c)
            s.cells[size_t(r)].push_back(table.cell(r, c));
    }
    s.fontSize = kPrintFontSize;
    return s;
}

std::vector<PrintItem> PrintGrid(const PrintGridSource& s) {
    std::vector<PrintItem> out;
    // With fewer than 15 columns, block 1 stops at the last one.
    const int lastBlock1 = std::min(kLastBlock1Column, s.columns() - 1);
    for (int i = 0; i < s.rows(); ++i) {
        for (int c = 0; c <= lastBlock1; ++c)
            addCell(out, s, s.columnLeft(c), s.rowTop(i) + kBlock1Top, i, c, true);
    }
    // Block 2 starts below room for a header row and 20 data rows of row 1's height.
    const int block2Top = s.rows() > 1 ? s.rowHeights[1] * 20 + kBlock2Gap : kBlock2Gap;
    // The shift is negative: column 15 moves left by the width of columns 1 to 14 and lands where
    // column 1 starts.
    const int shift = s.columnLeft(1) - s.columnLeft(kFirstBlock2Column);
    for (int i = 0; i < s.rows(); ++i) {
        for (int c = 0; c < s.columns(); ++c) {
            // Columns 1 to 14 are already in block 1, so block 2 skips them.
            if (c != 0 && c < kFirstBlock2Column) continue;
            const int x = c == 0 ? s.columnLeft(0) : s.columnLeft(c) + shift;
            // Block 2 is laid out with block1 false, so its headers are not abbreviated.
            addCell(out, s, x, s.rowTop(i) + block2Top, i, c, false);
        }
    }
    return out;
}

double printFitFactor(const std::vector<PrintItem>& items, PrintArea area) {
    int right = 0, bottom = 0;
    for (const PrintItem& i : items) {
        // A box reaches as far as its far edge. A text counts only by its anchor point.
        const bool area = i.kind != PrintItem::Kind::Text;
        right = std::max(right, area ? i.x + i.width : i.x);
        bottom = std::max(bottom, area ? i.y + i.height : i.y);
    }
    double factor = 1;
    // A grid 20000 twips wide in an area 10000 wide gives 0.5. The height check can only lower the
    // factor further.
    if (right > area.width && right > 0) factor = std::min(factor, double(area.width) / right);
    if (bottom > area.height && bottom > 0) factor = std::min(factor, double(area.height) / bottom);
    // The factor is never below zero.
    return std::max(factor, 0.0);
}

PrintDocument layoutResultsPrint(const RouteTable& route1, const RouteTable& route2,
                                 PrintRoutes routes, const QString& caption, PrintArea area,
                                 const QString& recordsLine) {
    PrintDocument doc;
    // Both routes make two pages; Route1 or Route2 makes only that route's page.
    const bool first = routes != PrintRoutes::Route2;
    const bool second = routes != PrintRoutes::Route1;
    for (int route = 1; route <= 2; ++route) {
        if ((route == 1 && !first) || (route == 2 && !second)) continue;
        PrintPage page;
        // The main caption only heads the first page.
        if (doc.pages.empty()) page.items.push_back(titleText(kCaptionX, caption));
        // The route title is placed from the area's right edge. Titles are not scaled with the
        // grid.
        page.items.push_back(
            titleText(area.width - kRouteTitleFromRight,
                      QCoreApplication::translate("Output", "Trasa č.%1").arg(route)));
        // Every sheet carries the journal head: a page alone can be checked.
        if (!recordsLine.isEmpty())
            page.items.push_back(titleText(area.width - kRecordsLineFromRight, recordsLine));
        // Each table gets its own fit factor, so the two pages may be printed at different scales.
        std::vector<PrintItem> table = PrintGrid(printSourceFor(route == 1 ? route1 : route2));
        scaleItems(table, printFitFactor(table, area));
        page.items.insert(page.items.end(), table.begin(), table.end());
        doc.pages.push_back(std::move(page));
    }
    return doc;
}

QString resultsPrintRecordsLine(Context& ctx) {
    // An empty line means no records line is printed on the pages.
    if (!ctx.records) return {};
    records::RecordsStore* store = ctx.records->store();
    // No records line while spoolPath() is set.
    if (!store || ctx.records->spoolPath()) return {};
    const Result<std::vector<records::JournalHead>> heads = store->journalHeads();
    if (!heads || heads->empty()) return {};
    // Only the first journal head returned by the store goes on the pages.
    return records::anchorLine(heads->front());
}

QString resultsPrintHeading(const Context& ctx) {
    // The variant's title stands in when no results caption is set.
    return ctx.resultsCaption.isEmpty() ? ctx.variant.title : ctx.resultsCaption;
}

}  // namespace rad

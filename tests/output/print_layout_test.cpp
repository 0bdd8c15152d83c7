// The results print as data: the boxes and texts of both blocks in twips,
// the header replacements, the pages of the route buttons, hidden columns and
// the fit of a table wider than the page.

#include "output/print_layout.h"

#include "shell/main_commands.h"
#include "spectra/spectra_commands.h"
#include "tables/route_table_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace rad {
namespace {

using ItemKind = PrintItem::Kind;

// A4 landscape less 10 mm margins, in twips.
constexpr PrintArea kA4{15704, 10772};

// Keeps the items of one kind in their page order, so counts and searches below ignore the other
// kind.
std::vector<PrintItem> itemsOf(const std::vector<PrintItem>& items, ItemKind kind) {
    std::vector<PrintItem> out;
    std::copy_if(items.begin(), items.end(), std::back_inserter(out),
                 [&](const PrintItem& i) { return i.kind == kind; });
    return out;
}

// Finds the first box whose top-left corner is exactly (x, y); no tolerance, so the tests' twip
// arithmetic must hit the layout's own numbers.
std::optional<PrintItem> boxAt(const std::vector<PrintItem>& items, int x, int y) {
    for (const PrintItem& i : items) {
        if (i.kind == ItemKind::Box && i.x == x && i.y == y) return i;
    }
    return std::nullopt;
}

// Finds the first text item anchored exactly at (x, y). Texts sit 50 twips right of and 15 twips
// below their box's corner, hence the +50 and +15 below.
std::optional<PrintItem> textAt(const std::vector<PrintItem>& items, int x, int y) {
    for (const PrintItem& i : items) {
        if (i.kind == ItemKind::Text && i.x == x && i.y == y) return i;
    }
    return std::nullopt;
}

// Collects only the strings of text items, in page order; boxes carry no text.
std::vector<QString> texts(const PrintPage& page) {
    std::vector<QString> out;
    for (const PrintItem& i : page.items) {
        if (i.kind == ItemKind::Text) out.push_back(i.text);
    }
    return out;
}

// Whole-string match, not a substring test: "Trasa č.1" does not match inside a longer caption.
bool hasText(const PrintPage& page, const QString& text) {
    const std::vector<QString> all = texts(page);
    return std::find(all.begin(), all.end(), text) != all.end();
}

// Two data rows with marked cells: a route 1 kind, a padded chamber name, a block 2 value in row
// 1, a late column in row 2, and a route 2 description that tells the two pages apart.
class PrintLayout : public test::RouteTableFixture {
protected:
    PrintLayout() {
        // The state's row count and the tables' size are set together to 2; the print then has 3
        // rows, the header row plus the two data rows.
        t.ctx.state.RowCount = 2;
        ResizeRouteTables(t.ctx, 2);
        table1().setCell(1, Kind, QStringLiteral("VZO"));
        // The trailing spaces are kept so a test can show that the cell prints as it stands,
        // without trimming.
        table1().setCell(1, ChamberName, QStringLiteral("K1        "));
        table1().setCell(1, Nva, QStringLiteral("1,2345E-01"));
        // Row 2 of the last column, which the test below looks up at column 25 in block 2.
        table1().setCell(2, Count3, QStringLiteral("777"));
        table2().setCell(1, Description, QStringLiteral("druhá trasa"));
    }
};

TEST_F(PrintLayout, SmallTableInTwoBlocksAtSeventyPercent) {
    // At font size 7 every screen width is scaled by 7/10 and truncated to whole twips; the hidden
    // column 18 stays 0.
    const PrintGridSource s = printSourceFor(table1());
    EXPECT_EQ(s.rows(), 3);
    EXPECT_EQ(s.fontSize, 7);
    EXPECT_EQ(s.columnWidths[0], 245);   // 350 · 7/10
    EXPECT_EQ(s.columnWidths[4], 2485);  // 3550 · 7/10
    EXPECT_EQ(s.columnWidths[18], 0);

    // 27 boxes a row over 3 rows gives 81; the hidden column 18 is counted, because it still gets
    // a box, of zero width.
    const std::vector<PrintItem> items = PrintGrid(s);
    // Block 1: 15 columns; block 2: column 0 and columns 15..25; every row.
    EXPECT_EQ(itemsOf(items, ItemKind::Box).size(), size_t(3 * (15 + 12)));

    // Block 1 from 500 twips down, 200 twips a row.
    const PrintItem frame = *boxAt(items, 0, 500);
    // The box at (0, 500) is column 0's header cell: the scaled width 245 and one row height of
    // 200.
    EXPECT_EQ(frame.width, 245);
    EXPECT_EQ(frame.height, 200);
    EXPECT_EQ(frame.colour, kGridFrameColour);
    // The chamber column starts after the scaled widths of columns 0, 1 and 2: 245 + 595 + 735 =
    // 1575. Row 1 starts at 500 + 200 = 700.
    const int chamberLeft = 245 + 595 + 735;  // columns 0, 1, 2
    const PrintItem chamber = *textAt(items, chamberLeft + 50, 700 + 15);
    EXPECT_EQ(chamber.text, QStringLiteral("K1        "));
    EXPECT_EQ(chamber.fontSize, 7);
    // The text is 50 twips narrower than its 665-twip box because of its left inset, which keeps
    // it inside the box.
    EXPECT_EQ(chamber.width, 665 - 50);  // clipped to its box
    EXPECT_EQ(boxAt(items, chamberLeft, 700)->width, 665);
    // Nothing of columns 15 onwards in block 1.
    EXPECT_FALSE(textAt(items, s.columnLeft(15) + 50, 700 + 15).has_value());

    // Block 2 from 200 · 20 + 1200 = 5200 twips down; column 15 under column 1.
    EXPECT_EQ(textAt(items, 50, 5200 + 15)->text, QStringLiteral("č"));
    // Column 15 moves to x = 245, directly after column 0, so row 1's value is found at 245 + 50
    // and one row below block 2's top.
    EXPECT_EQ(textAt(items, 245 + 50, 5200 + 200 + 15)->text, QStringLiteral("1,2345E-01"));
    EXPECT_EQ(boxAt(items, 245, 5200)->width, 1575);
    // Column 25's block 2 position: its block 1 left edge, shifted back by column 15's left edge
    // and placed after column 0. Row 2 is 400 twips below the block's top.
    const int count3Left = 245 + (s.columnLeft(25) - s.columnLeft(15));
    EXPECT_EQ(textAt(items, count3Left + 50, 5200 + 400 + 15)->text, QStringLiteral("777"));
    // Column 0 repeats in block 2 for every row with its block 1 width; this is row 2's box at
    // 5200 + 400.
    EXPECT_EQ(boxAt(items, 0, 5600)->width, 245);
}

TEST_F(PrintLayout, HeadersPrintShortenedWhereTheTableReplacesThem) {
    // The efficiency headers are given long forms that the print replaces. The same long text is
    // put into a data cell to show that only headers are replaced.
    table1().setHeader(RowEfficiency, QStringLiteral("Účinnosť [1/(s.Bq)]"));
    table1().setHeader(Nda, QStringLiteral("Účinnost [1/(s.Bq)]"));
    table1().setCell(1, RowEfficiency, QStringLiteral("Účinnosť [1/(s.Bq)]"));
    const PrintGridSource s = printSourceFor(table1());
    const std::vector<PrintItem> items = PrintGrid(s);
    const auto block1Header = [&](int column) {
        // Block 1 headers sit in the header row at 500 + 15 = 515.
        return textAt(items, s.columnLeft(column) + 50, 515)->text;
    };
    struct Case {
        int column;
        const char* printed;
    };
    for (const Case c : {Case{0, "č."}, Case{1, "Kód"}, Case{2, "č.v."}, Case{3, "Komora"},
                         Case{11, "u [1/(s.Bq)]"}, Case{14, "Aktivita 222Rn [Bq/l]"}}) {
        EXPECT_EQ(block1Header(c.column), QString::fromUtf8(c.printed)) << c.column;
    }
    // Block 2 keeps column 0's own header and replaces only the efficiency header.
    const int shift = s.columnLeft(1) - s.columnLeft(15);
    // Block 2's column 0 header prints the table's own "č", unlike block 1's replaced "č.".
    EXPECT_EQ(textAt(items, 50, 5215)->text, QStringLiteral("č"));
    EXPECT_EQ(textAt(items, s.columnLeft(Nda) + shift + 50, 5215)->text,
              QStringLiteral("u [1/(s.Bq)]"));
    // Nva's header has no replacement, so it prints as the table holds it.
    EXPECT_EQ(textAt(items, s.columnLeft(Nva) + shift + 50, 5215)->text,
              QStringLiteral("Nejm.vyz.akt.[Bq/l]"));
    // A data cell is printed as it stands.
    EXPECT_EQ(textAt(items, s.columnLeft(11) + 50, 715)->text,
              QStringLiteral("Účinnosť [1/(s.Bq)]"));
}

TEST_F(PrintLayout, HiddenColumnPrintsALineAndNoText) {
    // The value goes into the hidden column so the test can show that it never reaches the print.
    table1().setCell(1, RelUncertainty, QStringLiteral("12,5"));
    const PrintGridSource s = printSourceFor(table1());
    const std::vector<PrintItem> items = PrintGrid(s);
    // The hidden column's block 2 x, found with the same shift as above; y 5400 is row 1 of block
    // 2.
    const int x = s.columnLeft(RelUncertainty) + s.columnLeft(1) - s.columnLeft(15);
    const PrintItem line = *boxAt(items, x, 5400);
    // A zero-width box of a full row's height is drawn as a vertical line, with no text.
    EXPECT_EQ(line.width, 0);
    EXPECT_EQ(line.height, 200);
    for (const PrintItem& i : itemsOf(items, ItemKind::Text))
        EXPECT_NE(i.text, QStringLiteral("12,5"));
}

TEST_F(PrintLayout, RouteButtonsGiveTheirPages) {
    const QString caption = QStringLiteral("ZELVAN  [/DATA/SERIA.RAD]");
    // An area of its own, so the title positions below can be checked against its width: the route
    // title sits at 16000 − 1500.
    const PrintArea area{16000, 11000};

    const PrintDocument both =
        layoutResultsPrint(table1(), table2(), PrintRoutes::Both, caption, area);
    ASSERT_EQ(both.pages.size(), 2u);
    // The caption is the first item, at (100, 100) in size 8; the route title is the second, at
    // the same height.
    EXPECT_EQ(
        both.pages[0].items[0],
        (PrintItem{.kind = ItemKind::Text, .x = 100, .y = 100, .text = caption, .fontSize = 8}));
    EXPECT_EQ(both.pages[0].items[1], (PrintItem{.kind = ItemKind::Text,
                                                 .x = 16000 - 1500,
                                                 .y = 100,
                                                 .text = QStringLiteral("Trasa č.1"),
                                                 .fontSize = 8}));
    EXPECT_TRUE(hasText(both.pages[0], QStringLiteral("VZO")));
    EXPECT_FALSE(hasText(both.pages[0], QStringLiteral("druhá trasa")));
    // Page 2: route 2 without the caption.
    EXPECT_FALSE(hasText(both.pages[1], caption));
    // On a second page the route title comes first, because no caption is placed before it.
    EXPECT_EQ(both.pages[1].items[0].text, QStringLiteral("Trasa č.2"));
    EXPECT_EQ(both.pages[1].items[0].x, 16000 - 1500);
    EXPECT_TRUE(hasText(both.pages[1], QStringLiteral("druhá trasa")));
    EXPECT_FALSE(hasText(both.pages[1], QStringLiteral("VZO")));

    // One route: one page with the caption.
    const PrintDocument second =
        layoutResultsPrint(table1(), table2(), PrintRoutes::Route2, caption, area);
    ASSERT_EQ(second.pages.size(), 1u);
    EXPECT_TRUE(hasText(second.pages[0], caption));
    EXPECT_TRUE(hasText(second.pages[0], QStringLiteral("Trasa č.2")));
    EXPECT_TRUE(hasText(second.pages[0], QStringLiteral("druhá trasa")));
    const PrintDocument first =
        layoutResultsPrint(table1(), table2(), PrintRoutes::Route1, caption, area);
    ASSERT_EQ(first.pages.size(), 1u);
    EXPECT_TRUE(hasText(first.pages[0], QStringLiteral("Trasa č.1")));

    // The tables on screen keep their widths and heights.
    EXPECT_EQ(table1().columnWidth(Description), 3550);
    EXPECT_EQ(table1().headerHeight(), 400);
}

// morvik's widths (its hidden columns 9, 18 and 22, its wider column 7):
// block 1 is 16380 twips at 70 %.
TEST_F(PrintLayout, WiderBlockOneIsScaledToFitThePage) {
    const int morvikWidths[RouteTable::kColumns] = {
        350,  850,  1050, 950,  3550, 1250, 750,  3150, 2150, 0, 1550, 1850, 1550,
        2150, 2250, 2250, 2250, 2250, 0,    1750, 1750, 1750, 0, 950,  950,  950};
    // Column 9 takes width 0 here, and column 7 is 3150 wide.
    for (int c = 0; c < RouteTable::kColumns; ++c) table1().setColumnWidth(c, morvikWidths[c]);
    const PrintGridSource s = printSourceFor(table1());
    // Columns 0 to 14 sum to 23400 twips on screen; at 70 % that is 16380, the right edge of block
    // 1.
    EXPECT_EQ(s.columnLeft(15), 16380);

    struct Case {
        int pageWidth;
        double factor;
    };
    // Pages at least 16380 wide keep factor 1: the print is never enlarged. Narrower pages shrink
    // it in proportion, e.g. 15704 / 16380 ≈ 0.9587, so the "VZO" text drops from size 7 to about
    // 6.71.
    for (const Case c : {Case{17000, 1.0}, Case{16380, 1.0}, Case{15704, 15704.0 / 16380},
                         Case{13000, 13000.0 / 16380}}) {
        const PrintDocument doc =
            layoutResultsPrint(table1(), table2(), PrintRoutes::Route1, QStringLiteral("MORVIK"),
                               {c.pageWidth, 11000});
        int right = 0;
        double font = 0;
        for (const PrintItem& i : doc.pages[0].items) {
            // The block's right edge is the largest box end; the "VZO" cell text shows the scaled
            // grid font.
            if (i.kind == ItemKind::Box) right = std::max(right, i.x + i.width);
            if (i.kind == ItemKind::Text && i.text == QStringLiteral("VZO")) font = i.fontSize;
        }
        EXPECT_LE(right, c.pageWidth) << c.pageWidth;
        // Boxes are placed in whole twips, so the scaled right edge may differ from the exact
        // product by up to 2.
        EXPECT_NEAR(right, 16380 * c.factor, 2) << c.pageWidth;
        EXPECT_NEAR(font, 7 * c.factor, 1e-9) << c.pageWidth;
        // The titles keep their size and place.
        EXPECT_EQ(doc.pages[0].items[0].fontSize, 8);
        // The titles are placed against the page width itself and are not scaled with the grid.
        EXPECT_EQ(doc.pages[0].items[1].x, c.pageWidth - 1500);
    }
}

TEST_F(PrintLayout, TwentyRowsFitBetweenTheBlocksAndALowPageScalesThem) {
    t.ctx.state.RowCount = 20;
    ResizeRouteTables(t.ctx, 20);
    const std::vector<PrintItem> items = PrintGrid(printSourceFor(table1()));
    // The block 2 top starts at a value larger than any y, so the first box at or below 5200
    // replaces it.
    int block1Bottom = 0, block2Top = 1 << 30, bottom = 0;
    for (const PrintItem& i : itemsOf(items, ItemKind::Box)) {
        // Boxes that start above 5200 belong to block 1; block 2 starts at 5200.
        if (i.y < 5200) block1Bottom = std::max(block1Bottom, i.y + i.height);
        if (i.y >= 5200) block2Top = std::min(block2Top, i.y);
        bottom = std::max(bottom, i.y + i.height);
    }
    // The header row plus 20 rows: 500 + 21 · 200 = 4700, which still ends above block 2's top at
    // 5200.
    EXPECT_EQ(block1Bottom, 500 + 21 * 200);
    EXPECT_EQ(block2Top, 5200);
    // Block 2 ends at 5200 + 4200 = 9400 twips, the height of the whole grid.
    EXPECT_EQ(bottom, 5200 + 21 * 200);
    // A height of exactly 9400 fits at 1.0, and half of it gives 0.5. On A4 the 10772 height is
    // enough, so the width ratio to the grid's 16555-twip right edge sets the factor.
    EXPECT_DOUBLE_EQ(printFitFactor(items, {20000, 9400}), 1.0);
    EXPECT_DOUBLE_EQ(printFitFactor(items, {20000, 4700}), 0.5);
    EXPECT_DOUBLE_EQ(printFitFactor(items, kA4), 15704.0 / 16555);
}

}  // namespace
}  // namespace rad

namespace rad {
namespace {

// The printout is headed by the caption that names the results file in its
// real case, also after a spectrum file was saved.
TEST_F(PrintLayout, HeadingNamesTheResultsFileNotALaterSpectrumFile) {
    // With no results file yet, the heading is the bare program caption.
    EXPECT_EQ(resultsPrintHeading(t.ctx), QStringLiteral("ZELVAN"));
    QDir().mkpath(t.path(QStringLiteral("DATA")));
    const QString results = t.path(QStringLiteral("DATA/Studne.rad"));
    t.op.queueFile(results);
    // Saving results makes the window caption name the file in square brackets after two spaces.
    ASSERT_TRUE(SaveResults(t.ctx, CommandSource::Menu));
    const QString heading = QStringLiteral("ZELVAN  [") + results + QLatin1Char(']');
    EXPECT_EQ(t.op.caption, heading);

    const QString spectrum = t.path(QStringLiteral("DATA/vzorka.sp1"));
    t.op.queueFile(spectrum);
    // Saving a spectrum file changes neither the caption nor the print heading.
    ASSERT_TRUE(SaveSpectraFile(t.ctx));
    EXPECT_EQ(t.op.caption, heading);
    EXPECT_EQ(resultsPrintHeading(t.ctx), heading);
    const PrintDocument document = layoutResultsPrint(table1(), table2(), PrintRoutes::Route1,
                                                      resultsPrintHeading(t.ctx), kA4);
    ASSERT_FALSE(document.pages.empty());
    // The heading is placed on the page exactly, as one text item.
    const auto texts = itemsOf(document.pages[0].items, ItemKind::Text);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [&](const PrintItem& i) { return i.text == heading; }));

    // A results file loaded afterwards heads the printout in its turn.
    const QString other = t.path(QStringLiteral("DATA/other.rad"));
    // The copy has the same content under another name, so only its path can explain the new
    // heading.
    ASSERT_TRUE(QFile::copy(results, other));
    t.op.queueFile(other);
    ASSERT_TRUE(OpenResults(t.ctx, CommandSource::Menu));
    EXPECT_EQ(resultsPrintHeading(t.ctx), QStringLiteral("ZELVAN  [") + other + QLatin1Char(']'));
    // The open succeeds without any message.
    EXPECT_TRUE(t.op.messages.empty());
}

}  // namespace
}  // namespace rad

/*
 * Tests the key actions of a route table: Delete, copying a block to the clipboard, Ctrl+Tab
 * copying route 1 into route 2, and the key filter of the cell text editor. The first three tests
 * run on the shared fixture, which sets up both tables over three chambers and five rows. The
 * editor tests build a whole Program over a temporary directory, with an operator that counts
 * beeps. Each probe in those tests closes any open editor, moves to row 1 of the column and opens
 * its editor before asking about a key. A TablesLocked of -1 makes these actions leave the table
 * as it is.
 */
#include "shell/program.h"
#include "tables/route_table_keys.h"

#include "tables/route_row_kinds.h"
#include "tables/route_table_fixture.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::RouteTableFixture;

using RouteTableKeysTest = RouteTableFixture;

TEST_F(RouteTableKeysTest, DeleteEmptiesTheCellAndAKindCellClearsTheMarks) {
    RouteTable& table = table1();
    // setKind goes through the pick list, so row 2 gets the VZO marks. Blanking the row number
    // afterwards lets the Kind delete below show that it writes the number back.
    setKind(table, 2, u"VZO");
    table.setCell(2, RowNo, QString());
    table.setCell(2, Volume, QStringLiteral("0,5"));

    moveCurrentCell(t.ctx, table, 2, Volume);
    deleteCurrentCell(t.ctx, table);
    EXPECT_EQ(table.cell(2, Volume), "");
    // Emptying an ordinary cell keeps the VZO colour on Volume, which is one of VZO's marked
    // columns (6).
    EXPECT_EQ(table.background(2, Volume), (Rgb{255, 150, 255}));  // marks stay

    moveCurrentCell(t.ctx, table, 2, Kind);
    deleteCurrentCell(t.ctx, table);
    EXPECT_EQ(table.cell(2, Kind), "");
    EXPECT_EQ(table.cell(2, RowNo), "2");
    // Emptying Kind unmarks the whole row: every column from 1 up turns white, and column 0 gets
    // its number back.
    for (int c = 1; c < RouteTable::kColumns; ++c) EXPECT_EQ(table.background(2, c), kWhite);

    // The current cell is still Kind of row 2, so only the lock stops this Delete.
    t.ctx.state.TablesLocked = -1;
    table.setCell(2, Kind, QStringLiteral("POZ"));
    deleteCurrentCell(t.ctx, table);
    EXPECT_EQ(table.cell(2, Kind), "POZ");
}

TEST_F(RouteTableKeysTest, CopyPutsTheBlockWithLeadingBlanksAndTabs) {
    RouteTable& table = table1();
    table.setCell(1, Kind, QStringLiteral("VZO"));
    table.setCell(1, SampleNo, QStringLiteral("15"));
    table.setCell(2, Kind, QStringLiteral("POZ"));
    table.setCell(2, ChamberName, QStringLiteral("K1        "));

    moveCurrentCell(t.ctx, table, 1, Kind);
    // The block runs from the current cell to the given corner. Because it starts at row 1 and
    // column Kind (1), the header line and column 0's row numbers come along. Every field gets a
    // leading blank, fields are joined by tabs and each line ends in CR LF, so an empty cell shows
    // as a lone blank.
    copySelection(t.ctx, table, 2, ChamberName);
    EXPECT_EQ(t.op.clipboard,
              " č\t Kód\t č. vzorky\t Komora\r\n"
              " 1\t VZO\t 15\t \r\n"
              " 2\t POZ\t \t K1        \r\n");

    // Away from row 1 and column 1 neither headers nor row numbers come along.
    moveCurrentCell(t.ctx, table, 2, SampleNo);
    copySelection(t.ctx, table, 2, ChamberName);
    // One row, two cells: the empty SampleNo of row 2, then its chamber name.
    EXPECT_EQ(t.op.clipboard, " \t K1        \r\n");

    // A selection reaching up and left of the current cell.
    moveCurrentCell(t.ctx, table, 2, ChamberName);
    // The corner is ordered so the text runs from top-left to bottom-right. Even though the block
    // now starts at row 1, its left column is SampleNo, so no headers or row numbers appear.
    EXPECT_EQ(copyText(table, 1, SampleNo), " 15\t \r\n \t K1        \r\n");
}

TEST_F(RouteTableKeysTest, CtrlTabCopiesTheFirstFiveColumnsToRouteTwo) {
    RouteTable& from = table1();
    RouteTable& to = table2();
    setKind(from, 2, u"VZO");
    // Row 3 gets distinct texts r3c1 to r3c6 in columns Kind through Volume, so a wrongly copied
    // Volume would show in route 2.
    for (int c = Kind; c <= Volume; ++c) from.setCell(3, c, QStringLiteral("r3c%1").arg(c));
    to.setCell(2, Volume, QStringLiteral("keep"));
    to.setCell(4, Kind, QStringLiteral("UCI"));  // route 1's empty cell empties it
    from.setCurrent(3, 4);
    to.setCurrent(5, 9);

    copyRoute1ToRoute2(t.ctx);
    for (int r = 1; r <= from.rowCount(); ++r) {
        for (int c = Kind; c <= TimeRepeats; ++c) {
            // Columns Kind through TimeRepeats (1 to 5) of every row equal route 1's, cells route
            // 1 has empty included.
            EXPECT_EQ(to.cell(r, c), from.cell(r, c)) << "row " << r << " column " << c;
        }
    }
    // Volume (6) lies outside the copied columns, so route 2's own text stays and route 1's r3c6
    // never arrives.
    EXPECT_EQ(to.cell(2, Volume), "keep");
    EXPECT_EQ(to.cell(3, Volume), "");
    // Only text is copied: route 1's row 2 carries VZO marks, but route 2's row 2 stays white.
    EXPECT_EQ(to.background(2, Kind), kWhite);  // no marks
    for (const RouteTable* table : {&from, &to}) {
        // Both cursors, left at (3, 4) and (5, 9), end at row 1, column 1.
        EXPECT_EQ(table->currentRow(), 1);
        EXPECT_EQ(table->currentColumn(), 1);
    }
}

// Counts beep() calls so a test can tell a refused key that beeps from one that is dropped
// silently.
class BeepCountingOperator : public test::ScriptedOperator {
public:
    using ScriptedOperator::ScriptedOperator;
    void beep() override { ++beeps; }
    int beeps = 0;
};

class TextEditorKeysTest : public ::testing::Test {
protected:
    // dir, clock and op are declared before program, so they already exist when the initializer
    // list passes them in. The comma is the decimal separator. Only route table 1 is set up, with
    // three rows.
    TextEditorKeysTest() : program(zelvanVariant(), dir.path(), op, clock, QLatin1Char(',')) {
        ctx.state.RowCount = 3;
        SetupRouteTable(ctx, ctx.table1);
    }

    // With the default measure the width check lets any key through, so only the column's own key
    // rule decides.
    bool takes(int column, QChar key, TextEditorMeasure measure = {10, 100, 2, 0}) {
        cancelEditor(ctx, ctx.table1);
        moveCurrentCell(ctx, ctx.table1, 1, column);
        openCellEditor(ctx, ctx.table1);
        return textEditorTakesKey(ctx, ctx.table1, key, measure);
    }

    QTemporaryDir dir;
    FakeClock clock;
    BeepCountingOperator op;
    Program program;
    // Declared after program, so the reference binds to an already built object.
    Context& ctx = program.ctx;
};

TEST_F(TextEditorKeysTest, TimeCellTakesDigitsSlashBackspaceAndEnter) {
    // QChar(8) is Backspace and QChar(13) is Enter; both must pass in the time cell, alongside
    // digits and '/'.
    for (const QChar key : {QChar(u'0'), QChar(u'9'), QChar(u'/'), QChar(8), QChar(13)}) {
        EXPECT_TRUE(takes(TimeRepeats, key)) << int(key.unicode());
    }
    for (const QChar key : {QChar(u'a'), QChar(u','), QChar(u' '), QChar(u'-'), QChar(u'.')}) {
        EXPECT_FALSE(takes(TimeRepeats, key)) << int(key.unicode());
    }
    // Other cells take anything.
    EXPECT_TRUE(takes(Description, u'a'));
    EXPECT_TRUE(takes(Volume, u','));
    // The time cell refused five keys without a single beep.
    EXPECT_EQ(op.beeps, 0);
}

TEST_F(TextEditorKeysTest, TextWiderThanTheEditorTakesNoMoreCharacters) {
    const TextEditorMeasure full{120, 100, 20, 0};
    // Text wider than the editor refuses a new character and beeps once.
    EXPECT_FALSE(takes(Description, u'x', full));
    EXPECT_EQ(op.beeps, 1);
    // It can still be shortened, and a selection can be typed over.
    EXPECT_TRUE(takes(Description, QChar(8), full));
    // The same widths with the last measure value at 2 take the character, while a value of 1
    // still refuses it.
    EXPECT_TRUE(takes(Description, u'x', {120, 100, 20, 2}));
    EXPECT_FALSE(takes(Description, u'x', {120, 100, 20, 1}));
    EXPECT_EQ(op.beeps, 4);
    // Exactly as wide as the editor: one more character still fits.
    EXPECT_TRUE(takes(Description, u'x', {100, 100, 20, 0}));
    // The count stays at 4, so a taken character adds no beep here.
    EXPECT_EQ(op.beeps, 4);

    ctx.state.TablesLocked = -1;
    // Called straight on the editor left open by the last probe. A locked table refuses even a key
    // the measure has room for.
    EXPECT_FALSE(textEditorTakesKey(ctx, ctx.table1, u'x', {10, 100, 2, 0}));
}

}  // namespace
}  // namespace rad

/*
 * Checks how SetupRouteTable builds a table: its headers, widths, row numbers, cursor and pick
 * lists. It also covers the row count floor, the Uncertainty header taken from the settings,
 * refilling chamber lists from the registry, the colours MarkRowForKind gives each kind, and
 * ResizeRouteTables. Most tests use the fixture's two tables with three chambers and five rows.
 * One builds a bare TestContext to see the zero row count and the empty registry.
 */
#include "tables/route_table_setup.h"

#include "tables/route_row_kinds.h"
#include "tables/route_table_fixture.h"
#include "tables/route_table_layout.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::RouteTableFixture;
using test::TestContext;

using RouteTableSetupTest = RouteTableFixture;

// Background colours that MarkRowForKind puts on the marked columns of a row, one colour per kind.
const Rgb kPozColour{255, 255, 100};
const Rgb kUciColour{100, 255, 255};
const Rgb kVzoColour{255, 150, 255};
const Rgb kSpeColour{100, 250, 100};

// Widths are in 1/1440-inch units; the window test turns them into pixels as width * dpi / 1440.
// One column has width 0.
TEST_F(RouteTableSetupTest, BuildsHeadersWidthsListsAndCursor) {
    const RouteTable& table = table1();
    const struct {
        const char* header;
        int width;
    } columns[RouteTable::kColumns] = {
        {"č", 350},
        {"Kód", 850},
        {"č. vzorky", 1050},
        {"Komora", 950},
        {"Popis", 3550},
        {"t[s] / Opak", 1250},
        {"V[l]", 750},
        {"Čas odberu", 2150},
        {"Začiatok cirkulácie", 2150},
        {"T cir.[min]", 1250},
        {"Np[Imp] / t[s]", 1550},
        {"Účinnosť [1/Bq.s]", 1850},
        {"Nv[Imp] / t[s]", 1550},
        {"Čas štartu", 2150},
        {"Aktivita 222Rn [Bq/l]", 2250},
        {"Nejm.vyz.akt.[Bq/l]", 2250},
        {"Nejm.det.akt.[Bq/l]", 2250},
        {"NMP[Bq/l]", 2250},
        {"Rel.NMP[%]", 0},
        {"A / t1 [den] ", 1750},
        {"B / t2 [hod]", 1750},
        {"C / t3 [hod]", 1750},
        {"D / t4 [hod]", 1750},
        {"N1", 950},
        {"N2", 950},
        {"N3", 950},
    };
    for (int c = 0; c < RouteTable::kColumns; ++c) {
        // Headers are compared exactly, so the trailing blank in "A / t1 [den] " counts.
        EXPECT_EQ(table.header(c), columns[c].header) << "column " << c;
        EXPECT_EQ(table.columnWidth(c), columns[c].width) << "column " << c;
    }
    // Header height, in the same units as the widths.
    EXPECT_EQ(table.headerHeight(), 400);
    EXPECT_EQ(table.rowCount(), 5);
    // Column 0 holds the row numbers 1 to RowCount as text.
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(table.cell(r, RowNo), QString::number(r));
    EXPECT_EQ(table.currentRow(), 1);
    EXPECT_EQ(table.currentColumn(), 1);

    // The pick list holds the four kinds in this order, with the first entry selected.
    EXPECT_EQ(table.kindList, QStringList({"POZ", "VZO", "UCI", "SPE"}));
    EXPECT_EQ(table.kindListIndex, 0);
    EXPECT_EQ(table.chamberList, QStringList({"K1        ", "K2        ", "A.1       "}));
    EXPECT_EQ(table.chamberListIndex, 0);
}

TEST(RouteTableSetup, RaisesRowCountAndTakesTheSettingsHeader) {
    TestContext t;
    t.ctx.state.RowCount = 0;
    t.ctx.state.Column17Header = QStringLiteral("KSN [Bq/l]");
    SetupRouteTable(t.ctx, t.ctx.table1);
    // A RowCount of 0 is raised to 1 and written back to the state, so the table gets one row.
    EXPECT_EQ(t.ctx.state.RowCount, 1);
    EXPECT_EQ(t.ctx.table1.rowCount(), 1);
    // The Uncertainty header comes from state.Column17Header, not from the fixed header list.
    EXPECT_EQ(t.ctx.table1.header(Uncertainty), "KSN [Bq/l]");

    // An empty registry gives an empty chamber list with nothing selected.
    EXPECT_TRUE(t.ctx.table1.chamberList.isEmpty());
    // An empty list gets index -1, whereas a filled list gets 0.
    EXPECT_EQ(t.ctx.table1.chamberListIndex, -1);

    // The settings read again: both tables follow.
    t.ctx.state.Column17Header = QStringLiteral("NMP [Bq/l]");
    // Rewrites the header of both tables, although only table 1 was set up here.
    applyColumn17Header(t.ctx);
    EXPECT_EQ(t.ctx.table1.header(Uncertainty), "NMP [Bq/l]");
    EXPECT_EQ(t.ctx.table2.header(Uncertainty), "NMP [Bq/l]");
}

TEST_F(RouteTableSetupTest, ChamberListsFollowTheRegistry) {
    t.ctx.chambers.Chambers.push_back(
        {QStringLiteral("NEW"), 1.0f, 0.5f, QString(16, QLatin1Char(' ')), 10});
    t.ctx.chambers.Chambers.erase(t.ctx.chambers.Chambers.begin());
    // An index away from 0, to see the refill reset it.
    table1().chamberListIndex = 2;
    refillChamberLists(t.ctx);
    // Registry order, names in their 10-character form, the first one selected.
    const QStringList expected = {"K2        ", "A.1       ", "NEW       "};
    EXPECT_EQ(table1().chamberList, expected);
    EXPECT_EQ(table2().chamberList, expected);
    EXPECT_EQ(table1().chamberListIndex, 0);

    // Only the chambers the count names are in use.
    t.ctx.chambers.ChamberCount = 1;
    // The registry still holds three entries, but the list takes only the first ChamberCount of
    // them in registry order.
    refillChamberList(t.ctx, table2());
    EXPECT_EQ(table2().chamberList, QStringList({"K2        "}));
}

TEST_F(RouteTableSetupTest, MarkRowForKindColoursTheInputCells) {
    // Marked columns per kind: POZ gets Kind, ChamberName and TimeRepeats (1, 3, 5); SPE gets only
    // 1 and 5; VZO adds 6 to 9; UCI adds 8, 9, 14 and 19. Every other column from 1 up must be
    // white.
    const struct {
        int code;
        std::vector<int> marked;
        Rgb colour;
    } cases[] = {
        {PozCode, {1, 3, 5}, kPozColour},
        {UciCode, {1, 3, 5, 8, 9, 14, 19}, kUciColour},
        {VzoCode, {1, 3, 5, 6, 7, 8, 9}, kVzoColour},
        {SpeCode, {1, 5}, kSpeColour},
    };
    RouteTable& table = table1();
    for (const auto& c : cases) {
        // Whatever colours the row had before are replaced.
        for (int col = 1; col < RouteTable::kColumns; ++col) {
            // The first value is the background and the second the foreground, so the check below
            // also proves the foreground returns to black.
            table.setColours(3, col, Rgb{1, 2, 3}, Rgb{4, 5, 6});
        }
        table.setCell(3, RowNo, QString());
        // The cursor is moved away so marking can be seen to move it to (3, 1).
        table.setCurrent(5, 7);
        MarkRowForKind(t.ctx, table, c.code, 3);
        EXPECT_EQ(table.cell(3, RowNo), "3");
        for (int col = 1; col < RouteTable::kColumns; ++col) {
            const bool marked = std::find(c.marked.begin(), c.marked.end(), col) != c.marked.end();
            EXPECT_EQ(table.background(3, col), marked ? c.colour : kWhite)
                << "code " << c.code << " column " << col;
            EXPECT_EQ(table.foreground(3, col), kBlack) << "code " << c.code << " column " << col;
        }
        EXPECT_EQ(table.currentRow(), 3);
        EXPECT_EQ(table.currentColumn(), 1);
        // Rows other than the marked one keep their colours.
        EXPECT_EQ(table.background(2, Kind), kWhite);
    }
}

TEST_F(RouteTableSetupTest, MarkRowForKindWithoutAKindOnlyClears) {
    RouteTable& table = table1();
    // Each code first gets a VZO-marked row, so clearing has something to undo.
    for (const int code : {int(NoKindCode), 5, -1}) {
        MarkRowForKind(t.ctx, table, VzoCode, 2);
        MarkRowForKind(t.ctx, table, code, 2);
        for (int col = 1; col < RouteTable::kColumns; ++col) {
            EXPECT_EQ(table.background(2, col), kWhite) << "code " << code << " column " << col;
        }
    }
    // KindCode matches only the exact upper-case names; an unknown, empty or lower-case name gives
    // NoKindCode.
    EXPECT_EQ(KindCode(u"PRB"), NoKindCode);
    EXPECT_EQ(KindCode(u""), NoKindCode);
    EXPECT_EQ(KindCode(u"vzo"), NoKindCode);
    EXPECT_EQ(KindCode(u"UCI"), UciCode);
}

TEST_F(RouteTableSetupTest, ResizeEmptiesBothTables) {
    for (RouteTable* table : {&table1(), &table2()}) {
        MarkRowForKind(t.ctx, *table, VzoCode, 2);
        for (int c = 1; c < RouteTable::kColumns; ++c) table->setCell(2, c, QStringLiteral("x"));
        table->setCell(5, Count3, QStringLiteral("123"));
        // A changed header, to check that resizing keeps it.
        table->setHeader(Activity, QStringLiteral("Aktivita Ra226 [Bq]"));
        table->setCurrent(4, 9);
    }
    // An open editor on table 1, to check that resizing closes it.
    open(table1(), 2, Description);
    ASSERT_TRUE(table1().editor().open());

    // Both tables go to 7 rows, with every data cell emptied and whitened and column 0 renumbered.
    ResizeRouteTables(t.ctx, 7);

    for (RouteTable* table : {&table1(), &table2()}) {
        ASSERT_EQ(table->rowCount(), 7);
        for (int r = 1; r <= 7; ++r) {
            EXPECT_EQ(table->cell(r, RowNo), QString::number(r));
            for (int c = 1; c < RouteTable::kColumns; ++c) {
                EXPECT_EQ(table->cell(r, c), "") << "row " << r << " column " << c;
                EXPECT_EQ(table->background(r, c), kWhite) << "row " << r << " column " << c;
                EXPECT_EQ(table->foreground(r, c), kBlack) << "row " << r << " column " << c;
            }
        }
        // The headers are kept.
        EXPECT_EQ(table->header(Activity), "Aktivita Ra226 [Bq]");
        EXPECT_EQ(table->header(TimeRepeats), "t[s] / Opak");
        EXPECT_EQ(table->currentRow(), 1);
        EXPECT_EQ(table->currentColumn(), 1);
        EXPECT_FALSE(table->editor().open());
    }

    // A smaller count drops the rows beyond it.
    ResizeRouteTables(t.ctx, 2);
    EXPECT_EQ(table1().rowCount(), 2);
    // Row 3 is now outside the grid, and such cells read empty.
    EXPECT_EQ(table2().cell(3, Kind), "");
}

}  // namespace
}  // namespace rad

// morvik's route tables: the 226Ra layout, its marks and headers, the
// ingrowth cell that follows the two emanation dates, the typed factor
// cells and the check of a row before it is counted.

#include "tables/route_derived_cells.h"
#include "tables/route_row_kinds.h"
#include "tables/route_table_layout.h"
#include "tables/route_validation.h"

#include "tables/route_table_fixture.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

// Carriage return. The row check puts one before each missing-cell line and one before the closing
// summary line.
const QString kCr(QChar(13));

class RadiumRouteTableTest : public test::RouteTableFixture {
protected:
    // Built on the morvik variant, so table1() and table2() carry the 226Ra layout with the kinds
    // POZ, VZO and UCI.
    RadiumRouteTableTest() : RouteTableFixture(morvikVariant()) {}
};

TEST_F(RadiumRouteTableTest, LayoutHeadersWidthsAndKinds) {
    RouteTable& table = table1();
    EXPECT_EQ(table.kindList, QStringList({"POZ", "VZO", "UCI"}));
    EXPECT_EQ(table.header(VesselClosing), "Uzavretie vzorky v Em.nádobe");
    EXPECT_EQ(table.header(DeemanationEnd), "Koniec deemanácie");
    EXPECT_EQ(table.header(RowEfficiency), "Účinnosť[1/Bq.s]");
    EXPECT_EQ(table.header(Activity), "Aktivita 226Ra [Bq/l]");
    EXPECT_EQ(table.header(Nva), "Najm.vyz.akt.[Bq/l]");
    EXPECT_EQ(table.header(FactorA), "A / t1 [den] ");
    EXPECT_EQ(table.columnWidth(VesselClosing), 3150);
    // A width of zero marks a hidden column. Every column other than the three hidden ones must
    // have a width.
    for (int c = 0; c < RouteTable::kColumns; ++c) {
        const bool hidden = c == CirculationMinutes || c == RelUncertainty || c == FactorD;
        EXPECT_EQ(table.columnWidth(c) == 0, hidden) << "column " << c;
    }
    // zelvan keeps its own layout.
    EXPECT_EQ(radonRouteTableLayout().kinds.size(), 4);
    EXPECT_EQ(radonRouteTableLayout().columns[VesselClosing].header, "Čas odberu");
}

TEST_F(RadiumRouteTableTest, KindMarksAndTheActivityHeader) {
    RouteTable& table = table1();
    setKind(table, 1, u"UCI");
    EXPECT_EQ(table.header(Activity), "Aktivita Ra226 [Bq]");
    setKind(table, 2, u"VZO");
    EXPECT_EQ(table.header(Activity), "Aktivita Ra226 [Bq/l]");
    setKind(table, 3, u"POZ");

    // Row 1 is UCI, row 2 VZO and row 3 POZ. UCI also marks column 14, the activity typed for a
    // standard, while POZ marks only columns 1, 3 and 5. Column 0 is not checked.
    const struct {
        int row;
        std::vector<int> marked;
        Rgb colour;
    } cases[] = {
        {1, {1, 3, 5, 6, 7, 8, 9, 14}, {100, 255, 255}},
        {2, {1, 3, 5, 6, 7, 8, 9}, {255, 150, 255}},
        {3, {1, 3, 5}, {255, 255, 100}},
    };
    for (const auto& c : cases) {
        for (int column = 1; column < RouteTable::kColumns; ++column) {
            const bool marked =
                std::find(c.marked.begin(), c.marked.end(), column) != c.marked.end();
            EXPECT_EQ(table.background(c.row, column), marked ? c.colour : kWhite)
                << "row " << c.row << " column " << column;
        }
    }
}

TEST_F(RadiumRouteTableTest, IngrowthCellFollowsTheRowsOwnDates) {
    RouteTable& table = table1();
    setKind(table, 1, u"VZO");
    enter(table, 1, VesselClosing, "01.03.2024 08:00");
    EXPECT_EQ(table.cell(1, FactorA), "");  // one date is not enough
    enter(table, 1, DeemanationEnd, "21.03.2024 08:00");
    // The closing and the deemanation end are 20 days apart, so the days part is 20,00. Moving the
    // end to 20:00 adds half a day, giving 20,50 and a larger factor.
    EXPECT_EQ(table.cell(1, FactorA), "0,97338 / 20,00");
    enter(table, 1, DeemanationEnd, "21.03.2024 20:00");
    EXPECT_EQ(table.cell(1, FactorA), "0,97568 / 20,50");

    // A fresh row never takes the closing time of the row before.
    enter(table, 2, DeemanationEnd, "21.03.2024 08:00");
    // Row 2 has an end but no closing of its own, so the cell stays empty rather than pairing with
    // row 1's closing. No message is shown either.
    EXPECT_EQ(table.cell(2, FactorA), "");
    EXPECT_TRUE(t.op.messages.empty());
}

TEST_F(RadiumRouteTableTest, TypedFactorCells) {
    RouteTable& table = table1();
    setKind(table, 1, u"VZO");
    const struct {
        int column;
        QString typed;
        QString cell;
    } cases[] = {
        {FactorA, "20", "0,97338 / 20,00"},
        {FactorB, "3", "0,97759 / 3,0"},
        {FactorC, "3", "1,01137 / 3,0"},
        {FactorB, "0", "1,00000 / 0,0"},
    };
    for (const auto& c : cases) {
        enter(table, 1, c.column, c.typed);
        EXPECT_EQ(table.cell(1, c.column), c.cell);
    }
    // The editor of a factor cell opens with its time.
    ASSERT_EQ(open(table, 1, FactorB), OpenOutcome::Editor);
    // The editor is proposed the time after the "/" of "1,00000 / 0,0", leading space included.
    EXPECT_EQ(table.editor().text, " 0,0");
    // The norm's shortest ingrowth holds for typed days.
    cancelEditor(t.ctx, table);
    enter(table, 1, FactorA, "6");
    EXPECT_EQ(t.op.messageTexts(), std::vector<QString>{"Podle ČSN 75 7624 musí být T>=7 dní"});
}

TEST_F(RadiumRouteTableTest, RowCheckNamesEveryMissingCellInCzech) {
    const struct {
        std::int16_t checkKind;
        QStringList messages;
    } cases[] = {
        {kCheckSample,
         {"Zadejte kód měření !", "Zadejte komoru !", "Zadejte hodnotu čas měření !",
          "Zadejte hodnotu objem !", "Zadejte datum uzavření vzorky !",
          "Zadejte datum konce deemanace !", "Zadejte hodnotu pozadí !",
          "Zadejte hodnotu detekční účinnost !",
          "Konstanta C neni zadána, opakujte zadání času měření !"}},
        {kCheckStandard,
         {"Zadejte kód měření !", "Zadejte komoru !", "Zadejte hodnotu čas měření !",
          "Zadejte datum uzavření vzorky !", "Zadejte datum konce deemanace !",
          "Zadejte hodnotu pozadí !", "Zadejte hodnotu AKTIVITA !"}},
    };
    // Row 4 of an untouched table1 is empty, so every check fails. checkKind is reset to 0 to
    // report the failure, and all missing cells are joined into one message. Its title carries the
    // route passed as the last argument. A sample row asks for volume, efficiency and constant C,
    // while a standard row asks for AKTIVITA instead.
    for (const auto& c : cases) {
        t.op.messages.clear();
        std::int16_t checkKind = c.checkKind;
        ValidateRouteRow(t.ctx, checkKind, table1(), 4, 1);
        EXPECT_EQ(checkKind, 0);
        ASSERT_EQ(t.op.messages.size(), 1u);
        EXPECT_EQ(t.op.messages[0].text,
                  kCr + c.messages.join(kCr) + kCr + "CHYBA  Nezadané údaje pro měření !");
        EXPECT_EQ(t.op.messages[0].title, "Chyba zadání parametrů měření na trase č.1");
    }

    // A complete sample row passes; the hidden column 9 is not asked for.
    RouteTable& table = table2();
    // Row 2 of table2 is filled with every cell a sample asks for, and the check keeps checkKind
    // at kCheckSample with no message.
    for (const auto& [column, text] :
         std::initializer_list<std::pair<int, QString>>{{Kind, "VZO"},
                                                        {ChamberName, "K1        "},
                                                        {TimeRepeats, "3600/3"},
                                                        {Volume, "0,5"},
                                                        {VesselClosing, "01.03.2024 08:00"},
                                                        {DeemanationEnd, "21.03.2024 08:00"},
                                                        {BackgroundCountsTime, "250/3600"},
                                                        {RowEfficiency, "0,125"},
                                                        {FactorC, "1,01137 / 3,00"}})
        table.setCell(2, column, text);
    t.op.messages.clear();
    std::int16_t checkKind = kCheckSample;
    ValidateRouteRow(t.ctx, checkKind, table, 2, 2);
    EXPECT_EQ(checkKind, kCheckSample);
    EXPECT_TRUE(t.op.messages.empty());
}

}  // namespace
}  // namespace rad

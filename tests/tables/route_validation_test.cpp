/*
 * Tests ValidateRouteRow, which checks one row of a route table for the cells that a check kind
 * needs. When a needed cell is empty, it sets the kind it was passed to 0 and shows one critical
 * OK box. The box text lists each missing cell's prompt in a fixed order, each after a carriage
 * return, and ends with a closing error line; its title names the route number. After a sample or
 * standard check, whether it passed or failed, the current cell is on the checked row in the
 * FactorD column. Any other kind checks nothing and leaves the current cell where it was.
 */
#include "tables/route_validation.h"

#include "tables/route_table_fixture.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::RouteTableFixture;

using RouteValidationTest = RouteTableFixture;

// Each prompt in the expected message text starts with this carriage return, character code 13.
const QString kCr(QChar(13));

TEST_F(RouteValidationTest, SampleRowListsEveryMissingCellInOneMessage) {
    RouteTable& table = table2();
    // Kind, chamber and time are filled, so their prompts are absent from the expected text; the
    // padded chamber name still counts as filled.
    table.setCell(3, Kind, QStringLiteral("VZO"));
    table.setCell(3, ChamberName, QStringLiteral("K1        "));
    // A filled time cell does not stop the constant-C prompt, which follows the empty FactorC
    // cell.
    table.setCell(3, TimeRepeats, QStringLiteral("3600/3"));
    // The current cell starts away from the row so the move to row 3, FactorD can be seen.
    table.setCurrent(1, 1);

    // The kind is passed by reference; 0 after the call marks a failed check.
    std::int16_t checkKind = kCheckSample;
    ValidateRouteRow(t.ctx, checkKind, table, 3, 2);

    EXPECT_EQ(checkKind, 0);
    ASSERT_EQ(t.op.messages.size(), 1u);
    const MessageBox& box = t.op.messages[0];
    // The texts must match exactly, including each kind's own wording of a prompt.
    EXPECT_EQ(box.text, kCr + "Zadajte hodnotu objemu !" + kCr + "Zadajte hodnotu pozadia !" + kCr +
                            "Zadajte hodnotu detekčnej účinnosti !" + kCr + "Zadajte čas odberu !" +
                            kCr + "Zadajte začiatok cirkulácie !" + kCr +
                            "Zadajte dobu cirkulácie !" + kCr +
                            "Konštanta C nie je zadaná, opakujte zadanie času merania !" + kCr +
                            "CHYBA  Nezadané údaje pre meranie!");
    // The route number 2 passed to ValidateRouteRow ends the title.
    EXPECT_EQ(box.title, "Chyba zadania parametrov merania na trase č.2");
    EXPECT_EQ(box.icon, Icon::Critical);
    EXPECT_EQ(box.buttons, Buttons::Ok);
    EXPECT_EQ(table.currentRow(), 3);
    EXPECT_EQ(table.currentColumn(), FactorD);
}

// On a wholly empty row, each kind names every cell it requires, and the two kinds require
// different cells.
TEST_F(RouteValidationTest, EmptyRowNamesEveryCellInOrder) {
    const struct {
        std::int16_t checkKind;
        QStringList messages;
    } cases[] = {
        {kCheckSample,
         {"Zadajte kód merania !", "Zadajte komoru !", "Zadajte hodnotu časumerania !",
          "Zadajte hodnotu objemu !", "Zadajte hodnotu pozadia !",
          "Zadajte hodnotu detekčnej účinnosti !", "Zadajte čas odberu !",
          "Zadajte začiatok cirkulácie !", "Zadajte dobu cirkulácie !",
          "Konštanta C nie je zadaná, opakujte zadanie času merania !"}},
        {kCheckStandard,
         {"Zadajte kód merania !", "Zadajte komoru !", "Zadajte hodnotu čas merania !",
          "Zadajte hodnotu pozadia !", "Zadajte začiatok cirkulácie !", "Zadajte dobu cirkulácie !",
          "Zadajte hodnotu AKTIVITA !", "Zadajte hodnotu konštanty A !",
          "Konštanta C nie je zadaná, opakujte zadanie času merania !"}},
    };
    for (const auto& c : cases) {
        // Messages from the previous case are cleared, so the size check sees only this call's
        // box.
        t.op.messages.clear();
        std::int16_t checkKind = c.checkKind;
        ValidateRouteRow(t.ctx, checkKind, table1(), 4, 1);
        EXPECT_EQ(checkKind, 0);
        ASSERT_EQ(t.op.messages.size(), 1u);
        EXPECT_EQ(t.op.messages[0].text,
                  kCr + c.messages.join(kCr) + kCr + "CHYBA  Nezadané údaje pre meranie!");
        EXPECT_EQ(t.op.messages[0].title, "Chyba zadania parametrov merania na trase č.1");
    }
}

TEST_F(RouteValidationTest, FilledCellsPassWhateverTheyHold) {
    RouteTable& table = table1();
    // A standard row needs neither volume nor efficiency; a blank or a word passes.
    for (const int c : {Kind, ChamberName, TimeRepeats, BackgroundCountsTime, CirculationStart,
                        CirculationMinutes, Activity, FactorA, FactorC}) {
        table.setCell(2, c, QStringLiteral("x"));
    }
    // A single space in FactorC is accepted as filled.
    table.setCell(2, FactorC, QStringLiteral(" "));
    std::int16_t checkKind = kCheckStandard;
    ValidateRouteRow(t.ctx, checkKind, table, 2, 1);
    // On success the kind is returned unchanged and no box is shown.
    EXPECT_EQ(checkKind, kCheckStandard);
    EXPECT_TRUE(t.op.messages.empty());
    EXPECT_EQ(table.currentRow(), 2);
    EXPECT_EQ(table.currentColumn(), FactorD);

    // The same row as a sample lacks what a sample needs, and only that.
    checkKind = kCheckSample;
    ValidateRouteRow(t.ctx, checkKind, table, 2, 1);
    EXPECT_EQ(checkKind, 0);
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text,
              kCr + "Zadajte hodnotu objemu !" + kCr + "Zadajte hodnotu detekčnej účinnosti !" +
                  kCr + "Zadajte čas odberu !" + kCr + "CHYBA  Nezadané údaje pre meranie!");
}

TEST_F(RouteValidationTest, OtherCheckKindsCheckNothing) {
    table1().setCurrent(4, 6);
    // Zero, an unused positive value and a negative value all leave the kind, the messages and the
    // current cell untouched.
    for (const std::int16_t kind : {std::int16_t(0), std::int16_t(3), std::int16_t(-1)}) {
        std::int16_t checkKind = kind;
        ValidateRouteRow(t.ctx, checkKind, table1(), 2, 1);
        EXPECT_EQ(checkKind, kind);
    }
    EXPECT_TRUE(t.op.messages.empty());
    EXPECT_EQ(table1().currentRow(), 4);
    EXPECT_EQ(table1().currentColumn(), 6);
}

}  // namespace
}  // namespace rad

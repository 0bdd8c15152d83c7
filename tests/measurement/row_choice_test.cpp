// `Form1` as logic: the list entries, the rows offered for stored positions
// and what the buttons store.

#include "measurement/row_choice.h"

#include "core/program_state.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

TEST(RowChoice, ListsHoldTheRowNumbersFromZeroToTheRowCount) {
    EXPECT_EQ(rowchoice::rowEntries(3), (QStringList{"0", "1", "2", "3"}));
    EXPECT_EQ(rowchoice::rowEntries(20).size(), 21);
    EXPECT_EQ(rowchoice::rowEntries(20).last(), QStringLiteral("20"));
    EXPECT_EQ(rowchoice::rowEntries(0), QStringList{"0"});
    EXPECT_EQ(rowchoice::rowEntries(-4), QStringList{"0"});
}

TEST(RowChoice, OffersTheStoredPositionMovedIntoTheTable) {
    struct Case {
        int position, rowCount, offered;
    };
    const Case cases[] = {
        {0, 10, 0},                  // route not measured
        {1, 10, 1},   {10, 10, 10},  // the last row after the previous run
        {11, 10, 10},                // a table made shorter since
        {20, 5, 5},   {-1, 10, 0},  {-32768, 10, 0}, {3, 0, 0}, {3, -2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rowchoice::offeredRow(c.position, c.rowCount), c.offered)
            << c.position << " of " << c.rowCount;
    }
    ProgramState state;
    state.RowCount = 8;
    state.RowPos1 = 9;
    state.RowPos2 = 4;
    EXPECT_EQ(rowchoice::offeredRow1(state), 8);
    EXPECT_EQ(rowchoice::offeredRow2(state), 4);
}

TEST(RowChoice, StartStoresTheChosenRowsAndCloseStoresNone) {
    ProgramState state;
    state.RowCount = 10;
    rowchoice::storeChosenRows(state, 3, 0);
    EXPECT_EQ(state.RowPos1, 3);
    EXPECT_EQ(state.RowPos2, 0);
    rowchoice::storeChosenRows(state, 12, -1);
    EXPECT_EQ(state.RowPos1, 10);
    EXPECT_EQ(state.RowPos2, 0);

    state.RowPos1 = 4;
    state.RowPos2 = 7;
    rowchoice::storeNoRows(state);
    EXPECT_EQ(state.RowPos1, 0);
    EXPECT_EQ(state.RowPos2, 0);
}

}  // namespace
}  // namespace rad

#include "tables/route_table_window.h"

#include "support/test_context.h"
#include "tables/route_table.h"

#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace rad {
namespace {

TEST(RouteTableRowMenu, CtrlIAsksForTheCharacteristicLimitsOfTheCurrentRow) {
    test::TestContext t;
    t.ctx.state.RowCount = 4;
    RouteTableWindow w(t.ctx, t.ctx.table2);
    w.show();
    QSignalSpy asked(&w, &RouteTableWindow::iso11929Requested);
    t.ctx.table2.setCurrent(3, 5);
    QTest::keyClick(w.grid(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.at(0).at(0).toInt(), 2);
    EXPECT_EQ(asked.at(0).at(1).toInt(), 3);
    // I alone is no request.
    QTest::keyClick(w.grid(), Qt::Key_I);
    EXPECT_EQ(asked.count(), 1);
    EXPECT_EQ(w.grid()->contextMenuPolicy(), Qt::CustomContextMenu);
}

}  // namespace
}  // namespace rad

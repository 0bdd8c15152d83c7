#include "tables/route_table_window.h"

#include "core/date_text.h"
#include "support/test_context.h"
#include "tables/route_editing.h"
#include "tables/route_row_kinds.h"
#include "tables/route_sub_window.h"
#include "tables/route_table.h"
#include "tables/route_table_model_view.h"
#include "tables/route_table_setup.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

// The model tester lives in QtTest, which the window tests link only when
// the build provides it.
#if defined(RAD_HAVE_QTTEST)
#include <QAbstractItemModelTester>
#endif

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::TestContext;

class RouteTableWindowTest : public ::testing::Test {
protected:
    RouteTableWindowTest() {
        t.ctx.chambers.Chambers = {
            {QStringLiteral("K1        "), 250.0f, 0.125f, QStringLiteral("01.02.2023 10:30"),
             3600},
            {QStringLiteral("K2        "), 12.5f, 0.0625f, QStringLiteral("02.03.2023 11:45"), 60},
        };
        t.ctx.chambers.ChamberCount = 2;
        t.ctx.state.RowCount = 6;
        t.clock.setLocalNow(dates::naive(2024, 3, 5, 8, 7));
    }

    static QPoint centreOf(const RouteTableWindow& w, int row, int column) {
        return w.grid()->visualRect(w.model()->cellIndex(row, column)).center();
    }
    static void doubleClick(RouteTableWindow& w, int row, int column) {
        QTest::mouseDClick(w.grid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                           centreOf(w, row, column));
    }
    static void click(RouteTableWindow& w, int row, int column) {
        QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          centreOf(w, row, column));
    }
    static QString text(const RouteTableWindow& w, int row, int column) {
        return w.model()->cellIndex(row, column).data().toString();
    }
    // The editor widgets that are visible, by object name.
    static QStringList visibleEditors(const RouteTableWindow& w) {
        QStringList names;
        for (QWidget* e :
             {static_cast<QWidget*>(w.kindEditor()), static_cast<QWidget*>(w.chamberEditor()),
              static_cast<QWidget*>(w.textEditor()), static_cast<QWidget*>(w.dateEditor())}) {
            if (e->isVisible()) names << e->objectName();
        }
        return names;
    }

    TestContext t;
};

TEST_F(RouteTableWindowTest, ShowsTheTableThroughItsModel) {
    RouteTableWindow w(t.ctx, t.ctx.table2);
#if defined(RAD_HAVE_QTTEST)
    QAbstractItemModelTester tester(w.model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
#endif
    w.resize(900, 400);
    w.show();

    EXPECT_EQ(w.objectName(), "trasa02");
    EXPECT_EQ(w.windowTitle(), "TRASA 2");
    ASSERT_EQ(w.model()->rowCount(), 6);
    ASSERT_EQ(w.model()->columnCount(), 26);
    EXPECT_EQ(w.model()->headerData(14, Qt::Horizontal).toString(), "Aktivita 222Rn [Bq/l]");
    EXPECT_EQ(text(w, 3, RowNo), "3");
    EXPECT_EQ(w.grid()->currentIndex(), w.model()->cellIndex(1, 1));

    const int dpi = w.logicalDpiX();
    EXPECT_EQ(w.grid()->columnWidth(Description), 3550 * dpi / 1440);
    EXPECT_EQ(w.grid()->columnWidth(FactorA), 1750 * dpi / 1440);
    EXPECT_TRUE(w.grid()->isColumnHidden(RelUncertainty));
    EXPECT_FALSE(w.grid()->isColumnHidden(Count3));
    EXPECT_EQ(w.grid()->horizontalHeader()->height(), 400 * w.logicalDpiY() / 1440);

    // Whatever the logic writes shows at once: cells, colours, headers, cursor.
    QSignalSpy changed(w.model(), &QAbstractItemModel::dataChanged);
    t.ctx.table2.setCell(4, Count1, QStringLiteral("1234"));
    EXPECT_EQ(text(w, 4, Count1), "1234");
    EXPECT_FALSE(changed.isEmpty());
    MarkRowForKind(t.ctx, t.ctx.table2, UciCode, 4);
    EXPECT_EQ(w.model()->cellIndex(4, FactorA).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(100, 255, 255));
    EXPECT_EQ(w.model()->cellIndex(4, Count1).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(0, 0, 0));
    EXPECT_EQ(w.grid()->currentIndex(), w.model()->cellIndex(4, 1));
    t.ctx.state.Column17Header = QStringLiteral("KSN [Bq/l]");
    applyColumn17Header(t.ctx);
    EXPECT_EQ(w.model()->headerData(17, Qt::Horizontal).toString(), "KSN [Bq/l]");

    // A new row count: the model follows and the widths stay.
    ResizeRouteTables(t.ctx, 9);
    EXPECT_EQ(w.model()->rowCount(), 9);
    EXPECT_EQ(text(w, 4, Count1), "");
    EXPECT_EQ(w.grid()->columnWidth(Description), 3550 * dpi / 1440);
    EXPECT_TRUE(w.grid()->isColumnHidden(RelUncertainty));
}

TEST_F(RouteTableWindowTest, DoubleClickOpensTheEditorOfTheColumn) {
    RouteTableWindow w(t.ctx, t.ctx.table1);
    w.resize(1400, 500);
    w.show();
    QTableView* grid = w.grid();

    // Kind: a pick list over the cell, committed with Enter.
    doubleClick(w, 2, Kind);
    ASSERT_EQ(visibleEditors(w), QStringList({"Combo1"}));
    EXPECT_FALSE(grid->isEnabled());
    const QRect cell = grid->visualRect(w.model()->cellIndex(2, Kind));
    EXPECT_EQ(w.kindEditor()->geometry(),
              QRect(grid->viewport()->mapTo(&w, cell.topLeft()), cell.size()));
    EXPECT_EQ(w.kindEditor()->count(), 4);
    EXPECT_EQ(w.kindEditor()->currentText(), "POZ");
    w.kindEditor()->setCurrentIndex(1);
    QTest::keyClick(w.kindEditor(), Qt::Key_Return);
    EXPECT_TRUE(visibleEditors(w).isEmpty());
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_EQ(text(w, 2, Kind), "VZO");
    EXPECT_EQ(w.model()->cellIndex(2, Volume).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(255, 150, 255));
    EXPECT_EQ(w.model()->headerData(14, Qt::Horizontal).toString(), "Aktivita Rn222 [Bq/l]");

    // Chamber: the registry's names; the choice fills background and efficiency.
    doubleClick(w, 2, ChamberName);
    ASSERT_EQ(visibleEditors(w), QStringList({"Combo2"}));
    EXPECT_EQ(w.chamberEditor()->currentText(), "K1        ");
    QTest::keyClick(w.chamberEditor(), Qt::Key_Down);
    QTest::keyClick(w.chamberEditor(), Qt::Key_Return);
    EXPECT_EQ(text(w, 2, ChamberName), "K2        ");
    EXPECT_EQ(text(w, 2, BackgroundCountsTime), "13/60");
    EXPECT_EQ(text(w, 2, RowEfficiency), "0,0625");

    // Time: the text editor takes digits and "/" only, Enter computes C.
    doubleClick(w, 2, TimeRepeats);
    ASSERT_EQ(visibleEditors(w), QStringList({"Text1"}));
    QLineEdit* editor = w.textEditor();
    EXPECT_TRUE(editor->hasSelectedText() || editor->text().isEmpty());
    QTest::keyClicks(editor, QStringLiteral("36a00/x3"));
    EXPECT_EQ(editor->text(), "3600/3");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(visibleEditors(w).isEmpty());
    EXPECT_EQ(text(w, 2, FactorC), "1,01137 / 3,00");

    // Ingrowth time below 7 days: the message, the editor stays open.
    doubleClick(w, 2, FactorA);
    QTest::keyClicks(editor, QStringLiteral("6,5"));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text, "Podle ČSN 75 7624 musí být T>=7 dní");
    EXPECT_EQ(visibleEditors(w), QStringList({"Text1"}));
    EXPECT_EQ(editor->text(), "6,5");
    EXPECT_EQ(text(w, 2, FactorA), "6,5");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(visibleEditors(w).isEmpty());

    // Date: the masked editor proposes the present time; Esc leaves the cell as it was.
    doubleClick(w, 2, SamplingTime);
    ASSERT_EQ(visibleEditors(w), QStringList({"MaskEdBox1"}));
    EXPECT_EQ(w.dateEditor()->inputMask(), "99.99.9999 99:99;_");
    EXPECT_EQ(w.dateEditor()->text(), "05.03.2024 08:07");
    QTest::keyClick(w.dateEditor(), Qt::Key_Escape);
    EXPECT_EQ(text(w, 2, SamplingTime), "");
    doubleClick(w, 2, SamplingTime);
    w.dateEditor()->setText(QStringLiteral("01.03.2024 07:30"));
    QTest::keyClick(w.dateEditor(), Qt::Key_Enter);
    EXPECT_EQ(text(w, 2, SamplingTime), "01.03.2024 07:30");

    // Columns without an editor leave the table active.
    doubleClick(w, 2, Nva);
    EXPECT_TRUE(visibleEditors(w).isEmpty());
    EXPECT_TRUE(grid->isEnabled());
}

TEST_F(RouteTableWindowTest, CountsColumnsAskForTheAveraging) {
    RouteTableWindow w(t.ctx, t.ctx.table2);
    w.resize(1400, 500);
    w.show();
    QSignalSpy averaging(&w, &RouteTableWindow::averagingRequested);
    t.ctx.table2.setCell(1, Kind, QStringLiteral("POZ"));
    t.ctx.table2.setCell(2, Kind, QStringLiteral("VZO"));
    doubleClick(w, 1, BackgroundCountsTime);
    doubleClick(w, 1, SampleCountsTime);  // not for a background row
    doubleClick(w, 2, SampleCountsTime);
    ASSERT_EQ(averaging.size(), 2);
    EXPECT_EQ(averaging[0][0].toInt(), 2);
    EXPECT_EQ(t.ctx.state.AveragingRoute, 2);
    EXPECT_TRUE(visibleEditors(w).isEmpty());
}

TEST_F(RouteTableWindowTest, KeysOnTheTable) {
    RouteTableWindow w1(t.ctx, t.ctx.table1);
    RouteTableWindow w2(t.ctx, t.ctx.table2);
    linkRouteTableWindows(w1, w2);
    w1.resize(1400, 500);
    w1.show();
    QTableView* grid = w1.grid();

    t.ctx.table1.setCell(1, Kind, QStringLiteral("VZO"));
    t.ctx.table1.setCell(2, SampleNo, QStringLiteral("15"));
    click(w1, 1, Kind);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      centreOf(w1, 2, ChamberName));
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(t.op.clipboard,
              " č\t Kód\t č. vzorky\t Komora\r\n 1\t VZO\t \t \r\n 2\t \t 15\t \r\n");

    // Enter opens the editor of the current cell.
    click(w1, 3, SampleNo);
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_EQ(visibleEditors(w1), QStringList({"Text1"}));
    EXPECT_EQ(w1.textEditor()->text(), "16");
    QTest::keyClick(w1.textEditor(), Qt::Key_Escape);

    click(w1, 2, SampleNo);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(text(w1, 2, SampleNo), "");

    QSignalSpy other(&w1, &RouteTableWindow::otherTableRequested);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(other.size(), 1);
    QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(text(w2, 1, Kind), "VZO");
    EXPECT_EQ(w2.grid()->currentIndex(), w2.model()->cellIndex(1, 1));
}

// Typing on the table starts the cell's editor with the typed key, the old
// text gone, and the following keys go on after it.
TEST_F(RouteTableWindowTest, TypingOnTheTableStartsTheEditorWithTheKey) {
    RouteTableWindow w(t.ctx, t.ctx.table1);
    w.resize(1400, 500);
    w.show();
    QTableView* grid = w.grid();
    t.ctx.table1.setCell(2, Volume, QStringLiteral("1,5"));

    click(w, 2, Volume);
    QTest::keyClick(grid, Qt::Key_0);
    ASSERT_EQ(visibleEditors(w), QStringList({"Text1"}));
    QLineEdit* editor = w.textEditor();
    EXPECT_EQ(editor->text(), "0");
    EXPECT_FALSE(editor->hasSelectedText());
    QTest::keyClicks(editor, QStringLiteral(",25"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(visibleEditors(w).isEmpty());
    EXPECT_EQ(text(w, 2, Volume), "0,25");

    // The date-time mask takes the key in its first place.
    click(w, 2, SamplingTime);
    QTest::keyClick(grid, Qt::Key_1);
    ASSERT_EQ(visibleEditors(w), QStringList({"MaskEdBox1"}));
    EXPECT_EQ(w.dateEditor()->cursorPosition(), 1);
    QTest::keyClicks(w.dateEditor(), QStringLiteral("503202407:30"));
    QTest::keyClick(w.dateEditor(), Qt::Key_Return);
    EXPECT_EQ(text(w, 2, SamplingTime), "15.03.2024 07:30");

    // A pick list opens at the entry the key begins.
    click(w, 2, Kind);
    QTest::keyClick(grid, Qt::Key_V);
    ASSERT_EQ(visibleEditors(w), QStringList({"Combo1"}));
    EXPECT_EQ(w.kindEditor()->currentText(), "VZO");
    QTest::keyClick(w.kindEditor(), Qt::Key_Return);
    EXPECT_EQ(text(w, 2, Kind), "VZO");

    // A letter in the time cell is dropped there as in its editor; the
    // current cell stays.
    click(w, 3, TimeRepeats);
    QTest::keyClick(grid, Qt::Key_A);
    EXPECT_TRUE(visibleEditors(w).isEmpty());
    EXPECT_EQ(grid->currentIndex(), w.model()->cellIndex(3, TimeRepeats));

    // Enter still offers the cell's own text, selected.
    click(w, 2, Volume);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(editor->text(), "0,25");
    EXPECT_EQ(editor->selectedText(), "0,25");
    QTest::keyClick(editor, Qt::Key_Escape);
}

// The row numbers (column 0) stay in view while the other columns scroll
// sideways, and Home goes to the first column a cell can be current in.
TEST_F(RouteTableWindowTest, HomeGoesToTheFirstColumnAndTheRowNumbersStayInView) {
    RouteTable& table = t.ctx.table1;
    RouteTableWindow w(t.ctx, table);
    w.resize(500, 150);
    w.show();
    QTableView* grid = w.grid();
    auto* frozen = grid->findChild<QTableView*>(QStringLiteral("frozenColumn"));
    ASSERT_NE(frozen, nullptr);
    EXPECT_EQ(frozen->model(), grid->model());
    EXPECT_EQ(frozen->selectionModel(), grid->selectionModel());
    EXPECT_EQ(frozen->focusPolicy(), Qt::NoFocus);

    int last = RouteTable::kColumns - 1;
    while (grid->isColumnHidden(last)) --last;
    moveCurrentCell(t.ctx, table, 3, last);
    ASSERT_EQ(grid->currentIndex(), w.model()->cellIndex(3, last));
    ASSERT_GT(grid->horizontalScrollBar()->value(), 0);

    // Scrolled sideways, the frozen column still lies over the left edge and
    // shows the row numbers; the current cell is not under it.
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_EQ(frozen->geometry().left(), grid->frameWidth());
    EXPECT_EQ(frozen->columnWidth(0), grid->columnWidth(0));
    EXPECT_EQ(frozen->horizontalHeader()->height(), grid->horizontalHeader()->height());
    EXPECT_EQ(frozen->viewport()->height(), grid->viewport()->height());
    for (int c = 1; c < RouteTable::kColumns; ++c) EXPECT_TRUE(frozen->isColumnHidden(c)) << c;
    EXPECT_EQ(frozen->indexAt(frozen->visualRect(frozen->model()->index(1, 0)).center()),
              frozen->model()->index(1, 0));
    EXPECT_GE(grid->visualRect(grid->currentIndex()).left(), grid->columnWidth(0));
    EXPECT_LT(grid->columnViewportPosition(0), 0);  // the grid's own column 0 scrolled away

    // The rows scroll together.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    ASSERT_GT(grid->verticalScrollBar()->value(), 0);
    EXPECT_EQ(frozen->verticalScrollBar()->value(), grid->verticalScrollBar()->value());
    grid->verticalScrollBar()->setValue(0);

    // A click on a row number makes the route current; no cell of column 0 becomes current.
    t.ctx.state.CurrentRoute = 0;
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, Qt::NoModifier,
                      frozen->visualRect(frozen->model()->index(1, 0)).center());
    EXPECT_EQ(t.ctx.state.CurrentRoute, 1);
    EXPECT_EQ(table.currentRow(), 3);
    EXPECT_EQ(table.currentColumn(), last);

    // Home: the first column of the current row, scrolled fully back.
    QTest::keyClick(grid, Qt::Key_Home);
    EXPECT_EQ(table.currentRow(), 3);
    EXPECT_EQ(table.currentColumn(), Kind);
    EXPECT_EQ(grid->currentIndex(), w.model()->cellIndex(3, Kind));
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);

    // Ctrl+Home: the first column of the first row.
    moveCurrentCell(t.ctx, table, 5, last);
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(table.currentRow(), 1);
    EXPECT_EQ(table.currentColumn(), Kind);

    // Left from far right: every cell passed stays clear of the frozen column.
    moveCurrentCell(t.ctx, table, 2, last);
    for (int c = last; c > Kind; --c) {
        QTest::keyClick(grid, Qt::Key_Left);
        EXPECT_GE(grid->visualRect(grid->currentIndex()).left(), grid->columnWidth(0))
            << table.currentColumn();
    }
    EXPECT_EQ(table.currentColumn(), Kind);
}

TEST_F(RouteTableWindowTest, LockedTableIgnoresClicksAndKeys) {
    RouteTableWindow w(t.ctx, t.ctx.table1);
    w.resize(1400, 500);
    w.show();
    QTableView* grid = w.grid();
    t.ctx.table1.setCell(2, Description, QStringLiteral("keep"));
    click(w, 2, Description);
    ASSERT_EQ(w.grid()->currentIndex(), w.model()->cellIndex(2, Description));

    t.ctx.state.TablesLocked = -1;
    t.ctx.state.CurrentRoute = 0;
    doubleClick(w, 3, Kind);
    click(w, 4, Volume);
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Delete);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(visibleEditors(w).isEmpty());
    EXPECT_EQ(text(w, 2, Description), "keep");
    EXPECT_EQ(t.ctx.table2.cell(2, Description), "");
    EXPECT_EQ(grid->currentIndex(), w.model()->cellIndex(2, Description));
    EXPECT_EQ(t.ctx.state.CurrentRoute, 0);

    // The sequencer still writes cells.
    t.ctx.table1.setCell(2, Count1, QStringLiteral("77"));
    EXPECT_EQ(text(w, 2, Count1), "77");

    t.ctx.state.TablesLocked = 0;
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(text(w, 2, Description), "");
}

TEST_F(RouteTableWindowTest, FrameRefusesToCloseAndActivationSetsTheRoute) {
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    RouteSubWindow* sub1 = addRouteSubWindow(area, t.ctx, t.ctx.table1);
    RouteSubWindow* sub2 = addRouteSubWindow(area, t.ctx, t.ctx.table2);
    EXPECT_EQ(sub1->tableWindow()->objectName(), "trasa01");
    EXPECT_EQ(sub2->windowTitle(), "TRASA 2");
    EXPECT_FALSE(sub1->windowFlags() & Qt::WindowCloseButtonHint);

    EXPECT_FALSE(sub1->close());
    EXPECT_TRUE(sub1->isVisible());
    EXPECT_EQ(area.subWindowList().size(), 2);

    area.setActiveSubWindow(sub2);
    EXPECT_EQ(t.ctx.state.CurrentRoute, 2);
    EXPECT_EQ(t.ctx.state.AveragingRoute, 2);
    area.setActiveSubWindow(sub1);
    EXPECT_EQ(t.ctx.state.CurrentRoute, 1);

    sub1->showMinimized();
    EXPECT_TRUE(sub1->isMinimized());
    sub1->showNormal();
    EXPECT_FALSE(sub1->isMinimized());

    // Ctrl+Tab on a table inside the frame still copies route 1 to route 2,
    // although the document area takes Ctrl+Tab for switching its windows.
    t.ctx.table1.setCell(3, Kind, QStringLiteral("UCI"));
    QApplication::setActiveWindow(&area);
    sub1->tableWindow()->takeFocus();
    ASSERT_EQ(QApplication::focusWidget(), sub1->tableWindow()->grid());
    QTest::keyClick(sub1->tableWindow()->grid(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(t.ctx.table2.cell(3, Kind), "UCI");
}

}  // namespace
}  // namespace rad

namespace rad {
namespace {

// The row menu shows Ctrl+I beside "ISO 11929", though a desktop without a
// theme hides the shortcuts of context menus.
TEST_F(RouteTableWindowTest, RowMenuShowsItsShortcut) {
    RouteTableWindow w(t.ctx, t.ctx.table1);
    std::unique_ptr<QMenu> menu(w.rowMenu(1));
    const QList<QAction*> entries = menu->actions();
    ASSERT_FALSE(entries.isEmpty());
    const QAction* iso = entries.front();
    EXPECT_EQ(iso->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    EXPECT_TRUE(iso->isShortcutVisibleInContextMenu());
}

}  // namespace
}  // namespace rad

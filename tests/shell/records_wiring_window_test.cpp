// The technical records in the main window: the two entries of "&Data" open
// their windows, a route table row's "História riadku" opens the journal on
// that row of the tables' results file, and a double-click in the register
// opens the results file with the current cell on the row.

#include "shell/main_window.h"

#include "records/journal_entries_fixture.h"
#include "records/journal_window.h"
#include "records/register_window.h"
#include "shell/command_table_ui.h"
#include "support/test_context.h"
#include "tables/route_table_window.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace rad {
namespace {

// Fixture shared by the records tests. Members are built in declaration order: t first, then f on
// t's folder, then w on t's context. They are destroyed in reverse, so w and f go before t.
class RecordsWiring : public ::testing::Test {
protected:
    // Before each test, the sample journal and both results files are written to disk. The context
    // then points at the fixture's records, and the main window is shown with its route windows.
    // ASSERT_NO_FATAL_FAILURE makes SetUp stop if writing the journal fails.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(f.writeSampleJournal());
        test::writeFile(f.rad, f.radBytes);
        test::writeFile(f.other, f.otherBytes);
        t.ctx.records = &f.records;
        // Four rows are set before createRouteWindows. This gives the route tables rows 1 to 3,
        // which the history test opens menus on.
        t.ctx.state.RowCount = 4;
        w.resize(1200, 800);
        w.show();
        w.createRouteWindows();
        // Lets the pending show and layout events run, so sub-window geometry and the active
        // sub-window are settled before a test reads them.
        QApplication::processEvents();
    }
    // f owns the records and is destroyed before t. Clearing the pointer keeps t's context from
    // being left with a dangling pointer.
    void TearDown() override { t.ctx.records = nullptr; }

    // Looks through every RouteTableWindow under the MDI area and returns the one for the given
    // route. It returns nullptr when there is none, and callers dereference the result directly.
    RouteTableWindow* routeTable(int route) {
        for (RouteTableWindow* table : w.mdiArea()->findChildren<RouteTableWindow*>())
            if (table->route() == route) return table;
        return nullptr;
    }
    // Returns the last sub-window whose own widget is a W, or nullptr if none is. Only widgets
    // placed directly in sub-windows count here, unlike the recursive findChildren used for
    // counting.
    template <typename W>
    W* openWindow() {
        W* found = nullptr;
        for (QMdiSubWindow* sub : w.mdiArea()->subWindowList())
            if (auto* widget = qobject_cast<W*>(sub->widget())) found = widget;
        return found;
    }

    test::TestContext t;
    test::JournalFolder f{t.dir.path()};
    MainWindow w{t.ctx};
};

// Triggering the journal entry twice must leave one journal, in front, holding the sample
// journal's five entries. The register then opens the same way under its own title.
TEST_F(RecordsWiring, TheDataMenuOpensEachWindowOnce) {
    ASSERT_TRUE(w.command(QStringLiteral("menu:Denník zmien")));
    w.command(QStringLiteral("menu:Denník zmien"))->trigger();
    w.command(QStringLiteral("menu:Denník zmien"))->trigger();
    JournalWindow* journal = openWindow<JournalWindow>();
    ASSERT_TRUE(journal);
    // findChildren searches recursively, so a second journal anywhere under the area, shown or
    // not, would make the count 2.
    EXPECT_EQ(w.mdiArea()->findChildren<JournalWindow*>().size(), 1);
    EXPECT_EQ(journal->model()->rowCount(), 5);
    EXPECT_EQ(w.mdiArea()->activeSubWindow()->widget(), journal);

    ASSERT_TRUE(w.command(QStringLiteral("menu:Register výsledkov")));
    w.command(QStringLiteral("menu:Register výsledkov"))->trigger();
    RegisterWindow* found = openWindow<RegisterWindow>();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->windowTitle(), QStringLiteral("Register výsledkov"));
    EXPECT_EQ(w.mdiArea()->activeSubWindow()->widget(), found);
}

// The register and the journal open at a size that shows every column, as
// far as the area allows, and always wholly inside the area.
TEST_F(RecordsWiring, TheWindowsOpenAtASizeThatShowsTheirColumns) {
    // The wide case expects every column and at least 15 rows in view. The small case only expects
    // the frame to fill the area exactly. Both cases expect the frame to lie wholly inside the
    // area.
    struct Case {
        const char* name;
        QSize mainWindow;
        bool everyColumn;
    } const cases[] = {{"a wide screen", {1920, 1080}, true},
                       {"a small screen", {800, 600}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.resize(c.mainWindow);
        // The resize has to reach the MDI viewport before the register opens, because the register
        // sizes itself from the area.
        QApplication::processEvents();
        w.command(QStringLiteral("menu:Register výsledkov"))->trigger();
        QApplication::processEvents();
        RegisterWindow* found = openWindow<RegisterWindow>();
        ASSERT_TRUE(found);
        auto* frame = qobject_cast<QMdiSubWindow*>(found->parentWidget());
        ASSERT_TRUE(frame);
        EXPECT_EQ(found->model()->rowCount(), 3);  // it opens with every row
        // The viewport rect starts at (0,0), which is the coordinate system of a sub-window's
        // geometry, so contains() compares like with like.
        const QRect area = w.mdiArea()->viewport()->rect();
        EXPECT_TRUE(area.contains(frame->geometry()))
            << frame->geometry().width() << "x" << frame->geometry().height();
        // Adds up the current width of every column, giving the least viewport width that shows
        // them all.
        int columns = 0;
        for (int col = 0; col < found->model()->columnCount(); ++col)
            columns += found->list()->horizontalHeader()->sectionSize(col);
        if (c.everyColumn) {
            EXPECT_GE(found->list()->viewport()->width(), columns);
            // Fifteen rows of the default row height is the least height the wide case accepts.
            EXPECT_GE(found->list()->viewport()->height(),
                      15 * found->list()->verticalHeader()->defaultSectionSize());
        } else {
            EXPECT_EQ(frame->size(), area.size());  // as large as the area lets it be
        }
        // Closing the register before opening the journal means the next case's trigger finds a
        // register opened for its own area size.
        frame->close();

        // The journal: every column, each summary whole.
        w.command(QStringLiteral("menu:Denník zmien"))->trigger();
        QApplication::processEvents();
        JournalWindow* journal = openWindow<JournalWindow>();
        ASSERT_TRUE(journal);
        auto* journalFrame = qobject_cast<QMdiSubWindow*>(journal->parentWidget());
        EXPECT_TRUE(area.contains(journalFrame->geometry()));
        if (c.everyColumn) {
            // For the last column, the width its contents want is measured (each summary whole)
            // rather than its current section size. The other columns use their section sizes.
            const int last = journal->model()->columnCount() - 1;
            const QAbstractItemView* view = journal->list();
            int widths = view->sizeHintForColumn(last);
            for (int col = 0; col < last; ++col)
                widths += journal->list()->horizontalHeader()->sectionSize(col);
            EXPECT_GE(journal->list()->viewport()->width(), widths);
        }
        journalFrame->close();
        // Lets the close finish before the next case resizes the window and opens the windows
        // again.
        QApplication::processEvents();
    }
}

// The route tables count as loaded from f.rad. Each case opens the row menu and triggers "História
// riadku". It expects the journal's sequence numbers for that row, in order: three entries for row
// 2, one for row 1, none for row 3.
TEST_F(RecordsWiring, ARowsHistoryOpensTheJournalOnThatRow) {
    t.ctx.state.ResultsFileName = f.rad;
    struct Case {
        int route, row;
        std::vector<qint64> seqs;
    } const cases[] = {
        {1, 2, {1, 2, 3}},  // loaded, its activity retyped and saved, evaluated
        {1, 1, {1}},        // only loaded
        {1, 3, {}},         // not in this file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // rowMenu hands the menu to the caller. The unique_ptr deletes it at the end of each
        // iteration.
        std::unique_ptr<QMenu> menu(routeTable(c.route)->rowMenu(c.row));
        QAction* history = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("História riadku")) history = a;
        ASSERT_TRUE(history);
        history->trigger();
        JournalWindow* journal = openWindow<JournalWindow>();
        ASSERT_TRUE(journal);
        std::vector<qint64> seqs;
        // Column 0 holds the sequence numbers. They are parsed to integers so the order can be
        // compared with the case's list.
        for (int r = 0; r < journal->model()->rowCount(); ++r)
            seqs.push_back(journal->model()->item(r, 0)->text().toLongLong());
        EXPECT_EQ(seqs, c.seqs);
        // The file filter shows recordsFileKey(f.rad), not the path that was set, for every case.
        EXPECT_EQ(journal->findChild<QLineEdit*>(QStringLiteral("file"))->text(),
                  recordsFileKey(f.rad));
        EXPECT_EQ(journal->findChild<QLabel*>(QStringLiteral("rowHistory"))->text(),
                  QStringLiteral("História riadku %1 trasy %2").arg(c.row).arg(c.route));
    }
    // All three histories reuse one journal window rather than opening a new one each time.
    EXPECT_EQ(w.mdiArea()->findChildren<JournalWindow*>().size(), 1);

    // Tables that come from no file have no history to show.
    t.ctx.state.ResultsFileName.clear();
    // With no results file name, the history entry (here the menu's last action) still opens the
    // journal. It shows no rows and puts an explanation in the status.
    std::unique_ptr<QMenu> menu(routeTable(1)->rowMenu(2));
    menu->actions().last()->trigger();
    JournalWindow* journal = openWindow<JournalWindow>();
    EXPECT_EQ(journal->model()->rowCount(), 0);
    EXPECT_EQ(journal->status()->text(),
              QStringLiteral("Tabuľky nie sú zo súboru výsledkov: história riadku nie je známa."));
}

// A search for "v-2" narrows the register to one row. Column 4 of that row is double-clicked, once
// while the tables are locked and once while they are free.
TEST_F(RecordsWiring, ADoubleClickInTheRegisterOpensTheFileAtTheRow) {
    w.command(QStringLiteral("menu:Register výsledkov"))->trigger();
    RegisterWindow* found = openWindow<RegisterWindow>();
    ASSERT_TRUE(found);
    found->findChild<QLineEdit*>(QStringLiteral("text"))->setText(QStringLiteral("v-2"));
    found->findChild<QPushButton*>(QStringLiteral("search"))->click();
    ASSERT_EQ(found->model()->rowCount(), 1);
    // The view's own double-click signal: a synthetic pair of clicks would
    // depend on the double-click interval.
    const auto doubleClick = [found] {
        emit found->list()->doubleClicked(found->model()->index(0, 4));
    };

    // Not while a run holds the tables.
    t.ctx.state.TablesLocked = -1;
    doubleClick();
    EXPECT_TRUE(t.ctx.state.ResultsFileName.isEmpty());
    EXPECT_EQ(t.ctx.table1.cell(2, SampleNo), QString());
    EXPECT_EQ(t.op.status[1], QStringLiteral("Počas merania sa súbor výsledkov nenačíta."));

    t.ctx.state.TablesLocked = 0;
    // The current cell is set to (1,5) before the load. Afterwards the row moves to 2, the row the
    // register entry points at, while column 5 is kept.
    t.ctx.table1.setCurrent(1, 5);
    doubleClick();
    EXPECT_EQ(t.ctx.state.ResultsFileName, recordsFileKey(f.rad));
    EXPECT_EQ(t.ctx.table1.cell(2, SampleNo), QStringLiteral("V-2"));
    EXPECT_EQ(t.ctx.table1.currentRow(), 2);
    EXPECT_EQ(t.ctx.table1.currentColumn(), 5);
}

}  // namespace
}  // namespace rad

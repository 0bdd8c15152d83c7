/*
 * Tests the main window's commands by their action keys against a TestContext, checking
 * route-window layout, table contents, queued operator dialogs and the title caption. The fixture
 * shows a MainWindow over a ten-row state and creates both route windows. Its trigger helper finds
 * a command, insists that it is enabled, fires it and drains the event queue, so effects can be
 * checked at once. Answers, inputs and file names are queued on t.op before a command runs, and
 * its messages and caption are read back afterwards. One test instead builds everything through
 * DesktopProgram from configuration files written on disk.
 */
#include "shell/main_window.h"

#include "shell/command_table_ui.h"

#include "shell/desktop_program_ui.h"

#include "chambers/chamber_list_window.h"
#include "chambers/history_window.h"

#include "output/results_file.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::readFile;
using test::TestContext;
using test::writeFile;

class MainWindowCommandsTest : public ::testing::Test {
protected:
    // The variant defaults to zelvanVariant, so a subclass can pass another one (see
    // MorvikWindowCommandsTest). RowCount is set before the MainWindow exists, so the tables it
    // sets up start with ten rows.
    explicit MainWindowCommandsTest(const Variant& variant = zelvanVariant()) : t(variant) {
        // The route windows set their tables up, as at start-up.
        t.ctx.state.RowCount = 10;
        // File-dialog tests place their files under DATA (see dataPath).
        QDir(t.dir.path()).mkdir("DATA");
        w = std::make_unique<MainWindow>(t.ctx);
        w->resize(1200, 800);
        // The window is sized and shown before the route windows are made, so the MDI viewport
        // already has its final size when the layout checks compare against it.
        w->show();
        w->createRouteWindows();
        QApplication::processEvents();
    }

    // A failed ASSERT here only leaves this helper, so the calling test goes on and reports its
    // own failures too.
    void trigger(const char* key) {
        QAction* a = w->command(QString::fromUtf8(key));
        ASSERT_TRUE(a) << key;
        ASSERT_TRUE(a->isEnabled()) << key;
        a->trigger();
        // Draining events lets queued window changes such as minimising and activation settle
        // before the test checks them.
        QApplication::processEvents();
    }

    QMdiSubWindow* route(int r) const { return w->routeWindow(r); }
    QRect area() const { return w->mdiArea()->viewport()->rect(); }
    // A window counts as shown normally only when it is visible and neither minimised nor
    // maximised.
    bool shownNormal(int r) const {
        return route(r)->isVisible() && !route(r)->isMinimized() && !route(r)->isMaximized();
    }
    QString dataPath(const QString& name) const { return t.path("DATA/" + name); }

    TestContext t;
    std::unique_ptr<MainWindow> w;
};

TEST_F(MainWindowCommandsTest, TheRouteWindowsStartOneAboveTheOther) {
    ASSERT_TRUE(route(1) && route(2));
    EXPECT_TRUE(shownNormal(1));
    EXPECT_TRUE(shownNormal(2));
    // The bottom edge of a QRect is inclusive, so adjoining windows differ by one pixel: route 2
    // starts on the row just below route 1.
    EXPECT_EQ(route(1)->geometry().width(), area().width());
    EXPECT_EQ(route(1)->geometry().bottom() + 1, route(2)->geometry().top());
    EXPECT_TRUE(w->command("TR1")->isChecked());
    EXPECT_TRUE(w->command("TR2")->isChecked());

    // Built commands are enabled; "Tlač" without its dialog is not.
    for (const char* key : {"TR1", "TR2", "sta", "ana", "nov", "load", "save", "menu:Nový", "menu:Uložiť",
                            "menu:Načítať", "menu:Trasa 1", "menu:Trasa 2",
                            "menu:Usporiadať vedľa seba", "menu:Usporiadať pod seba",
                            "menu:O programe", "menu:Príručka",
                            "tisk", "xls", "menu:Tlač výsledkov", "menu:Export do MS Excel",
                            "menu:Voĺba tlačiarne"})
        EXPECT_TRUE(w->command(key)->isEnabled()) << key;
    // Clearing the print handler disables both print commands, while the printer-choice command
    // stays enabled.
    w->commandTable().output().setPrintHandler({});
    for (const char* key : {"tisk", "menu:Tlač výsledkov"})
        EXPECT_FALSE(w->command(key)->isEnabled()) << key;
}

// "Analýza" evaluates the rows of both tables in place.
TEST_F(MainWindowCommandsTest, AnalysisEvaluatesTheRowsOfBothTables) {
    t.ctx.state.StatConstNva = t.ctx.state.StatConstNda = 1.645f;
    for (int route : {1, 2}) {
        RouteTable& table = t.ctx.table(route);
        const std::pair<int, const char*> cells[] = {
            {Kind, "VZO"},          {BackgroundCountsTime, "100/1000"}, {SampleCountsTime, "3000/3000"},
            {Volume, "0,25"},       {RowEfficiency, "1,5"},             {FactorB, "0,97759 / 3,00"},
            {FactorC, "1,00315 / 0,83"}, {FactorD, "0,98501 / 2,00"}};
        // The row index is the route number, so table 1 fills row 1 and table 2 fills row 2, which
        // are the cells read back after the analysis.
        for (const auto& [column, text] : cells) table.setCell(route, column, QString::fromUtf8(text));
    }
    trigger("ana");
    EXPECT_EQ(t.ctx.table1.cell(1, Activity), "2,5002E+00");
    EXPECT_EQ(t.ctx.table2.cell(2, Activity), "2,5002E+00");
    // An empty message list means the analysis showed no warning or error dialog.
    EXPECT_TRUE(t.op.messages.empty());
}

// "Data U" and "Data P" of the chamber list open the history windows as child windows.
TEST_F(MainWindowCommandsTest, TheChamberListOpensTheHistoryWindows) {
    w->commandTable().chambers().openChamberList();
    QApplication::processEvents();
    ChamberListWindow* list = w->mdiArea()->findChild<ChamberListWindow*>();
    ASSERT_TRUE(list);
    // The signals are emitted directly, standing in for the list's buttons; each carries a file
    // path and the caption its window should get.
    emit list->efficiencyHistoryRequested(t.path("UCI/K1        .UCI"), "Hodnoty účinnosti : K1");
    emit list->backgroundHistoryRequested(t.path("POZ/K1        .POZ"), "Hodnoty pozadi : K1");
    QApplication::processEvents();
    const QList<HistoryWindow*> histories = w->mdiArea()->findChildren<HistoryWindow*>();
    ASSERT_EQ(histories.size(), 2);
    QStringList captions;
    // The captions are taken from the MDI sub-window titles, since each history window sits inside
    // a sub-window.
    for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
        if (qobject_cast<HistoryWindow*>(sub->widget())) captions << sub->windowTitle();
    EXPECT_TRUE(captions.contains("Hodnoty účinnosti : K1")) << captions.join('|').toStdString();
    EXPECT_TRUE(captions.contains("Hodnoty pozadi : K1"));
}

// At start-up the windows are made before the frame is shown.
TEST(MainWindowStartup, TheRouteTablesAreBuiltFromTheSettingsAndFillTheWindow) {
    TestContext t;
    // The chamber record's name field "K1        " is read back verbatim, trailing spaces
    // included, as the tables' chamber list.
    test::writeFile(t.path("komory.cfg"), test::bytes({1, 0}) + QByteArray("K1        ") +
                                              QByteArray(8, '\0') + QByteArray(16, ' ') +
                                              test::bytes({0, 0}));
    QByteArray cfg(150, '\0');
    cfg[4] = 4;           // RowCount 4
    cfg[146 + 2] = 0x80;  // FactorS 1.0 (0x3F800000): column 17 reads "KSN [Bq/l]"
    cfg[146 + 3] = 0x3F;
    test::writeFile(t.path("zelvan.cfg"), cfg);
    // No window is made here: start() builds the tables from the files and then shows the frame.
    DesktopProgram program(t.ctx, nullptr);
    program.start();
    QApplication::processEvents();
    MainWindow& w = program.window();

    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(t.ctx.table(r).rowCount(), 4);
        EXPECT_EQ(t.ctx.table(r).header(Uncertainty), "KSN [Bq/l]");
        EXPECT_EQ(t.ctx.table(r).chamberList, QStringList{"K1        "});
    }
    const QRect area = w.mdiArea()->viewport()->rect();
    ASSERT_TRUE(w.routeWindow(1) && w.routeWindow(2));
    // Together these checks show the two windows filling the viewport exactly: route 1 is at the
    // top left at full width, route 2 ends at the bottom, and the two meet with no gap.
    EXPECT_EQ(w.routeWindow(1)->geometry().topLeft(), area.topLeft());
    EXPECT_EQ(w.routeWindow(1)->geometry().width(), area.width());
    EXPECT_EQ(w.routeWindow(2)->geometry().bottom(), area.bottom());
    EXPECT_EQ(w.routeWindow(1)->geometry().bottom() + 1, w.routeWindow(2)->geometry().top());
}

TEST_F(MainWindowCommandsTest, TheRouteButtonsMinimiseAndRestoreTheirTable) {
    // Releasing the toggle minimises route 1 and unchecks it.
    trigger("TR1");  // released
    EXPECT_TRUE(route(1)->isMinimized());
    EXPECT_FALSE(w->command("TR1")->isChecked());
    // The remaining table takes the whole area.
    EXPECT_EQ(route(2)->geometry(), area());

    trigger("TR1");  // pressed again
    EXPECT_TRUE(shownNormal(1));
    EXPECT_TRUE(w->command("TR1")->isChecked());
    EXPECT_EQ(route(1)->geometry().width(), area().width());
    // When restored, the table shares the height again rather than taking the whole area.
    EXPECT_LT(route(1)->geometry().height(), area().height());
}

TEST_F(MainWindowCommandsTest, TheWindowMenuShowsOneTableOrArrangesBoth) {
    // A plain widget stands in as the working-point window, so it can be seen whether "Trasa 2"
    // hides it.
    auto* workingPoint = w->mdiArea()->addSubWindow(new QWidget);
    workingPoint->show();
    w->commandTable().workingPoint().setWindow(workingPoint);

    // Showing a single table hides the working point, minimises the other table, fills the area
    // with route 2 and sets both toggles to match.
    trigger("menu:Trasa 2");
    EXPECT_FALSE(workingPoint->isVisible());
    EXPECT_TRUE(route(1)->isMinimized());
    EXPECT_TRUE(shownNormal(2));
    EXPECT_EQ(route(2)->geometry(), area());
    EXPECT_FALSE(w->command("TR1")->isChecked());
    EXPECT_TRUE(w->command("TR2")->isChecked());

    trigger("menu:Usporiadať vedľa seba");
    EXPECT_TRUE(shownNormal(1));
    EXPECT_TRUE(shownNormal(2));
    EXPECT_EQ(route(1)->geometry().top(), route(2)->geometry().top());
    // Side by side means the same top edge, route 2 starting one pixel right of route 1, and the
    // full area height.
    EXPECT_EQ(route(1)->geometry().right() + 1, route(2)->geometry().left());
    EXPECT_EQ(route(1)->geometry().height(), area().height());

    trigger("menu:Trasa 1");
    // In this variant, arranging also restores the table that "Trasa 1" minimised; the Morvik test
    // below expects the opposite.
    trigger("menu:Usporiadať pod seba");
    EXPECT_TRUE(shownNormal(2));
    EXPECT_EQ(route(1)->geometry().left(), route(2)->geometry().left());
    EXPECT_EQ(route(1)->geometry().bottom() + 1, route(2)->geometry().top());
}

// Runs the same fixture on the Morvik variant to check its different arranging rule.
class MorvikWindowCommandsTest : public MainWindowCommandsTest {
protected:
    MorvikWindowCommandsTest() : MainWindowCommandsTest(morvikVariant()) {}
};

TEST_F(MorvikWindowCommandsTest, ArrangingLeavesAMinimisedTableMinimised) {
    trigger("menu:Trasa 1");
    trigger("menu:Usporiadať vedľa seba");
    EXPECT_TRUE(route(2)->isMinimized());
    // The single table left normal fills the whole area.
    EXPECT_EQ(route(1)->geometry(), area());
}

TEST_F(MainWindowCommandsTest, NewWithTwentyFiveRowsWarnsAndGivesTwenty) {
    trigger("TR1");  // minimised: the toolbar command brings it back into view
    t.ctx.table2.setCell(4, Kind, "VZO");
    t.ctx.table2.setCurrent(4, Kind);
    // The queued answer and input are taken in order: Yes confirms, then 25 is given as the row
    // count.
    t.op.queueAnswer(Answer::Yes);
    t.op.queueInput("25");
    trigger("nov");
    EXPECT_TRUE(t.op.allAnswersUsed());
    // Two messages are shown, and the second is the limit warning.
    ASSERT_EQ(t.op.messages.size(), 2u);
    EXPECT_EQ(t.op.messages[1].text, "Maximálny počet vzoriek je 20 !");
    // The requested 25 rows are capped at 20 in both tables.
    EXPECT_EQ(t.ctx.table1.rowCount(), 20);
    EXPECT_EQ(t.ctx.table2.rowCount(), 20);
    // The cell filled before "Nový" is empty again afterwards.
    EXPECT_EQ(t.ctx.table2.cell(4, Kind), "");
    EXPECT_EQ(t.op.caption, "ZELVAN ");
    EXPECT_TRUE(route(1)->isVisible());
    // Route 1 was minimised at the start, yet it ends visible and active.
    EXPECT_EQ(w->mdiArea()->activeSubWindow(), route(1));
    // The new settings are written to zelvan.cfg.
    EXPECT_TRUE(QFile::exists(t.path("zelvan.cfg")));
}

TEST_F(MainWindowCommandsTest, ToolbarSaveOverAnExistingFileAnsweredNoWritesNothing) {
    const QString path = dataPath("serie.rad");
    writeFile(path, "povodny obsah");
    t.ctx.state.ResultsFileName = dataPath("iny.rad");
    t.op.caption = "ZELVAN  [INY.RAD]";
    t.op.queueFile(path);
    // No is the answer to the overwrite question, so the file keeps its old bytes and neither the
    // caption nor ResultsFileName changes.
    t.op.queueAnswer(Answer::No);
    trigger("save");
    EXPECT_TRUE(t.op.allAnswersUsed());
    EXPECT_EQ(readFile(path), "povodny obsah");
    EXPECT_EQ(t.op.caption, "ZELVAN  [INY.RAD]");
    EXPECT_EQ(t.ctx.state.ResultsFileName, dataPath("iny.rad"));
}

TEST_F(MainWindowCommandsTest, MenuOpenLoadsBothTables) {
    t.ctx.table1.setCell(2, Kind, "UCI");
    t.ctx.table2.setCell(3, Description, "popis");
    const QString path = dataPath("serie.rad");
    // The file is written while the tables still have ten rows, and they are shrunk to four
    // afterwards, so loading has to restore the row count from the file.
    ASSERT_TRUE(ResultsFile(t.ctx, path, ResultsFileMode::Write));
    t.ctx.state.RowCount = 4;
    ResizeRouteTables(t.ctx, 4);

    t.op.queueFile(path);
    trigger("menu:Načítať");
    EXPECT_EQ(t.ctx.state.RowCount, 10);
    EXPECT_EQ(t.ctx.table1.cell(2, Kind), "UCI");
    EXPECT_EQ(t.ctx.table2.cell(3, Description), "popis");
    EXPECT_EQ(t.op.caption, "ZELVAN  [" + path + "]");
    // After loading, the caption names the loaded file while ResultsFileName is left empty.
    EXPECT_EQ(t.ctx.state.ResultsFileName, "");
}

TEST_F(MainWindowCommandsTest, PrintBringsBothTablesToTheirFirstCellThenOpensTheDialog) {
    int dialogs = 0;
    w->commandTable().output().setPrintHandler([&] { ++dialogs; });
    for (int r = 1; r <= 2; ++r) {
        // Each table is moved far from its first cell, with events drained so its view scrolls
        // there.
        t.ctx.table(r).setCurrent(10, 25);
        QApplication::processEvents();
    }
    trigger("tisk");
    EXPECT_EQ(dialogs, 1);
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(t.ctx.table(r).currentRow(), 1);
        EXPECT_EQ(t.ctx.table(r).currentColumn(), 1);
        const auto* view = route(r)->findChild<QAbstractItemView*>();
        ASSERT_TRUE(view);
        // Both scroll bars are back at their minimum, so the first cell is in view.
        EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->minimum());
        EXPECT_EQ(view->horizontalScrollBar()->value(), view->horizontalScrollBar()->minimum());
    }
    // Table 2 was prepared last and keeps the focus.
    EXPECT_EQ(w->mdiArea()->activeSubWindow(), route(2));
}

// "&Tlač výsledkov" opens the dialog without moving the tables; "Excel" and
// "&Export do MS Excel" both run the export.
TEST_F(MainWindowCommandsTest, PrintMenuAndBothExportCommandsOpenTheirDialogs) {
    // The counting handlers stand in for the real dialogs.
    int dialogs = 0, exports = 0;
    w->commandTable().output().setPrintHandler([&] { ++dialogs; });
    w->commandTable().output().setExportHandler([&] { ++exports; });
    t.ctx.table1.setCurrent(5, 7);
    trigger("menu:Tlač výsledkov");
    EXPECT_EQ(dialogs, 1);
    // Unlike the "tisk" command, the menu print leaves the current cell where it was.
    EXPECT_EQ(t.ctx.table1.currentRow(), 5);
    trigger("xls");
    trigger("menu:Export do MS Excel");
    EXPECT_EQ(exports, 2);
}

TEST_F(MainWindowCommandsTest, AFailureInAToolbarCommandIsShownAsAnError) {
    // The handler throws to show how a toolbar command reports a failure.
    w->commandTable().output().setPrintHandler(
        [] { throw std::runtime_error("porucha tlačiarne"); });
    trigger("tisk");
    ASSERT_EQ(t.op.messages.size(), 1u);
    // The exception text appears in parentheses after the fixed prefix and number, shown in a
    // critical box titled "Chyba".
    EXPECT_EQ(t.op.messages[0].text, "Nastala chyba č.: 51 (porucha tlačiarne)");
    EXPECT_EQ(t.op.messages[0].title, "Chyba");
    EXPECT_EQ(t.op.messages[0].icon, Icon::Critical);
    // The window goes on.
    trigger("TR2");
    // After the error, commands still run, so the window keeps working.
    EXPECT_TRUE(route(2)->isMinimized());
}

}  // namespace
}  // namespace rad

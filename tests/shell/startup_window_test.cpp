/*
 * Starts DesktopProgram in fresh test folders and checks what start-up leaves behind. This covers
 * the folders and settings file it creates, the single complaint when there is no chamber, and the
 * window's size, place and state taken from the designed size or the placement file. It also
 * covers the splash, the exit question and the recovery offer. The MainWindowShell tests build a
 * MainWindow alone. They check toolbar and menu order, shortcuts per variant, route-window
 * activation, command locking during a run, and status panels. Most tests write one chamber first,
 * so start-up raises no message.
 */
#include "shell/desktop_program_ui.h"
#include "shell/main_window.h"
#include "shell/command_table_ui.h"
#include "core/placement_file.h"
#include "core/splash_window.h"
#include "chambers/chamber_list_window.h"
#include "chambers/service_settings_window.h"
#include "output/recovery_file.h"
#include "output/results_file.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::bytes;
using test::readFile;
using test::TestContext;
using test::writeFile;

// Expected pixel sizes are converted with the same primary-screen logical DPI that the window
// uses, so both sides round alike.
double dpi() { return QGuiApplication::primaryScreen()->logicalDotsPerInchX(); }

// One chamber, so that start-up has nothing to complain about.
void writeOneChamber(const TestContext& t) {
    writeFile(t.path("komory.cfg"), bytes({1, 0}) + QByteArray("K1        ") + QByteArray(8, '\0') +
                                         QByteArray(16, ' ') + bytes({0, 0}));
}

// Five placement values in this order: window state, then top, left, width and height in twips. At
// 96 dpi, placement(0, 1500, 3000, 15000, 6000) means a frame at (200,100) sized 1000x400 px.
QByteArray placement(int state, int top, int left, int width, int height) {
    return formatPlacementFile({state, top, left, width, height});
}

// An empty folder gets one "no chambers" message and a single chamber. It also gets the DATA, PLT,
// POZ and UCI folders, an empty zelvan.cfg, ten rows, and a status line naming the settings file.
TEST(StartupWindow, FirstStartInAnEmptyFolder) {
    TestContext t;
    DesktopProgram program(t.ctx, nullptr);
    program.start();
    MainWindow& w = program.window();

    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text, "Nejsou definovány žádné komory...");
    EXPECT_EQ(t.ctx.chambers.ChamberCount, 1);
    EXPECT_EQ(QDir(t.dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"DATA", "PLT", "POZ", "UCI"}));
    EXPECT_EQ(readFile(t.path("zelvan.cfg")).size(), 0);
    EXPECT_EQ(t.ctx.state.RowCount, 10);
    EXPECT_EQ(t.op.status[1], "Nastavenie prečítané z ZELVAN.CFG");

    // Shown normal at its designed size, centred (not minimised).
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
    EXPECT_EQ(w.windowTitle(), "ZELVAN");
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    // The designed frame size is 20670x8685 twips, which is 1378x579 px at 96 dpi. It is cut down
    // to the screen's available area when that is smaller.
    const QSize designed =
        QSize(twipsToPixels(20670, dpi()), twipsToPixels(8685, dpi())).boundedTo(avail.size());
    // The designed size is the frame's, title bar and borders included.
    EXPECT_EQ(w.frameGeometry().size(), designed);
    // A tolerance of 2 px allows for rounding when the free space left around the frame is odd.
    EXPECT_LE(std::abs(w.frameGeometry().center().x() - avail.center().x()), 2);
    EXPECT_LE(std::abs(w.frameGeometry().center().y() - avail.center().y()), 2);

    // Link indicator: not connected; panel 4 shown, panel 5 hidden; test panel hidden.
    EXPECT_FALSE(w.findChild<QLabel*>("imgConnected")->isVisibleTo(&w));
    // The test panel itself is hidden. The label is therefore checked relative to that panel,
    // since relative to the window it would always read as hidden.
    EXPECT_TRUE(w.findChild<QLabel*>("imgNotConnected")->isVisibleTo(w.testPanel()));
    EXPECT_TRUE(w.statusPanel(4)->isVisibleTo(&w));
    EXPECT_FALSE(w.statusPanel(5)->isVisibleTo(&w));
    EXPECT_FALSE(w.testPanel()->isVisibleTo(&w));
    EXPECT_TRUE(w.statusPanel(1)->text().contains(t.dir.path()));

    // The splash: title, version, 2 s.
    ASSERT_TRUE(program.splash());
    EXPECT_EQ(program.splash()->findChild<QLabel*>("lblProductName")->text(), "ZELVAN");
    EXPECT_EQ(program.splash()->findChild<QLabel*>("lblVersion")->text(), "Verze: 7.2.0");
    EXPECT_EQ(program.splash()->timer()->interval(), 2000);
    EXPECT_TRUE(program.splash()->timer()->isActive());
}

// A click on the splash closes it. Flushing deferred deletes lets the QPointer become null if the
// splash deleted itself, and either a null or a hidden splash passes.
TEST(StartupWindow, SplashClosesOnAClick) {
    TestContext t;
    writeOneChamber(t);
    DesktopProgram program(t.ctx, nullptr);
    program.start();
    EXPECT_TRUE(t.op.messages.empty());
    QPointer<SplashWindow> splash = program.splash();
    ASSERT_TRUE(splash);
    QTest::mouseClick(splash, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!splash || !splash->isVisible());
}

// MORVIK gets no POZ folder and writes morvik.cfg. Its splash is painted through at least one
// pending-events call before start-up goes on.
TEST(StartupWindow, MorvikCreatesNoBackgroundFolderAndShowsItsTitle) {
    TestContext t(morvikVariant());
    writeOneChamber(t);
    DesktopProgram program(t.ctx, nullptr);
    program.start();
    EXPECT_EQ(QDir(t.dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"DATA", "PLT", "UCI"}));
    EXPECT_EQ(program.window().windowTitle(), "MORVIK");
    EXPECT_EQ(program.splash()->findChild<QLabel*>("lblProductName")->text(), "MORVIK");
    EXPECT_TRUE(QFile::exists(t.path("morvik.cfg")));
    EXPECT_GE(t.op.pendingCalls, 1);  // the splash is painted before start-up goes on
}

// Each block starts a program on its own folder. A full placement file sets the frame's place and
// size in twips. A partial file sets only the values it names. State 2 maximises, and a name that
// differs only in case is ignored.
TEST(StartupWindow, PlacementFileRestoresStateAndGeometry) {
    const double d = dpi();
    {
        TestContext t;
        writeOneChamber(t);
        writeFile(t.path("MDI_ZELVAN.INI"), placement(0, 1500, 3000, 15000, 6000));
        DesktopProgram program(t.ctx, nullptr);
        program.start();
        const QRect g = program.window().frameGeometry();
        EXPECT_EQ(g.topLeft(), QPoint(twipsToPixels(3000, d), twipsToPixels(1500, d)));
        EXPECT_EQ(g.size(), QSize(twipsToPixels(15000, d), twipsToPixels(6000, d)));
    }
    {
        // Four lines: state and top apply, the left edge keeps its centred value.
        TestContext t;
        writeOneChamber(t);
        // Only the state and top sections are present, so the top becomes 300 twips while the
        // frame stays centred across.
        writeFile(t.path("MDI_ZELVAN.INI"), "[FRM_hlavni WINDOWSTATE]\r\n 0\r\n[FRM_hlavni TOP]\r\n 300\r\n");
        DesktopProgram program(t.ctx, nullptr);
        program.start();
        MainWindow& w = program.window();
        EXPECT_EQ(w.frameGeometry().top(), twipsToPixels(300, d));
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE(std::abs(w.frameGeometry().center().x() - avail.center().x()), 2);
    }
    {
        TestContext t;
        writeOneChamber(t);
        writeFile(t.path("MDI_ZELVAN.INI"), placement(2, 10, 10, 100, 100));
        DesktopProgram program(t.ctx, nullptr);
        program.start();
        EXPECT_TRUE(program.window().isMaximized());
    }
    {
        // Another case of the name is not the placement file.
        TestContext t;
        writeOneChamber(t);
        writeFile(t.path("mdi_zelvan.ini"), placement(2, 10, 10, 100, 100));
        DesktopProgram program(t.ctx, nullptr);
        program.start();
        EXPECT_FALSE(program.window().isMaximized());
    }
}

// What a program saves at its end is what it restores at the next start,
// in both programs and also maximised: three restarts leave the file as it
// was. A maximised window is saved with the place it returns to.
TEST(StartupWindow, PlacementSaveRestoreSaveIsAFixedPoint) {
    // For both variants, normal and maximised, three successive starts on one folder each save the
    // placement again. Every save must equal the first file byte for byte. processEvents lets the
    // window state settle before the write.
    for (const Variant* v : {&zelvanVariant(), &morvikVariant()}) {
        for (const int state : {0, 2}) {
            SCOPED_TRACE(v->programName.toStdString() + " state " + std::to_string(state));
            TestContext t(*v);
            writeOneChamber(t);
            const QString file = t.path(v->placementFileName);
            const QByteArray first = placement(state, 750, 1500, 15000, 6000);
            writeFile(file, first);
            for (int restart = 0; restart < 3; ++restart) {
                DesktopProgram program(t.ctx, nullptr);
                program.start();
                QApplication::processEvents();
                program.window().writePlacementFile();
                EXPECT_EQ(readFile(file), first) << "restart " << restart;
            }
        }
    }
}

// Restoring a window that started maximised gives back the size and place it
// had before, not the designed ones.
TEST(StartupWindow, UnmaximisingAfterAMaximisedStartGivesTheLastNormalPlace) {
    // After a maximised start, leaving the maximised state must give the file's normal geometry:
    // (200,100) and 1000x400 px at 96 dpi.
    const double d = dpi();
    TestContext t;
    writeOneChamber(t);
    writeFile(t.path("MDI_ZELVAN.INI"), placement(2, 1500, 3000, 15000, 6000));
    DesktopProgram program(t.ctx, nullptr);
    program.start();
    MainWindow& w = program.window();
    QApplication::processEvents();
    ASSERT_TRUE(w.isMaximized());

    w.setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    ASSERT_FALSE(w.isMaximized());
    const QRect g = w.frameGeometry();
    EXPECT_EQ(g.topLeft(), QPoint(twipsToPixels(3000, d), twipsToPixels(1500, d)));
    EXPECT_EQ(g.size(), QSize(twipsToPixels(15000, d), twipsToPixels(6000, d)));
}

// Answering No keeps the window open and writes neither file. Answering Yes through the menu ends
// with 0, writes a 150-byte zelvan.cfg, and saves the frame's top and width in twips. The
// placement file has ten CRLF lines, a section line and a value line for each of the five values.
TEST(StartupWindow, EveryCloseGoesThroughTheExitQuestion) {
    TestContext t;
    writeOneChamber(t);
    DesktopProgram program(t.ctx, nullptr);
    program.start();
    MainWindow& w = program.window();

    t.op.queueAnswer(Answer::No);
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(t.op.messages.back().text, "Prajete si ukončiť program ?");
    EXPECT_EQ(readFile(t.path("zelvan.cfg")).size(), 0);
    EXPECT_FALSE(QFile::exists(t.path("MDI_ZELVAN.INI")));
    EXPECT_FALSE(t.op.endedWith);

    // The menu entry (Ctrl+X) asks the same question.
    t.op.queueAnswer(Answer::Yes);
    w.command("menu:Ukončenie programu")->trigger();
    EXPECT_EQ(t.op.endedWith, 0);
    EXPECT_EQ(readFile(t.path("zelvan.cfg")).size(), 150);
    const PlacementValues saved = parsePlacementFile(readFile(t.path("MDI_ZELVAN.INI")));
    const double d = dpi();
    EXPECT_EQ(saved[0], 0);
    EXPECT_EQ(saved[1], pixelsToTwips(w.frameGeometry().top(), d));
    EXPECT_EQ(saved[3], pixelsToTwips(w.frameGeometry().width(), d));
    EXPECT_EQ(readFile(t.path("MDI_ZELVAN.INI")).count("\r\n"), 10);
}

// Tables that a session end kept are offered at the next start; once
// restored they belong to no file, so closing the window asks to save them.
TEST(StartupWindow, TablesKeptAtASessionEndAreOfferedAndAskToBeSavedAtTheExit) {
    // The recovery file is built from another context's tables but placed at t's recovery path.
    // Answering Yes restores row 2's volume and removes the file. The restored tables then count
    // as unsaved, so Cancel at the save question keeps the program running.
    TestContext t;
    writeOneChamber(t);
    {
        TestContext last;
        last.ctx.state.RowCount = 2;
        SetupRouteTable(last.ctx, last.ctx.table1);
        SetupRouteTable(last.ctx, last.ctx.table2);
        last.ctx.table1.setCell(2, Volume, "0,5");
        writeFile(recoveryFilePath(t.ctx), formatResultsFile(last.ctx.table1, last.ctx.table2));
    }
    DesktopProgram program(t.ctx, nullptr);
    t.op.queueAnswer(Answer::Yes);
    program.start();
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_TRUE(t.op.messages[0].text.startsWith("Obnoviť neuložené tabuľky z "));
    EXPECT_EQ(t.ctx.table1.cell(2, Volume), "0,5");
    EXPECT_FALSE(QFile::exists(recoveryFilePath(t.ctx)));

    t.op.queueAnswer(Answer::Cancel);
    program.window().close();
    EXPECT_EQ(t.op.messages.back().text, "Uložiť zmeny?");
    EXPECT_TRUE(program.window().isVisible());
    EXPECT_FALSE(t.op.endedWith);
}

// Checks, for both variants, the toolbar captions and their command keys, which item keeps the
// checked state, and the menu bar order.
TEST(MainWindowShell, ToolbarMenusAndShortcutsInTheirOrder) {
    for (const Variant* v : {&zelvanVariant(), &morvikVariant()}) {
        TestContext t(*v);
        MainWindow w(t.ctx);
        QStringList captions, keys;
        for (QAction* a : w.toolbar()->actions()) {
            captions << a->text();
            keys << a->data().toString();
        }
        EXPECT_EQ(captions, (QStringList{"RS232", "TRASA 1", "TRASA 2", "PRB", "Nastavenie", "ŠTART",
                                         "STOP", "Analýza", "Nový", "Načítaj", "Ulož", "Tlač", "Excel"}));
        EXPECT_EQ(keys, (QStringList{"port", "TR1", "TR2", "plato", "uci", "sta", "sto", "ana",
                                     "nov", "load", "save", "tisk", "xls"}));
        EXPECT_TRUE(w.command("TR1")->isCheckable());
        QStringList menus;
        for (QAction* a : w.menuBar()->actions()) menus << a->text();
        EXPECT_EQ(menus, (QStringList{"&Systém", "&Data", "&Meranie aktivity", "&Okná", "?"}));
        // PortableText gives key names that do not depend on the locale, such as "Ctrl+X".
        const auto shortcut = [&](const char* key) {
            return w.command(key)->shortcut().toString(QKeySequence::PortableText);
        };
        EXPECT_EQ(shortcut("menu:Ukončenie programu"), "Ctrl+X");
        EXPECT_EQ(shortcut("menu:Pracovné body"), v->isZelvan() ? "Ctrl+P" : "Ctrl+V");
        EXPECT_EQ(shortcut("menu:Nastavenia"), v->isZelvan() ? "Ctrl+N" : "Ctrl+K");
        EXPECT_EQ(shortcut("menu:Štart merania"), "F5");
        EXPECT_EQ(shortcut("menu:Stop merania"), "F6");
        EXPECT_EQ(shortcut("menu:Štatistika"), "Shift+F12");
        EXPECT_EQ(shortcut("menu:Trasa 1"), "Ctrl+F1");
        EXPECT_EQ(shortcut("menu:Usporiadať pod seba"), "Shift+F5");
        // Pins that Stop starts out disabled, so the unlock check in ARunLeavesOnlyTheStopCommands
        // restores a disabled command as well as enabled ones.
        EXPECT_FALSE(w.command("menu:Stop merania")->isEnabled());
        EXPECT_TRUE(w.command("menu:Ukončenie programu")->isEnabled());
    }
}

// Choosing a route's menu entry brings that route's window to the front, not minimised, and
// minimises the other one. 3 - route gives the other route: 1 becomes 2 and 2 becomes 1.
TEST(MainWindowShell, TheChosenRouteTableIsTheActiveWindow) {
    TestContext t;
    MainWindow w(t.ctx);
    w.createRouteWindows();
    w.show();
    for (const auto& [key, route] :
         {std::pair{"menu:Trasa 1", 1}, {"menu:Trasa 2", 2}, {"menu:Trasa 1", 1}}) {
        w.command(key)->trigger();
        QMdiSubWindow* chosen = w.routeWindow(route);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(w.mdiArea()->activeSubWindow(), chosen) << key;
        EXPECT_FALSE(chosen->isMinimized()) << key;
        EXPECT_TRUE(w.routeWindow(3 - route)->isMinimized()) << key;
    }
}

// While locked, only "sto", "menu:Stop merania" and "test:1" stay enabled. Unlocking must give
// every command back its earlier state, including those that were disabled before the lock.
TEST(MainWindowShell, ARunLeavesOnlyTheStopCommands) {
    TestContext t;
    MainWindow w(t.ctx);
    QHash<QString, bool> before;
    for (const QString& key : w.commandKeys()) before[key] = w.command(key)->isEnabled();
    w.setCommandsLocked(true);
    for (const QString& key : w.commandKeys()) {
        const bool stop = key == "sto" || key == "menu:Stop merania" || key == "test:1";
        EXPECT_EQ(w.command(key)->isEnabled(), stop) << key.toStdString();
    }
    w.setCommandsLocked(false);
    for (const QString& key : w.commandKeys())
        EXPECT_EQ(w.command(key)->isEnabled(), before[key]) << key.toStdString();
}

// The status text goes to panel 1, the link indicator switches which image shows, and the caption
// text becomes the window title.
TEST(MainWindowShell, StatusLinkAndTransferGoToTheirPanels) {
    TestContext t;
    MainWindow w(t.ctx);
    w.setStatusText(1, "Prenos dát do PC");
    EXPECT_EQ(w.statusPanel(1)->text(), "Prenos dát do PC");
    w.setLinkIndicator(true);
    EXPECT_TRUE(w.findChild<QLabel*>("imgConnected")->isVisibleTo(w.testPanel()));
    EXPECT_FALSE(w.findChild<QLabel*>("imgNotConnected")->isVisibleTo(w.testPanel()));
    w.setCaptionText("ZELVAN  [A.RAD]");
    EXPECT_EQ(w.windowTitle(), "ZELVAN  [A.RAD]");
}

// The toolbar's "uci" and the "Nastavenia" menu must share one settings window. Its
// chamberListRequested signal opens the chamber list as an MDI sub-window.
TEST(MainWindowShell, ServiceSettingsOpenOnceAndTheirChamberButtonOpensTheList) {
    TestContext t;
    writeOneChamber(t);
    DesktopProgram program(t.ctx, nullptr);
    program.start();
    MainWindow& w = program.window();
    ASSERT_TRUE(w.command("uci")->isEnabled());
    w.command("uci")->trigger();
    ServiceSettingsWindow* settings = w.commandTable().chambers().serviceSettings();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->isVisible());
    w.command("menu:Nastavenia")->trigger();
    // The same window, kept loaded.
    EXPECT_EQ(w.commandTable().chambers().serviceSettings(), settings);

    emit settings->chamberListRequested();
    ChamberListWindow* list = nullptr;
    for (QMdiSubWindow* sub : w.mdiArea()->subWindowList()) {
        if (auto* l = qobject_cast<ChamberListWindow*>(sub->widget())) list = l;
    }
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isVisible());
}

}  // namespace
}  // namespace rad

/*
 * Tests the shell's main commands against what the operator sees: "Nový" with its clearing
 * question and row-count prompt, saving and opening results files through file dialogs, opening a
 * file named at start, the toolbar error box, the route window arrangements, and
 * runShowingFailures. Most tests share a fixture of two ten-row tables, a DATA folder and an
 * earlier results file "stary.rad". They compare the recorded messages, inputs, file dialogs and
 * caption with the Slovak texts. The toolbar and menu variants of a command are checked side by
 * side, because they differ in settings storage, in which file the run keeps, and in small spacing
 * of texts.
 */
#include "shell/main_commands.h"

#include "output/results_file.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::readFile;
using test::TestContext;
using test::writeFile;

class MainCommandsTest : public ::testing::Test {
protected:
    MainCommandsTest() {
        t.ctx.state.RowCount = 10;
        SetupRouteTable(t.ctx, t.ctx.table1);
        SetupRouteTable(t.ctx, t.ctx.table2);
        QDir(t.dir.path()).mkdir("DATA");
        t.ctx.state.ResultsFileName = t.path("DATA/stary.rad");
        // A bare caption lets each test see whether a command added a file name, a blank, or
        // nothing.
        t.op.caption = "ZELVAN";
    }

    // Some data in both tables; route 1's current column holds text.
    void fillTables() {
        t.ctx.table1.setCell(3, Kind, "VZO");
        t.ctx.table1.setCell(3, ChamberName, "K1        ");
        // Making the Kind cell with data the current one in route 1 is what makes "Nový" ask
        // before clearing.
        t.ctx.table1.setCurrent(3, Kind);
        t.ctx.table2.setCell(4, Description, "popis");
        t.ctx.table2.setCurrent(4, Description);
    }

    QString dataPath(const QString& name) const { return t.path("DATA/" + name); }
    bool settingsWritten() const { return QFile::exists(t.path("zelvan.cfg")); }

    TestContext t;
};

// ---- "Nový" ------------------------------------------------------------------------

TEST_F(MainCommandsTest, NewTablesWithEmptyTablesAsksOnlyForTheRowCount) {
    // Both sources run in one fixture, so the settings file and the row count are reset on each
    // pass.
    for (const CommandSource source : {CommandSource::Toolbar, CommandSource::Menu}) {
        const bool toolbar = source == CommandSource::Toolbar;
        QFile::remove(t.path("zelvan.cfg"));
        t.ctx.state.RowCount = 10;
        t.op.queueInput("5");
        EXPECT_EQ(NewTables(t.ctx, source), NewTablesResult::Rebuilt);
        EXPECT_TRUE(t.op.messages.empty());
        ASSERT_EQ(t.op.inputs.size(), 1u);
        EXPECT_EQ(t.op.inputs[0].title, "Počet riadkov pre TRASY č.1 a č.2");
        EXPECT_EQ(t.op.inputs[0].prompt, "Voľba počtu voľných riadkov");
        EXPECT_EQ(t.op.inputs[0].defaultText, "10");
        EXPECT_EQ(t.ctx.state.RowCount, 5);
        EXPECT_EQ(t.ctx.table1.rowCount(), 5);
        EXPECT_EQ(t.ctx.table2.rowCount(), 5);
        EXPECT_EQ(t.ctx.table2.cell(5, RowNo), "5");
        EXPECT_EQ(t.ctx.state.ResultsFileName, "");
        // New tables belong to no file: the file name is emptied and the caption becomes the
        // program name plus one blank.
        EXPECT_EQ(t.op.caption, "ZELVAN ");
        // Only the toolbar variant stores the settings.
        EXPECT_EQ(settingsWritten(), toolbar);
        // The stored settings are checked at offset 4, where the new count of 5 must appear as the
        // two bytes 05 00.
        if (toolbar) EXPECT_EQ(readFile(t.path("zelvan.cfg")).mid(4, 2), QByteArray("\x05\x00", 2));
        t.op.inputs.clear();
    }
}

TEST_F(MainCommandsTest, NewTablesAsksBeforeClearingDataInTheCurrentColumn) {
    fillTables();
    // An open in-place editor shows that "Nový" closes editors before its question, whatever the
    // answer.
    t.ctx.table1.setEditor({.kind = EditorKind::KindList, .row = 3, .column = Kind});
    t.op.queueAnswer(Answer::No);
    EXPECT_EQ(NewTables(t.ctx, CommandSource::Toolbar), NewTablesResult::Ended);
    // The in-place editors close even when the operator declines.
    EXPECT_FALSE(t.ctx.table1.editor().open());
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text, "Prajete si vymazať dáta v tabuľkách trás 1 a 2 ?");
    EXPECT_EQ(t.op.messages[0].title, "Pozor");
    EXPECT_EQ(t.op.messages[0].icon, Icon::Question);
    EXPECT_EQ(t.op.messages[0].buttons, Buttons::YesNo);
    EXPECT_TRUE(t.op.inputs.empty());
    EXPECT_EQ(t.ctx.table1.cell(3, Kind), "VZO");
    EXPECT_EQ(t.ctx.state.ResultsFileName, dataPath("stary.rad"));

    // Data outside the current column asks nothing.
    t.op.messages.clear();
    // With the current cells in a column without data, no clearing question is asked and the
    // row-count prompt comes at once.
    t.ctx.table1.setCurrent(1, SampleNo);
    t.ctx.table2.setCurrent(1, SampleNo);
    t.op.queueInput("3");
    EXPECT_EQ(NewTables(t.ctx, CommandSource::Menu), NewTablesResult::Rebuilt);
    EXPECT_TRUE(t.op.messages.empty());
    EXPECT_EQ(t.ctx.table1.cell(3, Kind), "");
}

TEST_F(MainCommandsTest, NewTablesWithMoreThanTwentyRowsWarnsAndGivesTwenty) {
    // "1e12" is far beyond any row count, yet it is capped to 20 just as "25" is.
    for (const char* answer : {"25", "1e12"}) {
        t.op.messages.clear();
        t.op.queueInput(QString::fromUtf8(answer));
        EXPECT_EQ(NewTables(t.ctx, CommandSource::Toolbar), NewTablesResult::Rebuilt);
        ASSERT_EQ(t.op.messages.size(), 1u) << answer;
        EXPECT_EQ(t.op.messages[0].text, "Maximálny počet vzoriek je 20 !");
        EXPECT_EQ(t.op.messages[0].icon, Icon::Exclamation);
        EXPECT_EQ(t.ctx.state.RowCount, 20);
        EXPECT_EQ(t.ctx.table1.rowCount(), 20);
        EXPECT_EQ(t.ctx.table2.rowCount(), 20);
    }
}

// Answers that give no row count: what each variant does with them.
TEST_F(MainCommandsTest, NewTablesWithoutARowCount) {
    // Ended leaves the tables and caption alone, RowCleared empties only the current rows, and
    // Rebuilt makes new tables. "0,3" ends the command, and "7,6" gives 8, so a decimal comma is
    // read and 7.6 becomes 8.
    const struct {
        std::optional<QString> answer;
        CommandSource source;
        NewTablesResult result;
        int rowCount;
    } cases[] = {
        {std::nullopt, CommandSource::Toolbar, NewTablesResult::Ended, 10},
        {std::nullopt, CommandSource::Menu, NewTablesResult::Ended, 10},
        {"", CommandSource::Menu, NewTablesResult::Ended, 10},
        {"abc", CommandSource::Toolbar, NewTablesResult::Ended, 10},
        {"0", CommandSource::Toolbar, NewTablesResult::Ended, 10},
        {"0,3", CommandSource::Toolbar, NewTablesResult::Ended, 10},
        {"abc", CommandSource::Menu, NewTablesResult::RowCleared, 10},
        {"0", CommandSource::Menu, NewTablesResult::RowCleared, 10},
        // A negative count keeps the old one and rebuilds.
        {"-3", CommandSource::Toolbar, NewTablesResult::Rebuilt, 10},
        {"-3", CommandSource::Menu, NewTablesResult::Rebuilt, 10},
        {"7,6", CommandSource::Menu, NewTablesResult::Rebuilt, 8},
    };
    // Each case gets a fresh context with data in rows 2 and 5, current cells in row 2, a Yes for
    // the clearing question, and the case's row-count answer; nullopt is a cancelled input.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.value_or("(cancel)").toStdString() +
                     (c.source == CommandSource::Menu ? " menu" : " toolbar"));
        TestContext u;
        u.ctx.state.RowCount = 10;
        SetupRouteTable(u.ctx, u.ctx.table1);
        SetupRouteTable(u.ctx, u.ctx.table2);
        u.ctx.state.ResultsFileName = "x.rad";
        u.op.caption = "ZELVAN  [X.RAD]";
        u.ctx.table1.setCell(2, Kind, "POZ");
        u.ctx.table1.setCell(5, Kind, "VZO");
        u.ctx.table1.setCurrent(2, ChamberName);
        u.ctx.table2.setCell(2, Description, "popis");
        u.ctx.table2.setCell(2, Count3, "9");
        u.ctx.table2.setCurrent(2, Count3);
        u.op.queueAnswer(Answer::Yes);
        u.op.queueInput(c.answer);

        EXPECT_EQ(NewTables(u.ctx, c.source), c.result);
        // All queued answers being used proves that the clearing question came first in every
        // case.
        EXPECT_TRUE(u.op.allAnswersUsed());
        // The file name is emptied in every case, even when the tables are kept.
        EXPECT_EQ(u.ctx.state.ResultsFileName, "");
        EXPECT_EQ(u.ctx.state.RowCount, c.rowCount);
        EXPECT_EQ(u.ctx.table1.rowCount(), c.rowCount);
        EXPECT_EQ(u.ctx.table2.rowCount(), c.rowCount);
        switch (c.result) {
            case NewTablesResult::Ended:
                EXPECT_EQ(u.ctx.table1.cell(2, Kind), "POZ");
                EXPECT_EQ(u.ctx.table2.cell(2, Description), "popis");
                EXPECT_EQ(u.op.caption, "ZELVAN  [X.RAD]");
                break;
            case NewTablesResult::RowCleared:
                // The current row of both tables is cleared; the rest stays.
                EXPECT_EQ(u.ctx.table1.cell(2, Kind), "");
                EXPECT_EQ(u.ctx.table1.cell(2, RowNo), "2");
                EXPECT_EQ(u.ctx.table1.cell(5, Kind), "VZO");
                EXPECT_EQ(u.ctx.table2.cell(2, Description), "");
                EXPECT_EQ(u.ctx.table2.cell(2, Count3), "");
                // After the row is cleared, route 1's current row and route 2's current column are
                // back at 1.
                EXPECT_EQ(u.ctx.table1.currentRow(), 1);
                EXPECT_EQ(u.ctx.table2.currentColumn(), 1);
                EXPECT_EQ(u.op.caption, "ZELVAN  [X.RAD]");
                break;
            case NewTablesResult::Rebuilt:
                EXPECT_EQ(u.ctx.table1.cell(5, Kind), "");
                EXPECT_EQ(u.op.caption, "ZELVAN ");
                break;
        }
        // The settings file may exist only after a rebuild; Ended and RowCleared must never store
        // it.
        EXPECT_FALSE(QFile::exists(u.path("zelvan.cfg")) && c.result != NewTablesResult::Rebuilt);
    }
}

TEST_F(MainCommandsTest, TheToolbarRebuildLeavesEveryCellBlackOnWhite) {
    // The colours set before the toolbar rebuild must be gone from every cell of columns 1 onward,
    // and the current cell returns to row 1, column 1.
    t.ctx.table1.setColours(2, Activity, Rgb{255, 150, 255}, Rgb{255, 0, 0});
    t.ctx.table2.setColours(1, Count3, kWhite, Rgb{0, 0, 255});
    t.op.queueInput("10");
    ASSERT_EQ(NewTables(t.ctx, CommandSource::Toolbar), NewTablesResult::Rebuilt);
    for (const RouteTable* table : {&t.ctx.table1, &t.ctx.table2}) {
        for (int r = 1; r <= 10; ++r) {
            for (int c = 1; c < RouteTable::kColumns; ++c) {
                EXPECT_EQ(table->background(r, c), kWhite);
                EXPECT_EQ(table->foreground(r, c), kBlack);
            }
        }
        EXPECT_EQ(table->currentRow(), 1);
        EXPECT_EQ(table->currentColumn(), 1);
    }
}

// ---- results open and save ---------------------------------------------------------

TEST_F(MainCommandsTest, SaveWritesTheChosenFileAndNamesItInTheCaption) {
    fillTables();
    // The menu runs first and the toolbar last, so the final file name shows that only the toolbar
    // save changed it.
    for (const CommandSource source : {CommandSource::Menu, CommandSource::Toolbar}) {
        const QString path = dataPath(source == CommandSource::Menu ? "menu.rad" : "lista.rad");
        t.op.queueFile(path);
        EXPECT_TRUE(SaveResults(t.ctx, source));
        ASSERT_FALSE(t.op.fileDialogs.empty());
        const FileDialog& d = t.op.fileDialogs.back();
        EXPECT_EQ(d.mode, FileDialogMode::Save);
        EXPECT_EQ(d.title, "Uloženie dát programu a výsledkov meraní");
        EXPECT_EQ(d.folder, t.path("DATA"));
        EXPECT_EQ(d.filter, "výsledky merania (*.rad)|*.rad|Všetky súbory (*.*)|*.*");
        // The saved file starts with "NEW" and the row count 10 from the fixture.
        EXPECT_TRUE(readFile(path).startsWith("NEW\r\n 10 \r\n"));
        EXPECT_EQ(t.op.caption, "ZELVAN  [" + path + "]");
    }
    // Only the toolbar makes the file the one the measurement keeps up to date.
    EXPECT_EQ(t.ctx.state.ResultsFileName, dataPath("lista.rad"));
}

// The toolbar's question has a blank before "?", the menu's does not. After No, the file keeps
// "povodny" and SaveResults returns false with caption and file name unchanged.
TEST_F(MainCommandsTest, SaveOverAnExistingFileAsksFirst) {
    const struct {
        CommandSource source;
        Answer answer;
        const char* question;
    } cases[] = {
        {CommandSource::Toolbar, Answer::No,
         "Súbor s týmto menom už existuje. Chcete ho prepísať ?"},
        {CommandSource::Menu, Answer::No, "Súbor s týmto menom už existuje. Chcete ho prepísať?"},
        {CommandSource::Toolbar, Answer::Yes,
         "Súbor s týmto menom už existuje. Chcete ho prepísať ?"},
    };
    for (const auto& c : cases) {
        const QString path = dataPath("jestvuje.rad");
        writeFile(path, "povodny");
        t.op.messages.clear();
        t.op.caption = "ZELVAN";
        t.ctx.state.ResultsFileName = dataPath("stary.rad");
        t.op.queueFile(path);
        t.op.queueAnswer(c.answer);
        const bool yes = c.answer == Answer::Yes;
        EXPECT_EQ(SaveResults(t.ctx, c.source), yes);
        ASSERT_EQ(t.op.messages.size(), 1u);
        EXPECT_EQ(t.op.messages[0].text, c.question);
        EXPECT_EQ(t.op.messages[0].title, "Pozor ...");
        EXPECT_EQ(t.op.messages[0].icon, Icon::Question);
        EXPECT_EQ(t.op.messages[0].buttons, Buttons::YesNo);
        EXPECT_EQ(readFile(path) == "povodny", !yes);
        EXPECT_EQ(t.op.caption, yes ? "ZELVAN  [" + path + "]" : "ZELVAN");
        EXPECT_EQ(t.ctx.state.ResultsFileName, yes ? path : dataPath("stary.rad"));
    }
}

// "Ulož" proposes the file the tables belong to, in its own folder, so that
// saving them again takes one confirmation.
TEST_F(MainCommandsTest, SaveProposesTheTablesFile) {
    fillTables();
    QDir(t.dir.path()).mkdir("ine");
    const QString path = t.path("ine/Serie.rad");
    // The file is written into a folder other than DATA, the tables are shrunk, and it is reopened
    // through the menu, so the tables belong to ine/Serie.rad.
    ASSERT_TRUE(ResultsFile(t.ctx, path, ResultsFileMode::Write));
    ResizeRouteTables(t.ctx, 2);
    t.op.queueFile(path);
    ASSERT_TRUE(OpenResults(t.ctx, CommandSource::Menu));
    for (const CommandSource source : {CommandSource::Toolbar, CommandSource::Menu}) {
        // The empty name declines each dialog, so only the proposed name and folder are checked.
        t.op.queueFile("");
        EXPECT_FALSE(SaveResults(t.ctx, source));
        EXPECT_EQ(t.op.fileDialogs.back().fileName, path);
        EXPECT_EQ(t.op.fileDialogs.back().folder, t.path("ine"));
    }
    // New tables belong to no file: "DATA" and no name.
    t.op.queueAnswer(Answer::Yes);  // clear the data
    t.op.queueInput("3");
    ASSERT_EQ(NewTables(t.ctx, CommandSource::Toolbar), NewTablesResult::Rebuilt);
    t.op.queueFile("");
    EXPECT_FALSE(SaveResults(t.ctx, CommandSource::Toolbar));
    EXPECT_EQ(t.op.fileDialogs.back().fileName, "");
    EXPECT_EQ(t.op.fileDialogs.back().folder, t.path("DATA"));
}

TEST_F(MainCommandsTest, NoFileChosenDoesNothing) {
    t.op.queueFile("");
    EXPECT_FALSE(SaveResults(t.ctx, CommandSource::Toolbar));
    t.op.queueFile("");
    EXPECT_FALSE(OpenResults(t.ctx, CommandSource::Toolbar));
    EXPECT_TRUE(t.op.messages.empty());
    EXPECT_EQ(t.op.caption, "ZELVAN");
    EXPECT_EQ(t.ctx.state.ResultsFileName, dataPath("stary.rad"));
    // Nothing is written when no file is chosen: DATA stays empty and no message is shown.
    EXPECT_TRUE(QDir(t.path("DATA")).isEmpty());
}

TEST_F(MainCommandsTest, OpenLoadsTheChosenFile) {
    fillTables();
    const QString path = dataPath("Serie.rad");
    ASSERT_TRUE(ResultsFile(t.ctx, path, ResultsFileMode::Write));
    for (const CommandSource source : {CommandSource::Menu, CommandSource::Toolbar}) {
        const bool toolbar = source == CommandSource::Toolbar;
        // The tables are shrunk to two rows before each open, so a row count of 10 afterwards
        // shows the file was read.
        ResizeRouteTables(t.ctx, 2);
        t.op.queueFile(path);
        EXPECT_TRUE(OpenResults(t.ctx, source));
        const FileDialog& d = t.op.fileDialogs.back();
        EXPECT_EQ(d.mode, FileDialogMode::Open);
        EXPECT_EQ(d.title, "Načítanie dát programu a výsledkov meraní");
        EXPECT_EQ(d.folder, t.path("DATA"));
        // The menu's filter lacks the blank before "(*.*)" that the toolbar's has.
        EXPECT_EQ(d.filter, toolbar ? "výsledky merania (*.rad)|*.rad|Všetky súbory (*.*)|*.*"
                                    : "výsledky merania (*.rad)|*.rad|Všetky súbory(*.*)|*.*");
        EXPECT_EQ(t.ctx.table1.rowCount(), 10);
        EXPECT_EQ(t.ctx.table1.cell(3, Kind), "VZO");
        EXPECT_EQ(t.op.caption, "ZELVAN  [" + path + "]");
        // Both sources put the file in the caption, but only the toolbar makes it the run's file.
        EXPECT_EQ(t.ctx.state.ResultsFileName, toolbar ? path : dataPath("stary.rad"));
    }
}

// morvik names a loaded file after one blank, a saved one after two.
TEST(MainCommandsMorvik, CaptionsOfOpenAndSave) {
    // morvik writes one blank before the file name after an open and two after a save, whereas the
    // zelvan captions above use two for both.
    TestContext m(morvikVariant());
    m.ctx.state.RowCount = 2;
    SetupRouteTable(m.ctx, m.ctx.table1);
    SetupRouteTable(m.ctx, m.ctx.table2);
    QDir(m.ctx.programFolder).mkpath("DATA");
    const QString path = m.path("DATA/den.rad");
    m.op.queueFile(path);
    ASSERT_TRUE(SaveResults(m.ctx, CommandSource::Toolbar));
    EXPECT_EQ(m.op.caption, "MORVIK  [" + path + "]");
    m.op.queueFile(path);
    ASSERT_TRUE(OpenResults(m.ctx, CommandSource::Menu));
    EXPECT_EQ(m.op.caption, "MORVIK [" + path + "]");
}

TEST_F(MainCommandsTest, OpeningADamagedFileKeepsTablesCaptionAndFileName) {
    fillTables();
    const QString path = dataPath("zly.rad");
    // A file with only the header and the row count cannot be loaded. One "Pozor" message is
    // shown, and the tables, caption and file name are kept.
    writeFile(path, "NEW\r\n 10 \r\n");
    t.op.queueFile(path);
    EXPECT_FALSE(OpenResults(t.ctx, CommandSource::Toolbar));
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].title, "Pozor");
    EXPECT_EQ(t.ctx.table1.cell(3, Kind), "VZO");
    EXPECT_EQ(t.op.caption, "ZELVAN");
    EXPECT_EQ(t.ctx.state.ResultsFileName, dataPath("stary.rad"));
}

// A file named on the command line is loaded as the toolbar loads one; a file
// that cannot be read leaves the tables, the caption and the run's file alone.
TEST_F(MainCommandsTest, FileNamedAtStartIsLoadedAndSavedIntoByTheNextRun) {
    fillTables();
    const QString path = dataPath("Serie.rad");
    ASSERT_TRUE(ResultsFile(t.ctx, path, ResultsFileMode::Write));
    ResizeRouteTables(t.ctx, 2);
    // A file named at start needs no dialog and becomes the run's file, as with the toolbar.
    EXPECT_TRUE(OpenResultsAtStart(t.ctx, path));
    EXPECT_EQ(t.ctx.table1.cell(3, Kind), "VZO");
    EXPECT_EQ(t.op.caption, "ZELVAN  [" + path + "]");
    EXPECT_EQ(t.ctx.state.ResultsFileName, path);
    EXPECT_TRUE(t.op.fileDialogs.empty());

    const QString missing = dataPath("nie.rad");
    EXPECT_FALSE(OpenResultsAtStart(t.ctx, missing));
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].title, "Pozor");
    EXPECT_EQ(t.ctx.table1.cell(3, Kind), "VZO");
    EXPECT_EQ(t.ctx.state.ResultsFileName, path);
}

// A relative name on the command line is the shell's: from the current
// folder, even when the program folder holds a file of the same name.
TEST_F(MainCommandsTest, ARelativeFileNamedAtStartComesFromTheCurrentFolder) {
    fillTables();
    // Two files share the relative name DATA/den.rad: one in the program folder, and one elsewhere
    // whose row 2 holds "UCI". Only that cell tells them apart.
    ASSERT_TRUE(ResultsFile(t.ctx, dataPath("den.rad"), ResultsFileMode::Write));
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir(elsewhere.path()).mkpath("DATA"));
    const QString there = QDir(elsewhere.path()).filePath("DATA/den.rad");
    ResizeRouteTables(t.ctx, 3);
    t.ctx.table1.setCell(2, Kind, "UCI");
    ASSERT_TRUE(ResultsFile(t.ctx, there, ResultsFileMode::Write));
    ResizeRouteTables(t.ctx, 2);

    // The current folder is restored before any assertion can return early, so a failure cannot
    // leave the process in the temporary folder.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    const bool opened = OpenResultsAtStart(t.ctx, "DATA/den.rad");
    QDir::setCurrent(previous);
    ASSERT_TRUE(opened);
    EXPECT_EQ(t.ctx.table1.cell(2, Kind), "UCI");
    // The stored file name is made absolute from the current folder at the time of the call.
    EXPECT_EQ(t.ctx.state.ResultsFileName, QFileInfo(there).absoluteFilePath());
    EXPECT_EQ(t.op.caption, "ZELVAN  [" + QFileInfo(there).absoluteFilePath() + "]");
}

// ---- the rest ----------------------------------------------------------------------

TEST(MainCommands, ToolbarErrorBox) {
    TestContext t;
    showToolbarError(t.ctx, 6, "Overflow");
    ASSERT_EQ(t.op.messages.size(), 1u);
    // The box text is "Nastala chyba č.: " followed by the number and the given text in
    // parentheses.
    EXPECT_EQ(t.op.messages[0].text, "Nastala chyba č.: 6 (Overflow)");
    EXPECT_EQ(t.op.messages[0].title, "Chyba");
    EXPECT_EQ(t.op.messages[0].icon, Icon::Critical);
}

TEST(MainCommands, RouteWindowArrangements) {
    using S = RouteWindowShow;
    using D = TileDirection;
    // Keep leaves a route window in whatever state it has. The tile direction names how the
    // windows are laid out.
    const struct {
        const Variant* variant;
        ArrangeCommand command;
        bool pressed;
        bool hideWorkingPoint;
        S route1, route2;
        D tile;
    } cases[] = {
        {&zelvanVariant(), ArrangeCommand::Route1Button, true, false, S::Normal, S::Keep,
         D::Horizontal},
        {&zelvanVariant(), ArrangeCommand::Route2Button, false, false, S::Keep, S::Minimised,
         D::Horizontal},
        {&zelvanVariant(), ArrangeCommand::Route1, false, true, S::Normal, S::Minimised,
         D::Horizontal},
        {&zelvanVariant(), ArrangeCommand::Route2, false, true, S::Minimised, S::Normal,
         D::Horizontal},
        {&zelvanVariant(), ArrangeCommand::SideBySide, false, true, S::Normal, S::Normal,
         D::Vertical},
        {&zelvanVariant(), ArrangeCommand::OneUnderOther, false, true, S::Normal, S::Normal,
         D::Horizontal},
        // morvik only arranges what is there.
        {&morvikVariant(), ArrangeCommand::SideBySide, false, false, S::Keep, S::Keep, D::Vertical},
        {&morvikVariant(), ArrangeCommand::OneUnderOther, false, false, S::Keep, S::Keep,
         D::Horizontal},
        {&morvikVariant(), ArrangeCommand::Route2, false, true, S::Minimised, S::Normal,
         D::Horizontal},
    };
    for (const auto& c : cases) {
        const RouteWindowArrangement a = arrangeRouteWindows(c.command, *c.variant, c.pressed);
        SCOPED_TRACE(int(c.command));
        EXPECT_EQ(a.hideWorkingPoint, c.hideWorkingPoint);
        EXPECT_EQ(a.route1, c.route1);
        EXPECT_EQ(a.route2, c.route2);
        EXPECT_EQ(a.tile, c.tile);
    }
}

// A failure inside a toolbar command ends in the error box, and nothing escapes.
TEST(ToolbarFailures, AreShownWithTheirNumberAndTheProgramGoesOn) {
    struct Case {
        const char* name;
        std::function<void()> work;
        const char* shown;  // nullptr: no box
    };
    // std::bad_alloc is shown as error 7. Any other exception, and any thrown non-exception value,
    // is shown as error 51, with the exception's message or a fixed text.
    const Case cases[] = {
        {"none", [] {}, nullptr},
        {"memory", [] { throw std::bad_alloc(); }, "Nastala chyba č.: 7 (Nedostatok pamäte)"},
        {"exception", [] { throw std::runtime_error("porucha"); },
         "Nastala chyba č.: 51 (porucha)"},
        {"other", [] { throw 3; }, "Nastala chyba č.: 51 (Vnútorná chyba)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext t;
        // runShowingFailures must catch everything, so each case is also expected to end without
        // an exception escaping.
        EXPECT_NO_THROW(runShowingFailures(t.ctx, c.work));
        if (!c.shown) {
            EXPECT_TRUE(t.op.messages.empty());
            continue;
        }
        ASSERT_EQ(t.op.messages.size(), 1u);
        EXPECT_EQ(t.op.messages[0].text, QString::fromUtf8(c.shown));
        EXPECT_EQ(t.op.messages[0].title, "Chyba");
        EXPECT_EQ(t.op.messages[0].icon, Icon::Critical);
    }
}

}  // namespace
}  // namespace rad

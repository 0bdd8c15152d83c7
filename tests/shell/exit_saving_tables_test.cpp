// The exit when the tables hold what their results file lacks: "Uložiť
// zmeny?" with Áno, Nie and Zrušiť instead of the plain question, and nothing
// the operator typed is lost by any answer but "Nie".

#include "shell/main_commands.h"

#include "output/results_file.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::readFile;
using test::TestContext;

// Fixture: each test starts with two three-row route tables and an empty DATA folder. The
// context's operator takes queued answers and records every message box, file dialog and end code
// for the tests to read.
class ExitSavingTablesTest : public ::testing::Test {
protected:
    ExitSavingTablesTest() {
        t.ctx.state.RowCount = 3;
        SetupRouteTable(t.ctx, t.ctx.table1);
        SetupRouteTable(t.ctx, t.ctx.table2);
        QDir(t.dir.path()).mkdir("DATA");
    }

    // A file loaded, then a volume changed in it.
    void editLoadedFile() {
        t.ctx.table1.setCell(1, Kind, "VZO");
        t.ctx.table1.setCell(1, Volume, "0,5");
        // Writing the file and keeping its bytes in onDisk lets later cases check that an answer
        // other than Yes leaves the disk as it was before the edit.
        ASSERT_TRUE(ResultsFile(t.ctx, file(), ResultsFileMode::Write));
        onDisk = readFile(file());
        // Shrinking the tables to one row before reading back means whatever the tables hold
        // afterwards came from the file.
        ResizeRouteTables(t.ctx, 1);
        ASSERT_TRUE(ResultsFile(t.ctx, file(), ResultsFileMode::Read));
        // This change after the read makes the tables differ from their file, which is what turns
        // the plain exit question into "Uložiť zmeny?".
        t.ctx.table1.setCell(1, Volume, "0,75");
    }

    // The callback only counts its calls in placements. The tests expect one call when the program
    // ends and none when it runs on.
    bool exit() {
        return ExitSavingTables(t.ctx, [this] { ++placements; });
    }

    QString file() const { return t.path("DATA/den.rad"); }
    // The presence of zelvan.cfg is the sign that the settings were stored on exit, so cases that
    // reuse the fixture delete it first.
    bool settingsWritten() const { return QFile::exists(t.path("zelvan.cfg")); }

    TestContext t;
    QByteArray onDisk;
    int placements = 0;
};

// Each case builds its own two-row context. When the tables match their file, or belong to no file
// and hold nothing new, a single Yes answers the plain question and the run ends with code 0.
TEST_F(ExitSavingTablesTest, NothingToSaveKeepsThePlainQuestion) {
    const struct {
        const char* name;
        bool loadFile;
        bool newTables;
    } cases[] = {{"empty tables of no file", false, false},
                 {"a file loaded unchanged", true, false},
                 {"a file loaded, then new tables", true, true}};
    for (const auto& c : cases) {
        TestContext fresh;
        fresh.ctx.state.RowCount = 2;
        SetupRouteTable(fresh.ctx, fresh.ctx.table1);
        SetupRouteTable(fresh.ctx, fresh.ctx.table2);
        if (c.loadFile) {
            fresh.ctx.table1.setCell(1, Kind, "POZ");
            ASSERT_TRUE(ResultsFile(fresh.ctx, fresh.path("a.rad"), ResultsFileMode::Write));
            ASSERT_TRUE(ResultsFile(fresh.ctx, fresh.path("a.rad"), ResultsFileMode::Read));
        }
        if (c.newTables) {
            fresh.ctx.table1.setCell(1, Volume, "1");
            fresh.op.queueAnswer(Answer::Yes);  // clear the data
            fresh.op.queueInput("2");
            ASSERT_EQ(NewTables(fresh.ctx, CommandSource::Menu), NewTablesResult::Rebuilt);
            fresh.op.messages.clear();
        }
        fresh.op.queueAnswer(Answer::Yes);
        EXPECT_TRUE(ExitSavingTables(fresh.ctx, {})) << c.name;
        ASSERT_EQ(fresh.op.messages.size(), 1u) << c.name;
        EXPECT_EQ(fresh.op.messages[0].text, "Prajete si ukončiť program ?") << c.name;
        EXPECT_EQ(fresh.op.endedWith, 0) << c.name;
    }
}

TEST_F(ExitSavingTablesTest, AnEditedFileIsSavedIntoItselfOnYes) {
    editLoadedFile();
    t.op.queueAnswer(Answer::Yes);
    EXPECT_TRUE(exit());
    ASSERT_EQ(t.op.messages.size(), 1u);
    const MessageBox& q = t.op.messages[0];
    EXPECT_EQ(q.text, "Uložiť zmeny?");
    EXPECT_EQ(q.title, "Dotaz");
    EXPECT_EQ(q.icon, Icon::Question);
    EXPECT_EQ(q.buttons, Buttons::YesNoCancel);
    EXPECT_EQ(q.defaultButton, Answer::Yes);
    // No dialog, no overwrite question: the file is the tables' own.
    EXPECT_TRUE(t.op.fileDialogs.empty());
    // The file now equals what formatResultsFile makes of the edited tables, so the save went into
    // the loaded file itself, with no file dialog.
    EXPECT_EQ(readFile(file()), formatResultsFile(t.ctx.table1, t.ctx.table2));
    EXPECT_TRUE(readFile(file()).contains("0,75"));
    EXPECT_EQ(t.ctx.state.ResultsFileName, file());
    EXPECT_TRUE(settingsWritten());
    EXPECT_EQ(placements, 1);
    EXPECT_EQ(t.op.endedWith, 0);
}

TEST_F(ExitSavingTablesTest, NoEndsWithoutSavingTheTablesAndCancelRunsOn) {
    const struct {
        Answer answer;
        bool ends;
    } cases[] = {{Answer::No, true}, {Answer::Cancel, false}};
    for (const auto& c : cases) {
        // Earlier cases leave an end code, messages, the settings file and placements behind, so
        // these are reset to judge each answer on its own.
        t.op.endedWith.reset();
        t.op.messages.clear();
        QFile::remove(t.path("zelvan.cfg"));
        placements = 0;
        editLoadedFile();
        t.op.queueAnswer(c.answer);
        EXPECT_EQ(exit(), c.ends);
        EXPECT_EQ(t.op.messages.size(), 1u);
        // For both No and Cancel the file keeps the bytes written before the edit. Only No ends
        // the program, stores settings and places windows.
        EXPECT_EQ(readFile(file()), onDisk);
        EXPECT_EQ(t.op.endedWith.has_value(), c.ends);
        EXPECT_EQ(settingsWritten(), c.ends);
        EXPECT_EQ(placements, c.ends ? 1 : 0);
    }
}

TEST_F(ExitSavingTablesTest, TablesOfNoFileAreSavedUnderTheNameTheOperatorGives) {
    t.ctx.table2.setCell(3, Description, "nová analýza");
    // The dialog declined: nothing written, the program runs on.
    t.op.queueAnswer(Answer::Yes);
    // An empty name from the save dialog counts as declined: exit returns false and nothing is
    // stored.
    t.op.queueFile("");
    EXPECT_FALSE(exit());
    EXPECT_FALSE(t.op.endedWith);
    EXPECT_FALSE(settingsWritten());

    t.op.queueAnswer(Answer::Yes);
    t.op.queueFile(t.path("DATA/nova.rad"));
    EXPECT_TRUE(exit());
    // One dialog is recorded per exit attempt, so the second one belongs to the save that
    // succeeded.
    ASSERT_EQ(t.op.fileDialogs.size(), 2u);
    EXPECT_EQ(t.op.fileDialogs[1].title, "Uloženie dát programu a výsledkov meraní");
    EXPECT_EQ(readFile(t.path("DATA/nova.rad")), formatResultsFile(t.ctx.table1, t.ctx.table2));
    EXPECT_EQ(t.op.endedWith, 0);
}

TEST_F(ExitSavingTablesTest, ASaveThatFailsKeepsTheProgramRunning) {
    editLoadedFile();
    // The file cannot be replaced: a folder stands in its place.
    ASSERT_TRUE(QFile::remove(file()));
    // A directory with a child now has the file's name, so writing the results fails.
    ASSERT_TRUE(QDir().mkpath(file() + "/x"));
    t.op.queueAnswer(Answer::Yes);
    EXPECT_FALSE(exit());
    // The second message is the warning that follows the save question. On failure the run does
    // not end and the settings are not stored.
    ASSERT_EQ(t.op.messages.size(), 2u);
    EXPECT_EQ(t.op.messages[1].title, "Pozor");
    EXPECT_FALSE(t.op.endedWith);
    EXPECT_FALSE(settingsWritten());
}

}  // namespace
}  // namespace rad

/*
 * Tests the start-up and exit routines against a TestContext whose temporary folder serves as the
 * program folder. Its op member records message boxes, splash closes and the exit code. Folder
 * creation is checked by listing only the subfolders. Start values are checked by seeding fields
 * with values the routine must overwrite. The exit tests queue the operator's answer before
 * calling ExitProgram and pass a placement callback that records whether the settings file already
 * exists when it runs, so the order of the two saves can be checked for each variant.
 */
#include "core/startup.h"

#include "core/context.h"
#include "core/settings_file.h"
#include "support/test_context.h"

#include <QDir>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::readFile;
using test::TestContext;
using test::writeFile;

// Lists subfolders only, sorted by name and without "." and "..", so a plain file where a folder
// should be never shows up.
QStringList folders(const TestContext& t) {
    return QDir(t.dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(Startup, CreatesTheDataFoldersOfEachProgram) {
    TestContext z;
    createDataFolders(z.ctx);
    // The MORVIK variant gets no POZ folder; ZELVAN gets all four.
    EXPECT_EQ(folders(z), (QStringList{"DATA", "PLT", "POZ", "UCI"}));

    TestContext m(morvikVariant());
    createDataFolders(m.ctx);
    EXPECT_EQ(folders(m), (QStringList{"DATA", "PLT", "UCI"}));
}

TEST(Startup, FolderCreationFailuresAreIgnored) {
    TestContext t;
    // A file where a folder should be: its creation fails, start-up goes on.
    writeFile(t.path("UCI"), "not a folder");
    // A folder of another case is not the folder: the exact name is created too.
    ASSERT_TRUE(QDir(t.dir.path()).mkdir("plt"));
    createDataFolders(t.ctx);
    // UCI is missing because a file holds its name, and both PLT and plt are listed, upper case
    // sorting first.
    EXPECT_EQ(folders(t), (QStringList{"DATA", "PLT", "POZ", "plt"}));
    EXPECT_TRUE(t.op.messages.empty());

    TestContext gone;
    // The program folder itself does not exist, so every mkdir inside it fails.
    gone.ctx.programFolder = gone.dir.path() + "/missing";
    createDataFolders(gone.ctx);  // nothing to create them in; no crash, no message
    EXPECT_TRUE(gone.op.messages.empty());
}

TEST(Startup, StartValues) {
    TestContext t;
    // These values differ from the start values, so a field the routine skipped would show up as a
    // mismatch.
    t.ctx.state.TablesLocked = -1;
    t.ctx.state.RouteSelected1 = 1;
    t.ctx.state.ResultsFileName = "old.rad";
    writeStartValues(t.ctx);
    const ProgramState& s = t.ctx.state;
    EXPECT_EQ(s.TablesLocked, 0);
    EXPECT_EQ(s.PlateauVoltageMax, 1200);
    EXPECT_EQ(s.PlateauVoltageMin, 300);
    EXPECT_EQ(s.PlateauVoltageStep, 9);
    EXPECT_EQ(s.SpectrumWidth, 256);
    EXPECT_EQ(s.RouteSelected1, 0);
    EXPECT_EQ(s.RouteSelected2, 0);
    EXPECT_EQ(s.ResultsFileName, "");
}

TEST(Startup, EmptySettingsFileOnlyWhenMissing) {
    TestContext t;
    createSettingsFileIfMissing(t.ctx);
    EXPECT_TRUE(QFile::exists(t.path("zelvan.cfg")));
    // A missing settings file is created with zero bytes.
    EXPECT_EQ(readFile(t.path("zelvan.cfg")).size(), 0);
    writeFile(t.path("zelvan.cfg"), "keep");
    createSettingsFileIfMissing(t.ctx);
    // An existing file keeps its content on a second call.
    EXPECT_EQ(readFile(t.path("zelvan.cfg")), QByteArray("keep"));
}

TEST(ExitProgram, AnythingButYesKeepsTheProgramRunningAndSavesNothing) {
    TestContext t;
    int placements = 0;
    t.op.queueAnswer(Answer::No);
    EXPECT_FALSE(ExitProgram(t.ctx, [&] { ++placements; }));
    ASSERT_EQ(t.op.messages.size(), 1u);
    const MessageBox& q = t.op.messages[0];
    EXPECT_EQ(q.text, "Prajete si ukončiť program ?");
    EXPECT_EQ(q.title, "Dotaz");
    EXPECT_EQ(q.icon, Icon::Question);
    EXPECT_EQ(q.buttons, Buttons::YesNo);
    EXPECT_EQ(q.defaultButton, Answer::No);
    // The splash is closed before the question is asked, even when the answer is No.
    EXPECT_EQ(t.op.splashCloses, 1);
    EXPECT_EQ(placements, 0);
    EXPECT_FALSE(QFile::exists(t.path("zelvan.cfg")));
    EXPECT_FALSE(t.op.endedWith);
}

TEST(ExitProgram, YesSavesSettingsAndPlacementInTheProgramsOrderThenEnds) {
    // Both variants run because they save the placement and the settings in opposite orders.
    for (const Variant* v : {&zelvanVariant(), &morvikVariant()}) {
        TestContext t(*v);
        t.ctx.state.RowCount = 7;
        QStringList order;
        t.op.queueAnswer(Answer::Yes);
        EXPECT_TRUE(ExitProgram(t.ctx, [&] {
            // The callback checks whether the settings file is already on disk when the placement
            // is saved, which tells which came first.
            order << (QFile::exists(t.path(v->settingsFileName)) ? "placement after settings"
                                                                 : "placement before settings");
        }));
        EXPECT_EQ(order, QStringList{v->placementBeforeSettingsOnExit
                                         ? "placement before settings"
                                         : "placement after settings"});
        EXPECT_EQ(readFile(t.path(v->settingsFileName)).size(), v->settingsFileSize);
        // Bytes 4 and 5 of the settings file hold RowCount 7 with the low byte first.
        EXPECT_EQ(readFile(t.path(v->settingsFileName)).mid(4, 2), test::bytes({7, 0}));
        // After Yes, the program ends with code 0.
        EXPECT_EQ(t.op.endedWith, 0);
    }
}

}  // namespace
}  // namespace rad

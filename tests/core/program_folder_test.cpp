/*
 * Tests how resolveProgramFolder chooses the folder where the program keeps its files. A --home
 * option wins, in either form, and the folder it names is created. Otherwise the executable's
 * folder is used if it can be written and is not a system program folder. In every other case the
 * user data folder is used and created. withoutHomeOption removes the option from the arguments
 * before they are read further.
 */
#include "core/program_folder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rad {
namespace {

TEST(ProgramFolder, HomeOptionWinsAndIsCreated) {
    QTemporaryDir tmp;
    const QString home = tmp.path() + "/lab/zelvan";
    // The arguments are the program name and its options, followed by the executable's folder and
    // the user data folder.
    EXPECT_EQ(resolveProgramFolder({"zelvan", "--home", home}, tmp.path(), tmp.path() + "/user"),
              home);
    EXPECT_TRUE(QDir(home).exists());
    EXPECT_EQ(resolveProgramFolder({"zelvan", "--home=" + home}, tmp.path(), "/x"), home);
    // Both forms are removed, and so is the value that follows a separate "--home". Other
    // arguments keep their order.
    EXPECT_EQ(withoutHomeOption({"zelvan", "--home", home, "x", "--home=y"}),
              (QStringList{"zelvan", "x"}));
}

TEST(ProgramFolder, ExecutableFolderWhenWritableElseUserData) {
    QTemporaryDir tmp;
    EXPECT_EQ(resolveProgramFolder({"zelvan"}, tmp.path(), tmp.path() + "/user"), tmp.path());
    // A folder that cannot be written (here: one that does not exist).
    const QString user = tmp.path() + "/user/zelvan";
    // A folder that cannot be written falls back to the user folder, which is created if it is
    // missing.
    EXPECT_EQ(resolveProgramFolder({"zelvan"}, tmp.path() + "/missing", user), user);
    EXPECT_TRUE(QDir(user).exists());
}

TEST(ProgramFolder, InstalledProgramKeepsItsFilesPerUserEvenWhenItsFolderIsWritable) {
    QTemporaryDir tmp;
    const QString user = tmp.path() + "/user/zelvan";
    // The tests run as root in CI, where /usr/bin is writable.
    for (const QString& installed : {"/usr/bin", "/usr/local/bin", "/usr/lib/zelvan/../../bin",
                                     "/bin", "/sbin"}) {
        // "/usr/lib/zelvan/../../bin" counts as a system folder, so the path is judged after its
        // ".." parts are resolved.
        EXPECT_TRUE(isSystemProgramFolder(installed)) << installed.toStdString();
        EXPECT_EQ(resolveProgramFolder({"zelvan"}, installed, user), user)
            << installed.toStdString();
    }
    for (const QString& portable : {"/usrdata/zelvan", "/opt/zelvan", "/home/lab/zelvan"}) {
        // "/usrdata/zelvan" is not a system folder, so a name that merely begins with the same
        // letters as "/usr" does not match.
        EXPECT_FALSE(isSystemProgramFolder(portable)) << portable.toStdString();
    }
}

}  // namespace
}  // namespace rad

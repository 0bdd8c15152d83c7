#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

TEST(CommandLine, HelpAndVersionAreAnsweredAndEverythingElseStartsTheWindows) {
    const struct {
        QStringList args;
        const char* startsWith;  // nullptr: the windows start
    } cases[] = {
        {{"zelvan", "--help"}, "usage: zelvan [--home DIR] [--lang sk|en] [FILE.rad]"},
        {{"zelvan", "-h"}, "usage: zelvan [--home DIR] [--lang sk|en] [FILE.rad]"},
        {{"zelvan", "--version"}, "zelvan 7."},
        {{"zelvan", "--home", "/lab", "--version"}, "zelvan 7."},
        // A folder named like an option is the folder, not the option.
        {{"zelvan", "--home", "--help"}, nullptr},
        {{"zelvan"}, nullptr},
        {{"zelvan", "--home", "/lab"}, nullptr},
        {{"zelvan", "--exit-after-show"}, nullptr},
    };
    for (const auto& c : cases) {
        const auto answer = answerWithoutWindows(zelvanVariant(), c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        if (!c.startsWith) {
            EXPECT_FALSE(answer.has_value());
            continue;
        }
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->exitCode, 0);
        EXPECT_TRUE(answer->text.startsWith(QString::fromUtf8(c.startsWith)))
            << answer->text.toStdString();
        EXPECT_TRUE(answer->text.endsWith('\n'));
    }
    const auto morvik = answerWithoutWindows(morvikVariant(), {"morvik", "--help"});
    ASSERT_TRUE(morvik.has_value());
    EXPECT_TRUE(morvik->text.contains("226Ra by emanation"));
    // Where a relative results file comes from: the shell's rule, not radtool's.
    EXPECT_TRUE(morvik->text.simplified().contains(
        "a relative name is taken from the current folder, not from the --home folder"))
        << morvik->text.toStdString();
    EXPECT_TRUE(morvik->text.contains("~/.local/share/morvik"));
}

// An option the program does not know ends it before any window system is
// touched: one line names the option, the usage follows, exit code 2. Qt's own
// options (a session manager restarts the program with `-session ID`) and
// their values pass.
TEST(CommandLine, AnUnknownOptionIsRefusedWithTheUsageAndQtOptionsPass) {
    const struct {
        QStringList args;
        const char* firstLine;  // nullptr: the windows start
    } cases[] = {
        {{"zelvan", "--bogus"}, "zelvan: unknown option '--bogus'"},
        {{"zelvan", "-x"}, "zelvan: unknown option '-x'"},
        {{"zelvan", "--home", "/lab", "--homme", "/lab"}, "zelvan: unknown option '--homme'"},
        // The first problem is the one named, even before a later --help.
        {{"zelvan", "--bogus", "--help"}, "zelvan: unknown option '--bogus'"},
        {{"zelvan", "--home"}, "zelvan: option '--home' needs a folder"},
        {{"zelvan", "--home=/lab"}, nullptr},
        {{"zelvan", "-session", "1234abc"}, nullptr},
        {{"zelvan", "--platform", "offscreen", "--home", "/lab"}, nullptr},
        {{"zelvan", "-style=fusion", "-reverse"}, nullptr},
        // A value of a Qt option is never taken for an option of its own.
        {{"zelvan", "-geometry", "-1+0"}, nullptr},
        {{"zelvan", "results.RAD"}, nullptr},
        {{"zelvan", "a.rad", "b.rad"}, "zelvan: more than one file given: 'b.rad'"},
        {{"zelvan", "--lang", "en"}, nullptr},
        {{"zelvan", "--lang=SK", "den.rad"}, nullptr},
        {{"zelvan", "--lang"}, "zelvan: option '--lang' needs a language: sk or en"},
        {{"zelvan", "--lang", "de"}, "zelvan: unknown language 'de' (sk or en)"},
        {{"zelvan", "--lang="}, "zelvan: unknown language '' (sk or en)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const auto answer = answerWithoutWindows(zelvanVariant(), c.args);
        if (!c.firstLine) {
            EXPECT_FALSE(answer.has_value());
            continue;
        }
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->exitCode, 2);
        EXPECT_TRUE(answer->toStandardError);
        EXPECT_EQ(answer->text, QString::fromUtf8(c.firstLine) +
                                    "\nusage: zelvan [--home DIR] [--lang sk|en] [FILE.rad]\n");
    }
    const auto morvik = answerWithoutWindows(morvikVariant(), {"morvik", "--bogus"});
    ASSERT_TRUE(morvik.has_value());
    EXPECT_EQ(
        morvik->text,
        "morvik: unknown option '--bogus'\nusage: morvik [--home DIR] [--lang sk|en] [FILE.rad]\n");
}

// The results file to load at start is the one argument that is neither an
// option nor an option's value.
TEST(CommandLine, TheResultsFileIsTheArgumentThatIsNoOptionNorAValue) {
    const struct {
        QStringList args;
        const char* file;
    } cases[] = {
        {{"zelvan"}, ""},
        {{"zelvan", "--home", "/lab"}, ""},
        {{"zelvan", "--home", "den.rad"}, ""},
        {{"zelvan", "--home", "/lab", "DATA/den.rad"}, "DATA/den.rad"},
        {{"zelvan", "/lab/DATA/den.rad", "--home=/lab"}, "/lab/DATA/den.rad"},
        {{"zelvan", "-session", "abc", "den.rad"}, "den.rad"},
        {{"zelvan", "-platform=offscreen", "den.rad"}, "den.rad"},
        {{"zelvan", "--lang", "en", "den.rad"}, "den.rad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(resultsFileArgument(c.args), QString::fromUtf8(c.file));
    }
}

}  // namespace
}  // namespace rad

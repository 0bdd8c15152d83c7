#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

TEST(CommandLine, HelpAndVersionAreAnsweredAndEverythingElseStartsTheWindows) {
    const struct {
        QStringList args;
        const char* startsWith;  // nullptr: the windows start
    } cases[] = {
        {{"zelvan", "--help"}, "usage: zelvan [--home DIR]"},
        {{"zelvan", "-h"}, "usage: zelvan [--home DIR]"},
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
    EXPECT_TRUE(morvik->text.contains("~/.local/share/morvik"));
}

}  // namespace
}  // namespace rad

/*
 * Tests setServicePassword, which reads one line from a stream and stores it as a hash for service
 * password 1 or 2 in the password file under a home folder, and isServicePassword, which checks
 * typed text against that file. Bad input ends with kExitError and leaves the file as it was. A
 * damaged line already in the file is reported and passed over. The last test reaches the same
 * command through the set-password dispatch of runRadtool.
 */
#include "radtool/set_password.h"

#include "core/password_store.h"
#include "support/test_context.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

namespace rad {
namespace {

class SetPasswordTest : public ::testing::Test {
protected:
    // Each call reads from its own stream and empties err first, so a test sees only the messages
    // of that call.
    int run(const QString& which, const std::string& input) {
        std::istringstream in(input);
        err.str({});
        return setServicePassword(home.path(), which, in, err);
    }
    QString file() const { return QDir(home.path()).filePath(passwordFileName()); }
    bool is(ServicePassword which, const QString& typed) const {
        return isServicePassword(home.path(), which, typed);
    }

    QTemporaryDir home;
    std::ostringstream err;
};

TEST_F(SetPasswordTest, StoresTheFirstLineAsAHashAndKeepsTheOtherPassword) {
    // Only the first line counts, with its CR LF removed, and the second line is dropped.
    ASSERT_EQ(run(QStringLiteral("2"), "Tajn\xC3\xA9\r\nignored\n"), kExitOk);
    EXPECT_EQ(err.str(), "");
    ASSERT_EQ(run(QStringLiteral("1"), "Servi"), kExitOk);  // no line end at all
    EXPECT_TRUE(is(ServicePassword::First, QStringLiteral("Servi")));
    EXPECT_FALSE(is(ServicePassword::First, QStringLiteral("BOXEL")));
    EXPECT_TRUE(is(ServicePassword::Second, QStringLiteral("Tajné")));
    // The plain text never reaches the file, only its hash.
    EXPECT_FALSE(test::readFile(file()).contains("Servi"));
}

TEST_F(SetPasswordTest, RefusesBadInputWithExitTwoAndChangesNothing) {
    struct Case {
        const char* which;
        std::string input;
        const char* says;
    };
    // A lone line end, no input at all and a lone CR LF all count as empty. Seven characters
    // exceed the five allowed, and 3 names no password.
    const Case cases[] = {
        {"1", "\n", "empty"},     {"1", "", "empty"},
        {"2", "\r\n", "empty"},   {"1", "TooLong\n", "longer than 5"},
        {"3", "abc\n", "1 or 2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(QString::fromLatin1(c.which), c.input), kExitError) << c.says;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        EXPECT_FALSE(QFile::exists(file())) << c.says;
    }
}

TEST_F(SetPasswordTest, ReportsADamagedPasswordFileThatTheProgramsPassOver) {
    test::writeFile(file(), "1 pbkdf2-sha256 12 zz\r\n");
    ASSERT_EQ(run(QStringLiteral("2"), "nove\n"), kExitOk);
    EXPECT_NE(err.str().find("line 1 is damaged"), std::string::npos) << err.str();
    EXPECT_TRUE(is(ServicePassword::First, QStringLiteral("BOXEL")));
    EXPECT_TRUE(is(ServicePassword::Second, QStringLiteral("nove")));
}

TEST(SetPasswordCommand, IsDispatchedWithOneArgument) {
    QTemporaryDir home;
    std::ostringstream out, err;
    EXPECT_EQ(runRadtool({QStringLiteral("--home"), home.path(), QStringLiteral("set-password")},
                         out, err),
              kExitError);
    EXPECT_NE(err.str().find("set-password takes 1 argument"), std::string::npos) << err.str();
    // err is emptied so the second message is checked on its own.
    err.str({});
    EXPECT_EQ(runRadtool({QStringLiteral("--home"), home.path(), QStringLiteral("set-password"),
                          QStringLiteral("7")},
                         out, err),
              kExitError);
    EXPECT_NE(err.str().find("1 or 2"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace rad

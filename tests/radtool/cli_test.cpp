#include "radtool/cli.h"

#include "support/test_context.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

namespace rad {
namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome run(const QStringList& arguments) {
    std::ostringstream out, err;
    const int code = runRadtool(arguments, out, err);
    return {code, out.str(), err.str()};
}

qsizetype lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

class DumpCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // ComPort 17, then nothing more.
        test::writeFile(QDir(home.path()).filePath(QStringLiteral("zelvan.cfg")),
                        test::bytes({0x11, 0x00}));
        test::writeFile(QDir(home.path()).filePath(QStringLiteral("notes.txt")), "x");
    }

    QTemporaryDir home;
};

TEST_F(DumpCommand, PrintsOneJsonObjectAndANewline) {
    const Outcome r = run({QStringLiteral("--home"), home.path(), QStringLiteral("dump"),
                           QStringLiteral("zelvan.cfg")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), '\n');
    EXPECT_EQ(r.out.find("}\n"), r.out.size() - 2);  // nothing after the object
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out;
    EXPECT_EQ(doc.object()[u"ComPort"].toInt(), 17);
}

// The usage says so: radtool's rule is not the desktop programs' one.
TEST_F(DumpCommand, TakesARelativeFileFromHomeElseFromTheCurrentFolder) {
    const Outcome help = run({QStringLiteral("--help")});
    EXPECT_NE(help.out.find("a relative FILE, OUT or PATH is taken from the --home folder; "
                            "without --home, from the current folder"),
              std::string::npos)
        << help.out;

    const QString previous = QDir::currentPath();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    const Outcome fromCurrent = run({QStringLiteral("dump"), QStringLiteral("zelvan.cfg")});
    ASSERT_TRUE(QDir::setCurrent(home.path()));
    const Outcome fromHere = run({QStringLiteral("dump"), QStringLiteral("zelvan.cfg")});
    const Outcome fromHome = run({QStringLiteral("dump"), QStringLiteral("zelvan.cfg"),
                                  QStringLiteral("--home=") + home.path()});
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    const Outcome absolute =
        run({QStringLiteral("--home"), elsewhere.path(), QStringLiteral("dump"),
             QDir(home.path()).filePath(QStringLiteral("zelvan.cfg"))});
    QDir::setCurrent(previous);

    EXPECT_EQ(fromCurrent.code, 2);
    EXPECT_EQ(fromHere.code, 0);
    EXPECT_EQ(fromHome.code, 0);
    EXPECT_EQ(absolute.code, 0);
}

TEST_F(DumpCommand, RefusesWithOneLineAndExitCode2) {
    const QString h = home.path();
    const struct {
        const char* what;
        QStringList arguments;
        bool usage;
    } cases[] = {
        {"no command", {}, true},
        {"unknown command", {"frob", "zelvan.cfg"}, true},
        {"missing FILE", {"dump"}, true},
        {"two files", {"dump", "zelvan.cfg", "zelvan.cfg"}, true},
        {"unknown option", {"--bogus", "dump", "zelvan.cfg"}, true},
        {"--home without folder", {"dump", "zelvan.cfg", "--home"}, true},
        {"absent file", {"--home", h, "dump", "morvik.cfg"}, false},
        {"unknown kind", {"--home", h, "dump", "notes.txt"}, false},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.arguments);
        EXPECT_EQ(r.code, 2) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(lines(r.err), 1) << c.what << ": " << r.err;
        EXPECT_EQ(r.err.rfind("usage: radtool", 0) == 0, c.usage) << c.what << ": " << r.err;
    }
}

TEST(RadtoolCommandLine, ReadsOptionsAnywhere) {
    const auto line = parseCommandLine({"--yes", "dump", "--verbose", "--no", "--", "--yes"});
    ASSERT_TRUE(line.ok()) << line.error().message.toStdString();
    EXPECT_FALSE(line->answers.yes);  // the last of --yes / --no wins
    EXPECT_TRUE(line->answers.verbose);
    EXPECT_EQ(line->command, QStringLiteral("dump"));
    EXPECT_EQ(line->operands, QStringList({"--yes"}));  // after "--", a file name
    EXPECT_FALSE(line->home.has_value());

    const auto yes = parseCommandLine({"dump", "a.cfg", "--yes", "--home", "/lab"});
    ASSERT_TRUE(yes.ok());
    EXPECT_TRUE(yes->answers.yes);
    EXPECT_EQ(yes->home, QStringLiteral("/lab"));
    EXPECT_EQ(yes->operands, QStringList({"a.cfg"}));
}

}  // namespace
}  // namespace rad

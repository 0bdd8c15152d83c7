/*
 * Drives radtool's command line in-process: `run` passes the arguments to runRadtool with two
 * string streams and returns the exit code together with what was written to standard output and
 * standard error. The DumpCommand fixture gives each test a temporary home folder holding a small
 * configuration file and an unrelated text file, for checking the dump output, where relative
 * paths are taken from, and one-line refusals. The remaining tests check the exact wording of
 * bad-option messages, the help pages, and how parseCommandLine reads options placed anywhere.
 * Every refusal is expected to exit with 2 and every success with 0.
 */
#include "radtool/cli.h"

#include "support/test_context.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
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

// No process is started: runRadtool writes into the two streams, and their contents are returned
// with the code.
Outcome run(const QStringList& arguments) {
    std::ostringstream out, err;
    const int code = runRadtool(arguments, out, err);
    return {code, out.str(), err.str()};
}

// Counts newlines, so a one-line message counts as exactly 1.
qsizetype lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

class DumpCommand : public ::testing::Test {
protected:
    // zelvan.cfg is a file dump can read. notes.txt gives the refusal test a file of an unknown
    // kind.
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
    // The first "}\n" must be the last two characters, so nothing follows the closing brace.
    EXPECT_EQ(r.out.find("}\n"), r.out.size() - 2);  // nothing after the object
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out;
    EXPECT_EQ(doc.object()[u"ComPort"].toInt(), 17);
}

// The usage says so: radtool's rule is not the desktop programs' one.
TEST_F(DumpCommand, TakesARelativeFileFromHomeElseFromTheCurrentFolder) {
    // The help text must state the rule for relative paths.
    const Outcome help = run({QStringLiteral("--help")});
    EXPECT_NE(help.out.find("a relative FILE, OUT or PATH is taken from the --home folder; "
                            "without --home, from the current folder"),
              std::string::npos)
        << help.out;

    // The current folder is saved here and restored at the end, because the cases below change it.
    const QString previous = QDir::currentPath();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    // Without --home, the file is looked for in the current folder: it is absent from "elsewhere"
    // (exit 2) and found in home (exit 0). The "--home=DIR" form is accepted as well.
    const Outcome fromCurrent = run({QStringLiteral("dump"), QStringLiteral("zelvan.cfg")});
    ASSERT_TRUE(QDir::setCurrent(home.path()));
    const Outcome fromHere = run({QStringLiteral("dump"), QStringLiteral("zelvan.cfg")});
    const Outcome fromHome = run({QStringLiteral("dump"), QStringLiteral("zelvan.cfg"),
                                  QStringLiteral("--home=") + home.path()});
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    // An absolute FILE is used as it stands, even though --home names another folder.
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
        const char* says;
    } cases[] = {
        {"no command", {}, "radtool: no command (radtool --help lists the commands)"},
        {"unknown command", {"frob", "zelvan.cfg"}, "radtool: unknown command frob"},
        {"missing FILE", {"dump"}, "radtool: dump takes 1 argument(s): radtool dump FILE"},
        {"two files", {"dump", "zelvan.cfg", "zelvan.cfg"}, "radtool: dump takes 1 argument(s)"},
        {"unknown option", {"--bogus", "dump", "zelvan.cfg"}, "radtool: unknown option --bogus"},
        {"--home without folder",
         {"dump", "zelvan.cfg", "--home"},
         "radtool: --home needs a folder"},
        {"absent file", {"--home", h, "dump", "morvik.cfg"}, "radtool: "},
        {"unknown kind", {"--home", h, "dump", "notes.txt"}, "radtool: "},
    };
    // Every refusal exits with 2, writes nothing to standard output, and writes exactly one line
    // to standard error. That line starts with the expected reason and holds no usage text. The
    // file cases check only the "radtool: " prefix.
    for (const auto& c : cases) {
        const Outcome r = run(c.arguments);
        EXPECT_EQ(r.code, 2) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(lines(r.err), 1) << c.what << ": " << r.err;
        // The reason, not the whole usage.
        EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << c.what << ": " << r.err;
        EXPECT_EQ(r.err.find("usage:"), std::string::npos) << c.what << ": " << r.err;
    }
}

// A bad or missing value names what the option takes; a misplaced option
// names where it belongs.
TEST(RadtoolCommandLine, ABadOptionNamesWhatWasExpected) {
    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"evaluate", "a.rad", "--program", "x"}, "--program takes zelvan or morvik"},
        {{"evaluate", "a.rad", "--program"}, "--program takes zelvan or morvik"},
        {{"evaluate", "a.rad"}, "evaluate needs --program zelvan or morvik"},
        {{"link", "--port", "17"}, "--port takes a number 1..16"},
        {{"link", "--port"}, "--port takes a number 1..16"},
        {{"link", "--device"}, "--device takes the path of a serial device"},
        {{"plateau", "a.plt", "--route", "3"}, "--route takes 1 or 2"},
        {{"export", "a.rad", "--program", "zelvan", "--routes", "3", "-o", "x.csv"},
         "--routes takes 1, 2 or 1,2"},
        {{"export", "a.rad", "--program", "zelvan", "-o"}, "-o takes a file name"},
        {{"evaluate", "a.rad", "--program", "zelvan", "--decimal", ",,"},
         "--decimal takes one character"},
        {{"control", "K1", "--kind", "x"}, "--kind takes efficiency or background"},
        {{"control", "K1"}, "control needs --kind efficiency|background"},
        {{"measure", "a.rad", "--program", "zelvan", "--simulate", "--rows", "x"},
         "--rows takes two row numbers R1,R2 (0: the route is not measured)"},
        {{"plateau-scan", "--program", "zelvan", "--simulate", "--routes", "1", "--time", "0", "-o",
          "a.plt"},
         "--time takes 1..10800 seconds"},
        {{"dump", "a.cfg", "--port", "1"}, "--port belongs to link and read"},
        {{"dump", "a.cfg", "--yes", "--no"}, "--yes and --no exclude each other"},
        {{"--no", "dump", "a.cfg", "--yes"}, "--yes and --no exclude each other"},
    };
    // The whole message must match, including the "radtool: " prefix and the final newline.
    for (const auto& c : cases) {
        const Outcome r = run(c.arguments);
        EXPECT_EQ(r.code, 2) << c.says;
        EXPECT_EQ(r.out, "") << c.says;
        EXPECT_EQ(r.err, std::string("radtool: ") + c.says + "\n") << r.err;
    }
}

// Every command radtool runs is listed with a line of description, and its
// own --help gives its synopsis and options.
TEST(RadtoolCommandLine, HelpListsEveryCommandAndEachCommandsOptions) {
    const Outcome help = run({QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, "");
    const QString text = QString::fromStdString(help.out);
    const char* commands[] = {"dump",         "link",         "read",    "evaluate", "iso11929",
                              "control",      "measure",      "export",  "print",    "plateau",
                              "plateau-scan", "set-password", "journal", "register"};
    // The help lists each command on its own line: two spaces, the name, at least one space, then
    // a description starting with a capital letter.
    for (const char* command : commands) {
        // "  NAME  description" at the start of a line.
        const QRegularExpression listed(
            QStringLiteral("\n  %1 +[A-Z][^\n]+\n").arg(QRegularExpression::escape(command)));
        EXPECT_TRUE(listed.match(text).hasMatch()) << command << "\n" << help.out;

        const Outcome own = run({QString::fromLatin1(command), QStringLiteral("--help")});
        EXPECT_EQ(own.code, 0) << command;
        // A command's own help starts with the usage line, which holds the global options and then
        // the command name.
        EXPECT_EQ(own.out.rfind(std::string("usage: radtool [--home DIR] [--yes | --no] "
                                            "[--verbose] ") +
                                    command,
                                0),
                  0u)
            << own.out;
        // Spelled either way round, the help is the same.
        EXPECT_EQ(run({QStringLiteral("--help"), QString::fromLatin1(command)}).out, own.out);
    }
    // The main help must stay under 40 lines.
    EXPECT_EQ(text.count(QLatin1Char('\n')) < 40, true) << "a page, not a wall of text";
    EXPECT_EQ(text.contains(QLatin1String("save-placement")), false);  // a test hook

    const Outcome evaluate = run({"evaluate", "--help"});
    for (const char* option : {"--program P", "--decimal SEP", "-o OUT.rad"})
        EXPECT_NE(evaluate.out.find(option), std::string::npos) << option << evaluate.out;

    // An unknown command with --help is refused with exit code 2, and the message adds a hint to
    // the list of commands.
    const Outcome unknown = run({"frob", "--help"});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(unknown.err, "radtool: unknown command frob (radtool --help lists the commands)\n");
}

TEST(RadtoolCommandLine, ReadsOptionsAnywhere) {
    // Options may come before or after the command, and repeating --no is accepted. "--yes" after
    // "--" is an operand, so it does not clash with --no.
    const auto line = parseCommandLine({"--no", "dump", "--verbose", "--no", "--", "--yes"});
    ASSERT_TRUE(line.ok()) << line.error().message.toStdString();
    EXPECT_FALSE(line->answers.yes);  // --no repeated is still --no
    EXPECT_TRUE(line->answers.verbose);
    EXPECT_EQ(line->command, QStringLiteral("dump"));
    EXPECT_EQ(line->operands, QStringList({"--yes"}));  // after "--", a file name
    EXPECT_FALSE(line->home.has_value());

    // --yes after the operand and --home with its folder as the next argument are both read.
    // Without --home, `home` stays empty.
    const auto yes = parseCommandLine({"dump", "a.cfg", "--yes", "--home", "/lab"});
    ASSERT_TRUE(yes.ok());
    EXPECT_TRUE(yes->answers.yes);
    EXPECT_EQ(yes->home, QStringLiteral("/lab"));
    EXPECT_EQ(yes->operands, QStringList({"a.cfg"}));
}

}  // namespace
}  // namespace rad

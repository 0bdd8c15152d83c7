/*
 * Tests reading, parsing, describing and writing the iso11929.cfg settings. parseSettings turns
 * key = value text into Settings or a SettingsProblem carrying a kind and a line number.
 * readSettings does the same for a file path, and describe renders a problem in English or Slovak.
 * writeSettings refuses out-of-range values and otherwise writes text that reads back equal.
 */
#include "analysis/iso11929_settings.h"

#include "support/test_context.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rad {
namespace {

using iso11929::Language;
using iso11929::Settings;
using iso11929::SettingsProblem;
using Kind = SettingsProblem::Kind;

TEST(Iso11929Settings, MissingFileAndMissingLinesGiveTheDefaults) {
    QTemporaryDir dir;
    // A file that does not exist is not a problem and yields default Settings.
    const iso11929::SettingsRead missing = iso11929::readSettings(dir.filePath("iso11929.cfg"));
    EXPECT_FALSE(missing.problem);
    EXPECT_EQ(missing.settings, Settings{});
    EXPECT_EQ(Settings{}.alpha, 0.05);
    EXPECT_EQ(Settings{}.gamma, 0.05);
    EXPECT_EQ(Settings{}.urelOther, 0.0);
    EXPECT_FALSE(Settings{}.guideline);

    // Keys that are absent keep their defaults; only beta differs here.
    const iso11929::SettingsRead partial = iso11929::parseSettings("beta = 0.01\n");
    EXPECT_FALSE(partial.problem);
    Settings expected;
    expected.beta = 0.01;
    EXPECT_EQ(partial.settings, expected);
}

TEST(Iso11929Settings, ReadsEveryKeyWithCommentsBlanksAndBothLineEnds) {
    for (const char* eol : {"\n", "\r\n"}) {
        // Covers a comment line, spacing with and without blanks around '=', a trailing comment,
        // an empty line, a decimal comma and exponent notation, each with LF and then CRLF line
        // ends.
        const QByteArray text = QByteArray("# laboratory values") + eol + "alpha = 0.01" + eol +
                                "  beta=0.1  # second kind" + eol + eol + "gamma = 0,1" + eol +
                                "urel_efficiency = 0.05" + eol + "urel_volume = 1e-2" + eol +
                                "urel_other = 0" + eol + "guideline = 100" + eol;
        const iso11929::SettingsRead read = iso11929::parseSettings(text);
        ASSERT_FALSE(read.problem) << eol;
        const Settings s = read.settings;
        EXPECT_EQ(s.alpha, 0.01);
        EXPECT_EQ(s.beta, 0.1);
        EXPECT_EQ(s.gamma, 0.1);
        EXPECT_EQ(s.urelEfficiency, 0.05);
        EXPECT_EQ(s.urelVolume, 0.01);
        EXPECT_EQ(s.urelOther, 0.0);
        EXPECT_EQ(s.guideline, 100.0);
    }
}

TEST(Iso11929Settings, ALineThatCannotBeReadIsNamedAndNotReplacedByTheDefault) {
    struct Case {
        const char* text;
        Kind kind;
        int line;
        const char* english;
    } cases[] = {
        {"alpha = 0.5\n", Kind::OutOfRange, 1,
         "iso11929.cfg, line 1: alpha = 0.5 is out of range (0 < alpha < 0.5)"},
        {"# x\r\nbeta = 0\r\n", Kind::OutOfRange, 2,
         "iso11929.cfg, line 2: beta = 0 is out of range (0 < beta < 0.5)"},
        {"gamma = 1\n", Kind::OutOfRange, 1, nullptr},
        {"urel_volume = -0.01\n", Kind::OutOfRange, 1, nullptr},
        {"guideline = 0\n", Kind::OutOfRange, 1, nullptr},
        {"alpha = 5 %\n", Kind::NotANumber, 1, "iso11929.cfg, line 1: alpha = 5 % is not a number"},
        {"alpha =\n", Kind::NotANumber, 1, nullptr},
        {"urel_other = nan\n", Kind::NotANumber, 1, nullptr},
        {"guideline = inf\n", Kind::NotANumber, 1, nullptr},
        {"alfa = 0.05\n", Kind::UnknownKey, 1, "iso11929.cfg, line 1: unknown key \"alfa\""},
        {"alpha = 0.05\nalpha = 0.01\n", Kind::Repeated, 2, nullptr},
        {"alpha 0.05\n", Kind::NoEquals, 1, nullptr},
    };
    // Each bad text must give its kind and a 1-based line number that counts comment lines;
    // English wording is checked where one is given, and Slovak is only checked for being
    // nonempty.
    for (const Case& c : cases) {
        const iso11929::SettingsRead read = iso11929::parseSettings(c.text);
        ASSERT_TRUE(read.problem) << c.text;
        EXPECT_EQ(read.problem->kind, c.kind) << c.text;
        EXPECT_EQ(read.problem->line, c.line) << c.text;
        if (c.english) {
            EXPECT_EQ(iso11929::describe(*read.problem, Language::English),
                      QString::fromUtf8(c.english));
        }
        EXPECT_FALSE(iso11929::describe(*read.problem, Language::Slovak).isEmpty());
    }
    // The Slovak text echoes the line as read but writes the bound with a decimal comma, 0,5.
    const iso11929::SettingsRead bad = iso11929::parseSettings("alpha = 0.7\n");
    EXPECT_EQ(
        iso11929::describe(*bad.problem, Language::Slovak),
        QStringLiteral("iso11929.cfg, riadok 1: alpha = 0.7 je mimo rozsahu (0 < alpha < 0,5)"));
}

TEST(Iso11929Settings, WrittenFileReadsBackTheSame) {
    QTemporaryDir dir;
    const QString path = dir.filePath("iso11929.cfg");
    Settings s;
    s.alpha = 0.01;
    s.beta = 0.2;
    s.gamma = 0.32;
    s.urelEfficiency = 0.046;
    s.urelVolume = 0.005;
    s.urelOther = 1.0 / 3;
    // The written file uses CRLF line ends and leaves out guideline while that key is unset.
    ASSERT_TRUE(iso11929::writeSettings(path, s));
    EXPECT_EQ(iso11929::readSettings(path).settings, s);
    EXPECT_FALSE(test::readFile(path).contains("guideline"));
    EXPECT_TRUE(test::readFile(path).contains("alpha = 0.01\r\n"));

    // Once guideline is set, it is written and reads back equal.
    s.guideline = 11.1;
    ASSERT_TRUE(iso11929::writeSettings(path, s));
    EXPECT_EQ(iso11929::readSettings(path).settings, s);

    // A value out of range is refused and the file keeps what it held.
    Settings wrong = s;
    // 0.5 sits on the open upper bound of beta, so the write fails and the earlier file content
    // stays.
    wrong.beta = 0.5;
    EXPECT_FALSE(iso11929::writeSettings(path, wrong));
    EXPECT_EQ(iso11929::readSettings(path).settings, s);
}

}  // namespace
}  // namespace rad

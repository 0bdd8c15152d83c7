// laboratorium.cfg: what a test report says of the laboratory, its methods
// and limits; a line that cannot be used is named, never replaced by a default.

#include "reports/laboratory_settings.h"

#include <gtest/gtest.h>

namespace rad::reports {
namespace {

// With empty input every key keeps its built-in default: a method and a limit for each nuclide,
// simple acceptance, coverage 2, and a directive reference that differs between the English and
// Slovak reports.
TEST(LaboratorySettings, AMissingLineKeepsItsDefault) {
    const auto s = parseLaboratorySettings(QByteArray());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->methodOf(QStringLiteral("222Rn")), QStringLiteral("ISO 13164-3"));
    EXPECT_EQ(s->methodOf(QStringLiteral("226Ra")), QStringLiteral("ISO 13165-2"));
    EXPECT_EQ(s->limitOf(QStringLiteral("222Rn")), 100);
    EXPECT_EQ(s->limitOf(QStringLiteral("226Ra")), 0.5);
    EXPECT_EQ(s->rule, DecisionRule::SimpleAcceptance);
    EXPECT_EQ(s->coverage, 2);
    EXPECT_EQ(s->referenceIn(ReportLanguage::English),
              QStringLiteral("Council Directive 2013/51/Euratom"));
    EXPECT_EQ(s->referenceIn(ReportLanguage::Slovak), QStringLiteral("smernica Rady 2013/51/Euratom"));
}

// The parser must accept CRLF and LF line ends in one file, skip a comment line, trim trailing
// spaces and read a decimal comma ("0,25" becomes 0.25, "1,96" becomes 1.96); a set
// limit_reference is used in every language, so the English reference is the text given.
TEST(LaboratorySettings, EveryKeyIsRead) {
    const auto s = parseLaboratorySettings(
        "# laboratorium\r\n"
        "name = Radónové laboratórium SHMÚ  \r\n"
        "address = Jeséniova 17, 833 15 Bratislava\n"
        "workplace = pobočka Žilina\n"
        "method_222Rn = STN EN ISO 13164-3:2013\n"
        "method_226Ra = STN EN ISO 13165-2\n"
        "limit_222Rn = 50\n"
        "limit_226Ra = 0,25\n"
        "limit_reference = vyhláška MZ SR č. 247/2017 Z. z.\n"
        "decision_rule = guard_band\n"
        "coverage = 1,96\n");
    // The streamed message is evaluated only when the assertion fails, so s.error() is never
    // called on a successful result.
    ASSERT_TRUE(s) << s.error().message.toStdString();
    EXPECT_EQ(s->laboratory.name, QStringLiteral("Radónové laboratórium SHMÚ"));
    EXPECT_EQ(s->laboratory.workplace, QStringLiteral("pobočka Žilina"));
    EXPECT_EQ(s->method222Rn, QStringLiteral("STN EN ISO 13164-3:2013"));
    EXPECT_EQ(s->limit226Ra, 0.25);
    EXPECT_EQ(s->limit222Rn, 50);
    EXPECT_EQ(s->rule, DecisionRule::GuardBand);
    EXPECT_EQ(s->coverage, 1.96);
    EXPECT_EQ(s->referenceIn(ReportLanguage::English),
              QStringLiteral("vyhláška MZ SR č. 247/2017 Z. z."));
}

// Each bad file must be refused as a whole, and the message must contain a fragment that pins down
// the cause: a line without "=", an unknown key, a repeated key, an empty value, or the offending
// key and value for a non-numeric or non-positive limit or coverage and an unknown rule.
TEST(LaboratorySettings, ABadLineIsNamed) {
    struct Case {
        const char* file;
        const char* named;
    } cases[] = {
        {"name Lab\n", "riadok 1"},
        {"\nnazov = Lab\n", "riadok 2: neznámy kľúč"},
        {"name = A\nname = B\n", "riadok 2: kľúč name je zadaný viackrát"},
        {"name =\n", "kľúč name nemá hodnotu"},
        {"limit_222Rn = sto\n", "limit_222Rn = sto"},
        {"limit_226Ra = 0\n", "limit_226Ra = 0"},
        {"coverage = -2\n", "coverage = -2"},
        {"decision_rule = strict\n", "decision_rule"},
    };
    for (const Case& c : cases) {
        const auto s = parseLaboratorySettings(c.file);
        ASSERT_FALSE(s) << c.file;
        EXPECT_TRUE(s.error().message.contains(QString::fromUtf8(c.named)))
            << c.file << ": " << s.error().message.toStdString();
        // Whatever the fragment, each message must begin with the file name and its line prefix,
        // so a user can find the line.
        EXPECT_TRUE(s.error().message.startsWith(QStringLiteral("laboratorium.cfg, riadok")));
    }
}

}  // namespace
}  // namespace rad::reports

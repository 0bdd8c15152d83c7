// scripts/check-glossary.py, which holds the English catalogue to
// translations/glossary.md: run over a small catalogue with the shipped
// glossary, it passes what the glossary allows and names each message that
// breaks it.

#include "support/source_tree.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fstream>

#include <gtest/gtest.h>

namespace rad {
namespace {

// The outcome of one script run. exitCode stays -1 and output stays empty when the run does not
// finish.
struct CheckRun {
    int exitCode = -1;
    QString output;
};

CheckRun runCheck(const QString& catalogue) {
    QProcess p;
    // Merging the channels puts the script's messages and any errors into one text to search.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("python3"),
            {test::sourceFile(QStringLiteral("scripts/check-glossary.py")),
             test::sourceFile(QStringLiteral("translations/glossary.md")), catalogue});
    // Waits at most 60 seconds. On a timeout the default CheckRun comes back, and its exit code of
    // -1 fails both tests' expectations.
    if (!p.waitForFinished(60000)) return {};
    return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

struct Case {
    const char* source;
    const char* translation;
    // When set, problem is a fragment that the script's lines about this message must contain.
    const char* problem;  // nullptr: the translation passes
};

TEST(GlossaryCheck, PassesTheGlossarysTermsAndNamesEachBreach) {
    // Both tests need python3 on the PATH and are skipped without it.
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    const Case cases[] = {
        // The glossary's own terms pass.
        {"Prajete si ukončiť program ?", "Do you want to exit the program?", nullptr},
        {"&amp;Ok", "&amp;OK", nullptr},
        {"Aktivita 222Rn [Bq/l]", "222Rn act. conc. [Bq/l]", nullptr},
        {"Aktivita [Bq/l]", "Activity concentration [Bq/l]", nullptr},
        {"Aktivita Ra226 [Bq]", "226Ra activity [Bq]", nullptr},
        {"Účinnosť [1/Bq.s]", "Efficiency [1/(Bq·s)]", nullptr},
        {"Kód", "Kind", nullptr},
        {"?", "?", nullptr},
        {"Počátek plata\t: ", "Plateau start:\t", nullptr},
        {"look", "Look up the code 128 label", nullptr},
        // Spacing copied from the Slovak source.
        {"Prajete si ukončiť program ?", "Do you want to exit the program ?", "blank before"},
        {"Zadajte komoru !", "Enter the chamber !", "blank before"},
        {"Heslo pre servis :", "Service password :", "blank before"},
        {"vyjadrenie výsledkov ( NDA )", "expression of results ( detection limit )",
         "blank inside parentheses"},
        {"Počátek plata\t: ", "Plateau start\t: ", "blank before"},
        // Refused words and spellings.
        {"&amp;Ok", "&amp;Ok", "\"Ok\""},
        {"počet impulzov", "pulse count", "\"pulse count\""},
        {"N[imp]", "N[imp]", "\"imp]\""},
        {"najviac %1 Imp/s", "at most %1 Imp/s", "\"Imp/s\""},
        {"Účinnosť [1/Bq.s]", "Efficiency [1/Bq.s]", "\"1/Bq.s\""},
        {"Účinnost [1/(Bq.s)]", "Efficiency [1/(Bq.s)]", "\"1/(Bq.s)\""},
        {"Aktivita Ra226 [Bq]", "Activity Ra226 [Bq]", "\"Ra226\""},
        {"Aktivita", "Rn-222 activity", "\"Rn-222\""},
        {"1-a", "1-a", "\"1-a\""},
        {"Kód", "Code", "\"Code\""},
        {"č.v.", "S.no.", "\"S.no.\""},
        {"Kód vzorky", "Sample code", "\"Sample code\""},
        // "activity" of a value in Bq/l.
        {"Aktivita 226Ra [Bq/l]", "226Ra activity [Bq/l]", "activity concentration"},
    };
    // One catalogue, one context per case: "CaseN".
    QTemporaryDir dir;
    const QString ts = dir.filePath(QStringLiteral("cases.ts"));
    {
        std::ofstream out(ts.toStdString());
        // Sources and translations are written into the XML as they stand, so the cases already
        // carry their escapes, such as &amp;.
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
               "<TS version=\"2.1\" language=\"en\" sourcelanguage=\"sk\">\n";
        int n = 0;
        // Each case gets its own context, Case0, Case1 and onward, so a reported line can be
        // traced to exactly one case.
        for (const Case& c : cases)
            out << "<context>\n    <name>Case" << n++ << "</name>\n    <message>\n"
                << "        <source>" << c.source << "</source>\n        <translation>"
                << c.translation << "</translation>\n    </message>\n</context>\n";
        out << "</TS>\n";
    }
    const CheckRun run = runCheck(ts);
    // Some cases break the glossary, so the whole run must fail with exit code 1. Each passing
    // case is checked only by the absence of lines about it.
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    const QStringList lines = run.output.split(QLatin1Char('\n'));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.translation);
        // A failure names the message by its context and source text.
        const QString name = QStringLiteral("  Case%1: \"").arg(n++) +
                             QString::fromUtf8(c.source).replace(QStringLiteral("&amp;"), "&");
        QStringList said;
        for (const QString& line : lines)
            if (line.startsWith(name)) said << line;
        if (!c.problem) {
            // A passing case must have no line starting with its prefix.
            EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();
        } else {
            // For a breach, the problem fragment may appear on any of the lines naming the
            // message.
            EXPECT_TRUE(said.join('\n').contains(QString::fromUtf8(c.problem)))
                << run.output.toStdString();
        }
    }
}

// The shipped catalogue keeps to the shipped glossary.
TEST(GlossaryCheck, TheCatalogueKeepsToTheGlossary) {
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    const CheckRun run = runCheck(test::sourceFile(QStringLiteral("translations/radlab_en.ts")));
    // The shipped English catalogue must pass, with exit code 0.
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}

}  // namespace
}  // namespace rad

// radtool print: the pages of "Tlač výsledkov" for a results file, as a PDF,
// checked for its pages and texts.

#include "radtool/print_command_ui.h"
#include "radtool/cli.h"

#include "support/pdf_text.h"
#include "support/radtool_folder.h"
#include "support/test_context.h"

#include <QFile>

#include <gtest/gtest.h>

namespace rad {
namespace {

// The fixture writes settings and tables, fills a few cells of both tables, and then saves them as
// DATA/run.rad, so that the printed pages can be searched for those texts.
class PrintCommand : public test::RadtoolFolder {
protected:
    void SetUp() override {
        t.ctx.state.FactorS = 0;  // column 17 is headed "NMP [Bq/l]"
        writeSettingsAndTables(2);
        t.ctx.table1.setCell(1, Kind, QStringLiteral("VZO"));
        t.ctx.table1.setCell(1, Description, QStringLiteral("Prameň pod Tatrami"));
        t.ctx.table1.setCell(2, Uncertainty, QStringLiteral("4,5600E-02"));
        t.ctx.table2.setCell(1, Kind, QStringLiteral("UCI"));
        t.ctx.table2.setCell(2, Count3, QStringLiteral("98765"));
        // Written after the cells are set, so the results file carries them.
        writeResults(QStringLiteral("DATA/run.rad"));
    }

    // Sends the base fixture's run through runPrintCommand.
    int run(const QStringList& arguments) { return RadtoolFolder::run(arguments, runPrintCommand); }
};

TEST_F(PrintCommand, WritesThePagesOfTheChosenRoutes) {
    const QString pdf = t.path(QStringLiteral("both.pdf"));
    ASSERT_EQ(run({"print", "DATA/run.rad", "--program", "zelvan", "-o", "both.pdf"}), kExitOk)
        << err.str();
    // On success stdout holds only the absolute path of the PDF and a newline.
    EXPECT_EQ(out.str(), pdf.toStdString() + "\n");
    // Without --routes every route is printed, one page each.
    ASSERT_EQ(test::pdfPageCount(pdf), 2);
    const QString page1 = test::pdfText(pdf, 1);
    const QString caption =
        QStringLiteral("ZELVAN  [") + t.path(QStringLiteral("DATA/run.rad")) + QLatin1Char(']');
    // The expected caption has a double space; simplified() reduces it to one before it is looked
    // for in the extracted text.
    EXPECT_TRUE(page1.contains(caption.simplified())) << page1.toStdString();
    EXPECT_TRUE(page1.contains(QStringLiteral("Trasa č.1")));
    EXPECT_TRUE(page1.contains(QStringLiteral("Prameň pod Tatrami")));
    EXPECT_TRUE(page1.contains(QStringLiteral("NMP [Bq/l]")));
    EXPECT_TRUE(page1.contains(QStringLiteral("4,5600E-02")));
    EXPECT_TRUE(page1.contains(QStringLiteral("č.v.")));
    const QString page2 = test::pdfText(pdf, 2);
    // The program caption appears on the first page only.
    EXPECT_FALSE(page2.contains(QStringLiteral("ZELVAN")));
    EXPECT_TRUE(page2.contains(QStringLiteral("Trasa č.2")));
    EXPECT_TRUE(page2.contains(QStringLiteral("98765")));

    ASSERT_EQ(
        // The file is zelvan's: morvik loads it when the question is answered Yes.
        run({"print", "DATA/run.rad", "--program", "morvik", "--yes", "--routes", "2", "-o",
             "two.pdf"}),
        kExitOk);
    const QString two = t.path(QStringLiteral("two.pdf"));
    // --routes 2 leaves a single page, captioned for morvik, with route 1 absent.
    ASSERT_EQ(test::pdfPageCount(two), 1);
    const QString only = test::pdfText(two, 1);
    EXPECT_TRUE(only.contains(QStringLiteral("MORVIK [")));
    EXPECT_TRUE(only.contains(QStringLiteral("Trasa č.2")));
    EXPECT_FALSE(only.contains(QStringLiteral("Trasa č.1")));
}

TEST_F(PrintCommand, FailuresExitWithTwoAndLeaveNoFile) {
    // A missing input file exits with kExitError and a "cannot read" message.
    EXPECT_EQ(run({"print", "DATA/none.rad", "--program", "zelvan", "-o", "x.pdf"}), kExitError);
    EXPECT_NE(err.str().find("cannot read"), std::string::npos) << err.str();
    // The folder NO does not exist, so the PDF cannot be written there.
    EXPECT_EQ(run({"print", "DATA/run.rad", "--program", "zelvan", "-o", "NO/x.pdf"}), kExitError);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos) << err.str();
    // Neither failure may leave a PDF behind.
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("NO/x.pdf"))));
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("x.pdf"))));
}

}  // namespace
}  // namespace rad

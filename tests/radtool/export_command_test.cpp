// radtool export: a results file of a program folder to a workbook or to one
// CSV file per route, with the exit codes of the other commands.

#include "radtool/cli.h"

#include "support/radtool_folder.h"
#include "support/test_context.h"

#include <QFile>

#include <gtest/gtest.h>

namespace rad {
namespace {

class ExportCommand : public test::RadtoolFolder {
protected:
    void SetUp() override {
        t.ctx.state.FactorS = 0.1f;  // column 17 is headed "KSN [Bq/l]"
        writeSettingsAndTables(1);
        t.ctx.table1.setCell(1, Kind, QStringLiteral("VZO"));
        t.ctx.table1.setCell(1, Volume, QStringLiteral("0,25"));
        t.ctx.table2.setCell(1, Kind, QStringLiteral("POZ"));
        writeResults(QStringLiteral("DATA/run.rad"));
    }
};

TEST_F(ExportCommand, WritesCsvPerRouteAndAWorkbook) {
    EXPECT_EQ(run({"export", "DATA/run.rad", "--program", "zelvan", "--decimal", ".", "--routes",
                   "2", "-o", "DATA/out.csv"}),
              kExitOk)
        << err.str();
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("DATA/out_1.csv"))));
    const QString csv2 =
        QString::fromUtf8(test::readFile(t.path(QStringLiteral("DATA/out_2.csv"))));
    EXPECT_TRUE(csv2.contains(QStringLiteral("KSN [Bq/l]")));
    EXPECT_TRUE(csv2.contains(QStringLiteral("\r\n1;POZ;")));
    EXPECT_EQ(out.str(), t.path(QStringLiteral("DATA/out_2.csv")).toStdString() + "\n");

    EXPECT_EQ(run({"export", "DATA/run.rad", "--program", "zelvan", "--decimal", ".", "-o",
                   "DATA/out.csv"}),
              kExitOk);
    const QString csv1 =
        QString::fromUtf8(test::readFile(t.path(QStringLiteral("DATA/out_1.csv"))));
    EXPECT_TRUE(csv1.contains(QStringLiteral("1;VZO;;;;;0.25;")));

    // The file is zelvan's: morvik loads it when the question is answered Yes.
    EXPECT_EQ(run({"export", "DATA/run.rad", "--program", "morvik", "--no", "-o",
                   "DATA/out.xlsx"}),
              2);
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("DATA/out.xlsx"))));
    EXPECT_EQ(run({"export", "DATA/run.rad", "--program", "morvik", "--yes", "-o",
                   "DATA/out.xlsx"}),
              kExitOk);
    EXPECT_TRUE(test::readFile(t.path(QStringLiteral("DATA/out.xlsx"))).startsWith("PK"));
}

TEST_F(ExportCommand, RefusesWhatItCannotDo) {
    struct Case {
        QStringList arguments;
        const char* reason;
    };
    const Case cases[] = {
        {{"export", "DATA/run.rad", "--program", "zelvan"}, "needs -o"},
        {{"export", "DATA/run.rad", "-o", "x.xlsx"}, "needs --program"},
        {{"export", "DATA/run.rad", "--program", "zelvan", "--routes", "3", "-o", "x.xlsx"},
         "--routes takes"},
        {{"dump", "DATA/run.rad", "--routes", "1"}, "--routes belongs"},
        {{"print", "DATA/run.rad", "--program", "zelvan", "--decimal", ",", "-o", "x.pdf"},
         "--decimal belongs"},
        {{"export", "DATA/none.rad", "--program", "zelvan", "-o", "x.xlsx"}, "cannot read"},
        {{"export", "DATA/run.rad", "--program", "zelvan", "-o", "NO/x.xlsx"},
         "Nastala chyba pri transporte"},
        // Without the window layer, print is refused rather than run half.
        {{"print", "DATA/run.rad", "--program", "zelvan", "-o", "x.pdf"}, "not available"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.arguments), kExitError) << c.arguments.join(' ').toStdString();
        EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
    }
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("x.xlsx"))));
}

}  // namespace
}  // namespace rad

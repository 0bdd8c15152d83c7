#include "radtool/cli.h"

#include "chambers/chamber_registry.h"
#include "chambers/record_files.h"
#include "core/settings_file.h"
#include "output/results_file.h"
#include "support/radtool_folder.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sstream>

namespace rad {
namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// A program folder with its settings (k1 = k2 = 1.645), one chamber, and a
// results file holding a water sample on route 1 and a standard on route 2.
class EvaluateCommand : public test::RadtoolFolder {
protected:
    void SetUp() override {
        prepareEvaluation();
        const std::pair<int, const char*> sample[] = {
            {Kind, "VZO"},          {BackgroundCountsTime, "100/1000"}, {SampleCountsTime, "3000/3000"},
            {Volume, "0.25"},       {RowEfficiency, "1.5"},             {FactorB, "0.97759 / 3.00"},
            {FactorC, "1.00315 / 0.83"}, {FactorD, "0.98501 / 2.00"}};
        for (const auto& [column, text] : sample) t.ctx.table1.setCell(1, column, text);
        const std::pair<int, const char*> standard[] = {
            {Kind, "UCI"},        {ChamberName, "K7        "}, {CirculationStart, "01.12.2026 08:15"},
            {BackgroundCountsTime, "100/1000"}, {SampleCountsTime, "6100/1000"}, {Activity, "5"},
            {FactorA, "0.98000 / 21.00"}, {FactorB, "0.97759 / 3.00"}, {FactorC, "1.00315 / 0.83"}};
        for (const auto& [column, text] : standard) t.ctx.table2.setCell(1, column, text);
        file = writeResults("DATA/run.rad");
    }

    Outcome run(QStringList extra) {
        QStringList arguments{"evaluate", file, "--program", "zelvan"};
        arguments += extra;
        const int code = RadtoolFolder::run(arguments);
        return {code, out.str(), err.str()};
    }

    // Cell (row 1, column) of route `route` of a results file.
    QString cellOf(const QString& path, int route, int column) {
        const Result<ResultsFileContents> parsed = parseResultsFile(test::readFile(path));
        EXPECT_TRUE(parsed.ok());
        if (!parsed) return {};
        return parsed->routes[size_t(route - 1)][0][size_t(column)];
    }

    QString file;
};

TEST_F(EvaluateCommand, YesEvaluatesAndStoresLikeTheProgram) {
    const Outcome r = run({"--yes", "--decimal", ",", "-o", "out.rad"});
    EXPECT_EQ(r.code, 0) << r.err;
    const QString out = t.path("out.rad");
    EXPECT_EQ(cellOf(out, 1, Activity), "2,5002E+00");
    EXPECT_EQ(cellOf(out, 1, RelUncertainty), "1,0244E+01");
    EXPECT_EQ(cellOf(out, 2, RowEfficiency), "1,2565");
    // The input file is left alone when -o names another.
    EXPECT_EQ(cellOf(file, 1, Activity), "");
    // The question went to standard error, title first.
    EXPECT_NE(r.err.find("Dotaz\tHodnota Uc = 1,2565 [1/Bq.s]"), std::string::npos) << r.err;

    const ChamberFileContents registry = parseChamberFile(test::readFile(t.path("komory.cfg")));
    ASSERT_EQ(registry.records.size(), 1u);
    EXPECT_NEAR(registry.records[0].Efficiency, 1.2565f, 1e-4f);
    EXPECT_EQ(ReadEfficiencyRecord(t.path("UCI/K7        .UCI")).entries.size(), 1u);
}

// A store answered Yes to that fails (here a damaged record, on a full disk
// the same) is shown, and the exit says so: it was 0 as if all were stored.
TEST_F(EvaluateCommand, AValueThatCannotBeStoredFailsTheCommand) {
    const QString record = t.path("UCI/K7        .UCI");
    const QByteArray damaged("\xff\xff", 2);  // a count of -1
    test::writeFile(record, damaged);
    const Outcome r = run({"--yes", "--decimal", ",", "-o", "out.rad"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("Záznam nie je možné uložiť do súboru"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("out.rad was written, but a value could not be stored"), std::string::npos)
        << r.err;
    EXPECT_EQ(test::readFile(record), damaged);
    EXPECT_EQ(cellOf(t.path("out.rad"), 2, RowEfficiency), "1,2565");
}

TEST_F(EvaluateCommand, NoIsTheDefaultAndTheFileItselfIsWritten) {
    const QByteArray registryBefore = test::readFile(t.path("komory.cfg"));
    const Outcome r = run({"--decimal", "."});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(cellOf(file, 1, Activity), "2.5002E+00");
    EXPECT_EQ(test::readFile(t.path("komory.cfg")), registryBefore);
    EXPECT_TRUE(ReadEfficiencyRecord(t.path("UCI/K7        .UCI")).entries.empty());
}

TEST_F(EvaluateCommand, RefusesWhatItCannotDo) {
    const struct {
        const char* name;
        QStringList arguments;
    } cases[] = {
        {"missing file", {"--home", t.ctx.programFolder, "evaluate", "nothing.rad", "--program", "zelvan"}},
        {"not a results file", {"--home", t.ctx.programFolder, "evaluate", "komory.cfg", "--program", "zelvan"}},
        {"no program", {"--home", t.ctx.programFolder, "evaluate", file}},
        {"unknown program", {"--home", t.ctx.programFolder, "evaluate", file, "--program", "x"}},
        {"separator of two characters", {"evaluate", file, "--program", "zelvan", "--decimal", ",,"}},
        {"option of another command", {"dump", file, "--program", "zelvan"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out, err;
        EXPECT_EQ(runRadtool(c.arguments, out, err), 2);
        EXPECT_FALSE(err.str().empty());
    }
}

// A folder whose settings hold 0 for both constants (a new settings file):
// NVA and NDA stay empty, and one English line says why, instead of the
// program's Slovak warning.
TEST_F(EvaluateCommand, UnsetConstantsLeaveNvaAndNdaEmptyWithOneLine) {
    t.ctx.state.StatConstNva = t.ctx.state.StatConstNda = 0;
    ASSERT_TRUE(SettingsFile(t.ctx, SettingsMode::Write));
    // A second sample on route 2: still one line.
    for (int column = 0; column < RouteTable::kColumns; ++column)
        t.ctx.table2.setCell(1, column, t.ctx.table1.cell(1, column));
    test::writeFile(file, formatResultsFile(t.ctx.table1, t.ctx.table2));

    const Outcome r = run({"--decimal", ",", "-o", "out.rad"});
    EXPECT_EQ(r.code, 0) << r.err;
    const QString out = t.path("out.rad");
    for (int route : {1, 2}) {
        EXPECT_EQ(cellOf(out, route, Activity), "2,5002E+00");
        EXPECT_EQ(cellOf(out, route, Nva), "");
        EXPECT_EQ(cellOf(out, route, Nda), "");
    }
    EXPECT_EQ(r.err,
              "radtool: the statistical constants (StatConstNva, StatConstNda) are not set: "
              "NVA and NDA were left empty\n");
}

}  // namespace
}  // namespace rad

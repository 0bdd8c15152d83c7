// radtool evaluate --program morvik: the 226Ra evaluation of a results file,
// what --yes stores, and the question before a file of the other program.

#include "radtool/cli.h"

#include "chambers/chamber_registry.h"
#include "chambers/record_files.h"
#include "core/settings_file.h"
#include "output/results_file.h"
#include "support/radtool_folder.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sstream>

namespace rad {
namespace {

// Exit code and the text written to standard error.
struct Outcome {
    int code;
    std::string err;
};

// A morvik folder with one chamber and a results file of its layout: a
// standard of 5 Bq on route 1, a sample on route 2 (the worked example's dates).
class EvaluateMorvik : public test::RadtoolFolder {
protected:
    // Built with morvikVariant, so the folder and the results file use morvik's layout.
    EvaluateMorvik() : RadtoolFolder(morvikVariant()) {}
    void SetUp() override {
        prepareEvaluation();
        // Cells shared by both routes, with commas, to match the --decimal "," that run passes.
        const std::pair<int, const char*> common[] = {{ChamberName, "K7        "},
                                                      {TimeRepeats, "3600/3"},
                                                      {Volume, "0,5"},
                                                      {VesselClosing, "01.03.2024 08:00"},
                                                      {DeemanationEnd, "21.03.2024 08:00"},
                                                      {BackgroundCountsTime, "100/1000"},
                                                      {StartTime, "21.03.2024 11:00"}};
        // Row 1 of each route gets the same setup.
        for (RouteTable* table : {&t.ctx.table1, &t.ctx.table2})
            for (const auto& [column, text] : common) table->setCell(1, column, text);
        // Route 1 holds a standard, UCI, with a known activity of 5, from which an efficiency is
        // evaluated.
        t.ctx.table1.setCell(1, Kind, "UCI");
        t.ctx.table1.setCell(1, SampleCountsTime, "60000/10800");
        t.ctx.table1.setCell(1, Activity, "5");
        // Route 2 holds a sample, VZO, whose activity and uncertainty are then evaluated.
        t.ctx.table2.setCell(1, Kind, "VZO");
        t.ctx.table2.setCell(1, SampleCountsTime, "10900/10800");
        t.ctx.table2.setCell(1, RowEfficiency, "2");
        // The tables are written to a results file in the folder, and its path is kept.
        file = writeResults("DATA/day.rad");
    }

    Outcome run(const QString& path, QStringList extra) {
        const QStringList arguments{"evaluate", path, "--program", "morvik", "--decimal", ","};
        // Extra options follow the fixed ones.
        const int code = RadtoolFolder::run(arguments + extra);
        return {code, err.str()};
    }
    QString cellOf(int route, int column) {
        const Result<ResultsFileContents> parsed = parseResultsFile(test::readFile(file));
        EXPECT_TRUE(parsed.ok());
        // Route is counted from 1 and row 1 is index 0. A file that does not parse gives an empty
        // cell after the failure is reported.
        return parsed ? parsed->routes[size_t(route - 1)][0][size_t(column)] : QString();
    }

    QString file;
};

TEST_F(EvaluateMorvik, YesEvaluatesThe226RaRowsAndStoresTheEfficiency) {
    const Outcome r = run(file, {"--yes"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(cellOf(1, RowEfficiency), "1,1597");
    EXPECT_EQ(cellOf(1, FactorA), "0,97338 / 20,00");
    EXPECT_EQ(cellOf(2, Activity), "9,6641E-01");
    EXPECT_EQ(cellOf(2, RelUncertainty), "1,0103E+01");
    // --yes answers the question about Uc, and the question still goes to standard error.
    EXPECT_NE(r.err.find("Dotaz\tHodnota Uc = 1,1597 [1/Bq.s]"), std::string::npos) << r.err;

    const ChamberFileContents registry = parseChamberFile(test::readFile(t.path("komory.cfg")));
    ASSERT_EQ(registry.records.size(), 1u);
    EXPECT_NEAR(registry.records[0].Efficiency, 1.1597f, 1e-4f);
    // The stored date is the DeemanationEnd cell, not StartTime or VesselClosing.
    EXPECT_EQ(registry.records[0].DateText, "21.03.2024 08:00");
    // The record file name keeps the chamber name with its padding.
    const EfficiencyRecord record = ReadEfficiencyRecord(t.path("UCI/K7        .UCI"));
    ASSERT_EQ(record.entries.size(), 1u);
    EXPECT_EQ(record.entries[0].dateText, "21.03.2024 08:00");
}

TEST_F(EvaluateMorvik, AFileOfTheOtherProgramNeedsYes) {
    // The same rows in zelvan's layout.
    test::TestContext zelvan;
    // Two rows, so that SetupRouteTable lays out the rows copied below.
    zelvan.ctx.state.RowCount = 2;
    SetupRouteTable(zelvan.ctx, zelvan.ctx.table1);
    SetupRouteTable(zelvan.ctx, zelvan.ctx.table2);
    for (int route : {1, 2})
        for (int row = 1; row <= 2; ++row)
            for (int c = 1; c < RouteTable::kColumns; ++c)
                zelvan.ctx.table(route).setCell(row, c, t.ctx.table(route).cell(row, c));
    const QString other = t.path("DATA/zelvan.rad");
    const QByteArray bytes = formatResultsFile(zelvan.ctx.table1, zelvan.ctx.table2);
    test::writeFile(other, bytes);

    // Answering no refuses the file: exit code 2 and one warning line.
    const Outcome no = run(other, {"--no"});
    EXPECT_EQ(no.code, 2);
    EXPECT_EQ(no.err,
              "Pozor\tSúbor výsledkov patrí programu ZELVAN. Chcete ho napriek tomu načítať ?\n");
    // The refused file is left byte for byte as it was.
    EXPECT_EQ(test::readFile(other), bytes);

    const Outcome yes = run(other, {"--yes"});
    EXPECT_EQ(yes.code, 0) << yes.err;
    // Answering yes loads the file, evaluates it and writes it back.
    EXPECT_NE(test::readFile(other), bytes);
}

}  // namespace
}  // namespace rad

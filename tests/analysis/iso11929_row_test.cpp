/*
 * Tests that the ISO 11929 evaluation of one route-table row turns its text cells into inputs and
 * results, or else into a problem saying why it cannot. Each test builds a RouteTable from the
 * worked example row, changes cells as needed, and calls evaluateRow with a row number, a program
 * kind and Settings. The results, the parsed inputs or the problem kind are then checked. Zelvan
 * rows use factors B, C and D, while Morvik rows use A, B and C.
 */
#include "analysis/iso11929_row.h"

#include "tables/route_table.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rad {
namespace {

using iso11929::RowProblem;
using PK = RowProblem::Kind;

// The activity example as a zelvan row, cells as the program writes them.
RouteTable zelvanRow() {
    // Two rows are set although only row 1 is filled, so the row-5 call at the end lies past the
    // row count.
    RouteTable t(1);
    t.setRowCount(2);
    t.setCell(1, Kind, "VZO");
    t.setCell(1, SampleNo, "17");
    // Cells keep the decimal commas and the padded chamber name as written; the chamber comes back
    // with its trailing spaces intact.
    t.setCell(1, ChamberName, "K1        ");
    t.setCell(1, Volume, "0,25");
    // Counts over time: background 100/1000 gives a rate of 0.1 and sample 3000/3000 gives 1, so
    // the net rate is 0.9.
    t.setCell(1, BackgroundCountsTime, "100/1000");
    t.setCell(1, RowEfficiency, "1,5");
    t.setCell(1, SampleCountsTime, "3000/3000");
    // Only the number before the slash is taken as the factor, as the check d == 0.98501 shows.
    t.setCell(1, FactorB, "0,97759 / 3,00");
    t.setCell(1, FactorC, "1,00315 / 0,83");
    t.setCell(1, FactorD, "0,98501 / 2,00");
    return t;
}

iso11929::Settings exampleSettings() {
    iso11929::Settings s;
    // These combine in quadrature into urelW: sqrt(0.05² + 0.01²) = sqrt(0.0026).
    s.urelEfficiency = 0.05;
    s.urelVolume = 0.01;
    return s;
}

TEST(Iso11929Row, ZelvanRowGivesTheWorkedExample) {
    const RouteTable t = zelvanRow();
    const iso11929::RowEvaluation e =
        iso11929::evaluateRow(t, 1, ProgramKind::Zelvan, exampleSettings());
    ASSERT_TRUE(e.results);
    // 2.50023 equals the net rate 0.9 times w = 1.00315 / (1.5 · 0.25 · 0.97759 · 0.98501) ≈
    // 2.778.
    EXPECT_NEAR(e.results->value, 2.50023, 1e-5);
    EXPECT_NEAR(e.results->uncertainty, 0.139990, 1e-6);
    EXPECT_NEAR(e.results->decisionThreshold, 0.0527635, 1e-7);
    EXPECT_NEAR(*e.results->detectionLimit, 0.108798, 1e-6);
    EXPECT_EQ(e.inputs->sampleNo, "17");
    EXPECT_EQ(e.inputs->chamber, "K1        ");
    EXPECT_NEAR(e.inputs->urelW, std::sqrt(0.0026), 1e-15);
    // Zelvan does not use factor A, so it stays empty.
    EXPECT_FALSE(e.inputs->a);
    EXPECT_EQ(e.inputs->d, 0.98501);
}

TEST(Iso11929Row, ZelvanRowWithoutBTakesItFromItsDatesAndLeavesTheRowAlone) {
    RouteTable t = zelvanRow();
    // With B blank it must be derived from the circulation start, the minutes and the start time,
    // giving the same B as the full row; the table cell stays blank.
    t.setCell(1, FactorB, "");
    t.setCell(1, CirculationStart, "01.02.2024 08:00");
    t.setCell(1, CirculationMinutes, "60");
    t.setCell(1, StartTime, "01.02.2024 12:00");
    const iso11929::RowEvaluation e = iso11929::evaluateRow(t, 1, ProgramKind::Zelvan, {});
    ASSERT_TRUE(e.inputs);
    EXPECT_EQ(e.inputs->b, 0.97759);
    EXPECT_EQ(t.cell(1, FactorB), "");
}

TEST(Iso11929Row, MorvikUsesAAndB) {
    RouteTable t(2);
    t.setRowCount(1);
    t.setCell(1, Kind, "VZO");
    t.setCell(1, Volume, "0.5");
    t.setCell(1, BackgroundCountsTime, "40/3600");
    t.setCell(1, RowEfficiency, "2");
    t.setCell(1, SampleCountsTime, "400/3600");
    t.setCell(1, FactorA, "0,97338 / 20,00");
    t.setCell(1, FactorB, "0,97759 / 3,0");
    t.setCell(1, FactorC, "1,01137 / 3,0");
    const iso11929::RowEvaluation e = iso11929::evaluateRow(t, 1, ProgramKind::Morvik, {});
    ASSERT_TRUE(e.results);
    // Morvik uses w = C / (efficiency · volume · A · B), with no D.
    const double w = 1.01137 / (2 * 0.5 * 0.97338 * 0.97759);
    EXPECT_NEAR(e.inputs->inputs.w, w, 1e-12);
    // Net rate 400/3600 − 40/3600 = 360/3600.
    EXPECT_NEAR(e.results->value, w * 360 / 3600, 1e-12);
    EXPECT_FALSE(e.inputs->d);
}

TEST(Iso11929Row, RowsThatCannotBeEvaluatedSayWhy) {
    struct Case {
        ProgramKind program;
        int column;
        const char* text;
        PK kind;
        char factor;
    } cases[] = {
        {ProgramKind::Zelvan, Kind, "POZ", PK::NotSample, 0},
        {ProgramKind::Zelvan, BackgroundCountsTime, "100", PK::NoBackground, 0},
        {ProgramKind::Zelvan, SampleCountsTime, "3000", PK::NoSampleCounts, 0},
        {ProgramKind::Zelvan, SampleCountsTime, "3000/0", PK::BadTime, 0},
        {ProgramKind::Zelvan, BackgroundCountsTime, "-5/100", PK::BadTime, 0},
        {ProgramKind::Zelvan, RowEfficiency, "", PK::NoEfficiency, 0},
        {ProgramKind::Zelvan, Volume, "0", PK::NoVolume, 0},
        {ProgramKind::Zelvan, FactorB, "", PK::NoFactor, 'B'},
        {ProgramKind::Zelvan, FactorC, "0,00000 / 0,00", PK::NoFactor, 'C'},
        {ProgramKind::Zelvan, FactorD, "x", PK::NoFactor, 'D'},
        {ProgramKind::Morvik, FactorD, "0,98501 / 2,00", PK::NoFactor, 'A'},
    };
    for (const Case& c : cases) {
        // Each case spoils one cell of the worked row; a nonzero factor is the letter the problem
        // must name.
        RouteTable t = zelvanRow();
        t.setCell(1, c.column, QString::fromUtf8(c.text));
        const iso11929::RowEvaluation e = iso11929::evaluateRow(t, 1, c.program, {});
        ASSERT_TRUE(e.problem) << c.text;
        EXPECT_FALSE(e.results);
        EXPECT_EQ(e.problem->kind, c.kind) << c.text;
        if (c.factor) {
            EXPECT_EQ(e.problem->factor, QLatin1Char(c.factor));
        }
    }
    // No impulses at all.
    RouteTable t = zelvanRow();
    // Zero counts in both give no uncertainty, so a problem is reported instead of results.
    t.setCell(1, SampleCountsTime, "0/3000");
    t.setCell(1, BackgroundCountsTime, "0/1000");
    EXPECT_EQ(iso11929::evaluateRow(t, 1, ProgramKind::Zelvan, {}).problem->kind,
              PK::NoUncertainty);
    // A row beyond the table.
    EXPECT_EQ(iso11929::evaluateRow(t, 5, ProgramKind::Zelvan, {}).problem->kind, PK::NotSample);
}

}  // namespace
}  // namespace rad

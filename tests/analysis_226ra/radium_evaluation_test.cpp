/*
 * Tests for the 226Ra activity and efficiency evaluation. Each test fills route-table rows, calls
 * radium::ComputeActivity, radium::ComputeEfficiency or EvaluateTables, then checks the result
 * cells and the message boxes recorded by the test operator. Most table-driven cases build a fresh
 * TestContext per case, so neither cells nor messages carry from one case to the next. sampleRow
 * is a worked example whose expected results are fixed strings with decimal commas. standardRow
 * turns that example into a counted standard of known activity for the efficiency path.
 */
#include "analysis_226ra/radium_evaluation.h"

#include "analysis/evaluation_notices.h"
#include "chambers/chamber_registry.h"
#include "chambers/record_files.h"
#include "evaluation/program_evaluation.h"
#include "support/evaluation_fixture.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace rad {
namespace {

using test::Cells;

// Every calculation-error box starts with one of these prefixes, and the tests compare prefix plus
// description as one text, so changing either wording breaks every refusal case.
const QString kActivityError = QStringLiteral("Nastala chyba pri výpočte aktivity !\r");
const QString kEfficiencyError = QStringLiteral("Nastala chyba pri výpočte účinnosti.\r");
const QString kConstantsNotSet = QStringLiteral(
    "Štatistické konštanty nie sú nastavené, NVA a NDA sa nevypočítali.\r"
    "Nastavte ich v dialógu \"Štatistika\".");

// A sample of the worked example: t1 = 20 days, t2 = 3 h, 3600 s three
// times, Np/tp 100/1000, Nv/tv 10900/10800, V 0.5 l, eps 2.
Cells sampleRow() {
    // VesselClosing to DeemanationEnd spans 20 days (t1) and DeemanationEnd to StartTime 3 h (t2),
    // which the factor cells echo as "0,97338 / 20,00" and "0,97759 / 3,0". TimeRepeats 3600 s × 3
    // = 10800 s gives the 3 h shown with factor C. ChamberName is padded to ten characters as the
    // registry stores names.
    return {{Kind, "VZO"},
            {ChamberName, "K1        "},
            {TimeRepeats, "3600/3"},
            {Volume, "0,5"},
            {VesselClosing, "01.03.2024 08:00"},
            {DeemanationEnd, "21.03.2024 08:00"},
            {BackgroundCountsTime, "100/1000"},
            {RowEfficiency, "2"},
            {SampleCountsTime, "10900/10800"},
            {StartTime, "21.03.2024 11:00"}};
}

// A standard of 5 Bq counted like the sample: eps = 1.1597.
Cells standardRow(const QString& chamber = {}) {
    // Starts from the sample so that both rows share dates and counting time. RowEfficiency is
    // emptied because it is the value to compute, and Activity holds the standard's known
    // activity. The default empty chamber name leads to no offer to store the efficiency.
    Cells row = sampleRow();
    row[Kind] = "UCI";
    row[ChamberName] = chamber;
    row[RowEfficiency] = "";
    row[SampleCountsTime] = "60000/10800";
    row[Activity] = "5";
    return row;
}

// The fixture runs in the morvik variant. cell always reads route table 1, whichever table the
// test passed to the evaluation.
struct RadiumEvaluationTest : test::EvaluationFixture {
    RadiumEvaluationTest() : EvaluationFixture(morvikVariant()) {}
    QString cell(int column, int row = 1) const { return t.ctx.table1.cell(row, column); }
    // fill writes the given cells into one row; the row numbers in later expected messages show
    // that this row is then the one the evaluation works on.
    void fill(const Cells& cells, int row = 1) { test::fillRow(table(), cells, row, Kind); }
    // Every cell of row `row` as it stands.
    std::vector<QString> rowCells(int row = 1) const {
        std::vector<QString> cells;
        // Snapshots every column, result and input alike, so a before/after comparison catches a
        // write to any cell.
        for (int c = 0; c < RouteTable::kColumns; ++c) cells.push_back(cell(c, row));
        return cells;
    }
};

// ---- activity -----------------------------------------------------------------

TEST_F(RadiumEvaluationTest, ActivityOfTheWorkedExample) {
    // No message is expected, so the fixture's statistical constants must already be non-zero;
    // with both at 0 the unset-constants test below gets a warning and empty NVA and NDA.
    fill(sampleRow());
    radium::ComputeActivity(t.ctx, table());
    EXPECT_TRUE(t.op.messages.empty());
    EXPECT_EQ(cell(FactorA), "0,97338 / 20,00");
    EXPECT_EQ(cell(FactorB), "0,97759 / 3,0");
    EXPECT_EQ(cell(FactorC), "1,01137 / 3,0");
    // RelUncertainty is a percentage of the activity: 100 × 9,7636E-02 / 9,6641E-01 ≈ 10,103,
    // printed as 1,0103E+01.
    EXPECT_EQ(cell(Activity), "9,6641E-01");
    EXPECT_EQ(cell(Nva), "1,8275E-02");
    EXPECT_EQ(cell(Nda), "3,6817E-02");
    EXPECT_EQ(cell(Uncertainty), "9,7636E-02");
    EXPECT_EQ(cell(RelUncertainty), "1,0103E+01");
}

// Rows that cannot give A, B or C get the message naming why, and no cell changes.
TEST_F(RadiumEvaluationTest, RowsWithoutTheirOwnDatesOrCountingTimeAreRefused) {
    const struct {
        int column;
        QString text;
        QString description;
    } cases[] = {
        {VesselClosing, "", "TRASA 1, riadok 1, stĺpec 7: dátum chýba."},
        {DeemanationEnd, "", "TRASA 1, riadok 1, stĺpec 8: dátum chýba."},
        {StartTime, "", "TRASA 1, riadok 1, stĺpec 13: dátum chýba."},
        {DeemanationEnd,
         "  .  .       :  ", "TRASA 1, riadok 1, stĺpec 8: dátum chýba."},  // an unfilled mask
        {VesselClosing, "31.02.2024 08:00",
         "TRASA 1, riadok 1, stĺpec 7: dátum \"31.02.2024 08:00\" nie je dátum."},
        // No counting time.
        {TimeRepeats, "0/3", "TRASA 1, riadok 1, stĺpec 21: konštanta \"0\" nie je kladné číslo."},
        {TimeRepeats, "", "TRASA 1, riadok 1, stĺpec 21: konštanta \"0\" nie je kladné číslo."},
        // Beyond 32 bits.
        {BackgroundCountsTime, "100/1e10",
         "TRASA 1, riadok 1, stĺpec 10: čas \"1e10\" je mimo rozsahu."},
    };
    // Each case gets its own context, so the single expected message is this case's alone and no
    // earlier case's cells remain.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        test::TestContext fresh(morvikVariant());
        Cells row = sampleRow();
        row[c.column] = c.text;
        // Result and factor cells are pre-filled with text, so the before/after check proves a
        // refused row leaves existing content in place rather than clearing it.
        row[Activity] = "old";
        row[FactorA] = "typed";
        // Cells go straight into table1 through setCell rather than through fill, and the
        // computation is given fresh.ctx.table1 explicitly.
        for (const auto& [column, text] : row) fresh.ctx.table1.setCell(1, column, text);
        std::vector<QString> before;
        for (int col = 0; col < RouteTable::kColumns; ++col)
            before.push_back(fresh.ctx.table1.cell(1, col));
        radium::ComputeActivity(fresh.ctx, fresh.ctx.table1);
        ASSERT_EQ(fresh.op.messages.size(), 1u);
        EXPECT_EQ(fresh.op.messages[0].text, kActivityError + c.description);
        EXPECT_EQ(fresh.op.messages[0].title, "Chyba výpočtu");
        EXPECT_EQ(fresh.op.messages[0].icon, Icon::Critical);
        for (int col = 0; col < RouteTable::kColumns; ++col)
            EXPECT_EQ(fresh.ctx.table1.cell(1, col), before[size_t(col)]) << "column " << col;
    }
}

// The dates of a row computed before never stand in for a row's own.
TEST_F(RadiumEvaluationTest, ARowNeverTakesTheDatesOfTheRowBefore) {
    // Row 1 is complete and is evaluated first, so its dates are in hand when row 2 is evaluated.
    // Row 2 lacks only its vessel-closing date and must be refused for that, rather than computed
    // with row 1's date.
    fill(sampleRow(), 1);
    Cells second = sampleRow();
    second[VesselClosing] = "";
    fill(second, 2);
    table().setCurrent(1, Kind);
    radium::ComputeActivity(t.ctx, table());
    table().setCurrent(2, Kind);
    radium::ComputeActivity(t.ctx, table());
    EXPECT_EQ(t.op.messageTexts(),
              std::vector<QString>{kActivityError + "TRASA 1, riadok 2, stĺpec 7: dátum chýba."});
    EXPECT_EQ(cell(FactorA, 2), "");
    EXPECT_EQ(cell(Activity, 2), "");
}

// A step that fails ends the computation: what came before stays, nothing
// after it is written. What would only divide by zero (no background time,
// no efficiency or volume, A = 0) is refused before anything is written.
TEST_F(RadiumEvaluationTest, AFailedStepEndsTheComputation) {
    const struct {
        int column;
        QString text;
        QString description;
        // Columns from Activity up to lastWritten must be filled and the later ones empty. The
        // check relies on the result columns being numbered in the order Activity, Nva, Nda,
        // Uncertainty, RelUncertainty.
        int lastWritten;  // the last result column written, 0 for none, -1 refused before
    } cases[] = {
        {BackgroundCountsTime, "100", "TRASA 1, riadok 1, stĺpec 10: čas chýba.", -1},
        {RowEfficiency, "", "TRASA 1, riadok 1, stĺpec 11: účinnosť chýba.", -1},
        {Volume, "0", "TRASA 1, riadok 1, stĺpec 6: objem \"0\" nie je kladné číslo.", -1},
        // t1 = 0: A = 0.
        {VesselClosing, "21.03.2024 08:00",
         "TRASA 1, riadok 1, stĺpec 19: konštanta \"0\" nie je kladné číslo.", -1},
        // Activity exactly 0: the relative uncertainty fails, and names its column.
        {SampleCountsTime, "1000/10000", "Delenie nulou\rTRASA 1, riadok 1, stĺpec 18.",
         Uncertainty},
    };
    // The last case has counts of 1000 in 10000 s, which is 0,1 Imp/s, against a background of 100
    // in 1000 s, also 0,1 Imp/s. The net rate, and so the activity, is exactly 0, and the step
    // after Uncertainty divides by it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        test::TestContext fresh(morvikVariant());
        // Both constants are set so that NVA and NDA are computed and no unset-constants warning
        // joins the single expected error.
        fresh.ctx.state.StatConstNva = fresh.ctx.state.StatConstNda = 1.645f;
        Cells row = sampleRow();
        row[c.column] = c.text;
        if (c.column == SampleCountsTime) row[BackgroundCountsTime] = "100/1000";
        for (const auto& [column, text] : row) fresh.ctx.table1.setCell(1, column, text);
        radium::ComputeActivity(fresh.ctx, fresh.ctx.table1);
        EXPECT_EQ(fresh.op.messageTexts(), std::vector<QString>{kActivityError + c.description});
        // The factors were worked out before a failed step: they stand.
        EXPECT_EQ(fresh.ctx.table1.cell(1, FactorC).isEmpty(), c.lastWritten < 0);
        for (int col = Activity; col <= RelUncertainty; ++col)
            EXPECT_EQ(fresh.ctx.table1.cell(1, col).isEmpty(), col > c.lastWritten)
                << "column " << col;
    }
}

TEST_F(RadiumEvaluationTest, ActivityEdgeRows) {
    // The program's own longest run: 16382 s three times, 49146 s in column 12.
    Cells longRun = sampleRow();
    // 16382 s × 3 = 49146 s, and 49146 / 3600 ≈ 13,65 h, shown with one decimal as 13,7 beside
    // factor C.
    longRun[TimeRepeats] = "16382/3";
    longRun[SampleCountsTime] = "49600/49146";
    fill(longRun);
    radium::ComputeActivity(t.ctx, table());
    EXPECT_TRUE(t.op.messages.empty());
    EXPECT_EQ(cell(FactorC), "1,05245 / 13,7");
    EXPECT_EQ(cell(Activity), "1,0056E+00");

    // Column 12 without "/" lacks its time, and a background time of 0 is no
    // time: neither gives a result any more (Nv = 0 in tv = 1 s, or a
    // background time raised to 1 s, gave -1,0629E+00).
    Cells noPair = sampleRow();
    noPair[SampleCountsTime] = "10900";
    fill(noPair, 2);
    radium::ComputeActivity(t.ctx, table());
    Cells noTime = sampleRow();
    // A background time of 0 is refused as not positive before any factor is written, which the
    // empty FactorA of row 3 confirms.
    noTime[BackgroundCountsTime] = "1/0";
    fill(noTime, 3);
    radium::ComputeActivity(t.ctx, table());
    EXPECT_EQ(
        t.op.messageTexts(),
        (std::vector<QString>{
            kActivityError + "TRASA 1, riadok 2, stĺpec 12: čas chýba.",
            kActivityError + "TRASA 1, riadok 3, stĺpec 10: čas \"0\" nie je kladné číslo."}));
    EXPECT_EQ(cell(Activity, 2), "");
    EXPECT_EQ(cell(Activity, 3), "");
    EXPECT_EQ(cell(FactorA, 3), "");
}

TEST_F(RadiumEvaluationTest, BelowTheDetectionLimitTheActivityReadsNda) {
    // A negative ResultsAsNda switches the activity cell to "< NDA" when the result lies below the
    // detection limit; the other result cells are still filled.
    t.ctx.state.ResultsAsNda = -1;
    Cells low = sampleRow();
    // 1090 counts in 10800 s is about 0,1009 Imp/s, barely above the 0,1 Imp/s background of 100
    // in 1000 s.
    low[SampleCountsTime] = "1090/10800";  // a little above the background rate
    fill(low);
    radium::ComputeActivity(t.ctx, table());
    EXPECT_EQ(cell(Activity), "< NDA");
    EXPECT_NE(cell(Nva), "");
    EXPECT_NE(cell(Uncertainty), "");
    EXPECT_NE(cell(RelUncertainty), "");
    EXPECT_TRUE(t.op.messages.empty());
}

TEST_F(RadiumEvaluationTest, RowsOfOtherKindsStayAsTheyAre) {
    // The same fixture table is reused, and fill overwrites row 1 on each pass. A UCI row is
    // skipped by ComputeEfficiency here because a standard row is exactly what that function
    // computes; ComputeActivity must still leave it alone.
    for (const QString kind : {"POZ", "SPE", "PRB", "", "UCI"}) {
        SCOPED_TRACE(kind.toStdString());
        Cells row = sampleRow();
        row[Kind] = kind;
        fill(row);
        const std::vector<QString> before = rowCells();
        radium::ComputeActivity(t.ctx, table());
        if (kind != "UCI") radium::ComputeEfficiency(t.ctx, table());
        EXPECT_EQ(rowCells(), before);
    }
    EXPECT_TRUE(t.op.messages.empty());
}

// ---- efficiency ---------------------------------------------------------------

TEST_F(RadiumEvaluationTest, EfficiencyWithoutChamberAsksNothing) {
    // With no chamber name the efficiency is written to the row without a question box. The
    // factors are written on this path too, with the same values as for the sample.
    fill(standardRow());
    radium::ComputeEfficiency(t.ctx, table());
    EXPECT_TRUE(t.op.messages.empty());
    EXPECT_EQ(cell(RowEfficiency), "1,1597");
    EXPECT_EQ(cell(FactorA), "0,97338 / 20,00");
}

TEST_F(RadiumEvaluationTest, AcceptedEfficiencyIsStoredWithTheEndOfDeemanation) {
    // K7 is the second registered chamber, so its record is Chambers[1]. The check on Chambers[0]
    // shows that only the named chamber is touched.
    const QString chamber = "K7        ";
    addChamber("K1        ");
    addChamber(chamber);
    fill(standardRow(chamber));
    t.op.queueAnswer(Answer::Yes);
    radium::ComputeEfficiency(t.ctx, table());

    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(
        t.op.messages[0].text,
        "Hodnota Uc = 1,1597 [1/Bq.s]\rChcete uložiť hodnotu účinnosti pre komoru č.:" + chamber);
    EXPECT_EQ(t.op.messages[0].title, "Dotaz");
    EXPECT_EQ(t.op.messages[0].buttons, Buttons::YesNo);
    const ChamberRecord& stored = t.ctx.chambers.Chambers[1];
    EXPECT_NEAR(stored.Efficiency, 1.1597f, 1e-4f);
    // The stored date is the de-emanation end from the row, not the start of counting.
    EXPECT_EQ(stored.DateText, "21.03.2024 08:00");
    EXPECT_EQ(t.ctx.chambers.Chambers[0].Efficiency, 0.0f);
    EXPECT_TRUE(QFile::exists(t.path("komory.cfg")));
    // Besides komory.cfg, the acceptance appends one entry to the chamber's record file, named by
    // the padded chamber name with the .UCI extension.
    const EfficiencyRecord record = ReadEfficiencyRecord(t.path("UCI/" + chamber + ".UCI"));
    ASSERT_EQ(record.entries.size(), 1u);
    EXPECT_EQ(record.entries[0].dateText, "21.03.2024 08:00");
    EXPECT_EQ(record.entries[0].efficiency, stored.Efficiency);
}

TEST_F(RadiumEvaluationTest, EfficiencyRefusedOrOfAnUnknownChamberIsNotStored) {
    addChamber("K7        ");
    fill(standardRow("K7        "));
    t.op.queueAnswer(Answer::No);
    radium::ComputeEfficiency(t.ctx, table());
    // Answering No still leaves the computed efficiency in the row; it is only not stored.
    EXPECT_EQ(cell(RowEfficiency), "1,1597");

    // Chamber names are matched with their padding, so "K7" without trailing blanks is an unknown
    // chamber even though "K7        " is registered.
    fill(standardRow("K7"));  // without its trailing blanks
    t.op.queueAnswer(Answer::Yes);
    radium::ComputeEfficiency(t.ctx, table());
    EXPECT_EQ(t.op.messages.back().text, "Neznámy názov komory!");
    EXPECT_EQ(t.op.messages.back().title, "Upozornění");
    EXPECT_EQ(t.op.messages.back().icon, Icon::Information);
    EXPECT_EQ(t.ctx.chambers.Chambers[0].Efficiency, 0.0f);
    EXPECT_FALSE(QFile::exists(t.path("komory.cfg")));
    EXPECT_TRUE(QDir(t.path("UCI")).isEmpty());
}

// After a failed step no efficiency is written, offered or stored.
TEST_F(RadiumEvaluationTest, AFailedEfficiencyIsNeitherOfferedNorStored) {
    const struct {
        int column;
        QString text;
        QString description;
    } cases[] = {
        {SampleCountsTime, "5000/0",
         "TRASA 1, riadok 1, stĺpec 12: čas \"0\" nie je kladné číslo."},
        {SampleCountsTime, "1e30/10800",
         "TRASA 1, riadok 1, stĺpec 12: počet impulzov \"1e30\" je mimo rozsahu."},
        {BackgroundCountsTime, "100", "TRASA 1, riadok 1, stĺpec 10: čas chýba."},
        {Activity, "0",
         "TRASA 1, riadok 1, stĺpec 14: aktivita etalónu \"0\" nie je kladné číslo."},
        {Activity, "5,0.1",
         "TRASA 1, riadok 1, stĺpec 14: aktivita etalónu \"5,0.1\" nie je číslo."},
        {TimeRepeats, "", "TRASA 1, riadok 1, stĺpec 21: konštanta \"0\" nie je kladné číslo."},
        {DeemanationEnd, "", "TRASA 1, riadok 1, stĺpec 8: dátum chýba."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        test::TestContext fresh(morvikVariant());
        // The one-chamber registry is built by hand rather than with addChamber, so nothing is
        // written to disk before the computation.
        ChamberRecord record;
        record.Name = "K7        ";
        fresh.ctx.chambers.Chambers.push_back(record);
        fresh.ctx.chambers.ChamberCount = 1;
        Cells row = standardRow("K7        ");
        row[c.column] = c.text;
        // A prior efficiency of "0,5" in the row must survive each failure, proving nothing was
        // written before or after the failing step.
        row[RowEfficiency] = "0,5";
        for (const auto& [column, text] : row) fresh.ctx.table1.setCell(1, column, text);
        radium::ComputeEfficiency(fresh.ctx, fresh.ctx.table1);
        EXPECT_EQ(fresh.op.messageTexts(), std::vector<QString>{kEfficiencyError + c.description});
        EXPECT_EQ(fresh.ctx.table1.cell(1, RowEfficiency), "0,5");
        EXPECT_EQ(fresh.ctx.chambers.Chambers[0].Efficiency, 0.0f);
        EXPECT_FALSE(QFile::exists(fresh.path("UCI/K7        .UCI")));
    }
}

// A row entered for a later run (its counts cell empty) gets neither a result
// nor a message; neither does a standard that has not been counted.
TEST_F(RadiumEvaluationTest, AnUncountedRowIsPassedByInSilence) {
    for (const Cells& filled : {sampleRow(), standardRow("K1        ")}) {
        Cells row = filled;
        // A single blank counts to the computation as an empty counts cell, meaning the row has
        // not been counted yet.
        row[SampleCountsTime] = " ";
        fill(row);
        const std::vector<QString> before = rowCells();
        radium::ComputeActivity(t.ctx, table());
        radium::ComputeEfficiency(t.ctx, table());
        EXPECT_EQ(rowCells(), before);
    }
    EXPECT_TRUE(t.op.messages.empty());
}

// What the leading-number rule would make of garbage is refused before any
// cell is written, naming the cell.
TEST_F(RadiumEvaluationTest, GarbageInputsAreCalculationErrorsNamingTheCell) {
    // On route table 2, once it is set up, the messages name the column by its quoted header
    // instead of by number.
    const QString counts = "TRASA 2, riadok 2, stĺpec \"Nv[Imp] / t[s]\": ";
    const struct {
        int column;
        QString text;
        QString description;
    } cases[] = {
        {SampleCountsTime, "abc/xyz", counts + "počet impulzov \"abc\" nie je číslo."},
        {SampleCountsTime, "3000/", counts + "čas chýba."},
        {SampleCountsTime, "3000/-100", counts + "čas \"-100\" nie je kladné číslo."},
        {SampleCountsTime, "1e30/600", counts + "počet impulzov \"1e30\" je mimo rozsahu."},
        {BackgroundCountsTime, "100/abc",
         "TRASA 2, riadok 2, stĺpec \"Np[Imp] / t[s]\": čas \"abc\" nie je číslo."},
        {Volume, "1,5.3", "TRASA 2, riadok 2, stĺpec \"V[l]\": objem \"1,5.3\" nie je číslo."},
        {RowEfficiency, "2,0,1",
         "TRASA 2, riadok 2, stĺpec \"Účinnosť[1/Bq.s]\": účinnosť \"2,0,1\" nie je číslo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        test::TestContext fresh(morvikVariant());
        fresh.ctx.state.StatConstNva = fresh.ctx.state.StatConstNda = 1.645f;
        // SetupRouteTable gives table 2 its headers, which is where the quoted column names in the
        // messages come from. In the table1 tests without it, the same places read "stĺpec 7" and
        // so on.
        SetupRouteTable(fresh.ctx, fresh.ctx.table2);
        fresh.ctx.table2.setRowCount(2);
        Cells row = sampleRow();
        row[c.column] = c.text;
        for (const auto& [column, text] : row) fresh.ctx.table2.setCell(2, column, text);
        // Row 2 is made current before the call, and the expected messages name row 2 of route 2.
        fresh.ctx.table2.setCurrent(2, Kind);
        radium::ComputeActivity(fresh.ctx, fresh.ctx.table2);
        EXPECT_EQ(fresh.op.messageTexts(), std::vector<QString>{kActivityError + c.description});
        EXPECT_EQ(fresh.op.messages[0].icon, Icon::Critical);
        // Garbage is refused before any write, so every factor and result cell of the row stays
        // empty.
        for (int column :
             {Activity, Nva, Nda, Uncertainty, RelUncertainty, FactorA, FactorB, FactorC})
            EXPECT_EQ(fresh.ctx.table2.cell(2, column), "") << "column " << column;
    }
}

// Constants of 0 (a new settings file): NVA and NDA stay empty, the factors,
// the activity and its uncertainty are written, and one warning names "Štatistika".
TEST_F(RadiumEvaluationTest, UnsetConstantsLeaveNvaAndNdaEmptyWithAWarning) {
    // Both constants at 0 stand for a settings file that has not set them. ResultsAsNda is
    // negative so that the check covers the NDA display mode as well.
    t.ctx.state.StatConstNva = 0;
    t.ctx.state.StatConstNda = 0;
    t.ctx.state.ResultsAsNda = -1;
    fill(sampleRow());
    radium::ComputeActivity(t.ctx, table());
    EXPECT_EQ(cell(FactorC), "1,01137 / 3,0");
    EXPECT_EQ(cell(Activity), "9,6641E-01");
    EXPECT_EQ(cell(Nva), "");
    EXPECT_EQ(cell(Nda), "");
    EXPECT_EQ(cell(Uncertainty), "9,7636E-02");
    EXPECT_EQ(cell(RelUncertainty), "1,0103E+01");
    ASSERT_EQ(t.op.messageTexts(), std::vector<QString>{kConstantsNotSet});
    EXPECT_EQ(t.op.messages[0].title, "Pozor");
    EXPECT_EQ(t.op.messages[0].icon, Icon::Exclamation);

    // k1 alone gives NVA; NDA needs k2 as well.
    t.ctx.state.StatConstNva = 1.645f;
    radium::ComputeActivity(t.ctx, table());
    EXPECT_EQ(cell(Nva), "1,8275E-02");
    EXPECT_EQ(cell(Nda), "");

    // Several rows of one evaluation: one warning.
    t.op.messages.clear();
    t.ctx.state.StatConstNva = 0;
    // One EvaluationNotices object is shared by the three calls, and the warning appears once for
    // all three rows rather than once per call as in the single calls above.
    EvaluationNotices notices;
    for (int row : {1, 2, 3}) {
        fill(sampleRow(), row);
        radium::ComputeActivity(t.ctx, table(), &notices);
    }
    EXPECT_EQ(t.op.messageTexts(), std::vector<QString>{kConstantsNotSet});
    EXPECT_EQ(cell(Activity, 3), "9,6641E-01");
}

}  // namespace
}  // namespace rad

namespace rad {
namespace {

// Every input a 226Ra evaluation refuses is named by route, row and column
// under the calculation error; every failing cell of the row is named.
TEST_F(RadiumEvaluationTest, EveryRefusalNamesRouteRowAndColumn) {
    // Each case applies its changes over the sample row on route 2, row 2; several failing cells
    // in one row are joined into one description separated by "\r".
    const QString place = "TRASA 2, riadok 2, stĺpec ";
    const QString v = place + "\"V[l]\": objem ";
    const QString eff = place + "\"Účinnosť[1/Bq.s]\": účinnosť ";
    const struct {
        Cells changes;
        QString description;
    } cases[] = {
        {{{Volume, "abc"}}, v + "\"abc\" nie je číslo."},
        {{{Volume, "0"}}, v + "\"0\" nie je kladné číslo."},
        {{{Volume, "-0,25"}}, v + "\"-0,25\" nie je kladné číslo."},
        {{{Volume, ""}}, v + "chýba."},
        {{{Volume, "nan"}}, v + "\"nan\" nie je číslo."},
        {{{RowEfficiency, "abc"}}, eff + "\"abc\" nie je číslo."},
        {{{RowEfficiency, "0"}}, eff + "\"0\" nie je kladné číslo."},
        {{{RowEfficiency, "-1,5"}}, eff + "\"-1,5\" nie je kladné číslo."},
        {{{RowEfficiency, "inf"}}, eff + "\"inf\" nie je číslo."},
        {{{BackgroundCountsTime, "100"}}, place + "\"Np[Imp] / t[s]\": čas chýba."},
        {{{SampleCountsTime, "100/1e-9"}},
         place + "\"Nv[Imp] / t[s]\": čas \"1e-9\" je kratší ako 1 s."},
        {{{VesselClosing, ""}}, place + "\"Uzavretie vzorky v Em.nádobe\": dátum chýba."},
        {{{DeemanationEnd, "31.02.2024 08:00"}},
         place + "\"Koniec deemanácie\": dátum \"31.02.2024 08:00\" nie je dátum."},
        // Closed when de-emanation ended: no ingrowth, A = 0.
        {{{VesselClosing, "21.03.2024 08:00"}},
         place + "\"A / t1 [den]\": konštanta \"0\" nie je kladné číslo."},
        {{{TimeRepeats, "0/3"}}, place + "\"C / t3 [hod]\": konštanta \"0\" nie je kladné číslo."},
        {{{Volume, "0"}, {RowEfficiency, "abc"}, {StartTime, ""}},
         v + "\"0\" nie je kladné číslo.\r" + eff + "\"abc\" nie je číslo.\r" + place +
             "\"Čas štartu\": dátum chýba."},
        // Read as it stands, the arithmetic fails: the value is named as the cause.
        {{{Volume, "1e-30"}},
         "Delenie nulou\r" + v + "\"1e-30\" je mimo rozsahu vzorky (od 0,001 do 10 l)."},
        {{{Volume, "1e30"}},
         "Pretečenie\r" + v + "\"1e30\" je mimo rozsahu vzorky (od 0,001 do 10 l)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        test::TestContext fresh(morvikVariant());
        fresh.ctx.state.StatConstNva = fresh.ctx.state.StatConstNda = 1.645f;
        SetupRouteTable(fresh.ctx, fresh.ctx.table2);
        fresh.ctx.table2.setRowCount(2);
        Cells row = sampleRow();
        for (const auto& [column, text] : c.changes) row[column] = text;
        for (const auto& [column, text] : row) fresh.ctx.table2.setCell(2, column, text);
        fresh.ctx.table2.setCurrent(2, Kind);
        radium::ComputeActivity(fresh.ctx, fresh.ctx.table2);
        EXPECT_EQ(fresh.op.messageTexts(), std::vector<QString>{kActivityError + c.description});
        EXPECT_EQ(fresh.op.messages[0].title, "Chyba výpočtu");
        EXPECT_EQ(fresh.op.messages[0].icon, Icon::Critical);
        EXPECT_EQ(fresh.ctx.table2.cell(2, RelUncertainty), "");
    }
}

// A value a sample cannot have is computed as it stands and named beside the results.
TEST_F(RadiumEvaluationTest, ValuesOutsideASampleAreComputedAndNamed) {
    // Values outside what a sample can have are not refused. Here 250 l and a background of 1e9
    // counts in 1 s are computed, and one warning box lists both beside the results.
    SetupRouteTable(t.ctx, table());
    Cells row = sampleRow();
    row[Volume] = "250";  // millilitres typed for litres
    row[BackgroundCountsTime] = "1000000000/1";
    fill(row);
    radium::ComputeActivity(t.ctx, table());
    EXPECT_NE(cell(Activity), "");
    EXPECT_NE(cell(RelUncertainty), "");
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text,
              "Tieto hodnoty sú mimo rozsahu, aký môže mať vzorka; výsledky sa z nich "
              "vypočítali:\r"
              "TRASA 1, riadok 1, stĺpec \"V[l]\": objem \"250\" je mimo rozsahu vzorky "
              "(od 0,001 do 10 l).\r"
              "TRASA 1, riadok 1, stĺpec \"Np[Imp] / t[s]\": početnosť \"1000000000/1\" je mimo "
              "rozsahu vzorky (najviac 100000 Imp/s).");
    EXPECT_EQ(t.op.messages[0].title, "Pozor");
}

// One "Analýza" over refused rows of both routes: one box naming every place.
TEST_F(RadiumEvaluationTest, OneAnalysisGathersItsRefusalsIntoOneBox) {
    // Route 1 gets a row without a volume and a good row. Route 2 gets a standard whose background
    // lacks a time and a sample with efficiency 0. One EvaluateTables call must gather all three
    // refusals into a single box.
    SetupRouteTable(t.ctx, t.ctx.table1);
    SetupRouteTable(t.ctx, t.ctx.table2);
    Cells noVolume = sampleRow();
    noVolume[Volume] = "";
    fill(noVolume, 1);
    fill(sampleRow(), 2);
    Cells standard = standardRow();
    standard[BackgroundCountsTime] = "100";
    test::fillRow(t.ctx.table2, standard, 1, Kind);
    Cells noEfficiency = sampleRow();
    noEfficiency[RowEfficiency] = "0";
    test::fillRow(t.ctx.table2, noEfficiency, 2, Kind);

    EvaluateTables(t.ctx);
    ASSERT_EQ(t.op.messages.size(), 1u);
    // Activity refusals of both routes come first, one per line; an empty line then separates them
    // from the efficiency refusals, all under one title.
    EXPECT_EQ(t.op.messages[0].text,
              kActivityError + "TRASA 1, riadok 1, stĺpec \"V[l]\": objem chýba.\r" +
                  "TRASA 2, riadok 2, stĺpec \"Účinnosť[1/Bq.s]\": účinnosť \"0\" nie je kladné "
                  "číslo.\r\r" +
                  kEfficiencyError + "TRASA 2, riadok 1, stĺpec \"Np[Imp] / t[s]\": čas chýba.");
    EXPECT_EQ(t.op.messages[0].title, "Chyba výpočtu");
    // A refused row does not stop the analysis: the good row 2 of route 1 still gets its activity.
    EXPECT_EQ(cell(Activity, 2), "9,6641E-01");
    EXPECT_EQ(cell(Activity, 1), "");
}

}  // namespace
}  // namespace rad

/*
 * Checks how route-table rows are evaluated: ComputeActivity for VZO samples, ComputeEfficiency
 * for UCI standards, CheckWorkingPoint for a route's PRB row, SaveChamberBackground for POZ rows,
 * and EvaluateTables, which runs them over both routes. Each test fills rows through fillRow and
 * runs one operation on a TestContext. Its op records every message box and hands back queued
 * answers. The test then checks the written cells, the messages, the chamber registry and the
 * record files. Cases that need a clean start build their own TestContext fresh instead of using
 * the fixture's t. Results use a decimal comma and a four-digit mantissa with exponent, as in
 * "2,5002E+00".
 */
#include "analysis/evaluation.h"
#include "evaluation/program_evaluation.h"

#include "chambers/chamber_registry.h"
#include "chambers/record_files.h"
#include "core/date_text.h"
#include "support/evaluation_fixture.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace rad {
namespace {

using test::Cells;

// Title of the calculation-error box; refusals get another title and an information icon instead
// of a critical one.
const QString kCalcTitle = QStringLiteral("Chyba výpočtu");
// Warning text for unset statistical constants; every result other than NVA and NDA is still
// written.
const QString kConstantsNotSet = QStringLiteral(
    "Štatistické konštanty nie sú nastavené, NVA a NDA sa nevypočítali.\r"
    "Nastavte ich v dialógu \"Štatistika\".");
// Lead of a refusal. The row is not computed, and each failing place follows after "\r".
const QString kUnusable = QStringLiteral(
    "Tak to asi nepôjde, ak chcete vykonať výpočet aktivity,\r"
    "zadajte logicky správne hodnoty potrebných premenných.");

// A table with one row holding `cells`, current.
void fillRow(RouteTable& table, const Cells& cells, int row = 1) {
    test::fillRow(table, cells, row, Kind);
}

// The documented water sample: Np/tp 100/1000, Nv/tv 3000/3000, V 0.25,
// eps 1.5, B 0.97759, C 1.00315, D 0.98501 (with the decimal comma).
Cells sampleRow() {
    // Factor cells hold the factor and then, after " / ", a time in hours, as the header "D / t4
    // [hod]" names it. The net rate is 3000/3000 − 100/1000 = 0.9 counts/s.
    return {{Kind, "VZO"},
            {BackgroundCountsTime, "100/1000"},
            {SampleCountsTime, "3000/3000"},
            {Volume, "0,25"},
            {RowEfficiency, "1,5"},
            {FactorB, "0,97759 / 3,00"},
            {FactorC, "1,00315 / 0,83"},
            {FactorD, "0,98501 / 2,00"}};
}

// A standard of the efficiency tests below, for the uncounted case.
Cells standardRowForUncounted() {
    // This row has no sample pair; the uncounted test sets one empty, and every other input a
    // standard needs is present.
    return {{Kind, "UCI"},
            {BackgroundCountsTime, "100/1000"},
            {Activity, "5"},
            {RowEfficiency, "0,5"},
            {FactorA, "0,98000 / 21,00"},
            {FactorB, "0,97759 / 3,00"},
            {FactorC, "1,00315 / 0,83"}};
}

// The fixed local clock supplies the date a stored background takes. The POZ folder exists so a
// test can check that it stays empty.
struct EvaluationTest : test::EvaluationFixture {
    EvaluationTest() {
        t.clock.setLocalNow(dates::naive(2026, 12, 13, 10, 30));
        QDir(t.ctx.programFolder).mkpath(QStringLiteral("POZ"));
    }
    // A cell of row 1 in route 1's table.
    QString cell(int column) const { return t.ctx.table1.cell(1, column); }
};

// ---- activity ----------------------------------------------------------------

TEST_F(EvaluationTest, ActivityWorkedExampleWritesEveryResultCell) {
    // For the documented sample every result cell is written; the relative uncertainty is 0,25611
    // / 2,5002 = 10,244 %.
    fillRow(table(), sampleRow());
    ComputeActivity(t.ctx, table());
    EXPECT_TRUE(t.op.messages.empty());
    EXPECT_EQ(cell(Activity), "2,5002E+00");
    EXPECT_EQ(cell(Nva), "5,2768E-02");
    EXPECT_EQ(cell(Nda), "1,0804E-01");
    EXPECT_EQ(cell(Uncertainty), "2,5611E-01");
    EXPECT_EQ(cell(RelUncertainty), "1,0244E+01");
}

// Circulation starts at 06:00 and runs 60 minutes, so it ends at 07:00, three hours before the
// 10:00 counting start. B comes out as the given "0,97759 / 3,00", so the activity matches the
// worked example.
TEST_F(EvaluationTest, ActivityComputesBFromTheRowsOwnTimes) {
    Cells row = sampleRow();
    row[FactorB] = "";
    row[CirculationStart] = "13.12.2026 06:00";
    row[CirculationMinutes] = "60";
    row[StartTime] = "13.12.2026 10:00";
    fillRow(table(), row);
    ComputeActivity(t.ctx, table());
    EXPECT_TRUE(t.op.messages.empty());
    EXPECT_EQ(cell(FactorB), "0,97759 / 3,00");
    EXPECT_EQ(cell(Activity), "2,5002E+00");
}

// A row without its own counting start, circulation start or duration has no
// B: it is refused, naming the cell, never computed from what another row left behind.
TEST_F(EvaluationTest, ActivityRowMissingATimeForBIsRefused) {
    // Each missing time is named by its column number and role. B stays empty and the old activity
    // survives.
    const std::pair<int, QString> cases[] = {{StartTime, "13: dátum"},
                                             {CirculationStart, "8: dátum"},
                                             {CirculationMinutes, "9: doba cirkulácie"}};
    for (const auto& [missing, named] : cases) {
        SCOPED_TRACE(missing);
        test::TestContext fresh;
        Cells row = sampleRow();
        row[FactorB] = "";
        row[CirculationStart] = "13.12.2026 06:00";
        row[CirculationMinutes] = "60";
        row[StartTime] = "13.12.2026 10:00";
        row[missing] = "";
        row[Activity] = "old";
        fillRow(fresh.ctx.table1, row);
        ComputeActivity(fresh.ctx, fresh.ctx.table1);
        ASSERT_EQ(fresh.op.messages.size(), 1u);
        EXPECT_EQ(fresh.op.messages[0].text,
                  kUnusable + "\rTRASA 1, riadok 1, stĺpec " + named + " chýba.");
        EXPECT_EQ(fresh.op.messages[0].title, "ZELVAN");
        EXPECT_EQ(fresh.ctx.table1.cell(1, FactorB), "");
        EXPECT_EQ(fresh.ctx.table1.cell(1, Activity), "old");
    }
}

// Each case spoils one input of the sample. The refusal names the column by number and states the
// fault, with an information icon, and the result cells keep what they held.
TEST_F(EvaluationTest, ActivityRowsThatCannotGiveAResultKeepTheirCells) {
    const struct {
        int column;
        QString text;
        QString named;
    } cases[] = {
        {BackgroundCountsTime, "100", "10: čas chýba."},  // no background time
        {RowEfficiency, "0", "11: účinnosť \"0\" nie je kladné číslo."},
        {Volume, "", "6: objem chýba."},
        // B too small for its cell
        {FactorB, "0,00000 / 2000,00", "20: konštanta \"0,00000\" nie je kladné číslo."},
        {FactorD, "", "22: konštanta chýba."},
        {FactorC, "", "21: konštanta chýba."},  // no counting time: C = 0
        {FactorC, "0,00000 / 0,00", "21: konštanta \"0,00000\" nie je kladné číslo."},
    };
    for (const auto& [column, text, named] : cases) {
        SCOPED_TRACE(text.toStdString());
        test::TestContext fresh;
        Cells row = sampleRow();
        row[column] = text;
        row[Activity] = "old";
        fillRow(fresh.ctx.table1, row);
        ComputeActivity(fresh.ctx, fresh.ctx.table1);
        ASSERT_EQ(fresh.op.messageTexts(),
                  std::vector<QString>{kUnusable + "\rTRASA 1, riadok 1, stĺpec " + named});
        EXPECT_EQ(fresh.op.messages[0].icon, Icon::Information);
        EXPECT_EQ(fresh.ctx.table1.cell(1, Activity), "old");
        EXPECT_EQ(fresh.ctx.table1.cell(1, RelUncertainty), "");
    }
}

// Values too large to read are critical calculation errors, not refusals, and the activity cell
// stays empty.
TEST_F(EvaluationTest, ActivityCalculationErrors) {
    const struct {
        int column;
        QString text;
        QString description;
    } cases[] = {
        // A time beyond 32 bits.
        {SampleCountsTime, "3000/1e10",
         "TRASA 1, riadok 1, stĺpec 12: čas \"1e10\" je mimo rozsahu."},
        {BackgroundCountsTime, "100/3e9",
         "TRASA 1, riadok 1, stĺpec 10: čas \"3e9\" je mimo rozsahu."},
        // B has to be computed.
        {CirculationStart, "not a date",
         "TRASA 1, riadok 1, stĺpec 8: dátum \"not a date\" nie je dátum."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        test::TestContext fresh;
        Cells row = sampleRow();
        // The circulation date is read only when B must be computed, so B is emptied and the other
        // times are given.
        if (c.column == CirculationStart) {
            row[FactorB] = "";
            row[CirculationMinutes] = "60";
            row[StartTime] = "13.12.2026 10:00";
        }
        row[c.column] = c.text;
        fillRow(fresh.ctx.table1, row);
        ComputeActivity(fresh.ctx, fresh.ctx.table1);
        ASSERT_EQ(fresh.op.messages.size(), 1u);
        EXPECT_EQ(fresh.op.messages[0].text, "Nastala chyba pri výpočte.\r" + c.description);
        EXPECT_EQ(fresh.op.messages[0].title, kCalcTitle);
        EXPECT_EQ(fresh.op.messages[0].icon, Icon::Critical);
        EXPECT_EQ(fresh.ctx.table1.cell(1, Activity), "");
    }
}

TEST_F(EvaluationTest, ActivityEdgeRows) {
    // Column 12 without "/" lacks its time: no longer a negative activity
    // from Nv = 0 and tv = 1, but a refusal naming the cell.
    Cells noPair = sampleRow();
    noPair[SampleCountsTime] = "3000";
    fillRow(table(), noPair);
    ComputeActivity(t.ctx, table());
    EXPECT_EQ(cell(Activity), "");
    EXPECT_EQ(t.op.messageTexts(),
              std::vector<QString>{kUnusable + "\rTRASA 1, riadok 1, stĺpec 12: čas chýba."});
    t.op.messages.clear();

    // The program's own longest run, 3 x 16382 s, stays evaluable.
    Cells longRun = sampleRow();
    // 49146/49146 is 1 count/s, like 3000/3000, so the activity equals the worked example's.
    longRun[SampleCountsTime] = "49146/49146";
    fillRow(table(), longRun);
    ComputeActivity(t.ctx, table());
    EXPECT_EQ(cell(Activity), "2,5002E+00");
    EXPECT_TRUE(t.op.messages.empty());
}

// A row entered for a later run has an empty counts cell: it has not been
// counted, and gets neither a result (it used to get -2.7780E-01) nor a message.
TEST_F(EvaluationTest, AnUncountedRowIsPassedByInSilence) {
    // Blank text counts as empty. Each row goes through both activity and efficiency, and every
    // cell must still equal what was filled.
    for (const QString counts : {"", "   "}) {
        SCOPED_TRACE(counts.toStdString());
        for (const Cells& filled : {sampleRow(), standardRowForUncounted()}) {
            test::TestContext fresh;
            Cells row = filled;
            row[SampleCountsTime] = counts;
            fillRow(fresh.ctx.table1, row);
            ComputeActivity(fresh.ctx, fresh.ctx.table1);
            ComputeEfficiency(fresh.ctx, fresh.ctx.table1);
            EXPECT_TRUE(fresh.op.messages.empty());
            for (int column = 0; column < RouteTable::kColumns; ++column)
                EXPECT_EQ(fresh.ctx.table1.cell(1, column),
                          row.count(column) ? row[column] : QString());
        }
    }
}

// Text that the leading-number rule would turn into numbers ("abc/xyz" read
// as 0/1, "3000/0" as 3000 in 1 s, "1,5.3" as 1.5) is a calculation error
// naming the cell, and the row gets no result. A part that is missing or
// not above 0 is what the validity check refuses: its message, naming the cell.
TEST_F(EvaluationTest, GarbageInputsAreCalculationErrorsNamingTheCell) {
    const QString lead = "Nastala chyba pri výpočte.\rTRASA 2, riadok 3, stĺpec ";
    const QString counts = lead + "\"Nv[Imp] / t[s]\": ";
    const QString background = lead + "\"Np[Imp] / t[s]\": ";
    const QString refused = kUnusable + "\rTRASA 2, riadok 3, stĺpec ";
    const QString refusedCounts = refused + "\"Nv[Imp] / t[s]\": ";
    const struct {
        int column;
        QString text;
        QString message;
    } cases[] = {
        {SampleCountsTime, "abc/xyz", counts + "počet impulzov \"abc\" nie je číslo."},
        {SampleCountsTime, "3000/", refusedCounts + "čas chýba."},
        {SampleCountsTime, "/600", refusedCounts + "počet impulzov chýba."},
        {SampleCountsTime, "3000", refusedCounts + "čas chýba."},
        {SampleCountsTime, "3000/0", refusedCounts + "čas \"0\" nie je kladné číslo."},
        {SampleCountsTime, "3000/-100", refusedCounts + "čas \"-100\" nie je kladné číslo."},
        {SampleCountsTime, "1e30/600", counts + "počet impulzov \"1e30\" je mimo rozsahu."},
        {SampleCountsTime, "3000,5/600", counts + "počet impulzov \"3000,5\" nie je celé číslo."},
        {SampleCountsTime, "3000/600s", counts + "čas \"600s\" nie je číslo."},
        {BackgroundCountsTime, "abc/xyz", background + "počet impulzov \"abc\" nie je číslo."},
        {BackgroundCountsTime, "100/0",
         refused + "\"Np[Imp] / t[s]\": čas \"0\" nie je kladné číslo."},
        {Volume, "1,5.3", lead + "\"V[l]\": objem \"1,5.3\" nie je číslo."},
        {Volume, "0,25 l", lead + "\"V[l]\": objem \"0,25 l\" nie je číslo."},
        {RowEfficiency, "1,5x", lead + "\"Účinnosť [1/Bq.s]\": účinnosť \"1,5x\" nie je číslo."},
        {Volume, "abc", lead + "\"V[l]\": objem \"abc\" nie je číslo."},
        // No "/": no background.
        {BackgroundCountsTime, "abc", refused + "\"Np[Imp] / t[s]\": čas chýba."},
        {RowEfficiency, "-1,5",
         refused + "\"Účinnosť [1/Bq.s]\": účinnosť \"-1,5\" nie je kladné číslo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        test::TestContext fresh;
        // Both constants are set so that no constants warning joins the single message expected.
        fresh.ctx.state.StatConstNva = fresh.ctx.state.StatConstNda = 1.645f;
        // Once the table is set up, places name the column by its header text instead of its
        // number, as the expected texts show.
        SetupRouteTable(fresh.ctx, fresh.ctx.table2);
        Cells row = sampleRow();
        row[c.column] = c.text;
        row[Activity] = "old";
        fillRow(fresh.ctx.table2, row, 3);
        ComputeActivity(fresh.ctx, fresh.ctx.table2);
        ASSERT_EQ(fresh.op.messageTexts(), std::vector<QString>{c.message});
        // The lead decides the kind of box: a refusal gets the refusal title and an information
        // icon; anything else gets the calculation title and a critical icon.
        const bool unusable = c.message.startsWith(kUnusable);
        EXPECT_EQ(fresh.op.messages[0].title, unusable ? "ZELVAN" : kCalcTitle);
        EXPECT_EQ(fresh.op.messages[0].icon, unusable ? Icon::Information : Icon::Critical);
        EXPECT_EQ(fresh.ctx.table2.cell(3, Activity), "old");
        // These cells start empty in sampleRow, so staying empty means nothing was written to
        // them.
        for (int column : {Nva, Nda, Uncertainty, RelUncertainty})
            EXPECT_EQ(fresh.ctx.table2.cell(3, column), "");
    }
}

// A constant of 0 or less is not set (a new settings file holds 0 until
// "Štatistika" is saved): NVA and NDA are not results then, and stay empty.
// The activity and its uncertainty do not depend on them.
TEST_F(EvaluationTest, UnsetConstantsLeaveNvaAndNdaEmptyWithAWarning) {
    // NVA needs only the first constant, so 1,645 with 0 still gives NVA. NaN counts as unset,
    // like 0 or less.
    const struct {
        float k1, k2;
        QString nva;  // NDA needs both constants
    } cases[] = {
        {0, 0, ""},
        {-1, 1.645f, ""},
        {1.645f, 0, "5,2768E-02"},
        {std::nanf(""), 1.645f, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.k1) + " " + std::to_string(c.k2));
        test::TestContext fresh;
        fresh.ctx.state.StatConstNva = c.k1;
        fresh.ctx.state.StatConstNda = c.k2;
        fresh.ctx.state.FactorS = 0.1f;
        Cells row = sampleRow();
        // The old NVA and NDA are cleared, not kept, when they cannot be computed.
        row[Nva] = "old";
        row[Nda] = "old";
        fillRow(fresh.ctx.table1, row);
        ComputeActivity(fresh.ctx, fresh.ctx.table1);
        const RouteTable& table = fresh.ctx.table1;
        EXPECT_EQ(table.cell(1, Activity), "2,5002E+00");
        EXPECT_EQ(table.cell(1, Nva), c.nva);
        EXPECT_EQ(table.cell(1, Nda), "");
        EXPECT_EQ(table.cell(1, Uncertainty), "2,5611E-01");
        EXPECT_EQ(table.cell(1, RelUncertainty), "1,0244E+01");
        ASSERT_EQ(fresh.op.messageTexts(), std::vector<QString>{kConstantsNotSet});
        EXPECT_EQ(fresh.op.messages[0].title, "Pozor");
        EXPECT_EQ(fresh.op.messages[0].icon, Icon::Exclamation);
    }

    // Without a detection limit nothing reads " < NDA": the activity stays a number.
    t.ctx.state.StatConstNva = t.ctx.state.StatConstNda = 0;
    t.ctx.state.ResultsAsNda = -1;
    Cells zeroNet = sampleRow();
    zeroNet[SampleCountsTime] = "300/3000";
    fillRow(table(), zeroNet);
    ComputeActivity(t.ctx, table());
    EXPECT_EQ(cell(Activity), "0,0000E+00");
}

// With the constants set, a zero net rate and ResultsAsNda at -1, the activity reads " < NDA" and
// the relative uncertainty reads 100 %.
TEST_F(EvaluationTest, ActivityBelowTheDetectionLimitReadsNda) {
    t.ctx.state.ResultsAsNda = -1;
    Cells zeroNet = sampleRow();
    zeroNet[SampleCountsTime] = "300/3000";  // the background rate exactly
    fillRow(table(), zeroNet);
    ComputeActivity(t.ctx, table());
    EXPECT_EQ(cell(Activity), " < NDA");
    EXPECT_EQ(cell(RelUncertainty), "1,0000E+02");

    // Above the limit the number stays.
    fillRow(table(), sampleRow());
    ComputeActivity(t.ctx, table());
    EXPECT_EQ(cell(Activity), "2,5002E+00");
}

TEST_F(EvaluationTest, OperationsLeaveRowsOfOtherKindsAlone) {
    // Each operation runs only on the kinds it does not serve, the empty kind included. None may
    // write a cell or show a message.
    for (const QString kind : {"POZ", "SPE", "PRB", "", "VZO", "UCI"}) {
        SCOPED_TRACE(kind.toStdString());
        test::TestContext fresh;
        Cells row = sampleRow();
        row[Kind] = kind;
        fillRow(fresh.ctx.table1, row);
        if (kind != "VZO") ComputeActivity(fresh.ctx, fresh.ctx.table1);
        if (kind != "UCI") ComputeEfficiency(fresh.ctx, fresh.ctx.table1);
        if (kind != "PRB") CheckWorkingPoint(fresh.ctx, 1);
        EXPECT_TRUE(fresh.op.messages.empty());
        for (int column = 0; column < RouteTable::kColumns; ++column)
            EXPECT_EQ(fresh.ctx.table1.cell(1, column),
                      row.count(column) ? row[column] : QString());
    }
}

// ---- efficiency --------------------------------------------------------------

// The documented standard: Np/tp 100/1000, Nv/tv 6100/1000, 5 Bq, A 0.98,
// B 0.97759, C 1.00315: eps = 1.2565.
Cells standardRow(const QString& chamber = {}) {
    // The net rate is 6100/1000 − 100/1000 = 6,0 counts/s against 5 Bq.
    return {{Kind, "UCI"},
            {ChamberName, chamber},
            {CirculationStart, "01.12.2026 08:15"},
            {BackgroundCountsTime, "100/1000"},
            {SampleCountsTime, "6100/1000"},
            {Activity, "5"},
            {FactorA, "0,98000 / 21,00"},
            {FactorB, "0,97759 / 3,00"},
            {FactorC, "1,00315 / 0,83"}};
}

TEST_F(EvaluationTest, EfficiencyWorkedExampleWithoutChamberAsksNothing) {
    // A row without a chamber name gets its efficiency written and no question.
    fillRow(table(), standardRow());
    ComputeEfficiency(t.ctx, table());
    EXPECT_EQ(cell(RowEfficiency), "1,2565");
    EXPECT_TRUE(t.op.messages.empty());
}

TEST_F(EvaluationTest, AcceptedEfficiencyGoesToTheRegistryAndTheRecord) {
    // Chamber names are matched with their trailing blanks, padded to ten characters; K7 is the
    // second registry entry.
    const QString chamber = "K7        ";
    addChamber("K1        ");
    addChamber(chamber);
    fillRow(table(), standardRow(chamber));
    t.op.queueAnswer(Answer::Yes);
    ComputeEfficiency(t.ctx, table());

    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(
        t.op.messages[0].text,
        "Hodnota Uc = 1,2565 [1/Bq.s]\rChcete uložiť hodnotu účinnosti pre komoru č.:" + chamber);
    EXPECT_EQ(t.op.messages[0].title, "Dotaz");
    EXPECT_EQ(t.op.messages[0].buttons, Buttons::YesNo);
    const ChamberRecord& stored = t.ctx.chambers.Chambers[1];
    // The efficiency is stored as a float, so it is compared within 1e-4 of the four-decimal text.
    EXPECT_NEAR(stored.Efficiency, 1.2565f, 1e-4f);
    // The date of the circulation of the standard, not of counting.
    EXPECT_EQ(stored.DateText, "01.12.2026 08:15");
    EXPECT_EQ(t.ctx.chambers.Chambers[0].Efficiency, 0.0f);
    // A Yes writes the registry file and adds one entry to the chamber's .UCI record, whose file
    // name keeps the blanks.
    EXPECT_TRUE(QFile::exists(t.path("komory.cfg")));

    const EfficiencyRecord record = ReadEfficiencyRecord(t.path("UCI/" + chamber + ".UCI"));
    ASSERT_EQ(record.entries.size(), 1u);
    EXPECT_EQ(record.entries[0].dateText, "01.12.2026 08:15");
    EXPECT_EQ(record.entries[0].efficiency, stored.Efficiency);
}

// After a No the chamber keeps 0. The unmatched name is still asked about and is told after the
// Yes. No registry file or record is written.
TEST_F(EvaluationTest, EfficiencyNotStoredWhenRefusedOrUnknown) {
    // Refused: only the row shows the value.
    addChamber("K7        ");
    fillRow(table(), standardRow("K7        "));
    t.op.queueAnswer(Answer::No);
    ComputeEfficiency(t.ctx, table());
    EXPECT_EQ(cell(RowEfficiency), "1,2565");
    EXPECT_EQ(t.ctx.chambers.Chambers[0].Efficiency, 0.0f);

    // A name without its trailing blanks matches no chamber.
    fillRow(table(), standardRow("K7"));
    t.op.queueAnswer(Answer::Yes);
    ComputeEfficiency(t.ctx, table());
    EXPECT_EQ(t.op.messages.back().text, "Neznámý název komory!");
    EXPECT_EQ(t.op.messages.back().title, "Upozornenie");
    EXPECT_EQ(t.ctx.chambers.Chambers[0].Efficiency, 0.0f);
    EXPECT_FALSE(QFile::exists(t.path("komory.cfg")));
    EXPECT_TRUE(QDir(t.path("UCI")).isEmpty());
}

TEST_F(EvaluationTest, EfficiencyStopsOnMissingFactorsAndErrors) {
    // Missing A or B, a refused standard and unreadable values each stop with one message and no
    // question. The preset 0,5 stays and the chamber keeps 0. Each cause has its own lead, and
    // only the refusal lead takes an information icon.
    const struct {
        int column;
        QString text;
        QString message;
    } cases[] = {
        {FactorA, "", "Konštanta A = 0\rTRASA 1, riadok 1, stĺpec 19: konštanta chýba."},
        {FactorB, "0,00000 / 2000,00",
         "Pozor, konštanta B = 0\rTRASA 1, riadok 1, stĺpec 20: konštanta \"0,00000\" nie je "
         "kladné číslo."},
        // A refused row is not computed: no question, nothing stored.
        {Activity, "0",
         "Nastala chyba pri výpočte \rTRASA 1, riadok 1, stĺpec 14: aktivita etalónu \"0\" nie "
         "je kladné číslo."},
        {BackgroundCountsTime, "100/0",
         "Nastala chyba pri výpočte \rTRASA 1, riadok 1, stĺpec 10: čas \"0\" nie je kladné "
         "číslo."},
        {SampleCountsTime, "6100/1e10",
         "Nastala chyba pri výpočte \rTRASA 1, riadok 1, stĺpec 12: čas \"1e10\" je mimo "
         "rozsahu."},
        {SampleCountsTime, "abc/xyz",
         "Nastala chyba pri výpočte \rTRASA 1, riadok 1, stĺpec 12: počet impulzov \"abc\" nie je "
         "číslo."},
        {Activity, "5 Bq",
         "Nastala chyba pri výpočte \rTRASA 1, riadok 1, stĺpec 14: aktivita etalónu \"5 Bq\" nie "
         "je číslo."},
        // No counting time: an efficiency of 0 is not offered.
        {FactorC, "", kUnusable + "\rTRASA 1, riadok 1, stĺpec 21: konštanta chýba."},
        {FactorC, "0,00000 / 0,00",
         kUnusable + "\rTRASA 1, riadok 1, stĺpec 21: konštanta \"0,00000\" nie je kladné "
                     "číslo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        test::TestContext fresh;
        ChamberRecord record;
        record.Name = "K7        ";
        fresh.ctx.chambers.Chambers.push_back(record);
        Cells row = standardRow("K7        ");
        row[c.column] = c.text;
        row[RowEfficiency] = "0,5";
        fillRow(fresh.ctx.table1, row);
        ComputeEfficiency(fresh.ctx, fresh.ctx.table1);
        EXPECT_EQ(fresh.op.messageTexts(), std::vector<QString>{c.message});
        EXPECT_EQ(fresh.op.messages[0].icon,
                  c.message.startsWith(kUnusable) ? Icon::Information : Icon::Critical);
        EXPECT_EQ(fresh.ctx.table1.cell(1, RowEfficiency), "0,5");
        EXPECT_EQ(fresh.ctx.chambers.Chambers[0].Efficiency, 0.0f);
    }
}

// B must be computed, and without a circulation length the row is refused, naming column 9; no
// efficiency is written.
TEST_F(EvaluationTest, EfficiencyRowMissingATimeForBIsRefused) {
    Cells row = standardRow();
    row[FactorB] = "";
    row[StartTime] = "01.12.2026 12:15";
    row[CirculationMinutes] = "";
    fillRow(table(), row);
    ComputeEfficiency(t.ctx, table());
    EXPECT_EQ(
        t.op.messageTexts(),
        std::vector<QString>{kUnusable + "\rTRASA 1, riadok 1, stĺpec 9: doba cirkulácie chýba."});
    EXPECT_EQ(cell(RowEfficiency), "");
}

// ---- working point -----------------------------------------------------------

struct WorkingPointCase {
    const char* name;
    // zelvan picks the variant the context is built with; defined, activity and refDate set the
    // route's standard in the shared state.
    bool zelvan;
    int route;
    float defined;
    float activity;
    QString refDate;
    QString text;
    QString title;
};

// With counts of 600/1000 and activity 2 the measured value reads 0,300. A defined value at or
// below it is correct. Titles and a trailing period differ between variants and routes, so each
// case names its own.
TEST_F(EvaluationTest, WorkingPointMessages) {
    const QString wrong =
        "Pracovný bod je nesprávne nastavený, odporúča sa stanoviť nový pracovný bod.\r";
    const QString right = "Pracovný bod je správne nastavený.";
    const QString noActivity = "Aktivita etalónu nie je zadaná, pracovný bod nebol nájdený";
    const WorkingPointCase cases[] = {
        {"correct", true, 1, 0.25f, 2, "13.12.2026", right, "Oznámenie"},
        {"equal counts as correct", true, 1, 0.3f, 2, "13.12.2026", right, "Oznámenie"},
        {"correct route 2", true, 2, 0.25f, 2, "13.12.2026", right, "Oznámení"},
        {"too low", true, 1, 0.4f, 2, "13.12.2026",
         wrong + " U(meraná):0,300 < U(definovaná):0,400", "Chyba"},
        {"defined 0 compares with 1", true, 1, 0, 2, "13.12.2026",
         wrong + " U(meraná):0,300 < U(definovaná):1,000", "Chyba"},
        {"no activity route 1", true, 1, 0.25f, 0, "13.12.2026", noActivity, "Trasa č.1"},
        {"no activity route 2", true, 2, 0.25f, 0, "13.12.2026", noActivity + ".", "Trasa č.2"},
        {"reference not a date", true, 1, 0.25f, 2, "          ",
         "Nastala chyba pri výpočte.\rNesúlad typov", kCalcTitle},
        {"morvik too low route 1", false, 1, 0.4f, 2, "13.12.2026",
         wrong + " U(meranéá):0,300 < U(definované):0,400", "Chyba"},
        {"morvik correct route 1", false, 1, 0.25f, 2, "13.12.2026", right, "Oznámení"},
        {"morvik no activity route 2", false, 2, 0.25f, 0, "13.12.2026", noActivity, "Oznámenie"},
        {"morvik age beyond 16 bits", false, 1, 0.25f, 2, "01.01.1900",
         "Nastala chyba pri výpočte \rPretečenie", kCalcTitle},
        {"zelvan takes any age", true, 1, 0.25f, 2, "01.01.1900", right, "Oznámenie"},
    };
    for (const WorkingPointCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestContext fresh(c.zelvan ? zelvanVariant() : morvikVariant());
        // Counting falls on the reference date in most cases. From 01.01.1900 the age overflows
        // one variant but not the other.
        fresh.clock.setLocalNow(dates::naive(2026, 12, 13, 15, 45));
        const int r = c.route;
        fresh.ctx.state.StandardEfficiency[r] = c.defined;
        fresh.ctx.state.StandardActivity[r] = c.activity;
        fresh.ctx.state.StandardRefDate[r] = c.refDate;
        // Only the kind and counts are filled; the standard's data come from the shared state.
        fillRow(fresh.ctx.table(c.route), {{Kind, "PRB"}, {SampleCountsTime, "600/1000"}});
        CheckWorkingPoint(fresh.ctx, c.route);
        ASSERT_EQ(fresh.op.messages.size(), 1u);
        EXPECT_EQ(fresh.op.messages[0].text, c.text);
        EXPECT_EQ(fresh.op.messages[0].title, c.title);
        EXPECT_EQ(fresh.op.messages[0].icon, c.text == right ? Icon::Information : Icon::Critical);
        // A defined value of 0 is replaced by 1 in the shared state, and the comparison uses 1.
        if (c.defined == 0) {
            EXPECT_EQ(fresh.ctx.state.StandardEfficiency[r], 1.0f);
        }
    }
}

// ---- background ---------------------------------------------------------------

TEST_F(EvaluationTest, BackgroundOfARowBecomesTheChamberBackground) {
    // A Yes stores 120 counts in 3600 s, dated by the fixture's clock, and moves the cursor to the
    // chamber-name column.
    addChamber("K1        ");
    fillRow(table(),
            {{Kind, "POZ"}, {ChamberName, "K1        "}, {BackgroundCountsTime, "120/3600"}});
    t.op.queueAnswer(Answer::Yes);
    SaveChamberBackground(t.ctx, table());
    EXPECT_EQ(t.op.messageTexts(),
              std::vector<QString>{"Chcete uložiť hodnotu pozadia pre komoru č.:K1        "});
    const ChamberRecord& stored = t.ctx.chambers.Chambers[0];
    EXPECT_EQ(stored.Background, 120.0f);
    EXPECT_EQ(stored.BackgroundSeconds, 3600);
    EXPECT_EQ(stored.DateText, "13.12.2026 10:30");
    EXPECT_EQ(table().currentColumn(), ChamberName);
    // The registry only: the background record gains nothing here.
    EXPECT_TRUE(QDir(t.path("POZ")).isEmpty());

    // No pair: the chamber's background becomes 0 in 0 s.
    table().setCell(1, BackgroundCountsTime, "120");
    t.op.queueAnswer(Answer::Yes);
    SaveChamberBackground(t.ctx, table());
    EXPECT_EQ(stored.Background, 0.0f);
    EXPECT_EQ(stored.BackgroundSeconds, 0);
}

TEST_F(EvaluationTest, BackgroundNotStored) {
    // Messages pile up in one context. The No gives the first, and the unknown chamber its
    // question and then the notice, three in all.
    addChamber("K1        ");
    // Refused.
    fillRow(table(),
            {{Kind, "POZ"}, {ChamberName, "K1        "}, {BackgroundCountsTime, "120/3600"}});
    t.op.queueAnswer(Answer::No);
    SaveChamberBackground(t.ctx, table());
    // Unknown chamber: asked, and the Yes is told that nothing was stored.
    table().setCell(1, ChamberName, "K9        ");
    t.op.queueAnswer(Answer::Yes);
    SaveChamberBackground(t.ctx, table());
    ASSERT_EQ(t.op.messages.size(), 3u);
    EXPECT_EQ(t.op.messages[2].text, "Neznámý název komory!");
    EXPECT_EQ(t.op.messages[2].title, "Upozornenie");
    EXPECT_EQ(t.op.messages[2].icon, Icon::Information);
    // No chamber: not even asked.
    table().setCell(1, ChamberName, "");
    SaveChamberBackground(t.ctx, table());
    EXPECT_EQ(t.op.messages.size(), 3u);
    // Not counted yet: not asked, the chamber's background stays.
    t.ctx.chambers.Chambers[0].Background = 80.0f;
    table().setCell(1, ChamberName, "K1        ");
    table().setCell(1, BackgroundCountsTime, " ");
    SaveChamberBackground(t.ctx, table());
    EXPECT_EQ(t.op.messages.size(), 3u);
    EXPECT_EQ(t.ctx.chambers.Chambers[0].Background, 80.0f);
    t.ctx.chambers.Chambers[0].Background = 0.0f;
    // A time the registry cannot hold.
    table().setCell(1, ChamberName, "K1        ");
    table().setCell(1, BackgroundCountsTime, "120/40000");
    // No answer is queued. The one message carries both the overflow and the cell, and the chamber
    // keeps 0 with no registry file written.
    SaveChamberBackground(t.ctx, table());
    EXPECT_EQ(t.op.messages.back().text,
              "Nastala chyba pri výpočte.\rPretečenie\r"
              "TRASA 1, riadok 1, stĺpec 10: čas \"40000\" je mimo rozsahu.");
    EXPECT_EQ(t.ctx.chambers.Chambers[0].Background, 0.0f);
    EXPECT_FALSE(QFile::exists(t.path("komory.cfg")));
}

// ---- "Analýza" ----------------------------------------------------------------

TEST_F(EvaluationTest, EvaluateTablesRunsEveryRowByKindAndKeepsTheCursor) {
    // Row 1 is a POZ row, row 2 a sample, row 3 a standard without a chamber, and row 4 an SPE row
    // with the cursor at (4, 7). The single queued Yes is taken by the background question, every
    // row is handled by its kind, and the cursor returns.
    addChamber("K1        ");
    RouteTable& one = t.ctx.table1;
    one.setRowCount(4);
    fillRow(one, {{Kind, "POZ"}, {ChamberName, "K1        "}, {BackgroundCountsTime, "50/1000"}},
            1);
    fillRow(one, sampleRow(), 2);
    fillRow(one, standardRow(), 3);
    fillRow(one, {{Kind, "SPE"}, {SampleCountsTime, "5/5"}}, 4);
    one.setCurrent(4, 7);
    Cells second = sampleRow();
    // 6000/3000 gives route 2 another net rate; its result is checked only for being written.
    second[SampleCountsTime] = "6000/3000";
    fillRow(t.ctx.table2, second, 1);
    t.op.queueAnswer(Answer::Yes);

    EvaluateTables(t.ctx);
    EXPECT_TRUE(t.op.allAnswersUsed());
    EXPECT_EQ(t.ctx.chambers.Chambers[0].Background, 50.0f);
    EXPECT_EQ(one.cell(2, Activity), "2,5002E+00");
    EXPECT_EQ(one.cell(3, RowEfficiency), "1,2565");
    EXPECT_EQ(one.cell(4, Activity), "");
    EXPECT_FALSE(t.ctx.table2.cell(1, Activity).isEmpty());
    EXPECT_EQ(one.currentRow(), 4);
    EXPECT_EQ(one.currentColumn(), 7);
}

// "Analýza" goes over rows that may be stored already: a background or an
// efficiency is offered only when the chamber holds another value, and a Yes
// for a chamber the registry does not know says so.
TEST_F(EvaluationTest, AnalysisOffersOnlyWhatTheChamberDoesNotHold) {
    addChamber("K1        ");
    RouteTable& one = t.ctx.table1;
    one.setRowCount(2);
    fillRow(one, {{Kind, "POZ"}, {ChamberName, "K1        "}, {BackgroundCountsTime, "50/1000"}},
            1);
    fillRow(one, standardRow("K1        "), 2);
    const QString uci = t.path("UCI/K1        .UCI");
    // Two Yes answers: the first for the background, the second for the efficiency.
    t.op.queueAnswer(Answer::Yes);
    t.op.queueAnswer(Answer::Yes);
    EvaluateTables(t.ctx);
    ASSERT_EQ(t.op.messages.size(), 2u);
    EXPECT_EQ(t.ctx.chambers.Chambers[0].Background, 50.0f);
    ASSERT_EQ(ReadEfficiencyRecord(uci).entries.size(), 1u);

    // Again: both values are the chamber's.
    EvaluateTables(t.ctx);
    EXPECT_EQ(t.op.messages.size(), 2u);
    EXPECT_EQ(ReadEfficiencyRecord(uci).entries.size(), 1u);

    // Another background counted since: only that one is asked about.
    t.ctx.chambers.Chambers[0].Background = 60.0f;
    t.op.queueAnswer(Answer::No);
    EvaluateTables(t.ctx);
    ASSERT_EQ(t.op.messages.size(), 3u);
    EXPECT_EQ(t.op.messages[2].text, "Chcete uložiť hodnotu pozadia pre komoru č.:K1        ");
    // The background of 60 s differs in its time alone.
    t.ctx.chambers.Chambers[0].Background = 50.0f;
    t.ctx.chambers.Chambers[0].BackgroundSeconds = 60;
    t.op.queueAnswer(Answer::No);
    EvaluateTables(t.ctx);
    EXPECT_EQ(t.op.messages.size(), 4u);
    EXPECT_TRUE(t.op.allAnswersUsed());

    // Chambers the registry does not know: asked, and told after the Yes.
    for (int row : {1, 2}) one.setCell(row, ChamberName, "K9        ");
    for (int i = 0; i < 2; ++i) t.op.queueAnswer(Answer::Yes);
    EvaluateTables(t.ctx);
    // Messages accumulate over the runs. The two refused backgrounds are the third and fourth
    // entries. Each K9 question is then followed by the unknown-chamber notice.
    EXPECT_EQ(t.op.messageTexts(),
              (std::vector<QString>{"Chcete uložiť hodnotu pozadia pre komoru č.:K1        ",
                                    "Hodnota Uc = 1,2565 [1/Bq.s]\rChcete uložiť hodnotu účinnosti "
                                    "pre komoru č.:K1        ",
                                    "Chcete uložiť hodnotu pozadia pre komoru č.:K1        ",
                                    "Chcete uložiť hodnotu pozadia pre komoru č.:K1        ",
                                    "Chcete uložiť hodnotu pozadia pre komoru č.:K9        ",
                                    "Neznámý název komory!",
                                    "Hodnota Uc = 1,2565 [1/Bq.s]\rChcete uložiť hodnotu účinnosti "
                                    "pre komoru č.:K9        ",
                                    "Neznámý název komory!"}));
}

// "Analýza" over rows of both routes tells of the unset constants once, not
// once per row, and clears the countdown a measurement left in the status line.
TEST_F(EvaluationTest, AnalysisWarnsOnceAndClearsTheStatusLine) {
    // With the constants unset, three sample rows on route 1 (the third uncounted) and one on
    // route 2 must bring a single warning.
    t.ctx.state.StatConstNva = t.ctx.state.StatConstNda = 0;
    // Status field 1 holds a measurement countdown that EvaluateTables must clear.
    t.op.setStatus(1,
                   "TRASA 1 pozícia:1 , TRASA 2 pozícia:0, Prebieha meranie č.:1, "
                   "zostávajúci čas:0 s");
    RouteTable& one = t.ctx.table1;
    one.setRowCount(3);
    fillRow(one, sampleRow(), 1);
    fillRow(one, sampleRow(), 2);
    Cells tomorrow = sampleRow();
    tomorrow[SampleCountsTime] = "";
    fillRow(one, tomorrow, 3);
    fillRow(t.ctx.table2, sampleRow(), 1);

    const EvaluationNotices told = EvaluateTables(t.ctx);
    EXPECT_EQ(t.op.messageTexts(), std::vector<QString>{kConstantsNotSet});
    // The returned notices record that the constants were unset, whoever told the user.
    EXPECT_TRUE(told.constantsWereNotSet());
    EXPECT_EQ(t.op.status[1], "");
    for (int row : {1, 2}) {
        EXPECT_EQ(one.cell(row, Activity), "2,5002E+00");
        EXPECT_EQ(one.cell(row, Nva), "");
    }
    EXPECT_EQ(one.cell(3, Activity), "");
    EXPECT_EQ(t.ctx.table2.cell(1, Activity), "2,5002E+00");

    // A caller that tells it itself gets the notice and no message.
    const EvaluationNotices quiet = EvaluateTables(t.ctx, EvaluationNotices::Telling::Caller);
    EXPECT_TRUE(quiet.constantsWereNotSet());
    EXPECT_EQ(t.op.messages.size(), 1u);

    // Set constants: nothing to tell.
    t.ctx.state.StatConstNva = t.ctx.state.StatConstNda = 1.645f;
    EXPECT_FALSE(EvaluateTables(t.ctx).constantsWereNotSet());
    EXPECT_EQ(t.op.messages.size(), 1u);
    // With the constants set, NVA is filled on the next run.
    EXPECT_EQ(one.cell(1, Nva), "5,2768E-02");
}

}  // namespace
}  // namespace rad

namespace rad {
namespace {

// Lead of a calculation error; refusals in the same row are listed under it as well.
const QString kCalc = QStringLiteral("Nastala chyba pri výpočte.\r");
// Lead of the warning that follows results computed from values a sample cannot have.
const QString kOutside = QStringLiteral(
    "Tieto hodnoty sú mimo rozsahu, aký môže mať vzorka; výsledky sa z nich vypočítali:\r");

// Every input a sample's evaluation refuses is named by route, row and
// column, under the message the refusal always had; every failing cell of
// the row is named, not just the first.
TEST_F(EvaluationTest, EveryRefusalNamesRouteRowAndColumn) {
    // Each case changes sampleRow on route 2, row 3, and expects exactly one message. In the last
    // case the failing cells come as background, volume, efficiency, which is not column order
    // (10, 6, 11).
    const QString place = "TRASA 2, riadok 3, stĺpec ";
    const QString v = place + "\"V[l]\": objem ";
    const QString eff = place + "\"Účinnosť [1/Bq.s]\": účinnosť ";
    const QString unusable = kUnusable + "\r";
    const struct {
        Cells changes;
        QString message;
    } cases[] = {
        {{{Volume, "abc"}}, kCalc + v + "\"abc\" nie je číslo."},
        {{{Volume, "0"}}, unusable + v + "\"0\" nie je kladné číslo."},
        {{{Volume, "-0,25"}}, unusable + v + "\"-0,25\" nie je kladné číslo."},
        {{{Volume, ""}}, unusable + v + "chýba."},
        {{{Volume, "nan"}}, kCalc + v + "\"nan\" nie je číslo."},
        // Read as it stands, it overflows: the value is named as the cause.
        {{{Volume, "1e-30"}},
         kCalc + "Pretečenie\r" + v + "\"1e-30\" je mimo rozsahu vzorky (od 0,001 do 10 l)."},
        {{{RowEfficiency, "abc"}}, kCalc + eff + "\"abc\" nie je číslo."},
        {{{RowEfficiency, "0"}}, unusable + eff + "\"0\" nie je kladné číslo."},
        {{{RowEfficiency, "-1,5"}}, unusable + eff + "\"-1,5\" nie je kladné číslo."},
        {{{RowEfficiency, "inf"}}, kCalc + eff + "\"inf\" nie je číslo."},
        {{{BackgroundCountsTime, "100"}}, unusable + place + "\"Np[Imp] / t[s]\": čas chýba."},
        // A time, only below a second: not "not positive".
        {{{SampleCountsTime, "100/1e-9"}},
         kCalc + place + "\"Nv[Imp] / t[s]\": čas \"1e-9\" je kratší ako 1 s."},
        {{{FactorD, ""}}, unusable + place + "\"D / t4 [hod]\": konštanta chýba."},
        {{{FactorB, ""}, {CirculationMinutes, "60"}, {CirculationStart, "13.12.2026 06:00"}},
         unusable + place + "\"Čas štartu\": dátum chýba."},
        {{{FactorB, ""},
          {CirculationMinutes, "60"},
          {CirculationStart, "31.02.2026 06:00"},
          {StartTime, "13.12.2026 10:00"}},
         kCalc + place + "\"Začiatok cirkulácie\": dátum \"31.02.2026 06:00\" nie je dátum."},
        // Every cell of the row at once; garbage among them makes it a calculation error.
        {{{Volume, "0"}, {RowEfficiency, "abc"}, {BackgroundCountsTime, "100"}},
         kCalc + place + "\"Np[Imp] / t[s]\": čas chýba.\r" + v + "\"0\" nie je kladné číslo.\r" +
             eff + "\"abc\" nie je číslo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        test::TestContext fresh;
        fresh.ctx.state.StatConstNva = fresh.ctx.state.StatConstNda = 1.645f;
        SetupRouteTable(fresh.ctx, fresh.ctx.table2);
        Cells row = sampleRow();
        for (const auto& [column, text] : c.changes) row[column] = text;
        row[Activity] = "old";
        fillRow(fresh.ctx.table2, row, 3);
        ComputeActivity(fresh.ctx, fresh.ctx.table2);
        ASSERT_EQ(fresh.op.messageTexts(), std::vector<QString>{c.message});
        const bool unusableLead = c.message.startsWith(kUnusable);
        EXPECT_EQ(fresh.op.messages[0].title, unusableLead ? "ZELVAN" : kCalcTitle);
        EXPECT_EQ(fresh.op.messages[0].icon, unusableLead ? Icon::Information : Icon::Critical);
        EXPECT_EQ(fresh.ctx.table2.cell(3, Activity), "old");
        for (int column : {Nva, Nda, Uncertainty, RelUncertainty})
            EXPECT_EQ(fresh.ctx.table2.cell(3, column), "");
    }
}

// A value a sample cannot have is computed as it stands (the arithmetic is
// the program's), and named beside the results.
TEST_F(EvaluationTest, ValuesOutsideASampleAreComputedAndNamed) {
    // Activity scales as 1/V: 2,5002 at 0,25 l becomes 6,2506E-02 at 10 l and 6,2506E+02 at 0,001
    // l, both bounds inside the range. An efficiency of 15 gives a tenth of the value at 1,5. A
    // background of 10^9 counts/s makes the net rate 1 − 10^9 and the activity negative. 100000
    // counts/s is exactly the bound and is not named.
    const QString place = "TRASA 1, riadok 1, stĺpec ";
    const struct {
        int column;
        QString text;
        QString activity;
        QString named;  // empty: inside the bounds
    } cases[] = {
        {Volume, "1e30", "6,2506E-31",
         place + "\"V[l]\": objem \"1e30\" je mimo rozsahu vzorky (od 0,001 do 10 l)."},
        {Volume, "250", "2,5002E-03",
         place + "\"V[l]\": objem \"250\" je mimo rozsahu vzorky (od 0,001 do 10 l)."},
        {Volume, "0,001", "6,2506E+02", ""},
        {Volume, "10", "6,2506E-02", ""},
        {RowEfficiency, "15", "2,5002E-01",
         place + "\"Účinnosť [1/Bq.s]\": účinnosť \"15\" je mimo rozsahu vzorky (od 0,01 do 3 "
                 "1/(Bq.s))."},
        {BackgroundCountsTime, "1000000000/1", "-2,7780E+09",
         place + "\"Np[Imp] / t[s]\": početnosť \"1000000000/1\" je mimo rozsahu vzorky (najviac "
                 "100000 Imp/s)."},
        {SampleCountsTime, "300000000/3000", "2,7780E+05", ""},  // 100000 per second: the bound
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        test::TestContext fresh;
        fresh.ctx.state.StatConstNva = fresh.ctx.state.StatConstNda = 1.645f;
        SetupRouteTable(fresh.ctx, fresh.ctx.table1);
        Cells row = sampleRow();
        row[c.column] = c.text;
        fillRow(fresh.ctx.table1, row);
        ComputeActivity(fresh.ctx, fresh.ctx.table1);
        EXPECT_EQ(fresh.ctx.table1.cell(1, Activity), c.activity);
        // An empty name means no message at all.
        if (c.named.isEmpty()) {
            EXPECT_TRUE(fresh.op.messages.empty());
            continue;
        }
        ASSERT_EQ(fresh.op.messageTexts(), std::vector<QString>{kOutside + c.named});
        EXPECT_EQ(fresh.op.messages[0].title, "Pozor");
        EXPECT_EQ(fresh.op.messages[0].icon, Icon::Exclamation);
    }
}

// A file with refused rows on both routes: one "Analýza" gives one box that
// names every place, each under its own message, the values outside a
// sample last; every other row is computed.
TEST_F(EvaluationTest, OneAnalysisGathersItsRefusalsIntoOneBox) {
    // Route 1 rows 1–4 vary the volume: "abc", "0", a valid "0,25" and "1e30". Route 2 holds a
    // missing background, an infinite efficiency and a standard with activity -5.
    SetupRouteTable(t.ctx, t.ctx.table1);
    SetupRouteTable(t.ctx, t.ctx.table2);
    RouteTable& one = t.ctx.table1;
    RouteTable& two = t.ctx.table2;
    const std::pair<int, QString> oneRows[] = {
        {Volume, "abc"}, {Volume, "0"}, {Volume, "0,25"}, {Volume, "1e30"}};
    for (int row = 1; row <= 4; ++row) {
        Cells cells = sampleRow();
        cells[oneRows[row - 1].first] = oneRows[row - 1].second;
        fillRow(one, cells, row);
    }
    Cells noBackground = sampleRow();
    noBackground[BackgroundCountsTime] = "100";
    fillRow(two, noBackground, 1);
    Cells infinite = sampleRow();
    infinite[RowEfficiency] = "inf";
    fillRow(two, infinite, 2);
    Cells standard = standardRow();
    standard[Activity] = "-5";
    fillRow(two, standard, 3);

    // The single box orders its groups as calculation errors, refusals, the efficiency's errors,
    // then values outside a sample, separated by blank lines. It carries the calculation title and
    // a critical icon.
    EvaluateTables(t.ctx);
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(
        t.op.messages[0].text,
        kCalc + "TRASA 1, riadok 1, stĺpec \"V[l]\": objem \"abc\" nie je číslo.\r" +
            "TRASA 2, riadok 2, stĺpec \"Účinnosť [1/Bq.s]\": účinnosť \"inf\" nie je číslo." +
            "\r\r" + kUnusable +
            "\rTRASA 1, riadok 2, stĺpec \"V[l]\": objem \"0\" nie je kladné číslo.\r" +
            "TRASA 2, riadok 1, stĺpec \"Np[Imp] / t[s]\": čas chýba." + "\r\r" +
            "Nastala chyba pri výpočte \r" +
            "TRASA 2, riadok 3, stĺpec \"Aktivita 222Rn [Bq/l]\": aktivita etalónu \"-5\" "
            "nie je kladné číslo." +
            "\r\r" + kOutside +
            "TRASA 1, riadok 4, stĺpec \"V[l]\": objem \"1e30\" je mimo rozsahu vzorky "
            "(od 0,001 do 10 l).");
    EXPECT_EQ(t.op.messages[0].title, kCalcTitle);
    EXPECT_EQ(t.op.messages[0].icon, Icon::Critical);
    // Refused rows get no activity while the valid and outside rows do; the refused standard gets
    // no efficiency.
    EXPECT_EQ(one.cell(1, Activity), "");
    EXPECT_EQ(one.cell(3, Activity), "2,5002E+00");
    EXPECT_EQ(one.cell(4, Activity), "6,2506E-31");
    EXPECT_EQ(two.cell(3, RowEfficiency), "");
}

}  // namespace
}  // namespace rad

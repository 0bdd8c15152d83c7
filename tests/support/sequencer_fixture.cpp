/*
 * Prepares sequencer tests. sampleRow gives the cells of one water sample in chamber K1. The
 * constructor sets voltages, regions of interest and statistics constants, and makes the requested
 * folders. It then names the results file, builds both route tables with five rows, fixes the
 * clock and registers the chamber.
 */
#include "support/sequencer_fixture.h"

#include "core/date_text.h"
#include "tables/route_table_setup.h"

#include <QDir>

namespace rad::test {

Cells sampleRow(const QString& time) {
    // Padded to ten characters, the same text the constructor passes to addChamber, so the row
    // finds its chamber.
    return {{Kind, "VZO"},
            {ChamberName, "K1        "},
            {TimeRepeats, time},
            {Volume, "0,25"},
            {BackgroundCountsTime, "100/1000"},
            {RowEfficiency, "1,5"},
            {SamplingTime, "13.12.2026 04:00"},
            {CirculationStart, "13.12.2026 06:00"},
            {CirculationMinutes, "60"},
            {FactorB, "0,97759 / 3,00"},
            {FactorC, "1,00315 / 0,83"},
            {FactorD, "0,98501 / 2,00"}};
}

SequencerFixture::SequencerFixture(const Variant& variant,
                                   std::initializer_list<const char*> folders)
    : ScriptedAnalyserTest(variant) {
    ProgramState& s = t.ctx.state;
    s.ComPort = 3;
    s.HighVoltage1 = 1250;
    s.HighVoltage2 = 1000;
    s.RoiFrom = {0, 1, 1};
    s.RoiTo = {0, 1, 1};
    s.StatConstNva = s.StatConstNda = 1.645f;
    s.RowCount = 5;
    // mkpath also makes nested parts and succeeds when the folder already exists.
    for (const char* folder : folders) QDir(t.ctx.programFolder).mkpath(folder);
    s.ResultsFileName = t.path("DATA/run.RAD");
    SetupRouteTable(t.ctx, t.ctx.table1);
    SetupRouteTable(t.ctx, t.ctx.table2);
    // Five rows, matching RowCount set above.
    ResizeRouteTables(t.ctx, 5);
    // The sample row's sampling at 04:00 and circulation start at 06:00 on this day both fall
    // before this "now" of 10:00.
    t.clock.setLocalNow(dates::naive(2026, 12, 13, 10, 0));
    addChamber(t.ctx, "K1        ");
}

}  // namespace rad::test

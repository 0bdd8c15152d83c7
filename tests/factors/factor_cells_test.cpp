// The factor cells (A / t1, B / t2, C / t3) of a table are written by the
// cell editor, the measurement start and the evaluation: whichever writes
// one, it holds the same text for the same value, with one picture per
// column and the context's decimal separator.

#include "factors/factor_cells.h"
#include "analysis_226ra/radium_evaluation.h"
#include "factors/radium_factors.h"
#include "core/date_text.h"
#include "measurement/measurement_start.h"
#include "support/test_context.h"
#include "tables/route_derived_cells.h"
#include "tables/route_table.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

// morvik's worked example: t1 = 20 days, t2 = 3 h, 3600 s three times.
void fillSample(RouteTable& table) {
    table.setRowCount(1);
    const std::pair<int, const char*> cells[] = {
        {Kind, "VZO"},
        {TimeRepeats, "3600/3"},
        {Volume, "0,5"},
        {VesselClosing, "01.03.2024 08:00"},
        {DeemanationEnd, "21.03.2024 08:00"},
        {BackgroundCountsTime, "100/1000"},
        {RowEfficiency, "2"},
        {SampleCountsTime, "10900/10800"},
    };
    for (const auto& [column, text] : cells) table.setCell(1, column, text);
    table.setCurrent(1, Kind);
}

TEST(FactorCells, EveryPathOfMorvikWritesTheSameText) {
    for (const QChar separator : {QChar(u','), QChar(u'.')}) {
        SCOPED_TRACE(QString(separator).toStdString());
        test::TestContext t(morvikVariant(), separator);
        t.ctx.state.StatConstNva = t.ctx.state.StatConstNda = 1.645f;
        t.clock.setLocalNow(dates::naive(2024, 3, 21, 11, 0));
        RouteTable& table = t.ctx.table1;
        fillSample(table);

        // The cell editor and the sequencer (time cell), the date editor, the
        // measurement start (B from its stamp).
        updateCountingFactor(t.ctx, table, 1);
        UpdateIngrowthCell(t.ctx, table, 1);
        t.ctx.state.RowPos1 = 1;
        t.ctx.state.RowPos2 = 0;
        stampStartRows(t.ctx, {});
        const QString a = table.cell(1, FactorA);
        const QString b = table.cell(1, FactorB);
        const QString c = table.cell(1, FactorC);

        // The evaluation writes the three again from the same dates and time.
        for (int column : {FactorA, FactorB, FactorC}) table.setCell(1, column, QString());
        radium::ComputeActivity(t.ctx, table);
        ASSERT_TRUE(t.op.messages.empty());
        EXPECT_EQ(table.cell(1, FactorA), a);
        EXPECT_EQ(table.cell(1, FactorB), b);
        EXPECT_EQ(table.cell(1, FactorC), c);

        const QString p = separator;
        EXPECT_EQ(a, "0" + p + "97338 / 20" + p + "00");
        EXPECT_EQ(b, "0" + p + "97759 / 3" + p + "0");
        EXPECT_EQ(c, "1" + p + "01137 / 3" + p + "0");

        // Typed hours give the pictures of their columns too.
        EXPECT_TRUE(updateTypedCountingFactor(t.ctx, table, 1, "3"));
        EXPECT_EQ(table.cell(1, FactorC), c);
        EXPECT_TRUE(updateTypedDecayFactor(t.ctx, table, 1, "3"));
        EXPECT_EQ(table.cell(1, FactorB), b);
    }
}

TEST(FactorCells, OnePicturePerColumnInEachProgram) {
    const factors::Factor f{0.5f, 3.25f};
    using factors::FactorCell;
    const struct {
        const Variant& variant;
        FactorCell cell;
        const char* text;
    } cases[] = {
        {zelvanVariant(), FactorCell::A, "0,50000 / 3,25"},
        {zelvanVariant(), FactorCell::B, "0,50000 / 3,25"},
        {zelvanVariant(), FactorCell::C, "0,50000 / 3,25"},
        {zelvanVariant(), FactorCell::D, "0,50000 / 3,25"},
        {morvikVariant(), FactorCell::A, "0,50000 / 3,25"},
        {morvikVariant(), FactorCell::B, "0,50000 / 3,3"},
        {morvikVariant(), FactorCell::C, "0,50000 / 3,3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(int(c.cell)));
        EXPECT_EQ(factors::cellText(c.variant, c.cell, f, u','), c.text);
    }
    // With a point as the separator.
    EXPECT_EQ(factors::cellText(zelvanVariant(), factors::FactorCell::A, f, u'.'),
              "0.50000 / 3.25");
    EXPECT_EQ(factors::cellText(morvikVariant(), factors::FactorCell::C, f, u'.'), "0.50000 / 3.3");
}

}  // namespace
}  // namespace rad

// morvik's runs against a scripted analyser on the fake clock: the start
// stamps B of a 226Ra row from its own end of de-emanation, and each counted
// row is finished by its kind with the 226Ra computations.

#include "measurement/measurement_start.h"
#include "measurement/sequencer.h"

#include "chambers/chamber_registry.h"
#include "chambers/record_files.h"
#include "core/date_text.h"
#include "device/analyser.h"
#include "device/scripted_port.h"
#include "support/sequencer_fixture.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace rad {
namespace {

using test::Cells;

// A 226Ra row closed 20 days before the end of its de-emanation, which ended
// three hours before the clock's now.
Cells radiumRow(const QString& kind, const QString& time) {
    Cells row{{Kind, kind},
              {ChamberName, "K1        "},
              {TimeRepeats, time},
              {Volume, "0,5"},
              {VesselClosing, "23.11.2026 07:00"},
              {DeemanationEnd, "13.12.2026 07:00"},
              {BackgroundCountsTime, "100/1000"},
              {FactorC, "1,01137 / 3,00"}};
    if (kind == "VZO") row[RowEfficiency] = "2";
    if (kind == "UCI") row[Activity] = "5";
    return row;
}

class RadiumSequencerTest : public test::SequencerFixture {
protected:
    RadiumSequencerTest() : SequencerFixture(morvikVariant(), {"DATA", "UCI"}) {}
};

// A standard on route 1 and a sample on route 2, counted together for the
// longest time the analyser takes: 3 x 16382 s, beyond 16 bits in column 12.
TEST_F(RadiumSequencerTest, AStandardAndASampleAreFinishedWithThe226RaComputations) {
    fill(1, 1, radiumRow("UCI", "16382/3"));
    fill(2, 1, radiumRow("VZO", "16382/3"));
    fill(2, 1, {{CirculationMinutes, "600"}});  // hidden and stale: plays no part in B
    choose(1, 1);
    expectPreparation();
    expectTime(16382);
    expectCount(16382, 50000, 20000);
    expectCount(16382, 50000, 20000);
    expectCount(16382, 50000, 20000);
    expectTime(16382);
    t.op.queueAnswer(Answer::Yes);

    const RunOutcome outcome = MeasureChosenRows(t.ctx, mca, QString());
    EXPECT_EQ(outcome.end, RunEnd::Completed);
    EXPECT_TRUE(outcome.saved);
    EXPECT_TRUE(port.scriptDone());

    // The start: column 13 and B from columns 13 and 8 alone.
    EXPECT_EQ(cell(1, 1, StartTime), "13.12.2026 10:00");
    EXPECT_EQ(cell(2, 1, StartTime), "13.12.2026 10:00");
    EXPECT_EQ(cell(1, 1, FactorB), "0,97759 / 3,0");
    EXPECT_EQ(cell(2, 1, FactorB), "0,97759 / 3,0");

    EXPECT_EQ(cell(1, 1, SampleCountsTime), "150000/49146");
    EXPECT_EQ(cell(2, 1, SampleCountsTime), "60000/49146");
    EXPECT_EQ(cell(1, 1, FactorA), "0,97338 / 20,00");
    EXPECT_EQ(cell(1, 1, FactorC), "1,05245 / 13,7");
    // eps = (150000/49146 - 0.1) / 5 * 1.05245 / (0.97759 * 0.97338) = 0.6530
    EXPECT_EQ(cell(1, 1, RowEfficiency), "0,6530");
    EXPECT_FALSE(cell(2, 1, Activity).isEmpty());
    EXPECT_FALSE(cell(2, 1, RelUncertainty).isEmpty());

    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_TRUE(t.op.messages[0].text.startsWith("Hodnota Uc = 0,6530 [1/Bq.s]"));
    EXPECT_NEAR(t.ctx.chambers.Chambers[0].Efficiency, 0.6530f, 1e-4f);
    EXPECT_EQ(t.ctx.chambers.Chambers[0].DateText, "13.12.2026 07:00");
    const EfficiencyRecord record = ReadEfficiencyRecord(t.path("UCI/K1        .UCI"));
    ASSERT_EQ(record.entries.size(), 1u);
    EXPECT_EQ(record.entries[0].dateText, "13.12.2026 07:00");
}

// A row whose dates are missing is refused before it is counted.
TEST_F(RadiumSequencerTest, ASampleWithoutItsDatesIsRefusedBeforeCounting) {
    Cells row = radiumRow("VZO", "600/1");
    row[DeemanationEnd] = "";
    fill(1, 1, row);
    choose(1, 0);
    expectPreparation();
    const RunOutcome outcome = RunMeasurement(t.ctx, mca);
    EXPECT_EQ(outcome.end, RunEnd::Refused);
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text,
              "\rZadejte datum konce deemanace !\rCHYBA  Nezadané údaje pro měření !");
    EXPECT_EQ(cell(1, 1, SampleCountsTime), "");
}

// A check row from a loaded results file gets the verdict on the working point.
TEST_F(RadiumSequencerTest, AWorkingPointRowIsJudged) {
    t.ctx.state.StandardActivity[1] = 2;
    t.ctx.state.StandardRefDate[1] = "13.12.2026";
    t.ctx.state.StandardEfficiency[1] = 0.25f;
    fill(1, 1, {{Kind, "PRB"}, {TimeRepeats, "100/1"}});
    choose(1, 0);
    expectPreparation();
    expectTime(100);
    expectCount(100, 600, 0);
    EXPECT_EQ(RunMeasurement(t.ctx, mca).end, RunEnd::Completed);
    EXPECT_EQ(t.op.messageTexts(), std::vector<QString>{"Pracovný bod je správne nastavený."});
    EXPECT_EQ(t.op.messages[0].title, "Oznámení");
}

}  // namespace
}  // namespace rad

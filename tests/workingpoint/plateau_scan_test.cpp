// The plateau scan against a scripted analyser on the fake clock: what is
// sent at each step, what is recorded, how each route finishes and how the
// run ends; a stop in every wait; "Štart" after a failed transaction.

#include "workingpoint/plateau_scan.h"

#include "core/date_text.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "device/analyser.h"
#include "device/scripted_port.h"
#include "measurement/sequencer.h"
#include "support/plateau_fixture.h"
#include "support/test_context.h"
#include "workingpoint/plateau_file_layout.h"
#include "workingpoint/working_point_session.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace rad {
namespace {

using test::bytes;
using test::plateauBlock;
using test::ScriptedPort;
using test::voltageCommand;
using test::voltageReply;
const QByteArray kStart = test::startCommand();

int stepVoltage(int k) { return 300 + 9 * (k - 1); }

class PlateauScanTest : public test::PlateauScanFixture {
protected:
    PlateauScanTest() { t.ctx.state.MeasuringTime = 100; }

    void choose(bool r1, bool r2) {
        t.ctx.state.RouteSelected1 = r1;
        t.ctx.state.RouteSelected2 = r2;
    }
    // The preparation: the chosen routes to 0 V and the measuring time.
    void expectPreparation(bool r1, bool r2, int seconds = 100) {
        if (r1) port.expect(voltageCommand(1, 0), "UL");
        if (r2) port.expect(voltageCommand(2, 0), "UP");
        port.expect(test::timeCommand(seconds), "UT");
    }
    // Step k: the voltage of each route still running, then a count.
    void expectStep(int k, std::initializer_list<int> running, int n1, int n2, int seconds = 100) {
        for (int route : running)
            port.expect(voltageCommand(route, stepVoltage(k)), voltageReply(route));
        port.expect(kStart, "US", plateauBlock(n1, n2), seconds * 1000 + 50);
    }
    void expectFinish(int route) { port.expect(voltageCommand(route, 300), voltageReply(route)); }

    PlateauRunOutcome run() { return RunPlateau(session, mca); }
};

TEST_F(PlateauScanTest, ARouteFinishesWhenItsDetectorDischarges) {
    choose(true, false);
    expectPreparation(true, false);
    // 200000 at 300 V is no discharge: the voltage must be above 300 V.
    expectStep(1, {1}, 200000, 0);
    expectStep(2, {1}, 1000, 0);
    expectStep(3, {1}, 150000, 0);  // not above 150000
    expectStep(4, {1}, 150001, 0);
    expectFinish(1);

    const PlateauRunOutcome outcome = run();
    EXPECT_EQ(outcome.end, PlateauRunEnd::Completed);
    EXPECT_EQ(outcome.lastStep, 4);
    EXPECT_TRUE(outcome.finished[1]);
    EXPECT_TRUE(port.scriptDone());
    EXPECT_EQ(table.voltage(4), 327.0f);
    EXPECT_EQ(table.counts(1, 1), 200000.0f);
    EXPECT_EQ(table.counts(1, 4), 150001.0f);
    EXPECT_EQ(table.voltage(5), 0.0f);
    EXPECT_EQ(session.view.cell(4, 1), "327");
    EXPECT_EQ(session.view.cell(4, 2), "150001");
    EXPECT_EQ(session.view.cell(5, 2), "");
    EXPECT_EQ(session.view.chart(1).series[1][4], 150001.0f);
    const auto& shown = t.op.statusHistory;
    EXPECT_NE(std::find(shown.begin(), shown.end(), plateauFinishedText(1)), shown.end());
    EXPECT_EQ(t.ctx.state.PlateauVoltage, 327);
}

// All 101 voltages: 1200 V is measured to finish the route but has no row.
TEST_F(PlateauScanTest, The101stVoltageFinishesTheRouteAndStoresNothing) {
    choose(false, true);
    t.ctx.state.MeasuringTime = 1;
    expectPreparation(false, true, 1);
    for (int k = 1; k <= 101; ++k) expectStep(k, {2}, 0, 10, 1);
    expectFinish(2);

    const PlateauRunOutcome outcome = run();
    EXPECT_EQ(outcome.end, PlateauRunEnd::Completed);
    EXPECT_EQ(outcome.lastStep, 101);
    EXPECT_TRUE(port.scriptDone());
    EXPECT_EQ(table.voltage(100), 1191.0f);
    EXPECT_EQ(table.counts(2, 100), 10.0f);
    EXPECT_EQ(session.view.cell(100, 1), "1191");
    // The table of route 1 was not chosen: it stays empty.
    EXPECT_EQ(table.counts(1, 50), 0.0f);
}

// The status line of a count used to read "pozícia:0 ... meranie č.:0" all
// through a scan: it names each running route's step voltage and the step.
TEST_F(PlateauScanTest, TheStatusLineNamesTheStepAndTheVoltageOfEachRunningRoute) {
    ProgramState& s = t.ctx.state;
    s.RowPos1 = 4;
    s.RowPos2 = 5;
    s.MeasurementIndex = 2;
    choose(true, true);
    expectPreparation(true, true);
    expectStep(1, {1, 2}, 1000, 1000);
    expectStep(2, {1, 2}, 150001, 1000);  // route 1 discharges at 309 V
    expectFinish(1);
    expectStep(3, {2}, 0, 40);  // route 2 counts nothing more: the run ends
    ASSERT_EQ(run().end, PlateauRunEnd::Completed);
    EXPECT_TRUE(port.scriptDone());

    const auto seen = [this](const QString& start) {
        return std::any_of(t.op.statusHistory.begin(), t.op.statusHistory.end(),
                           [&](const QString& text) { return text.startsWith(start); });
    };
    const char* lines[] = {
        "TRASA 1 pozícia:300 , TRASA 2 pozícia:300 , Prebieha meranie č.:1, zostávajúci čas:",
        "TRASA 1 pozícia:309 , TRASA 2 pozícia:309 , Prebieha meranie č.:2, zostávajúci čas:",
        "TRASA 1 pozícia:0 , TRASA 2 pozícia:318 , Prebieha meranie č.:3, zostávajúci čas:",
    };
    for (const char* line : lines) EXPECT_TRUE(seen(QString::fromUtf8(line))) << line;
    EXPECT_FALSE(seen(QStringLiteral("TRASA 1 pozícia:4 ")));
    // The measurement's own positions are given back.
    EXPECT_EQ(s.RowPos1, 4);
    EXPECT_EQ(s.RowPos2, 5);
    EXPECT_EQ(s.MeasurementIndex, 2);
}

// The documented example: route 1 finishes at 912 V while route 2 counts 40 there.
TEST_F(PlateauScanTest, BothRoutesEndWhenOneFinishesAndTheOtherCountsNothing) {
    choose(true, true);
    expectPreparation(true, true);
    for (int k = 1; k <= 68; ++k) expectStep(k, {1, 2}, 1000, 1000);
    expectStep(69, {1, 2}, 200000, 40);
    expectFinish(1);

    const PlateauRunOutcome outcome = run();
    EXPECT_EQ(outcome.end, PlateauRunEnd::Completed);
    EXPECT_EQ(outcome.lastStep, 69);
    EXPECT_EQ(stepVoltage(69), 912);
    EXPECT_TRUE(port.scriptDone());
    EXPECT_EQ(table.counts(2, 69), 40.0f);
}

// Once a route has finished it counts at 300 V: nothing more is recorded for
// it and it gets no more step voltages; the other route goes on to its own end.
TEST_F(PlateauScanTest, AFinishedRouteRecordsNothingMore) {
    choose(true, true);
    expectPreparation(true, true);
    expectStep(1, {1, 2}, 1000, 1000);
    expectStep(2, {1, 2}, 200000, 1000);
    expectFinish(1);
    expectStep(3, {2}, 900, 1000);  // route 1 counts at 300 V again
    expectStep(4, {2}, 900, 200000);
    expectFinish(2);

    const PlateauRunOutcome outcome = run();
    EXPECT_EQ(outcome.end, PlateauRunEnd::Completed);
    EXPECT_EQ(outcome.lastStep, 4);
    EXPECT_TRUE(port.scriptDone());
    EXPECT_EQ(table.counts(1, 2), 200000.0f);
    EXPECT_EQ(table.counts(1, 3), 0.0f);
    EXPECT_EQ(table.counts(1, 4), 0.0f);
    EXPECT_EQ(session.view.cell(3, 2), "");
    EXPECT_FALSE(session.view.chart(1).series[1][3].has_value());
    EXPECT_EQ(table.counts(2, 4), 200000.0f);
    EXPECT_EQ(table.voltage(4), 327.0f);
}

// With route 2 finished, a route-1 step of 50 counts or less ends the run.
TEST_F(PlateauScanTest, TheEndRuleAlsoEndsOnRoute1sCounts) {
    choose(true, true);
    expectPreparation(true, true);
    expectStep(1, {1, 2}, 1000, 200000);  // 300 V: no discharge yet
    expectStep(2, {1, 2}, 1000, 200000);
    expectFinish(2);
    expectStep(3, {1}, 50, 0);
    EXPECT_EQ(run().lastStep, 3);
    EXPECT_TRUE(port.scriptDone());
}

// The stop ends the scan at its next check, within 100 ms, in every wait.
TEST_F(PlateauScanTest, StopEndsEveryWaitWithin100Ms) {
    struct Case {
        const char* name;
        std::size_t commandsWritten;  // the stop comes in the wait after this command
    };
    const Case cases[] = {
        {"after the voltages are set to 0", 1}, {"after the time is set", 2},
        {"while step 1's voltage settles", 3},  {"while step 1 is counted", 4},
        {"while step 2's voltage settles", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestContext tc;
        writeStartValues(tc.ctx);
        ScriptedPort p(tc.clock);
        Analyser a(tc.ctx, p);
        PlateauTable tbl;
        WorkingPointSession ses(tc.ctx, tbl);
        ProgramState& s = tc.ctx.state;
        s.ComPort = 3;
        s.PlateauRoiFrom = {0, 1, 1};
        s.PlateauRoiTo = {0, 4, 4};
        s.StandardActivity = {0, 1, 1};
        s.MeasuringTime = 100;
        s.RouteSelected1 = 1;
        p.expect(voltageCommand(1, 0), "UL");
        p.expect(bytes({0x55, 0x54, 0x00, 0x64}), "UT");
        p.expect(voltageCommand(1, 300), "UL");
        p.expect(kStart, "US", plateauBlock(1000, 0), 100'050);
        p.expect(voltageCommand(1, 309), "UL");
        std::int64_t stopAt = 0;
        const auto stopNow = [&] {
            if (stopAt == 0 && p.written.size() == c.commandsWritten &&
                tc.clock.monotonicMs() > 0) {
                stopAt = tc.clock.monotonicMs();
                RequestStop(s);
            }
        };
        tc.op.onWait = stopNow;
        p.beforeRead = stopNow;
        const PlateauRunOutcome outcome = RunPlateau(ses, a);
        EXPECT_EQ(outcome.end, PlateauRunEnd::Stopped);
        ASSERT_GT(stopAt, 0);
        EXPECT_LE(tc.clock.monotonicMs() - stopAt, 100);
        EXPECT_EQ(p.written.size(), c.commandsWritten);
    }
}

// "Štart" whose step voltage is never answered: the run fails, the curve is
// not evaluated, the previous high voltage comes back in the settings and in
// the analyser, and the plateau file is still saved.
TEST_F(PlateauScanTest, AFailedTransactionBringsBackThePreviousVoltage) {
    choose(true, false);
    expectPreparation(true, false);
    expectStep(1, {1}, 1000, 0);
    port.expectRepeated(4, voltageCommand(1, 309), {});  // silent
    port.expect(voltageCommand(1, 1250), "UL");          // the previous voltage
    bool closed = false;
    session.hooks.closeWindow = [&] { closed = true; };

    const QString path = t.path("PLT/scan.PLT");
    const PlateauStartOutcome outcome = RunPlateauStart(session, mca, {path, 100});
    EXPECT_EQ(outcome.run.end, PlateauRunEnd::Failed);
    EXPECT_TRUE(port.scriptDone());
    EXPECT_EQ(t.ctx.state.HighVoltage1, 1250.0f);
    EXPECT_EQ(t.ctx.state.HighVoltage2, 1000.0f);
    EXPECT_TRUE(outcome.saved);
    EXPECT_TRUE(closed);
    // One communication error, no evaluation and no offer.
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_TRUE(t.op.messages[0].text.startsWith("Nastala chyba pri komunikácii s MCA"));
    // The settings file holds the voltage of before the scan.
    t.ctx.state.HighVoltage1 = 0;
    ASSERT_TRUE(SettingsFile(t.ctx, SettingsMode::Read).ok());
    EXPECT_EQ(t.ctx.state.HighVoltage1, 1250.0f);
    // The file holds the step measured and the restored voltage.
    const Result<PlateauFileContents> file = parsePlateauFile(test::readFile(path));
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file->table.counts(1, 1), 1000.0f);
    EXPECT_EQ(file->highVoltage1, 1250.0f);
    EXPECT_EQ(file->measuringTime, 100);
    EXPECT_FALSE(t.ctx.state.StopRequested);
}

// Without an analyser each step's counts are the random window sum times
// U / 100: whole counts, in the table, the grid and the chart alike.
TEST_F(PlateauScanTest, InSimulationTheCurveHoldsWholeCounts) {
    ProgramState& s = t.ctx.state;
    s.ComPort = 0;
    s.PlateauRoiFrom = {0, 1, 1};
    s.PlateauRoiTo = {0, 255, 255};
    s.StandardActivity = {0, 1000, 1000};  // no step counts like a discharge
    s.MeasuringTime = 1;
    choose(true, false);

    const PlateauRunOutcome outcome = run();
    EXPECT_EQ(outcome.end, PlateauRunEnd::Completed);
    ASSERT_EQ(outcome.lastStep, 101);
    for (int k = 1; k <= kPlateauSteps; ++k) {
        SCOPED_TRACE(k);
        const float counts = table.counts(1, k);
        // 255 channels of 1..100 each, times U / 100.
        EXPECT_GE(counts, 255.0f * float(stepVoltage(k)) / 100);
        EXPECT_EQ(counts, std::round(counts));
        EXPECT_EQ(session.view.cell(k, 2), QString::number(qint64(counts)));
        EXPECT_EQ(session.view.chart(1).series[1][std::size_t(k)], counts);
    }
    EXPECT_TRUE(port.written.empty());
}

// "Štart" without a port says first that the scan needs the analyser; only a
// Yes goes on to the route choice. With a port it asks nothing of the kind.
TEST_F(PlateauScanTest, StartWithoutAPortSaysFirstThatTheScanNeedsTheAnalyser) {
    struct Case {
        const char* name;
        std::int16_t port;
        std::optional<Answer> answer;  // to the question, when it is asked
        bool routesAsked;
    };
    const Case cases[] = {
        {"no port, No", 0, Answer::No, false},
        {"no port, Yes", 0, Answer::Yes, true},
        {"a port", 3, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestContext tc;
        writeStartValues(tc.ctx);
        PlateauTable tbl;
        WorkingPointSession ses(tc.ctx, tbl);
        tc.ctx.state.ComPort = c.port;
        bool routesAsked = false;
        // No route chosen: "Štart" ends after the route choice.
        ses.hooks.chooseRoutes = [&] { routesAsked = true; };
        if (c.answer) tc.op.queueAnswer(*c.answer);

        EXPECT_FALSE(AskPlateauStart(ses).has_value());
        EXPECT_EQ(routesAsked, c.routesAsked);
        ASSERT_EQ(tc.op.messages.size(), c.answer ? 1u : 0u);
        if (!c.answer) continue;
        const MessageBox& box = tc.op.messages[0];
        EXPECT_TRUE(box.text.startsWith("Meranie pracovného bodu potrebuje analyzátor MCA."));
        EXPECT_EQ(box.buttons, Buttons::YesNo);
        EXPECT_EQ(box.defaultButton, Answer::No);
    }
}

TEST(PlateauFileName, TypedNamesAreMadeFinal) {
    const std::pair<const char*, const char*> cases[] = {
        {"test", "test.PLT"}, {"a.b", "a_b.PLT"}, {"x.plt", "x.plt"}, {"y.PLT.old", "y.PLT.old"}};
    for (const auto& [typed, final] : cases) EXPECT_EQ(finalPlateauFileName(typed), final) << typed;
    EXPECT_EQ(defaultPlateauFileName(dates::naive(2026, 3, 4, 5, 6)), "04030506.plt");
}

}  // namespace
}  // namespace rad

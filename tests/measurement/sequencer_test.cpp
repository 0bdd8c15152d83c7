// The measurement sequencer against a scripted analyser on the fake clock:
// what is sent, what the rows receive, how each row is finished, and how a
// stop, a failed start or a late analyser end the run or not.

#include "measurement/sequencer.h"

#include "chambers/chamber_registry.h"
#include "chambers/record_files.h"
#include "core/date_text.h"
#include "device/analyser.h"
#include "device/scripted_port.h"
#include "output/results_file.h"
#include "support/sequencer_fixture.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>

namespace rad {
namespace {

using test::bytes;
using test::Cells;
using test::sampleRow;
using test::ScriptedPort;

// The start command's bytes, shared by the tests that script a start by hand.
const QByteArray kStart = test::startCommand();


// Each test fills rows, chooses them, scripts the analyser's replies in order, then runs;
// port.scriptDone checks that every scripted reply was used.
class SequencerTest : public test::SequencerFixture {
protected:
    // DATA, UCI and POZ hold the results files, the efficiency records and the background records.
    SequencerTest() : SequencerFixture(zelvanVariant(), {"DATA", "UCI", "POZ"}) {}

    // True once the run has written the results file named in the state.
    bool saved() const { return QFile::exists(t.ctx.state.ResultsFileName); }

    // RunMeasurement with the default hooks.
    RunOutcome run() { return RunMeasurement(t.ctx, mca); }
};

TEST_F(SequencerTest, TwoSamplesAreCountedTogetherWithRoute1sTime) {
    fill(1, 1, sampleRow("600/3"));
    fill(2, 1, sampleRow("300/3"));
    // choose(1, 1) picks row 1 on both routes.
    choose(1, 1);
    expectPreparation();
    expectTime(600);
    expectCount(600, 3000, 1000);
    expectCount(600, 3100, 1100);
    expectCount(600, 2900, 900);
    expectTime(600);  // the route-2 pass sends its time although nothing is counted again

    const RunOutcome outcome = run();
    EXPECT_EQ(outcome.end, RunEnd::Completed);
    EXPECT_TRUE(outcome.saved);
    EXPECT_TRUE(port.scriptDone());
    // Route 2's 300 s differ from route 1's 600 s: the operator is warned once, and route 2 is
    // rewritten to route 1's 600/3.
    EXPECT_EQ(t.op.messageTexts(),
              std::vector<QString>{"Pozor, pri trasách je zadaný rozdielny čas merania."});
    EXPECT_EQ(t.op.messages[0].title, "Upozornenie");
    EXPECT_EQ(cell(2, 1, TimeRepeats), "600/3");
    // Route 2 is counted 1800 s, not the 900 s it asked for: its C follows.
    EXPECT_EQ(cell(2, 1, FactorC), cell(1, 1, FactorC));
    // 3 × 600 s = 1800 s, half an hour, which is the 0,50 after the slash.
    EXPECT_TRUE(cell(1, 1, FactorC).endsWith(" / 0,50")) << cell(1, 1, FactorC).toStdString();
    // Counts are summed over the repetitions: 3000 + 3100 + 2900 = 9000 on route 1, and 1000 +
    // 1100 + 900 = 3000 on route 2.
    EXPECT_EQ(cell(1, 1, SampleCountsTime), "9000/1800");
    EXPECT_EQ(cell(2, 1, SampleCountsTime), "3000/1800");
    EXPECT_EQ(cell(1, 1, Count1), "3000");
    EXPECT_EQ(cell(1, 1, Count2), "3100");
    EXPECT_EQ(cell(1, 1, Count3), "2900");
    EXPECT_EQ(cell(2, 1, Count3), "900");
    EXPECT_FALSE(cell(1, 1, Activity).isEmpty());
    EXPECT_FALSE(cell(2, 1, Activity).isEmpty());
    EXPECT_NE(cell(1, 1, Activity), cell(2, 1, Activity));

    // The saved file holds what the tables show.
    const Result<ResultsFileContents> file =
        parseResultsFile(test::readFile(t.ctx.state.ResultsFileName));
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file->routes[0][0][SampleCountsTime], "9000/1800");
    EXPECT_EQ(file->routes[1][0][Activity], cell(2, 1, Activity));
}

TEST_F(SequencerTest, StopDuringTheSecondRepetitionKeepsTheFirstAndSavesNothing) {
    fill(1, 1, sampleRow("600/3"));
    choose(1, 0);
    expectPreparation();
    expectTime(600);
    expectCount(600, 3000, 0);
    // The second start is acknowledged, with its counts block scripted for later so the stop lands
    // first.
    port.expect(kStart, "US", test::countsBlock(3100, 0), 600'050);
    std::int64_t stopAt = 0;
    // When repetition 2 begins, the stop is scheduled 100'000 ms of the fake monotonic clock
    // later, then requested on every read from that point on.
    port.beforeRead = [&] {
        if (t.ctx.state.MeasurementIndex == 2 && stopAt == 0) stopAt = t.clock.monotonicMs() + 100'000;
        if (stopAt && t.clock.monotonicMs() >= stopAt) RequestStop(t.ctx.state);
    };

    const RunOutcome outcome = run();
    EXPECT_EQ(outcome.end, RunEnd::Stopped);
    EXPECT_FALSE(outcome.saved);
    EXPECT_FALSE(saved());
    // Only the first repetition's 3000 counts in 600 s remain; there is no activity and no file.
    EXPECT_EQ(cell(1, 1, SampleCountsTime), "3000/600");
    EXPECT_EQ(cell(1, 1, Count1), "3000");
    EXPECT_EQ(cell(1, 1, Count2), "");
    EXPECT_EQ(cell(1, 1, Count3), "");
    EXPECT_EQ(cell(1, 1, Activity), "");
}

// The stop arrives while the measuring time is being set; the commands after
// it reset RunState, but the run must still end before anything is counted.
TEST_F(SequencerTest, AStopBetweenCommandsIsNotLost) {
    fill(1, 1, sampleRow("600/1"));
    choose(1, 0);
    expectPreparation();
    expectTime(600);
    port.beforeRead = [&] {
        // The third write is the time command; the stop comes while its reply is read.
        if (port.written.size() == 3) RequestStop(t.ctx.state);
    };
    EXPECT_EQ(run().end, RunEnd::Stopped);
    EXPECT_EQ(port.written.size(), 3u);  // no start
    EXPECT_EQ(cell(1, 1, SampleCountsTime), "");
}

// A stop left from an earlier run (or the test panel's stop) belongs to that run.
TEST_F(SequencerTest, AStaleStopDoesNotEndTheNextRun) {
    // Left set before the run; the run clears it, so every scripted command is still used.
    RequestStop(t.ctx.state);
    fill(1, 1, sampleRow("60/1"));
    choose(1, 0);
    expectPreparation();
    expectTime(60);
    expectCount(60, 500, 0);
    const RunOutcome outcome = run();
    EXPECT_EQ(outcome.end, RunEnd::Completed);
    EXPECT_TRUE(port.scriptDone());
    EXPECT_EQ(cell(1, 1, SampleCountsTime), "500/60");
}

TEST_F(SequencerTest, ALateAnalyserCountsZeroAndTheRunGoesOn) {
    fill(1, 1, sampleRow("60/2"));
    choose(1, 0);
    expectPreparation();
    expectTime(60);
    // Acknowledged, but no counts block follows; the run ends that count itself and records zero.
    port.expect(kStart, "US");  // acknowledged, but the block never comes
    expectCount(60, 700, 0);
    const RunOutcome outcome = run();
    EXPECT_EQ(outcome.end, RunEnd::Completed);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(cell(1, 1, Count1), "0");
    EXPECT_EQ(cell(1, 1, Count2), "700");
    // The zeroed repetition still counts its 60 s: 0 + 700 counts in 120 s.
    EXPECT_EQ(cell(1, 1, SampleCountsTime), "700/120");
    EXPECT_EQ(t.op.messages[0].text, "POZOR, KV7310 neukončil meranie, bolo ukončené programom !");
}

TEST_F(SequencerTest, AStartFailingAfterItsRetriesEndsTheRunUnsaved) {
    fill(1, 1, sampleRow("60/2"));
    choose(1, 0);
    expectPreparation();
    expectTime(60);
    // Four starts are answered with nothing.
    port.expectRepeated(4, kStart, {});
    const RunOutcome outcome = run();
    EXPECT_EQ(outcome.end, RunEnd::Failed);
    EXPECT_FALSE(saved());
    EXPECT_EQ(cell(1, 1, SampleCountsTime), "");
}

// A start that never reached the analyser counted nothing: no pair, no save.
TEST_F(SequencerTest, AStartThatCannotBeWrittenEndsTheRunUnsaved) {
    fill(1, 1, sampleRow("60/1"));
    choose(1, 0);
    expectPreparation();
    expectTime(60);
    port.beforeRead = [&] {
        // After the two preparation writes and the time write, the start's write fails.
        if (port.written.size() == 3) port.failWrite = true;
    };
    EXPECT_EQ(run().end, RunEnd::Failed);
    EXPECT_FALSE(saved());
    EXPECT_EQ(cell(1, 1, SampleCountsTime), "");
    EXPECT_EQ(cell(1, 1, Count1), "");
}

// Route 1 is at 0, so only row 2 of table 2 is counted.
TEST_F(SequencerTest, Route2AloneSetsItsTimeBeforeEveryStart) {
    fill(2, 2, sampleRow("60/2"));
    choose(0, 2);
    expectPreparation();
    // Two time commands come before the first start, and one before the second.
    expectTime(60);
    expectTime(60);
    expectCount(60, 0, 400);
    expectTime(60);
    expectCount(60, 0, 450);
    const RunOutcome outcome = run();
    EXPECT_EQ(outcome.end, RunEnd::Completed);
    EXPECT_TRUE(port.scriptDone());
    // 400 + 450 counts in 2 × 60 s.
    EXPECT_EQ(cell(2, 2, SampleCountsTime), "850/120");
    EXPECT_FALSE(cell(2, 2, Activity).isEmpty());
    EXPECT_EQ(t.ctx.table2.currentRow(), 1);  // the end step
}

TEST_F(SequencerTest, RowsThatLackTheirDataAreRefused) {
    // Each case pairs the missing data with the expected text and title; route 1 and route 2 word
    // some refusals differently.
    const struct {
        const char* name;
        int route;
        Cells cells;
        QString text;
        QString title;
    } cases[] = {
        {"spectrum without time", 1, {{Kind, "SPE"}, {TimeRepeats, "60"}},
         "CHYBA  Nezadané údaje pre meranie!", "Chyba zadania parametrov merania na trase č.1"},
        {"background without chamber", 1, {{Kind, "POZ"}, {TimeRepeats, "60/1"}},
         "CHYBA  Nezadané údaje pre meranie !", "Chyba zadania parametrov merania na trase č.1"},
        {"background without chamber, route 2", 2, {{Kind, "POZ"}, {TimeRepeats, "60/1"}},
         "Nezadaná komora !", "Chyba"},
        {"spectrum without time, route 2", 2, {{Kind, "SPE"}, {TimeRepeats, "0/1"}},
         "CHYBA  Nezadané údaje pre meranie !", "Chyba zadania parametrov merania na trase č.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh context, port and analyser for each case, so no message or file carries over.
        test::TestContext fresh;
        ScriptedPort p(fresh.clock);
        Analyser a(fresh.ctx, p);
        fresh.ctx.state.ComPort = 3;
        fresh.ctx.state.RowCount = 1;
        ResizeRouteTables(fresh.ctx, 1);
        for (const auto& [column, text] : c.cells) fresh.ctx.table(c.route).setCell(1, column, text);
        fresh.ctx.state.RowPos1 = c.route == 1 ? 1 : 0;
        fresh.ctx.state.RowPos2 = c.route == 2 ? 1 : 0;
        fresh.ctx.state.ResultsFileName = fresh.path("run.RAD");
        // Only the two preparation commands are scripted, so the refusal has to come before any
        // time or start is sent.
        p.expect(bytes({0x55, 0x4C, 0x00, 0x00}), "UL");
        p.expect(bytes({0x55, 0x50, 0x00, 0x00}), "UP");
        EXPECT_EQ(RunMeasurement(fresh.ctx, a).end, RunEnd::Refused);
        ASSERT_EQ(fresh.op.messages.size(), 1u);
        EXPECT_EQ(fresh.op.messages[0].text, c.text);
        EXPECT_EQ(fresh.op.messages[0].title, c.title);
        // Refused before counting, so there is no results file.
        EXPECT_FALSE(QFile::exists(fresh.path("run.RAD")));
    }
}

TEST_F(SequencerTest, AnIncompleteSampleIsRefusedWithTheCursorOnIt) {
    Cells row = sampleRow("60/1");
    // A sample without its volume.
    row.erase(Volume);
    fill(2, 3, row);
    choose(0, 3);
    expectPreparation();
    std::vector<std::pair<int, int>> focused;
    MeasurementHooks hooks;
    // focusRow receives the route and row that were refused.
    hooks.focusRow = [&](int route, int r) { focused.push_back({route, r}); };
    EXPECT_EQ(RunMeasurement(t.ctx, mca, hooks).end, RunEnd::Refused);
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_TRUE(t.op.messages[0].title.endsWith("2"));
    EXPECT_EQ(focused, (std::vector<std::pair<int, int>>{{2, 3}}));
    // The table cursor moves as well, to row 3, column 1.
    EXPECT_EQ(t.ctx.table2.currentRow(), 3);
    EXPECT_EQ(t.ctx.table2.currentColumn(), 1);
}

TEST_F(SequencerTest, TimesAndRepetitionsAreNormalised) {
    // More than three repetitions: a warning, and three.
    fill(1, 1, sampleRow("60/5"));
    choose(1, 0);
    expectPreparation();
    expectTime(60);
    for (int i = 0; i < 3; ++i) expectCount(60, 10, 0);
    run();
    EXPECT_EQ(t.op.messages[0].text, "Počet opakovaní je maximálne 3 x !");
    EXPECT_EQ(t.op.messages[0].title, "Pozor");
    EXPECT_EQ(cell(1, 1, TimeRepeats), "60/3");
    // Three counts of 10 in 60 s each: 30/180.
    EXPECT_EQ(cell(1, 1, SampleCountsTime), "30/180");

    // No time: 1000 s per repetition, the cell keeps its 0.
    fill(1, 2, sampleRow("0/2"));
    choose(2, 0);
    expectPreparation();
    // No time means 1000 s per repetition: 2 × 10 counts in 2000 s.
    expectTime(1000);
    expectCount(1000, 10, 0);
    expectCount(1000, 10, 0);
    run();
    EXPECT_EQ(cell(1, 2, TimeRepeats), "0/2");
    EXPECT_EQ(cell(1, 2, SampleCountsTime), "20/2000");
}

TEST_F(SequencerTest, BackgroundRowsAreStoredWhenTheOperatorAgrees) {
    // Route 1 counts a sample, route 2 its chamber's background with it.
    fill(1, 1, sampleRow("60/1"));
    // K1 is padded to ten characters, like the chamber names in the registry.
    fill(2, 1, {{Kind, "POZ"}, {ChamberName, "K1        "}, {TimeRepeats, "60/1"}});
    choose(1, 1);
    expectPreparation();
    expectTime(60);
    expectCount(60, 500, 40);
    expectTime(60);
    // The Yes answers the question whether to store the background.
    t.op.queueAnswer(Answer::Yes);
    EXPECT_EQ(run().end, RunEnd::Completed);
    // Route 2's background of 40 counts in 60 s comes from the shared count.
    EXPECT_EQ(cell(2, 1, BackgroundCountsTime), "40/60");
    EXPECT_EQ(t.op.messages.back().text, "Chcete uložiť hodnotu pozadia pre komoru č.:K1        ");
    EXPECT_EQ(t.ctx.chambers.Chambers[0].Background, 40.0f);
    EXPECT_EQ(t.ctx.chambers.Chambers[0].BackgroundSeconds, 60);
    // The chamber's background record gains the value on route 2 as well.
    const BackgroundRecord fromRoute2 = ReadBackgroundRecord(t.path("POZ/K1        .POZ"));
    ASSERT_EQ(fromRoute2.entries.size(), 1u);
    EXPECT_EQ(fromRoute2.entries[0].counts, 40.0f);
    EXPECT_EQ(fromRoute2.entries[0].seconds, 60);

    // And on route 1, behind it.
    fill(1, 2, {{Kind, "POZ"}, {ChamberName, "K1        "}, {TimeRepeats, "60/1"}});
    choose(2, 0);
    expectPreparation();
    expectTime(60);
    expectCount(60, 45, 0);
    t.op.queueAnswer(Answer::Yes);
    EXPECT_EQ(run().end, RunEnd::Completed);
    // Route 1's question is worded apart from route 2's (uložit, not uložiť); both texts are
    // pinned.
    EXPECT_EQ(t.op.messages.back().text, "Chcete uložit hodnotu pozadia pre komoru č.:K1        ");
    const BackgroundRecord record = ReadBackgroundRecord(t.path("POZ/K1        .POZ"));
    ASSERT_EQ(record.entries.size(), 2u);
    EXPECT_EQ(record.entries[1].counts, 45.0f);
    EXPECT_EQ(record.entries[1].seconds, 60);
    // The new entry carries the chamber's date, which the run set from the fake clock's 13.12.2026
    // 10:0x.
    EXPECT_EQ(record.entries[1].dateText, t.ctx.chambers.Chambers[0].DateText);
    EXPECT_TRUE(record.entries[1].dateText.startsWith("13.12.2026 10:0"));

    // A chamber the registry does not know: the Yes is told that nothing was stored.
    fill(1, 3, {{Kind, "POZ"}, {ChamberName, "K9        "}, {TimeRepeats, "60/1"}});
    choose(3, 0);
    expectPreparation();
    expectTime(60);
    expectCount(60, 50, 0);
    t.op.queueAnswer(Answer::Yes);
    EXPECT_EQ(run().end, RunEnd::Completed);
    // K9 is not in the registry: after the Yes, the operator gets an information message and no
    // record is written.
    EXPECT_EQ(t.op.messages.back().text, "Neznámý název komory!");
    EXPECT_EQ(t.op.messages.back().icon, Icon::Information);
    EXPECT_EQ(ReadBackgroundRecord(t.path("POZ/K1        .POZ")).entries.size(), 2u);
    EXPECT_FALSE(QFile::exists(t.path("POZ/K9        .POZ")));
}

TEST_F(SequencerTest, WorkingPointRows) {
    // Without time: the message, and straight to the end step, which saves.
    fill(1, 1, {{Kind, "PRB"}, {TimeRepeats, ""}});
    choose(1, 0);
    expectPreparation();
    const RunOutcome noTime = run();
    EXPECT_EQ(noTime.end, RunEnd::Completed);
    EXPECT_TRUE(noTime.saved);
    EXPECT_EQ(t.op.messageTexts(),
              std::vector<QString>{"Čas na meranie kontroly pracovného bodu nezadaný !"});

    // Counted, then checked.
    t.op.messages.clear();
    // The standard values at index 1 that the working-point check uses for the 600 counts in 100
    // s.
    t.ctx.state.StandardActivity[1] = 2;
    t.ctx.state.StandardRefDate[1] = "13.12.2026";
    t.ctx.state.StandardEfficiency[1] = 0.25f;
    fill(1, 2, {{Kind, "PRB"}, {TimeRepeats, "100/1"}});
    choose(2, 0);
    expectPreparation();
    expectTime(100);
    expectCount(100, 600, 0);
    EXPECT_EQ(run().end, RunEnd::Completed);
    EXPECT_EQ(cell(1, 2, SampleCountsTime), "600/100");
    EXPECT_EQ(t.op.messageTexts(), std::vector<QString>{"Pracovný bod je správne nastavený."});
}

TEST_F(SequencerTest, ASpectrumRowWritesItsFile) {
    fill(2, 1, {{Kind, "SPE"}, {TimeRepeats, "30/1"}});
    choose(0, 1);
    expectPreparation();
    expectTime(30);
    expectTime(30);
    expectCount(30, 0, 17);
    std::vector<int> shown;
    MeasurementHooks hooks;
    // showSpectrum is called once, with route 2.
    hooks.showSpectrum = [&](int route) { shown.push_back(route); };
    EXPECT_EQ(RunMeasurement(t.ctx, mca, hooks).end, RunEnd::Completed);
    // The spectrum file is DATA/NONAME.sp2 in this run.
    const QByteArray file = test::readFile(t.path("DATA/NONAME.sp2"));
    // The file opens with the time, 30, then 0, each on its own CRLF line.
    EXPECT_TRUE(file.startsWith(" 30 \r\n 0 \r\n")) << file.left(20).toStdString();
    // Spectrum[1] holds route 2; the test expects its 17 counts at index 2.
    EXPECT_EQ(t.ctx.state.Spectrum[1][2], 17);
    EXPECT_EQ(shown, std::vector<int>{2});
}

// With the statistical constants not set, both samples of a run go without
// NVA and NDA, and the operator is told once for the run, not per row.
TEST_F(SequencerTest, UnsetConstantsAreToldOncePerRun) {
    // Both constants are zero: activities are still computed, while NVA and NDA stay empty.
    t.ctx.state.StatConstNva = t.ctx.state.StatConstNda = 0;
    fill(1, 1, sampleRow("600/1"));
    fill(2, 1, sampleRow("600/1"));
    choose(1, 1);
    expectPreparation();
    expectTime(600);
    expectCount(600, 3000, 1000);
    expectTime(600);

    const RunOutcome outcome = run();
    EXPECT_EQ(outcome.end, RunEnd::Completed);
    EXPECT_TRUE(outcome.saved);
    // One message for the two samples together.
    EXPECT_EQ(t.op.messageTexts(),
              std::vector<QString>{"Štatistické konštanty nie sú nastavené, NVA a NDA sa "
                                   "nevypočítali.\rNastavte ich v dialógu \"Štatistika\"."});
    for (int route : {1, 2}) {
        EXPECT_FALSE(cell(route, 1, Activity).isEmpty());
        EXPECT_EQ(cell(route, 1, Nva), "");
        EXPECT_EQ(cell(route, 1, Nda), "");
    }
}

}  // namespace
}  // namespace rad

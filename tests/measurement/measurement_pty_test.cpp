// Whole measurements through a real tty: the start (stamps, lock, sequencer,
// save) over the program's serial layer against the emulated analyser, and
// radtool measure as a script runs it.
//
// The program's clock runs five times faster than the system's here, so that
// the fixed waits of a run (2 s after the voltages, 0.5 s after each time
// command, the time-outs) take a fifth of their time; the analyser counts at
// a small fraction of real time, so its blocks come well before the program
// expects them, as an early block may.

#include "chambers/chamber_registry.h"
#include "chambers/record_files.h"
#include "core/date_text.h"
#include "core/event_wait.h"
#include "core/settings_file.h"
#include "device/analyser.h"
#include "device/pty_rig.h"
#include "measurement/measurement_start.h"
#include "measurement/sequencer.h"
#include "output/results_file.h"
#include "radtool/cli.h"
#include "shell/program.h"
#include "spectra/spectra_file.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace rad {
namespace {

using Cells = std::map<int, QString>;
using emu::Fault;

using test::QuickClock;
using test::QuickOperator;

emu::EmulatorOptions quickCounting(Fault fault = Fault::None, int faultCount = -1) {
    emu::EmulatorOptions o;
    o.timeScale = 0.0005;
    o.byteMicros = 100;
    o.fault = fault;
    o.faultCount = faultCount;
    o.seed = 11;
    return o;
}

// A water sample that passes its checks and evaluates: sampled 6 h and
// circulated 4 h before `now`, for an hour.
Cells sampleRow(const QDateTime& now, const QString& time) {
    return {{Kind, "VZO"},
            {ChamberName, "K1        "},
            {TimeRepeats, time},
            {Volume, "0,25"},
            {BackgroundCountsTime, "100/1000"},
            {RowEfficiency, "1,5"},
            {SamplingTime, dates::formatTable(now.addSecs(-6 * 3600))},
            {CirculationStart, dates::formatTable(now.addSecs(-4 * 3600))},
            {CirculationMinutes, "60"},
            {FactorC, "1,00315 / 0,83"},
            {FactorD, "0,98501 / 2,00"}};
}

ChamberRecord chamberK1() {
    ChamberRecord chamber;
    chamber.Name = "K1        ";
    chamber.Background = 100;
    chamber.Efficiency = 1.5f;
    chamber.DateText = QString(16, ' ');
    chamber.BackgroundSeconds = 1000;
    return chamber;
}

// The settings of a program whose windows are channels 1..255 of each route.
void setUpProgram(Context& ctx, int rowCount) {
    ProgramState& s = ctx.state;
    s.HighVoltage1 = 1250;
    s.HighVoltage2 = 1000;
    s.RoiFrom = {0, 1, 1};
    s.RoiTo = {0, 255, 255};
    s.PlateauRoiFrom = {0, 1, 1};
    s.PlateauRoiTo = {0, 255, 255};
    s.StatConstNva = s.StatConstNda = 1.645f;
    s.RowCount = std::int16_t(rowCount);
    for (const char* folder : {"DATA", "UCI", "POZ"}) QDir(ctx.programFolder).mkpath(folder);
    SetupRouteTable(ctx, ctx.table1);
    SetupRouteTable(ctx, ctx.table2);
    ResizeRouteTables(ctx, rowCount);
    ctx.chambers.Chambers = {chamberK1()};
    ctx.chambers.ChamberCount = 1;
}

// The window sum (channels 1..255) of a route in the analyser's memory.
qint64 windowSum(const emu::Memory& memory, int route) {
    qint64 sum = 0;
    for (int c = 0; c < 255; ++c) sum += memory[std::size_t((route - 1) * 256 + c)];
    return sum;
}

struct RunRig {
    explicit RunRig(const emu::EmulatorOptions& options = quickCounting(),
                    AnalyserTimings timings = {})
        : emulator(options),
          serial(op, clock,
                 [this](int port) {
                     return port == 1 ? QString::fromStdString(emulator.devicePath())
                                      : QStringLiteral("/nonexistent/ttyMCA");
                 }),
          mca(ctx, serial, timings) {
        test::ensureCoreApplication();
        std::string error;
        opened = emulator.open(&error);
        EXPECT_TRUE(opened) << error;
        if (opened) emulator.start();
        // The run is watched after every wait too.
        op.afterWait = [this] {
            if (op.onPending) op.onPending();
        };
        setUpProgram(ctx, 5);
        ctx.state.ComPort = 1;
        ctx.state.ResultsFileName = ctx.path(QStringLiteral("DATA/run.RAD"));
    }

    void fill(int route, int row, const Cells& cells) {
        for (const auto& [column, text] : cells) ctx.table(route).setCell(row, column, text);
    }
    QString cell(int route, int row, int column) { return ctx.table(route).cell(row, column); }
    // How many of the repetition counts (Count1..Count3) the row holds.
    int countsWritten(int route, int row) {
        int n = 0;
        while (n < 3 && !cell(route, row, Count1 + n).isEmpty()) ++n;
        return n;
    }
    RunOutcome measure(int row1, int row2) {
        ctx.state.RowPos1 = std::int16_t(row1);
        ctx.state.RowPos2 = std::int16_t(row2);
        return MeasureChosenRows(ctx, mca, QString());
    }
    bool saved() const { return QFile::exists(ctx.state.ResultsFileName); }
    std::string letters() const {
        std::string s;
        for (const auto& c : emulator.received()) s.push_back(c.letter ? c.letter : '0');
        return s;
    }
    std::vector<int> timesSent() const {
        std::vector<int> times;
        for (const auto& c : emulator.received())
            if (c.letter == 'T') times.push_back(c.value);
        return times;
    }

    QTemporaryDir dir;
    QuickClock clock;
    QuickOperator op{clock};
    Program program{zelvanVariant(), dir.path(), op, clock, QLatin1Char(',')};
    Context& ctx = program.ctx;
    emu::Emulator emulator;
    SystemSerialPort serial;
    Analyser mca;
    bool opened = false;
};

// The saved file holds row `row` of both tables as they stand.
void expectSavedAsShown(RunRig& rig, int row) {
    const Result<ResultsFileContents> file =
        parseResultsFile(test::readFile(rig.ctx.state.ResultsFileName));
    ASSERT_TRUE(file.ok()) << file.error().message.toStdString();
    for (int route : {1, 2}) {
        for (int column = 1; column < RouteTable::kColumns; ++column) {
            EXPECT_EQ(
                file->routes[std::size_t(route - 1)][std::size_t(row - 1)][std::size_t(column)],
                rig.cell(route, row, column))
                << "route " << route << ", column " << column;
        }
    }
}

TEST(MeasurementOverPty, TwoSamplesAreCountedTogetherEvaluatedAndSaved) {
    RunRig rig;
    ASSERT_TRUE(rig.opened);
    const QDateTime now = rig.clock.localNow();
    rig.fill(1, 1, sampleRow(now, "600/3"));
    rig.fill(2, 1, sampleRow(now, "300/3"));
    // The window sums of each block as the analyser sent it, taken at the
    // first wait after the repetition's counts were written.
    std::vector<qint64> counts1, counts2;
    rig.op.onPending = [&] {
        if (int(counts1.size()) >= rig.countsWritten(1, 1)) return;
        const emu::Memory memory = rig.emulator.memory();
        counts1.push_back(windowSum(memory, 1));
        counts2.push_back(windowSum(memory, 2));
    };

    const RunOutcome outcome = rig.measure(1, 1);
    EXPECT_EQ(outcome.end, RunEnd::Completed);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(rig.op.messageTexts(),
              std::vector<QString>{"Pozor, pri trasách je zadaný rozdielny čas merania."});
    EXPECT_EQ(rig.op.messages.at(0).title, "Upozornenie");
    EXPECT_EQ(rig.op.messages.at(0).icon, Icon::Information);

    // Both voltages, one time, three starts of 600 s, and the time of route 2's pass.
    EXPECT_EQ(rig.letters(), "LPTSSST");
    EXPECT_EQ(rig.timesSent(), (std::vector<int>{600, 600}));
    EXPECT_EQ(rig.emulator.voltage(1), 1250);
    EXPECT_EQ(rig.emulator.voltage(2), 1000);

    // Each repetition's counts are the window sums of the block the analyser sent.
    ASSERT_EQ(counts1.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rig.cell(1, 1, Count1 + i), QString::number(counts1[std::size_t(i)])) << i;
        EXPECT_EQ(rig.cell(2, 1, Count1 + i), QString::number(counts2[std::size_t(i)])) << i;
        EXPECT_GT(counts1[std::size_t(i)], 0);
    }
    EXPECT_EQ(rig.cell(1, 1, SampleCountsTime),
              QStringLiteral("%1/1800").arg(counts1[0] + counts1[1] + counts1[2]));
    EXPECT_EQ(rig.cell(2, 1, SampleCountsTime),
              QStringLiteral("%1/1800").arg(counts2[0] + counts2[1] + counts2[2]));
    EXPECT_EQ(rig.cell(2, 1, TimeRepeats), "600/3");
    EXPECT_FALSE(rig.cell(1, 1, StartTime).isEmpty());
    EXPECT_EQ(rig.cell(2, 1, StartTime), rig.cell(1, 1, StartTime));

    // Both rows evaluated, each with its own counts.
    EXPECT_FALSE(rig.cell(1, 1, Activity).isEmpty());
    EXPECT_FALSE(rig.cell(2, 1, Activity).isEmpty());
    EXPECT_NE(rig.cell(1, 1, Activity), rig.cell(2, 1, Activity));
    expectSavedAsShown(rig, 1);

    // The live status line counted down each repetition.
    for (int i = 1; i <= 3; ++i) {
        const QString prefix =
            QStringLiteral(
                "TRASA 1 pozícia:1 , TRASA 2 pozícia:1 , Prebieha meranie č.:%1, "
                "zostávajúci čas:")
                .arg(i);
        EXPECT_TRUE(std::any_of(rig.op.statusHistory.begin(), rig.op.statusHistory.end(),
                                [&](const QString& s) { return s.startsWith(prefix); }))
            << i;
    }
    EXPECT_FALSE(rig.op.locked);
    EXPECT_EQ(rig.ctx.state.TablesLocked, 0);
}

TEST(MeasurementOverPty, AStopInTheSecondRepetitionKeepsTheFirstAndSavesNothing) {
    RunRig rig;
    ASSERT_TRUE(rig.opened);
    rig.fill(1, 1, sampleRow(rig.clock.localNow(), "600/3"));
    rig.op.onPending = [&] {
        // STOP while the analyser counts the second repetition.
        if (rig.ctx.state.MeasurementIndex == 2 && !rig.op.statusHistory.empty() &&
            rig.op.statusHistory.back().startsWith(QStringLiteral("TRASA 1 pozícia:")))
            RequestStop(rig.ctx.state);
    };
    const RunOutcome outcome = rig.measure(1, 0);
    EXPECT_EQ(outcome.end, RunEnd::Stopped);
    EXPECT_FALSE(outcome.saved);
    EXPECT_FALSE(rig.saved());
    EXPECT_EQ(rig.letters(), "LPTSS");
    const QString count1 = rig.cell(1, 1, Count1);
    EXPECT_FALSE(count1.isEmpty());
    EXPECT_EQ(rig.cell(1, 1, SampleCountsTime), count1 + QStringLiteral("/600"));
    EXPECT_EQ(rig.cell(1, 1, Count2), "");
    EXPECT_EQ(rig.cell(1, 1, Count3), "");
    EXPECT_EQ(rig.cell(1, 1, Activity), "");
    EXPECT_EQ(rig.op.statusHistory.back(), "Meranie bolo ukončené príkazom STOP...");
    EXPECT_TRUE(rig.op.messages.empty());
    EXPECT_FALSE(rig.op.locked);
    EXPECT_EQ(rig.ctx.state.TablesLocked, 0);
}

TEST(MeasurementOverPty, ALateAnalyserCountsZeroAndTheRunGoesOn) {
    // The analyser does not end the first measurement; the program ends it
    // after its margin (shortened here) and counts the second.
    RunRig rig(quickCounting(Fault::Endless, 1), AnalyserTimings{.lateMarginMs = 1000});
    ASSERT_TRUE(rig.opened);
    rig.fill(1, 1, sampleRow(rig.clock.localNow(), "5/2"));
    const RunOutcome outcome = rig.measure(1, 0);
    EXPECT_EQ(outcome.end, RunEnd::Completed);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(rig.letters(), "LPTSS");
    ASSERT_EQ(rig.op.messages.size(), 1u);
    EXPECT_EQ(rig.op.messages[0].text,
              "POZOR, KV7310 neukončil meranie, bolo ukončené programom !");
    EXPECT_EQ(rig.op.messages[0].title, "Chyba");
    EXPECT_EQ(rig.cell(1, 1, Count1), "0");
    const qint64 second = windowSum(rig.emulator.memory(), 1);
    EXPECT_GT(second, 0);
    EXPECT_EQ(rig.cell(1, 1, Count2), QString::number(second));
    EXPECT_EQ(rig.cell(1, 1, SampleCountsTime), QStringLiteral("%1/10").arg(second));
    EXPECT_FALSE(rig.cell(1, 1, Activity).isEmpty());
    expectSavedAsShown(rig, 1);
}

TEST(MeasurementOverPty, AStartThatFailsAfterItsRetriesEndsTheRunUnsaved) {
    // Every start is acknowledged with three bytes: rejected four times.
    RunRig rig(quickCounting(Fault::LongAck));
    ASSERT_TRUE(rig.opened);
    rig.fill(1, 1, sampleRow(rig.clock.localNow(), "600/2"));
    const RunOutcome outcome = rig.measure(1, 0);
    EXPECT_EQ(outcome.end, RunEnd::Failed);
    EXPECT_FALSE(outcome.saved);
    EXPECT_FALSE(rig.saved());
    EXPECT_EQ(rig.letters(), "LPTSSSS");
    EXPECT_EQ(rig.op.messageTexts(),
              std::vector<QString>{"Nastala chyba pri komunikácii s MCA...\rPC-MCA (štart)"});
    EXPECT_EQ(rig.cell(1, 1, SampleCountsTime), "");
    EXPECT_EQ(rig.cell(1, 1, Count1), "");
    EXPECT_FALSE(rig.op.locked);
}

TEST(MeasurementOverPty, Route2AloneSetsItsTimeBeforeEveryStart) {
    RunRig rig;
    ASSERT_TRUE(rig.opened);
    rig.fill(2, 3, sampleRow(rig.clock.localNow(), "5/2"));
    std::vector<qint64> counts;
    rig.op.onPending = [&] {
        if (int(counts.size()) < rig.countsWritten(2, 3))
            counts.push_back(windowSum(rig.emulator.memory(), 2));
    };
    const RunOutcome outcome = rig.measure(0, 3);
    rig.op.onPending();  // the last block: nothing is waited after it
    EXPECT_EQ(outcome.end, RunEnd::Completed);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(rig.letters(), "LPTTSTS");
    EXPECT_EQ(rig.timesSent(), (std::vector<int>{5, 5, 5}));
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(rig.cell(2, 3, Count1), QString::number(counts[0]));
    EXPECT_EQ(rig.cell(2, 3, Count2), QString::number(counts[1]));
    EXPECT_EQ(rig.cell(2, 3, SampleCountsTime), QStringLiteral("%1/10").arg(counts[0] + counts[1]));
    EXPECT_FALSE(rig.cell(2, 3, StartTime).isEmpty());
    EXPECT_FALSE(rig.cell(2, 3, Activity).isEmpty());
    // Route 1 takes no part.
    EXPECT_EQ(rig.cell(1, 3, Count1), "");
    EXPECT_TRUE(rig.op.messages.empty());
    expectSavedAsShown(rig, 3);
}

TEST(MeasurementOverPty, ASpectrumRowIsNamedAfterTheResultsFileAndWritten) {
    RunRig rig;
    ASSERT_TRUE(rig.opened);
    rig.ctx.state.ResultsFileName = rig.ctx.path(QStringLiteral("DATA/X17.RAD"));
    rig.fill(2, 2, {{Kind, "SPE"}, {TimeRepeats, "30/1"}});
    const RunOutcome outcome = rig.measure(0, 2);
    EXPECT_EQ(outcome.end, RunEnd::Completed);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(rig.letters(), "LPTTS");
    // The start names a spectrum row without a description after the results file.
    EXPECT_EQ(rig.cell(2, 2, Description), "X17.sp2");
    EXPECT_FALSE(QFile::exists(rig.ctx.path(QStringLiteral("DATA/NONAME.sp2"))));

    const SpectraFileContents file =
        parseSpectraFile(test::readFile(rig.ctx.path(QStringLiteral("DATA/X17.sp2"))));
    ASSERT_TRUE(file.complete());
    EXPECT_EQ(file.spectrumTime, 30);
    const emu::Memory memory = rig.emulator.memory();
    for (int k = 0; k < 512; ++k)
        ASSERT_EQ(file.channels[std::size_t(k + 1)], memory[std::size_t(k)]) << k;
    EXPECT_EQ(rig.ctx.state.Spectrum[7][2], memory[256 + 6]);
    EXPECT_TRUE(rig.op.messages.empty());
    expectSavedAsShown(rig, 2);
}

// With the analyser's port missing, every start is refused before anything is
// sent; the counts of such a run are not a measurement.
TEST(MeasurementOverPty, ARunWhosePortDoesNotOpenIsNotSaved) {
    RunRig rig;
    ASSERT_TRUE(rig.opened);
    rig.ctx.state.ComPort = 2;  // a device that does not exist
    rig.fill(1, 1, sampleRow(rig.clock.localNow(), "5/1"));
    const RunOutcome outcome = rig.measure(1, 0);
    EXPECT_NE(outcome.end, RunEnd::Completed);
    EXPECT_FALSE(rig.saved());
    EXPECT_EQ(rig.cell(1, 1, Count1), "");
}

// ---- radtool measure against the emulator ----------------------------------------------

struct ProgramFolder {
    explicit ProgramFolder(int rowCount) {
        ctx.state.ComPort = 0;
        setUpProgram(ctx, rowCount);
        EXPECT_TRUE(SettingsFile(ctx, SettingsMode::Write).ok());
        EXPECT_TRUE(SaveChambers(ctx).ok());
    }
    void fill(int route, int row, const Cells& cells) {
        for (const auto& [column, text] : cells) ctx.table(route).setCell(row, column, text);
    }
    QString save(const QString& name) {
        const QString path = ctx.path(name);
        EXPECT_TRUE(ResultsFile(ctx, path, ResultsFileMode::Write).ok());
        return path;
    }
    QString home() const { return ctx.programFolder; }

    QTemporaryDir dir;
    SystemClock clock;
    test::ScriptedOperator op;
    Program program{zelvanVariant(), dir.path(), op, clock, QLatin1Char(',')};
    Context& ctx = program.ctx;
};

TEST(RadtoolMeasureOverPty, ASampleAndABackgroundAreCountedAndTheBackgroundStored) {
    test::ensureCoreApplication();
    emu::EmulatorOptions options = quickCounting();
    options.timeScale = 0.002;
    emu::Emulator emulator(options);
    std::string error;
    ASSERT_TRUE(emulator.open(&error)) << error;
    emulator.start();

    ProgramFolder folder(3);
    folder.fill(1, 1, sampleRow(folder.clock.localNow(), "60/1"));
    folder.fill(2, 1, {{Kind, "POZ"}, {ChamberName, "K1        "}, {TimeRepeats, "60/1"}});
    const QString file = folder.save(QStringLiteral("run.rad"));

    std::ostringstream out, err;
    const int code = runRadtool(
        {QStringLiteral("measure"), QStringLiteral("run.rad"), QStringLiteral("--program"),
         QStringLiteral("zelvan"), QStringLiteral("--home"), folder.home(),
         QStringLiteral("--device"), QString::fromStdString(emulator.devicePath()),
         QStringLiteral("--rows"), QStringLiteral("1,1"), QStringLiteral("--yes"),
         QStringLiteral("--decimal"), QStringLiteral(",")},
        out, err);
    const QString errText = QString::fromStdString(err.str());
    EXPECT_EQ(code, 0) << errText.toStdString();
    EXPECT_EQ(out.str(), "");

    const qint64 background = windowSum(emulator.memory(), 2);
    std::string letters;
    for (const auto& c : emulator.received()) letters.push_back(c.letter);
    EXPECT_EQ(letters, "LPTST");

    // The question, answered Yes, and the live status line without --verbose.
    EXPECT_TRUE(errText.contains(
        QStringLiteral("\nDotaz\tChcete uložiť hodnotu pozadia pre komoru č.:K1        \n")))
        << errText.toStdString();
    EXPECT_TRUE(
        errText.contains(QStringLiteral("\nStatus 1\tTRASA 1 pozícia:1 , TRASA 2 pozícia:1 , "
                                        "Prebieha meranie č.:1, zostávajúci čas:")));
    EXPECT_TRUE(
        errText.contains(QStringLiteral("\nStatus 1\tMeranie bolo ukončené, dáta prenesená.\n")));

    // The saved file: route 1's sample evaluated, route 2's background pair.
    const Result<ResultsFileContents> saved = parseResultsFile(test::readFile(file));
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved->rowCount, 3);
    EXPECT_FALSE(saved->routes[0][0][Activity].isEmpty());
    EXPECT_EQ(saved->routes[1][0][BackgroundCountsTime], QStringLiteral("%1/60").arg(background));
    EXPECT_EQ(saved->routes[1][0][Count1], QString::number(background));
    EXPECT_FALSE(saved->routes[1][0][StartTime].isEmpty());

    // The registry and the chamber's background record gained route 2's background.
    test::ScriptedOperator op;
    Program checked(zelvanVariant(), folder.home(), op, folder.clock, QLatin1Char(','));
    Context& check = checked.ctx;
    LoadChambers(check);
    ASSERT_EQ(check.chambers.Chambers.size(), 1u);
    EXPECT_EQ(check.chambers.Chambers[0].Background, float(background));
    EXPECT_EQ(check.chambers.Chambers[0].BackgroundSeconds, 60);
    EXPECT_NE(check.chambers.Chambers[0].DateText, QString(16, ' '));
    const BackgroundRecord history =
        ReadBackgroundRecord(QDir(folder.home()).filePath(QStringLiteral("POZ/K1        .POZ")));
    ASSERT_EQ(history.entries.size(), 1u);
    EXPECT_EQ(history.entries[0].counts, float(background));
    EXPECT_EQ(history.entries[0].seconds, 60);
}

}  // namespace
}  // namespace rad

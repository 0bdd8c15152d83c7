// morvik's whole run through a real tty: radtool measure --program morvik
// against the emulated analyser, a 226Ra standard on route 1 and a sample on
// route 2, with the efficiency accepted (--yes) and stored.

#include "shell/program.h"
#include "chambers/chamber_registry.h"
#include "chambers/record_files.h"
#include "core/date_text.h"
#include "core/numbers.h"
#include "core/settings_file.h"
#include "device/pty_rig.h"
#include "output/results_file.h"
#include "radtool/cli.h"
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

// A morvik program folder: settings (windows 1..255), the chamber K1 and a
// results file of morvik's layout.
struct RadiumFolder {
    // Writes everything radtool reads from --home: the settings, the chamber registry and the
    // route table layout.
    RadiumFolder() {
        ProgramState& s = ctx.state;
        // The saved settings hold port 0; radtool reaches the analyser through the --device path
        // it is given.
        s.ComPort = 0;
        s.HighVoltage1 = 1250;
        s.HighVoltage2 = 1000;
        s.RoiFrom = {0, 1, 1};
        s.RoiTo = {0, 255, 255};
        // Both statistical constants are set, so NVA and NDA are computed for the sample.
        s.StatConstNva = s.StatConstNda = 1.645f;
        s.RowCount = 3;
        for (const char* folder : {"DATA", "UCI"}) QDir(ctx.programFolder).mkpath(folder);
        // Written to disk before radtool starts, because radtool loads the folder itself.
        EXPECT_TRUE(SettingsFile(ctx, SettingsMode::Write).ok());
        ChamberRecord k1;
        // Padded to ten characters; the same padded name is in each row's ChamberName and in the
        // record file name UCI/K1        .UCI.
        k1.Name = "K1        ";
        k1.Background = 100;
        k1.Efficiency = 0.5f;
        k1.BackgroundSeconds = 1000;
        // A blank date; after the run it holds the standard's end of de-emanation.
        k1.DateText = QString(16, ' ');
        ctx.chambers.Chambers = {k1};
        ctx.chambers.ChamberCount = 1;
        EXPECT_TRUE(SaveChambers(ctx).ok());
        SetupRouteTable(ctx, ctx.table1);
        SetupRouteTable(ctx, ctx.table2);
        ResizeRouteTables(ctx, 3);
    }
    // Closed 20 days before the end of de-emanation, which ended 3 h ago.
    Cells row(const QString& kind) const {
        // Taken from the system clock, the same clock radtool runs on, so the ages below hold
        // during the run.
        const QDateTime end = clock.localNow().addSecs(-3 * 3600);
        Cells cells{{Kind, kind},
                    {ChamberName, "K1        "},
                    {TimeRepeats, "60/1"},
                    {Volume, "0,5"},
                    {VesselClosing, dates::formatTable(end.addDays(-20))},
                    {DeemanationEnd, dates::formatTable(end)},
                    {BackgroundCountsTime, "100/1000"},
                    {FactorC, "1,00063 / 0,02"}};
        // The standard's activity, divided out in the efficiency check below.
        if (kind == "UCI") cells[Activity] = "2";
        if (kind == "VZO") cells[RowEfficiency] = "0,5";
        return cells;
    }
    // Puts the standard in row 1 of route 1 and the sample in row 1 of route 2, then writes
    // DATA/day.rad for radtool to measure.
    QString save() {
        for (const auto& [column, text] : row("UCI")) ctx.table1.setCell(1, column, text);
        for (const auto& [column, text] : row("VZO")) ctx.table2.setCell(1, column, text);
        const QString path = ctx.path(QStringLiteral("DATA/day.rad"));
        EXPECT_TRUE(ResultsFile(ctx, path, ResultsFileMode::Write).ok());
        return path;
    }

    // dir, clock and op are declared before program, so they are constructed before program is
    // built from dir.path(), op and clock; ctx is bound before the constructor body runs.
    QTemporaryDir dir;
    SystemClock clock;
    test::ScriptedOperator op;
    Program program{morvikVariant(), dir.path(), op, clock, QLatin1Char(',')};
    Context& ctx = program.ctx;
};

// Reads a factor cell such as 0,97759 / 3,0 as a float for the efficiency check.
float factorOf(const QString& cell) { return float(num::readNumber(cell)); }

TEST(RadiumMeasurementOverPty, AStandardAndASampleAreCountedEvaluatedAndStored) {
    test::ensureCoreApplication();
    emu::EmulatorOptions options;
    options.timeScale = 0.002;
    options.byteMicros = 100;
    options.seed = 13;
    emu::Emulator emulator(options);
    std::string error;
    // Fails with the emulator's error text if its device cannot be opened.
    ASSERT_TRUE(emulator.open(&error)) << error;
    emulator.start();

    RadiumFolder folder;
    const QString file = folder.save();
    std::ostringstream out, err;
    // --yes answers the operator's question so the efficiency is stored, --rows 1,1 chooses row 1
    // on both routes, and --decimal matches the comma used in the table cells.
    const int code = runRadtool(
        {QStringLiteral("--home"), folder.ctx.programFolder, QStringLiteral("--yes"),
         QStringLiteral("measure"), QStringLiteral("DATA/day.rad"), QStringLiteral("--program"),
         QStringLiteral("morvik"), QStringLiteral("--device"),
         QString::fromStdString(emulator.devicePath()), QStringLiteral("--rows"),
         QStringLiteral("1,1"), QStringLiteral("--decimal"), QStringLiteral(",")},
        out, err);
    const QString errText = QString::fromStdString(err.str());
    ASSERT_EQ(code, 0) << errText.toStdString();
    std::string letters;
    for (const auto& c : emulator.received()) letters.push_back(c.letter);
    // The exact sequence of command letters the emulator received; any extra or missing command
    // fails here.
    EXPECT_EQ(letters, "LPTST");

    const Result<ResultsFileContents> saved = parseResultsFile(test::readFile(file));
    ASSERT_TRUE(saved.ok());
    // Route index 0 is route 1, and row index 0 is table row 1.
    const ResultsRow& standard = saved->routes[0][0];
    const ResultsRow& sample = saved->routes[1][0];
    // morvik's own layout was saved, and its rows got their factors from their own dates.
    EXPECT_EQ(saved->headers[0][VesselClosing], "Uzavretie vzorky v Em.nádobe");
    EXPECT_EQ(standard[FactorA], "0,97338 / 20,00");
    // The expected B reflects the end of de-emanation three hours before now.
    EXPECT_EQ(standard[FactorB], "0,97759 / 3,0");
    EXPECT_EQ(standard[FactorC], "1,00006 / 0,0");
    // Both rows share their dates and were started together, so A and the start stamp match.
    EXPECT_EQ(sample[FactorA], standard[FactorA]);
    EXPECT_EQ(sample[StartTime], standard[StartTime]);

    // The standard's efficiency from what the analyser counted.
    const num::PairText counted = num::splitPair(standard[SampleCountsTime]);
    // 60 s, from TimeRepeats 60/1.
    ASSERT_EQ(counted.second, "60");
    const double counts = num::readNumber(counted.first);
    EXPECT_GT(counts, 0);
    // The background of 100 counts in 1000 s gives the 0.1 rate, and 2 is the standard's activity;
    // the relative tolerance allows for the rounding of the text cells.
    const double expected = (counts / 60 - 0.1) / 2 * factorOf(standard[FactorC]) /
                            (factorOf(standard[FactorB]) * factorOf(standard[FactorA]));
    EXPECT_NEAR(num::readNumber(standard[RowEfficiency]), expected, expected * 1e-3);
    // The question put to the operator reaches err with the value exactly as written in the cell.
    EXPECT_TRUE(errText.contains(QStringLiteral("Dotaz\tHodnota Uc = ") + standard[RowEfficiency] +
                                 QStringLiteral(" [1/Bq.s]")))
        << errText.toStdString();

    // The sample: activity and its companions in every result cell.
    for (int column : {Activity, Nva, Nda, Uncertainty, RelUncertainty})
        EXPECT_TRUE(sample[size_t(column)].contains(QLatin1String("E"))) << column;

    // The registry and the record hold the efficiency, dated by the end of de-emanation.
    test::ScriptedOperator op;
    // A fresh Program over the same folder reads what radtool saved to disk, not what folder.ctx
    // holds in memory.
    Program checked(morvikVariant(), folder.ctx.programFolder, op, folder.clock, QLatin1Char(','));
    Context& check = checked.ctx;
    LoadChambers(check);
    ASSERT_EQ(check.chambers.Chambers.size(), 1u);
    EXPECT_NEAR(check.chambers.Chambers[0].Efficiency, expected, expected * 1e-3);
    // Dated by the end of de-emanation, not by the clock.
    EXPECT_EQ(check.chambers.Chambers[0].DateText, standard[DeemanationEnd]);
    const EfficiencyRecord record =
        ReadEfficiencyRecord(check.path(QStringLiteral("UCI/K1        .UCI")));
    ASSERT_EQ(record.entries.size(), 1u);
    EXPECT_EQ(record.entries[0].dateText, standard[DeemanationEnd]);
    // The record holds the same float as the registry.
    EXPECT_EQ(record.entries[0].efficiency, check.chambers.Chambers[0].Efficiency);
}

}  // namespace
}  // namespace rad

// radtool measure: its arguments, what it refuses before a run, and the exit
// code of each way a run ends, with the simulated analyser (port 0), run
// in-process as a script would run the program.

#include "core/settings_file.h"
#include "device/pty_rig.h"
#include "output/results_file.h"
#include "radtool/cli.h"
#include "spectra/spectra_file.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

namespace rad {
namespace {

using Cells = std::map<int, QString>;

struct Outcome {
    int code;
    QString out;
    QString err;
};

// Makes sure a QCoreApplication exists first: the tests' QTimers fire only while runRadtool
// processes events on it.
Outcome radtool(const QStringList& arguments) {
    test::ensureCoreApplication();
    std::ostringstream out, err;
    const int code = runRadtool(arguments, out, err);
    return {code, QString::fromStdString(out.str()), QString::fromStdString(err.str())};
}

// A program folder with its settings (windows 1..255, `rowCount` rows) and,
// on request, a results file holding the given rows.
struct Folder {
    // Settings with channels 1..255 on both indices that are set and high voltage 1000 are written
    // to the folder, then both route tables are sized to rowCount rows.
    explicit Folder(int rowCount = 3) {
        ProgramState& s = t.ctx.state;
        s.RowCount = std::int16_t(rowCount);
        s.RoiFrom = {0, 1, 1};
        s.RoiTo = {0, 255, 255};
        s.HighVoltage1 = s.HighVoltage2 = 1000;
        EXPECT_TRUE(SettingsFile(t.ctx, SettingsMode::Write).ok());
        SetupRouteTable(t.ctx, t.ctx.table1);
        SetupRouteTable(t.ctx, t.ctx.table2);
        ResizeRouteTables(t.ctx, rowCount);
    }
    // Fills the given cells of both tables and writes them to run.rad in the folder, returning the
    // file's full path.
    QString results(const std::map<int, Cells>& route1, const std::map<int, Cells>& route2 = {}) {
        for (const auto& [row, cells] : route1)
            for (const auto& [column, text] : cells) t.ctx.table1.setCell(row, column, text);
        for (const auto& [row, cells] : route2)
            for (const auto& [column, text] : cells) t.ctx.table2.setCell(row, column, text);
        const QString path = t.path(QStringLiteral("run.rad"));
        EXPECT_TRUE(ResultsFile(t.ctx, path, ResultsFileMode::Write).ok());
        return path;
    }
    QString home() const { return t.ctx.programFolder; }
    // The arguments every measure call starts with; the caller adds the analyser and --rows.
    QStringList measure(const QStringList& more) const {
        return QStringList{QStringLiteral("--home"),    home(),
                           QStringLiteral("measure"),   QStringLiteral("run.rad"),
                           QStringLiteral("--program"), QStringLiteral("zelvan")} +
               more;
    }

    test::TestContext t;
};

// Each case must exit 2 with exactly one line, starting with "radtool: ", on standard error.
TEST(RadtoolMeasure, ArgumentsThatAreRefused) {
    const QStringList simulateRow1 = {QStringLiteral("--simulate"), QStringLiteral("--rows"),
                                      QStringLiteral("1,0")};
    const struct {
        const char* what;
        QStringList arguments;
    } cases[] = {
        {"no rows", {"measure", "run.rad", "--program", "zelvan", "--simulate"}},
        {"no program", QStringList{"measure", "run.rad"} + simulateRow1},
        {"another program", QStringList{"measure", "run.rad", "--program", "ra"} + simulateRow1},
        {"no analyser", {"measure", "run.rad", "--program", "zelvan", "--rows", "1,0"}},
        {"two analysers",
         QStringList{"measure", "run.rad", "--program", "zelvan", "--device", "/dev/null"} +
             simulateRow1},
        {"one row", {"measure", "run.rad", "--program", "zelvan", "--simulate", "--rows", "1"}},
        {"three rows",
         {"measure", "run.rad", "--program", "zelvan", "--simulate", "--rows", "1,2,3"}},
        {"not a row", {"measure", "run.rad", "--program", "zelvan", "--simulate", "--rows", "a,1"}},
        {"a negative row",
         {"measure", "run.rad", "--program", "zelvan", "--simulate", "--rows", "-1,1"}},
        {"nothing measured",
         {"measure", "run.rad", "--program", "zelvan", "--simulate", "--rows", "0,0"}},
        {"no file", QStringList{"measure", "--program", "zelvan"} + simulateRow1},
        {"a port number",
         QStringList{"measure", "run.rad", "--program", "zelvan", "--port", "2"} + simulateRow1},
        {"an output file",
         QStringList{"measure", "run.rad", "--program", "zelvan", "-o", "x.rad"} + simulateRow1},
        {"rows for evaluate", {"evaluate", "run.rad", "--program", "zelvan", "--rows", "1,0"}},
        {"simulation for read", {"read", "--simulate"}},
        {"a device for dump", {"dump", "run.rad", "--device", "/dev/null"}},
    };
    for (const auto& c : cases) {
        const Outcome r = radtool(c.arguments);
        EXPECT_EQ(r.code, 2) << c.what;
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("radtool: "))) << c.what;
        EXPECT_EQ(r.err.count(u'\n'), 1) << c.what;
    }
}

TEST(RadtoolMeasure, InputsThatCannotBeUsedAreRefusedBeforeTheRun) {
    Folder folder(3);
    // The results file holds row 1 only; it is read back later to check that a refused run never
    // rewrites it.
    const QString file = folder.results({{1, {{Kind, "SPE"}, {TimeRepeats, "1/1"}}}});
    const QByteArray before = test::readFile(file);
    const struct {
        const char* what;
        QStringList arguments;
        QString err;
    } cases[] = {
        {"route 1 below the table", folder.measure({"--simulate", "--rows", "4,0"}),
         "radtool: --rows: 4 is not a row of " + file + " (0..3)\n"},
        {"route 2 below the table", folder.measure({"--simulate", "--rows", "1,4"}),
         "radtool: --rows: 4 is not a row of " + file + " (0..3)\n"},
        {"no program folder",
         {"--home", folder.home() + "/missing", "measure", "run.rad", "--program", "zelvan",
          "--simulate", "--rows", "1,0"},
         "radtool: no program folder " + folder.home() + "/missing\n"},
        {"no folder for the file",
         {"--home", folder.home(), "measure", "sub/run.rad", "--program", "zelvan", "--simulate",
          "--rows", "1,0"},
         "radtool: no folder for " + folder.home() + "/sub/run.rad\n"},
    };
    for (const auto& c : cases) {
        const Outcome r = radtool(c.arguments);
        EXPECT_EQ(r.code, 2) << c.what;
        EXPECT_TRUE(r.err.endsWith(c.err)) << c.what << ": " << r.err.toStdString();
    }

    // A damaged results file: the reader's box, then one line, and nothing is written.
    test::writeFile(file, QByteArrayLiteral("NEW\r\n 3 \r\nnot a table\r\n"));
    const Outcome damaged = radtool(folder.measure({"--simulate", "--rows", "1,0"}));
    EXPECT_EQ(damaged.code, 2);
    EXPECT_TRUE(damaged.err.endsWith("radtool: cannot read " + file + "\n"))
        << damaged.err.toStdString();
    // The damaged bytes are still exactly as written, and the first file was not empty, so the
    // comparisons above mean something.
    EXPECT_EQ(test::readFile(file), QByteArrayLiteral("NEW\r\n 3 \r\nnot a table\r\n"));
    EXPECT_FALSE(before.isEmpty());
}

TEST(RadtoolMeasure, ASimulatedSpectrumRowIsCountedAndSaved) {
    Folder folder(3);
    const QString file = folder.results({{2, {{Kind, "SPE"}, {TimeRepeats, "1/1"}}}});
    const Outcome r = radtool(folder.measure({"--simulate", "--rows", "2,0"}));
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QString());

    const Result<ResultsFileContents> saved = parseResultsFile(test::readFile(file));
    ASSERT_TRUE(saved.ok());
    // Index 1 of route 1's rows is the row that --rows 2,0 measured.
    const ResultsRow& row = saved->routes[0][1];
    // The start named the spectrum after the results file and stamped the row.
    EXPECT_EQ(row[Description], "run.sp1");
    EXPECT_FALSE(row[StartTime].isEmpty());
    // Channels 1..255 of one simulated second count 1..100 each.
    const int count = row[Count1].toInt();
    // 255 channels, each counting 1 to 100 in one second, give a total between 255 and 25500.
    EXPECT_GE(count, 255);
    EXPECT_LE(count, 25500);
    const SpectraFileContents spectrum =
        parseSpectraFile(test::readFile(QDir(folder.home()).filePath("DATA/run.sp1")));
    EXPECT_TRUE(spectrum.complete());
    EXPECT_EQ(spectrum.spectrumTime, 1);

    // The status line without --verbose: every change of panel 1 once.
    const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) {
        return l.startsWith(
            QStringLiteral("Status 1\tTRASA 1 pozícia:2 , TRASA 2 pozícia:0, "
                           "Prebieha meranie č.:1, zostávajúci čas:"));
    })) << r.err.toStdString();
    // Every line is a panel-1 status line, and no line repeats the one before it: only changes are
    // printed.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("Status 1\t"))) << lines[i].toStdString();
        if (i > 0) EXPECT_NE(lines[i], lines[i - 1]);
    }
}

// How an end of a run maps to the exit code, and whether the file was saved.
struct EndCase {
    const char* what;
    // An empty map writes no results file, so the run starts with none.
    std::map<int, Cells> rows;  // route 1; none: no results file
    QStringList more;
    int code;
    bool saved;
    QString errLine;                      // a line that standard error holds
    // Empty for most cases; when set, it runs on the event loop while the run is going on.
    std::function<void(Folder&)> during;  // runs 0.5 s into the run
};

// Each case gets a fresh Folder of 4 rows, so a saved file must report 4 rows whether or not it
// existed before.
void expectEnds(const std::vector<EndCase>& cases) {
    test::ensureCoreApplication();
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder(4);
        const QString file = folder.t.path(QStringLiteral("run.rad"));
        if (!c.rows.empty()) folder.results(c.rows);
        const QByteArray before = QFileInfo(file).isFile() ? test::readFile(file) : QByteArray();
        QTimer during;  // gone with the case, so it cannot fire into a later one
        during.setSingleShot(true);
        // The connection is made in every case, but the timer starts only when a during function
        // is given.
        QObject::connect(&during, &QTimer::timeout, [&] { c.during(folder); });
        if (c.during) during.start(500);
        const Outcome r = radtool(folder.measure(c.more));
        EXPECT_EQ(r.code, c.code) << r.err.toStdString();
        if (!c.errLine.isEmpty()) EXPECT_TRUE(r.err.contains(c.errLine)) << r.err.toStdString();
        const QByteArray after = QFileInfo(file).isFile() ? test::readFile(file) : QByteArray();
        if (c.saved) {
            const Result<ResultsFileContents> saved = parseResultsFile(after);
            ASSERT_TRUE(saved.ok());
            EXPECT_EQ(saved->rowCount, 4);
        } else {
            // An unsaved run leaves the file byte for byte as it was, or still absent.
            EXPECT_EQ(after, before);
        }
    }
}

TEST(RadtoolMeasure, RunsThatReachTheirEndStepExitZero) {
    // Both cases exit 0: the check row ends the run with an error line but is still saved, and a
    // missing file is created from the settings' tables.
    expectEnds({
        {"a check row without time ends at the end step",
         {{1, {{Kind, "PRB"}, {TimeRepeats, ""}}}},
         {"--simulate", "--rows", "1,0"},
         0,
         true,
         "Chyba\tČas na meranie kontroly pracovného bodu nezadaný !",
         {}},
        {"a missing file starts the tables of the settings",
         {},
         {"--simulate", "--rows", "2,2"},
         0,
         true,
         {},
         {}},
    });
}

TEST(RadtoolMeasure, RunsThatEndOtherwiseExitOne) {
    // An incomplete row, a port that cannot be opened and a failed save all exit 1 with nothing
    // written; a spectrum that cannot be saved exits 1 even though the results file is saved.
    expectEnds({
        {"an incomplete sample is refused",
         {{1, {{Kind, "VZO"}, {TimeRepeats, "1/1"}}}},
         {"--simulate", "--rows", "1,0"},
         1,
         false,
         "radtool: a row lacks what its kind needs; nothing was counted or saved",
         {}},
        {"a port that does not open stops the run",
         {{1, {{Kind, "SPE"}, {TimeRepeats, "1/1"}}}},
         {"--device", "/nonexistent/ttyMCA", "--rows", "1,0"},
         1,
         false,
         "radtool: the analyser's port cannot be used (COM1 Open Error: ",
         {}},
        {"a save that fails",
         {},
         {"--simulate", "--rows", "1,0"},
         1,
         false,
         "radtool: the results file was not saved",
         // The file's name becomes a folder: the end step cannot replace it.
         [](Folder& f) { QDir(f.home()).mkdir(QStringLiteral("run.rad")); }},
        // The run goes on after the box, as the program does, but a script
        // must not take the run for a whole one (a full disk was exit 0).
        {"a spectrum that cannot be saved",
         {{1, {{Kind, "SPE"}, {TimeRepeats, "1/1"}}}},
         {"--simulate", "--rows", "1,0"},
         1,
         true,
         "radtool: the results file was saved, but another file of the run could not be",
         [](Folder& f) { QDir(f.home()).mkpath(QStringLiteral("DATA/run.sp1")); }},
    });
}

// The analyser's device goes away while it sends the block of the run's only
// count: the run stops as for a port that cannot be opened, instead of
// waiting out the measurement and saving a background of no counts.
TEST(RadtoolMeasure, AnAnalyserThatDisappearsMidCountStopsTheRun) {
    test::ensureCoreApplication();
    // An emulated analyser whose device hangs up while it sends its block; its device path is
    // passed as --device.
    emu::Emulator analyser(test::quickAnalyser(emu::Fault::Hangup));
    std::string error;
    ASSERT_TRUE(analyser.open(&error)) << error;
    analyser.start();
    Folder folder(3);
    const QString file =
        folder.results({{1, {{Kind, "POZ"}, {ChamberName, "K1"}, {TimeRepeats, "5/1"}}}});
    const QByteArray before = test::readFile(file);
    const Outcome r = radtool(folder.measure(
        {"--device", QString::fromStdString(analyser.devicePath()), "--rows", "1,0"}));
    EXPECT_EQ(r.code, 1);
    // The read error shows on the status line, the closing message names the port error, and the
    // file stays as it was.
    EXPECT_TRUE(r.err.contains("Status 1\tCOM1 Read Error: ")) << r.err.toStdString();
    EXPECT_TRUE(r.err.endsWith("; the results file was not saved\n")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("radtool: the analyser's port cannot be used (COM1 Open Error: "))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("KV7310")) << r.err.toStdString();
    EXPECT_EQ(test::readFile(file), before);
}

// SIGINT is the STOP button: the run ends, nothing is saved, and the handler
// is gone again afterwards.
TEST(RadtoolMeasure, SigintStopsTheRun) {
    test::ensureCoreApplication();
    Folder folder(3);
    // A count of 30 s, far longer than the 300 ms before the press.
    const QString file = folder.results({{1, {{Kind, "SPE"}, {TimeRepeats, "30/1"}}}});
    const QByteArray before = test::readFile(file);
    bool raised = false;
    bool resetAfterFirst = false;
    QTimer press;
    press.setSingleShot(true);
    // SIGINT is raised only once radtool has put in its own handler; otherwise raised stays false
    // and the ASSERT below fails, instead of the default action ending the test process.
    QObject::connect(&press, &QTimer::timeout, [&] {
        struct sigaction current {};
        sigaction(SIGINT, nullptr, &current);
        if (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN) return;
        raised = true;
        std::raise(SIGINT);
        // A second SIGINT would end the process.
        sigaction(SIGINT, nullptr, &current);
        // The handler must put back the default action after the first SIGINT, so a second one
        // ends the process.
        resetAfterFirst = current.sa_handler == SIG_DFL;
    });
    press.start(300);
    const Outcome r = radtool(folder.measure({"--simulate", "--rows", "1,0"}));
    ASSERT_TRUE(raised);
    EXPECT_TRUE(resetAfterFirst);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.endsWith("radtool: the run was stopped; the results file was not saved\n"))
        << r.err.toStdString();
    EXPECT_EQ(test::readFile(file), before);

    struct sigaction after {};
    sigaction(SIGINT, nullptr, &after);
    // Once radtool returns, SIGINT has its default action again.
    EXPECT_EQ(after.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace rad

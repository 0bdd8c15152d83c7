#include "measure_command.h"

#include "chambers/chamber_registry.h"
#include "cli.h"
#include "console_operator.h"
#include "core/clock.h"
#include "core/context.h"
#include "core/event_wait.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "device/analyser.h"
#include "device/analyser_texts.h"
#include "device/port_paths.h"
#include "device/system_serial_port.h"
#include "measurement/measurement_start.h"
#include "measurement/sequencer.h"
#include "name_problem.h"
#include "output/results_file.h"
#include "run_console.h"
#include "shell/program.h"
#include "tables/route_table_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>

namespace rad {

namespace {

void writeLine(std::ostream& stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    stream.write(bytes.constData(), bytes.size());
    stream << '\n' << std::flush;
}

void writeError(std::ostream& err, const QString& text) {
    writeLine(err, QStringLiteral("radtool: ") + oneLine(text));
}

QString outcomeText(RunEnd end) {
    switch (end) {
        case RunEnd::Completed:
            return QStringLiteral("the results file was not saved");
        case RunEnd::Stopped:
            return QStringLiteral("the run was stopped; the results file was not saved");
        case RunEnd::Failed:
            return QStringLiteral("a start failed; the results file was not saved");
        case RunEnd::Refused:
            return QStringLiteral("a row lacks what its kind needs; nothing was counted or saved");
    }
    return {};
}

}  // namespace

int runMeasureCommand(const MeasureRequest& request, Operator& console, std::ostream& err) {
    const Variant& variant =
        request.programName == QLatin1String("morvik") ? morvikVariant() : zelvanVariant();
    if (!QFileInfo(request.home).isDir()) {
        writeError(err, QStringLiteral("no program folder %1").arg(request.home));
        return kExitError;
    }
    // The run ends by saving the file: a folder that is not there would only be found then.
    const QFileInfo file(request.file);
    if (!file.absoluteDir().exists()) {
        writeError(err, QStringLiteral("no folder for %1").arg(request.file));
        return kExitError;
    }

    SystemClock clock;
    RunConsoleOperator op(console, clock, err, request.verbose);
    Program program(variant, request.home, op, clock, request.decimalSeparator);
    Context& ctx = program.ctx;
    op.watch(ctx.state);
    writeStartValues(ctx);

    // The program's settings and registry, as its start-up reads them; a
    // folder without them gives the settings of a new program and no chambers.
    if (QFileInfo::exists(ctx.path(variant.settingsFileName)) &&
        !SettingsFile(ctx, SettingsMode::Read)) {
        writeError(err, QStringLiteral("cannot read the settings of %1").arg(request.home));
        return kExitError;
    }
    applySettingsReadChecks(ctx.state);
    if (QFileInfo::exists(ctx.path(chamberFileName()))) LoadChambers(ctx);

    SetupRouteTable(ctx, ctx.table1);
    SetupRouteTable(ctx, ctx.table2);
    if (file.exists()) {
        if (const Status read = ResultsFile(ctx, request.file, ResultsFileMode::Read); !read) {
            // --no to a file of the other program: its question was the one line.
            if (!isDeclinedLoad(read.error()))
                writeError(err, QStringLiteral("cannot read %1").arg(request.file));
            return kExitError;
        }
    }
    ProgramState& s = ctx.state;
    for (const int row : {request.row1, request.row2}) {
        if (row < 0 || row > s.RowCount) {
            writeError(err, QStringLiteral("--rows: %1 is not a row of %2 (0..%3)")
                                .arg(row)
                                .arg(request.file)
                                .arg(s.RowCount));
            return kExitError;
        }
    }
    // A spectrum row's description names its file in DATA. One that cannot be a
    // file name there is refused before the analyser is used: the window would
    // measure and then say the spectrum was not written.
    for (const int route : {1, 2}) {
        const int row = route == 1 ? request.row1 : request.row2;
        if (row == 0 || ctx.table(route).cell(row, Kind) != QLatin1String("SPE")) continue;
        const QString description = ctx.table(route).cell(row, Description);
        if (description.isEmpty()) continue;  // NONAME.sp1 / NONAME.sp2
        const paths::NameProblem problem = paths::findProblem(description);
        if (problem == paths::NameProblem::None) continue;
        writeError(err,
                   QStringLiteral("row %1 of route %2: the spectrum file ").arg(row).arg(route) +
                       nameProblemText(problem, description));
        return kExitError;
    }
    createDataFolders(ctx);

    // Port 1 is the device named on the command line; no device: the simulation.
    const QString home = request.home;
    const std::optional<QString> device = request.device;
    SystemSerialPort serial(op, clock, [home, device](int port) {
        return device && port == 1 ? *device : devicePathForPort(home, port);
    });
    Analyser analyser(ctx, serial);
    ctx.analyser = &analyser;
    s.ComPort = device ? 1 : 0;
    s.RunState = 0;
    s.ResultsFileName = request.file;
    s.RowPos1 = std::int16_t(request.row1);
    s.RowPos2 = std::int16_t(request.row2);

    RunOutcome outcome;
    {
        InterruptWatch interrupt([&s] { RequestStop(s); });
        outcome = MeasureChosenRows(ctx, analyser, QString());
    }
    ctx.analyser = nullptr;

    if (op.portFailed()) {
        writeError(err, QStringLiteral("the analyser's port cannot be used (%1); the results "
                                       "file was not saved")
                            .arg(op.portError()));
        return kExitNotMeasured;
    }
    if (outcome.end == RunEnd::Completed && outcome.saved) {
        if (ctx.failedSaves == 0) return kExitOk;
        // A spectrum, the registry or a record the run stores into.
        writeError(err, QStringLiteral("the results file was saved, but another file of the "
                                       "run could not be"));
        return kExitNotMeasured;
    }
    writeError(err, outcomeText(outcome.end));
    return kExitNotMeasured;
}

}  // namespace rad

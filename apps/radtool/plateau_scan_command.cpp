/*
 * Runs the working-point scan without its windows. It first checks the program folder and the
 * folder of the output file, then builds a Program context and reads the settings. It wires a
 * serial port and an Analyser into the context, and RunPlateauStart drives a WorkingPointSession
 * over the chosen routes while SIGINT requests a stop. Afterwards the analyser is detached from
 * the context and each failure is reported on its own line.
 */
#include "plateau_scan_command.h"
#include "shell/program.h"

#include "chambers/service_settings.h"
#include "cli.h"
#include "core/context.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "device/analyser.h"
#include "device/port_paths.h"
#include "device/system_serial_port.h"
#include "run_console.h"
#include "workingpoint/plateau_scan.h"
#include "workingpoint/working_point_session.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace rad {

namespace {

void writeError(std::ostream& err, const QString& text) {
    const QByteArray bytes = (QStringLiteral("radtool: ") + oneLine(text)).toUtf8();
    err.write(bytes.constData(), bytes.size());
    err << '\n' << std::flush;
}

}  // namespace

int runPlateauScanCommand(const PlateauScanRequest& request, Operator& console, std::ostream& err) {
    const Variant& variant =
        request.programName == QLatin1String("morvik") ? morvikVariant() : zelvanVariant();
    if (!QFileInfo(request.home).isDir()) {
        writeError(err, QStringLiteral("no program folder %1").arg(request.home));
        return kExitError;
    }
    if (!QFileInfo(request.output).absoluteDir().exists()) {
        writeError(err, QStringLiteral("no folder for %1").arg(request.output));
        return kExitError;
    }

    SystemClock clock;
    RunConsoleOperator op(console, clock, err, request.verbose);
    Program program(variant, request.home, op, clock, QLatin1Char('.'));
    Context& ctx = program.ctx;
    op.watch(ctx.state);
    writeStartValues(ctx);
    if (QFileInfo::exists(ctx.path(variant.settingsFileName)) &&
        !SettingsFile(ctx, SettingsMode::Read)) {
        writeError(err, QStringLiteral("cannot read the settings of %1").arg(request.home));
        return kExitError;
    }
    applySettingsReadChecks(ctx.state);

    const QString home = request.home;
    const std::optional<QString> device = request.device;
    // With --device, port 1 resolves to that path; every other port, and every port without
    // --device, resolves through devicePathForPort in the home folder.
    SystemSerialPort serial(op, clock, [home, device](int port) {
        return device && port == 1 ? *device : devicePathForPort(home, port);
    });
    Analyser analyser(ctx, serial);
    ctx.analyser = &analyser;
    ProgramState& s = ctx.state;
    // Port 1 stands for the --device path through the lambda above; without a device, ComPort is
    // 0.
    s.ComPort = device ? 1 : 0;
    s.RunState = 0;
    s.RouteSelected1 = request.route1 ? 1 : 0;
    s.RouteSelected2 = request.route2 ? 1 : 0;

    PlateauTable table;
    WorkingPointSession session(ctx, table);
    // The service settings window, loaded when the evaluation first writes into it.
    std::unique_ptr<ServiceSettingsForm> form;
    // The form is made on first request and kept for the rest of the run, so every write goes into
    // the same form that --yes later accepts.
    session.hooks.serviceSettings = [&]() -> ServiceSettingsForm* {
        if (!form) form = std::make_unique<ServiceSettingsForm>(ctx);
        return form.get();
    };

    PlateauStartOutcome outcome;
    {
        // The watch lives only in this block, so SIGINT becomes RequestStop only while the scan
        // runs.
        InterruptWatch interrupt([&s] { RequestStop(s); });
        outcome = RunPlateauStart(session, analyser,
                                  {request.output, std::int16_t(request.measuringTime)});
    }
    // --yes confirms the service settings window the evaluation filled.
    if (form && request.yes) form->accept();
    // Cleared before the analyser goes out of scope at the end of the function, so the context
    // holds no dangling pointer.
    ctx.analyser = nullptr;

    if (op.portFailed())
        writeError(err,
                   QStringLiteral("the analyser's port cannot be used (%1)").arg(op.portError()));
    if (outcome.run.end == PlateauRunEnd::Stopped)
        writeError(err, QStringLiteral("the scan was stopped"));
    if (outcome.run.end == PlateauRunEnd::Failed)
        writeError(err, QStringLiteral("a transaction failed"));
    if (!outcome.saved)
        writeError(err, QStringLiteral("%1 was not saved").arg(request.output));
    else if (ctx.failedSaves > 0)
        writeError(err, QStringLiteral("the settings were not saved"));
    // found is indexed by route number. A value of 0 or below on a chosen route means no working
    // point; for example, route 2 chosen with found[2] == 0 gives kExitNotMeasured even after a
    // completed run.
    bool all = outcome.run.end == PlateauRunEnd::Completed && ctx.failedSaves == 0;
    for (int route : {1, 2}) {
        const bool wanted = route == 1 ? request.route1 : request.route2;
        if (wanted && outcome.found[std::size_t(route)] <= 0) all = false;
    }
    return all ? kExitOk : kExitNotMeasured;
}

}  // namespace rad

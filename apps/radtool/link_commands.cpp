/*
 * Implements radtool's link and read commands on one serial port. Each command builds a Link,
 * which assembles a clock, an event-loop operator, a Program for the folder's variant, a system
 * serial port and an Analyser over them. The serial port maps the target port to --device when one
 * is given. The command then selects the port in the program state and talks to the analyser. link
 * runs the start-up link check and prints one JSON object. read sends the stop command, prints the
 * channel counts and writes the window sums to standard error. Both commands add port-permission
 * advice on standard error when the serial port recorded a refusal.
 */
#include "link_commands.h"

#include "cli.h"
#include "core/context.h"
#include "shell/program.h"
#include "core/settings_file.h"
#include "device/analyser.h"
#include "device/analyser_command.h"
#include "device/link_check.h"
#include "device/port_paths.h"
#include "device/spectrum_block.h"
#include "device/port_permission.h"
#include "device/system_serial_port.h"
#include "event_loop_operator.h"
#include "json_writer.h"

#include <QDir>
#include <QFileInfo>

namespace rad {

namespace {

// The program whose settings file the folder holds; zelvan when it holds none.
const Variant& variantOf(const QString& folder) {
    // A folder with zelvan's settings file, or with neither file, counts as zelvan; morvik is
    // chosen only when morvik's file exists and zelvan's does not.
    const QDir dir(folder);
    if (!QFileInfo::exists(dir.filePath(zelvanVariant().settingsFileName)) &&
        QFileInfo::exists(dir.filePath(morvikVariant().settingsFileName))) {
        return morvikVariant();
    }
    return zelvanVariant();
}

// A context, a port layer and the analyser on one port, as a program has them.
struct Link {
    // Members initialise in declaration order, not in this list's order. clock comes before op and
    // program, which take it, and ctx binds to program.ctx before analyser uses it, so reordering
    // the fields would hand a constructor an unbuilt member.
    Link(const LinkTarget& target, Operator& console)
        : op(console, clock),
          program(variantOf(target.programFolder), target.programFolder, op, clock, QLatin1Char('.')),
          serial(op, clock,
                 [target](int port) {
                     // Only the target port maps to --device. With --port 3 and a device given,
                     // port 3 opens that device, while any other port still resolves through the
                     // folder's mapping.
                     if (target.device && port == target.port) return *target.device;
                     return devicePathForPort(target.programFolder, port);
                 }),
          analyser(ctx, serial) {}

    void usePort(int port) {
        // ComPort is narrowed to 16 bits, and both commands set it and clear RunState before any
        // analyser traffic.
        ctx.state.ComPort = std::int16_t(port);
        ctx.state.RunState = 0;
    }

    SystemClock clock;
    EventLoopOperator op;
    Program program;
    Context& ctx = program.ctx;
    SystemSerialPort serial;
    Analyser analyser;
};

QString devicePath(const LinkTarget& t) {
    // Gives the same path that Link's serial mapping uses for the target port, so the printed
    // Device matches what was opened.
    return t.device.value_or(devicePathForPort(t.programFolder, t.port));
}

void writeLine(std::ostream& stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    stream.write(bytes.constData(), bytes.size());
    // Each line is flushed at once, so that output on standard output and standard error appears
    // in the order it was written.
    stream << '\n' << std::flush;
}

// A port the user may not open: what to do about it, on standard error.
void adviseOnPermission(const Link& link, std::ostream& err) {
    if (const auto& denied = link.serial.permissionDenied())
        writeLine(err, QStringLiteral("radtool: ") + portPermissionAdviceEnglish(*denied));
}

}  // namespace

int runLinkCommand(const LinkTarget& target, Operator& console, std::ostream& out,
                   std::ostream& err) {
    Link link(target, console);
    link.usePort(target.port);
    // Only LinkOutcome::Confirmed counts. Any other outcome prints "not confirmed" and exits with
    // kExitNoAnswer.
    const bool confirmed = CheckAnalyserLink(link.ctx, link.analyser) == LinkOutcome::Confirmed;
    JsonValue result = JsonValue::object();
    result.insert(QStringLiteral("ComPort"), JsonValue::integer(target.port));
    result.insert(QStringLiteral("Device"), JsonValue::string(devicePath(target)));
    result.insert(QStringLiteral("Link"),
                  JsonValue::string(confirmed ? QStringLiteral("confirmed")
                                              : QStringLiteral("not confirmed")));
    // Status is the operator's last status text after the check.
    result.insert(QStringLiteral("Status"), JsonValue::string(link.op.lastStatus()));
    writeLine(out, QString::fromUtf8(json::toText(result)));
    adviseOnPermission(link, err);
    return confirmed ? kExitOk : kExitNoAnswer;
}

int runReadCommand(const LinkTarget& target, Operator& console, std::ostream& out,
                   std::ostream& err) {
    Link link(target, console);
    // The counting windows are the program's own when its settings file is there.
    const QString settings = link.ctx.path(link.ctx.variant.settingsFileName);
    // The settings file is read only when it exists, and its result is ignored.
    // applySettingsReadChecks runs in both cases.
    if (QFileInfo::exists(settings)) SettingsFile(link.ctx, SettingsMode::Read);
    applySettingsReadChecks(link.ctx.state);
    link.usePort(target.port);

    QByteArray reply;
    link.analyser.SendAnalyserCommand(analyser::kStop, 0, 0, reply);
    // A reply shorter than 1028 bytes, or one starting with "ERR", ends the command with
    // kExitNoAnswer before anything reaches standard output.
    if (reply.size() < 1028 || reply.startsWith("ERR")) {
        writeLine(err, QStringLiteral("radtool: no data from the analyser (") +
                           link.op.lastStatus() + QLatin1Char(')'));
        adviseOnPermission(link, err);
        return kExitNoAnswer;
    }

    ProgramState& s = link.ctx.state;
    JsonValue channels = JsonValue::array();
    // Channels are taken from indices 1..512, giving 512 counts; index 0 is not printed.
    for (int c = 1; c <= 512; ++c) channels.append(JsonValue::integer(s.Channels[std::size_t(c)]));
    JsonValue result = JsonValue::object();
    result.insert(QStringLiteral("Channels"), std::move(channels));
    writeLine(out, QString::fromUtf8(json::toText(result)));

    // RoiMode is set to 1 before the same reply is decoded, and the line below reports
    // RoiSums[1][1] and RoiSums[1][2] with their channel bounds.
    s.RoiMode = 1;
    DecodeSpectrumBlock(s, reply, 1);
    writeLine(err, QStringLiteral("Window sums\tTRASA 1 channels %1..%2: %3; "
                                  "TRASA 2 channels %4..%5: %6")
                       .arg(s.RoiFrom[1])
                       .arg(s.RoiTo[1])
                       .arg(qint64(s.RoiSums[1][1]))
                       .arg(s.RoiFrom[2])
                       .arg(s.RoiTo[2])
                       .arg(qint64(s.RoiSums[1][2])));
    return kExitOk;
}

}  // namespace rad

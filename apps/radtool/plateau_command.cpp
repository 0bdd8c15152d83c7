/*
 * Runs the plateau analysis of one route of a stored plateau file from the command line.
 * runPlateauCommand first picks the program whose settings hold the standard, then reads and
 * parses the file and rejects non-finite values. It then builds a Program context on the home
 * folder and reads its settings file if one is there. The route's curve, the measuring time and
 * the standard's present activity feed evaluatePlateau. Every outcome but Found ends with its
 * reason on the error stream and kExitNoAnswer; Found prints one JSON line.
 */
#include "plateau_command.h"
#include "shell/program.h"

#include "cli.h"
#include "core/clock.h"
#include "core/context.h"
#include "core/file_io.h"
#include "core/settings_file.h"
#include "json_writer.h"
#include "workingpoint/plateau_analysis.h"
#include "workingpoint/plateau_evaluation.h"
#include "workingpoint/plateau_file_layout.h"

#include <QFileInfo>

namespace rad {

namespace {

void writeLine(std::ostream& stream, const QByteArray& text) {
    stream.write(text.constData(), text.size());
    stream << '\n' << std::flush;
}

void writeError(std::ostream& err, const QString& text) {
    writeLine(err, (QStringLiteral("radtool: ") + text).toUtf8());
}

// The program whose settings hold the standard: the one named, else the one
// whose settings file is in the folder.
const Variant* programOf(const PlateauRequest& request) {
    // A named program wins over the files in the folder, and any name other than morvik picks
    // zelvan.
    if (request.programName)
        return *request.programName == QLatin1String("morvik") ? &morvikVariant()
                                                               : &zelvanVariant();
    const bool zelvan = QFileInfo::exists(request.home + u'/' + zelvanVariant().settingsFileName);
    const bool morvik = QFileInfo::exists(request.home + u'/' + morvikVariant().settingsFileName);
    // With both settings files present and no name given there is no choice, and the caller
    // reports it; with neither file present, zelvan is chosen.
    if (zelvan && morvik) return nullptr;
    return morvik ? &morvikVariant() : &zelvanVariant();
}

// One JSON object pairing a curve step with its voltage, used for Start, End and WorkingPoint
// alike.
JsonValue stepAt(int step, float voltage) {
    return JsonValue::object({{QStringLiteral("Step"), JsonValue::integer(step)},
                              {QStringLiteral("Voltage"), JsonValue::single(voltage)}});
}

}  // namespace

int runPlateauCommand(const PlateauRequest& request, Operator& console, std::ostream& out,
                      std::ostream& err) {
    const Variant* variant = programOf(request);
    if (!variant) {
        writeError(err,
                   QStringLiteral("%1 holds the settings of both programs: name one with --program")
                       .arg(request.home));
        return kExitError;
    }
    const Result<QByteArray> data = fileio::readAll(request.file);
    if (!data) {
        writeError(err,
                   QStringLiteral("%1: cannot read: %2").arg(request.file, data.error().message));
        return kExitError;
    }
    const Result<PlateauFileContents> file = parsePlateauFile(*data);
    if (!file) {
        writeError(err, QStringLiteral("%1: %2").arg(request.file, file.error().message));
        return kExitError;
    }
    // Checked before any settings are read, so a NaN or infinity in the file never reaches the
    // evaluation.
    if (const std::optional<QString> bad = firstNonFiniteValue(*file)) {
        writeError(err, QStringLiteral("%1: not a number: %2").arg(request.file, *bad));
        return kExitError;
    }

    SystemClock clock;
    Program program(*variant, request.home, console, clock, QLatin1Char('.'));
    Context& ctx = program.ctx;
    // A missing settings file is allowed; only a settings file that exists but cannot be read
    // stops the command.
    if (QFileInfo::exists(ctx.path(variant->settingsFileName)) &&
        !SettingsFile(ctx, SettingsMode::Read)) {
        writeError(err, QStringLiteral("cannot read the settings of %1").arg(request.home));
        return kExitError;
    }

    PlateauInput input;
    input.curve = plateauCurve(file->table, request.route);
    // A stored measuring time of 0 or below is taken as 1; for example, -5 becomes 1 and 600 stays
    // 600.
    input.measuringTime = file->measuringTime < 1 ? 1 : file->measuringTime;
    input.presentActivity = presentStandardActivity(ctx, request.route);
    const PlateauResult r = evaluatePlateau(input);
    const QString route = QString::number(request.route);
    switch (r.outcome) {
        case PlateauOutcome::NoData:
            writeError(err,
                       QStringLiteral("Na trase č.") + route + QStringLiteral(" nie sú dáta !"));
            return kExitNoAnswer;
        case PlateauOutcome::NoRisingWindow:
            writeError(err, QStringLiteral("route %1: no window of the curve rises").arg(route));
            return kExitNoAnswer;
        case PlateauOutcome::NoWindowChosen:
            writeError(err, QStringLiteral("Pracovní bod nebyl stanoven !"));
            return kExitNoAnswer;
        case PlateauOutcome::NoActivity:
            writeError(err, QStringLiteral("Aktivita etalonu neni zadána !"));
            return kExitNoAnswer;
        case PlateauOutcome::Found:
            break;
    }
    // A short plateau is only a warning: the JSON line is still printed and the exit stays
    // kExitOk.
    if (r.shortPlateau)
        writeError(
            err, QStringLiteral("POZOR, délka plata je příliš malá, kontaktujte servisní firmu."));
    const PlateauCurve& c = input.curve;
    // WorkingPoint takes its voltage straight from the curve's U at the chosen step, while Start
    // and End use the result's own voltage helpers on the same curve.
    writeLine(out, json::toText(JsonValue::object({
                       {QStringLiteral("Route"), JsonValue::integer(request.route)},
                       {QStringLiteral("Start"), stepAt(r.start, r.startVoltage(c))},
                       {QStringLiteral("End"), stepAt(r.end, r.endVoltage(c))},
                       {QStringLiteral("PlateauLength"), JsonValue::single(r.length(c))},
                       {QStringLiteral("PlateauRelSlope"), JsonValue::single(r.relSlope)},
                       {QStringLiteral("WorkingPoint"), stepAt(r.step, c.U[std::size_t(r.step)])},
                       {QStringLiteral("StandardEfficiency"), JsonValue::single(r.efficiency)},
                   })));
    return kExitOk;
}

}  // namespace rad

#include "control_command.h"

#include "chambers/chamber_control.h"
#include "chambers/chamber_registry.h"
#include "chambers/record_files.h"
#include "cli.h"
#include "core/clock.h"
#include "core/context.h"
#include "core/cp1250.h"
#include "core/file_io.h"
#include "core/path_builder.h"
#include "json_writer.h"
#include "name_problem.h"
#include "shell/program.h"

#include <QFileInfo>

namespace rad {

namespace {

void writeError(std::ostream& err, const QString& text) {
    const QByteArray bytes = (QStringLiteral("radtool: ") + text).toUtf8();
    err.write(bytes.constData(), bytes.size());
    err << '\n' << std::flush;
}

JsonValue pointObject(const control::Point& p) {
    JsonValue rules = JsonValue::array();
    for (int k = 0; k < control::kRules; ++k) {
        if (p.rules[k]) rules.append(JsonValue::integer(k + 1));
    }
    return JsonValue::object({
        {QStringLiteral("Entry"), JsonValue::integer(p.entry)},
        {QStringLiteral("Date"), JsonValue::string(p.dateText)},
        {QStringLiteral("Value"), JsonValue::real(p.value)},
        {QStringLiteral("InBaseline"), JsonValue::boolean(p.inBaseline)},
        {QStringLiteral("BeyondWarning"), JsonValue::boolean(p.beyondWarning)},
        {QStringLiteral("BeyondAction"), JsonValue::boolean(p.beyondAction)},
        {QStringLiteral("Rules"), std::move(rules)},
    });
}

// Why NAME cannot name a record file, in radtool's words; empty when it can.
QString chamberNameProblem(const QString& name) {
    const QString registryName = cp1250::fit(name, 10);
    if (isBlankChamberName(registryName)) return QStringLiteral("a chamber name cannot be blank");
    paths::NameProblem problem = paths::findProblem(registryName, QStringLiteral(".UCI"));
    // The registry's code page turns a control character it cannot hold (U+0085)
    // into "?"; typed on a command line it is a mistake all the same.
    if (problem == paths::NameProblem::None &&
        paths::findProblem(name) == paths::NameProblem::ControlCharacter)
        problem = paths::NameProblem::ControlCharacter;
    return nameProblemText(problem, name);
}

bool isKnownChamber(Program& program, const QString& name) {
    const QString registryName = cp1250::fit(name, 10);
    // The registry as stored: reading it the programs' way would create a
    // missing file and speak to the operator.
    if (const Result<QByteArray> bytes = fileio::readAll(program.ctx.path(chamberFileName()))) {
        for (const ChamberRecord& r : parseChamberFile(bytes.value()).records)
            if (r.Name == registryName) return true;
    }
    for (const Result<QString>& path : {EfficiencyRecordPath(program.ctx, registryName),
                                        BackgroundRecordPath(program.ctx, registryName)}) {
        if (path && QFileInfo::exists(path.value())) return true;
    }
    return false;
}

}  // namespace

int runControlCommand(const ControlRequest& request, Operator& op, std::ostream& out,
                      std::ostream& err) {
    const control::Kind kind = *control::kindFromKeyword(request.kind);
    if (request.chamber.size() > 10) {
        writeError(err, QStringLiteral("a chamber name has at most 10 characters"));
        return kExitError;
    }
    // The record file is named by NAME: one that could not be a file name in
    // the UCI or POZ folder is refused before the program folder is touched.
    if (const QString problem = chamberNameProblem(request.chamber); !problem.isEmpty()) {
        writeError(err, problem);
        return kExitError;
    }
    SystemClock clock;
    Program program(zelvanVariant(), request.home, op, clock, QLatin1Char('.'));
    const Context& ctx = program.ctx;
    // A chamber that is neither in the registry nor has a record of either
    // kind is a mistyped name, not a chamber without points.
    if (!isKnownChamber(program, request.chamber)) {
        writeError(err, QStringLiteral("no chamber %1: it is not in the registry and has no "
                                       "efficiency or background record")
                            .arg(control::trimmedName(request.chamber)));
        return kExitNoChamber;
    }
    const ChamberChart c = LoadControlChart(ctx, request.chamber, kind);
    if (!c.recordProblem.isEmpty()) {
        writeError(err, c.recordProblem);
        return kExitError;
    }
    for (const QString& problem : c.baselineProblems) writeError(err, problem);

    const control::Chart& chart = c.chart;
    JsonValue baseline;
    if (chart.baseline) {
        baseline = JsonValue::object({
            {QStringLiteral("First"), JsonValue::integer(chart.baseline->first)},
            {QStringLiteral("Last"), JsonValue::integer(chart.baseline->last)},
            {QStringLiteral("Entries"), JsonValue::integer(chart.baselineEntries)},
        });
    }
    JsonValue limits;
    if (chart.limits) {
        const control::Limits& l = *chart.limits;
        limits = JsonValue::object({
            {QStringLiteral("Centre"), JsonValue::real(l.centre)},
            {QStringLiteral("Sigma"), JsonValue::real(l.sigma)},
            {QStringLiteral("LowerAction"), JsonValue::real(l.lowerAction)},
            {QStringLiteral("LowerWarning"), JsonValue::real(l.lowerWarning)},
            {QStringLiteral("UpperWarning"), JsonValue::real(l.upperWarning)},
            {QStringLiteral("UpperAction"), JsonValue::real(l.upperAction)},
        });
    }
    JsonValue points = JsonValue::array();
    for (const control::Point& p : chart.points) points.append(pointObject(p));
    JsonValue problems = JsonValue::array();
    for (const QString& p : c.baselineProblems) problems.append(JsonValue::string(p));
    const QString verdict = control::verdictText(chart.verdict);

    const QByteArray text = json::toText(JsonValue::object({
        {QStringLiteral("Chamber"), JsonValue::string(control::trimmedName(request.chamber))},
        {QStringLiteral("Kind"), JsonValue::string(request.kind)},
        {QStringLiteral("Baseline"), std::move(baseline)},
        {QStringLiteral("Limits"), std::move(limits)},
        {QStringLiteral("Points"), std::move(points)},
        {QStringLiteral("Verdict"), verdict.isEmpty() ? JsonValue() : JsonValue::string(verdict)},
        {QStringLiteral("Problems"), std::move(problems)},
    }));
    out.write(text.constData(), text.size());
    out << '\n' << std::flush;
    return kExitOk;
}

}  // namespace rad

#include "control_command.h"

#include "chambers/chamber_control.h"
#include "cli.h"
#include "core/clock.h"
#include "core/context.h"
#include "shell/program.h"
#include "json_writer.h"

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

}  // namespace

int runControlCommand(const ControlRequest& request, Operator& op, std::ostream& out,
                      std::ostream& err) {
    const control::Kind kind = *control::kindFromKeyword(request.kind);
    if (request.chamber.size() > 10) {
        writeError(err, QStringLiteral("a chamber name has at most 10 characters"));
        return kExitError;
    }
    SystemClock clock;
    Program program(zelvanVariant(), request.home, op, clock, QLatin1Char('.'));
    const Context& ctx = program.ctx;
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

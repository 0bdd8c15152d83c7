#include "tables/route_validation.h"

#include "core/context.h"
#include "tables/route_table.h"
#include "tables/route_texts.h"

namespace rad {

namespace rt = routetext;

namespace {

std::vector<RowCheck> radonChecks(std::int16_t checkKind) {
    switch (checkKind) {
        case kCheckSample:
            return {
                {Kind, rt::missingKind()},
                {ChamberName, rt::missingChamber()},
                {TimeRepeats, rt::missingSampleTime()},
                {Volume, rt::missingVolume()},
                {BackgroundCountsTime, rt::missingBackground()},
                {RowEfficiency, rt::missingEfficiency()},
                {SamplingTime, rt::missingSamplingTime()},
                {CirculationStart, rt::missingCirculationStart()},
                {CirculationMinutes, rt::missingCirculationMinutes()},
                {FactorC, rt::missingFactorC()},
            };
        case kCheckStandard:
            return {
                {Kind, rt::missingKind()},
                {ChamberName, rt::missingChamber()},
                {TimeRepeats, rt::missingStandardTime()},
                {BackgroundCountsTime, rt::missingBackground()},
                {CirculationStart, rt::missingCirculationStart()},
                {CirculationMinutes, rt::missingCirculationMinutes()},
                {Activity, rt::missingActivity()},
                {FactorA, rt::missingFactorA()},
                {FactorC, rt::missingFactorC()},
            };
        default:
            return {};
    }
}

}  // namespace

RowCheckRules routeRowCheckRules(const Variant& variant, std::int16_t checkKind) {
    // morvik's 226Ra rows require cells of their own; until its table is
    // built it checks these.
    (void)variant;
    return RowCheckRules{radonChecks(checkKind), rt::missingDataPrefix() + rt::missingData(),
                         rt::missingDataTitle()};
}

void ValidateRouteRow(Context& ctx, std::int16_t& checkKind, RouteTable& table, std::int16_t row,
                      int route) {
    if (checkKind != kCheckSample && checkKind != kCheckStandard) return;

    // Lines are separated by a lone carriage return, as the message box takes them.
    const QChar lineBreak(13);
    const RowCheckRules rules = routeRowCheckRules(ctx.variant, checkKind);
    QString missing;
    for (const RowCheck& check : rules.checks) {
        if (table.cell(row, check.column).isEmpty()) missing += lineBreak + check.message;
    }
    table.setCurrent(row, FactorD);
    if (missing.isEmpty()) return;

    ctx.op.message(MessageBox{
        missing + lineBreak + rules.closingLine,
        rules.title + QString::number(route),
        Icon::Critical,
        Buttons::Ok,
    });
    checkKind = 0;
}

}  // namespace rad

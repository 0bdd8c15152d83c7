/*
 * Checks, before a sample or standard row of a route table is counted, that every cell its
 * computation needs holds text. routeRowCheckRules picks the required columns, with their
 * messages, by program variant and check kind. ValidateRouteRow walks that list in order and
 * gathers one line per empty cell. It then reports all of them in a single critical message box
 * and signals the refusal back through the caller's checkKind, which it sets to 0.
 */
#include "tables/route_validation.h"

#include "core/context.h"
#include "core/variant.h"
#include "tables/route_table.h"
#include "tables/route_texts.h"

namespace rad {

namespace rt = routetext;

namespace {

// FactorC is checked last for both kinds. A standard row needs Activity and FactorA where a sample
// row needs Volume, efficiency and sampling time.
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
        // Any other kind yields an empty list, so rules taken for it check nothing.
        default:
            return {};
    }
}

// The 226Ra rows also need both dates of the emanation: without them the
// row would be counted for hours and only then be refused by its computation.
std::vector<RowCheck> radiumChecks(std::int16_t checkKind) {
    switch (checkKind) {
        case kCheckSample:
            return {
                {Kind, rt::radiumMissingKind()},
                {ChamberName, rt::radiumMissingChamber()},
                {TimeRepeats, rt::radiumMissingTime()},
                {Volume, rt::radiumMissingVolume()},
                {VesselClosing, rt::radiumMissingClosing()},
                {DeemanationEnd, rt::radiumMissingDeemanation()},
                {BackgroundCountsTime, rt::radiumMissingBackground()},
                {RowEfficiency, rt::radiumMissingEfficiency()},
                {FactorC, rt::radiumMissingFactorC()},
            };
        case kCheckStandard:
            return {
                {Kind, rt::radiumMissingKind()},
                {ChamberName, rt::radiumMissingChamber()},
                {TimeRepeats, rt::radiumMissingTime()},
                {VesselClosing, rt::radiumMissingClosing()},
                {DeemanationEnd, rt::radiumMissingDeemanation()},
                {BackgroundCountsTime, rt::radiumMissingBackground()},
                {Activity, rt::radiumMissingActivity()},
            };
        default:
            return {};
    }
}

}  // namespace

// The closing line is the shared prefix followed by that program's missing-data text; only the
// Zelvan variants get the first set of rules.
RowCheckRules routeRowCheckRules(const Variant& variant, std::int16_t checkKind) {
    if (!variant.isZelvan()) {
        return RowCheckRules{radiumChecks(checkKind),
                             rt::missingDataPrefix() + rt::radiumMissingData(),
                             rt::radiumMissingDataTitle()};
    }
    return RowCheckRules{radonChecks(checkKind), rt::missingDataPrefix() + rt::missingData(),
                         rt::missingDataTitle()};
}

void ValidateRouteRow(Context& ctx, std::int16_t& checkKind, RouteTable& table, std::int16_t row,
                      int route) {
    // Returning here leaves both checkKind and the table's cursor untouched.
    if (checkKind != kCheckSample && checkKind != kCheckStandard) return;

    // Lines are separated by a lone carriage return, as the message box takes them.
    const QChar lineBreak(13);
    const RowCheckRules rules = routeRowCheckRules(ctx.variant, checkKind);
    QString missing;
    // Each empty cell adds a carriage return and then its message, so the text starts with a
    // break. For example, a sample row missing Volume and FactorC gives "\r" + missingVolume +
    // "\r" + missingFactorC.
    for (const RowCheck& check : rules.checks) {
        if (table.cell(row, check.column).isEmpty()) missing += lineBreak + check.message;
    }
    // The cursor moves before the early return, so callers find it at FactorD whether the row
    // passes or not.
    table.setCurrent(row, FactorD);
    if (missing.isEmpty()) return;

    // The box holds the gathered lines, one more break and the closing line; the title is followed
    // by the route number, e.g. "…trase č." + "1".
    ctx.op.message(MessageBox{
        missing + lineBreak + rules.closingLine,
        rules.title + QString::number(route),
        Icon::Critical,
        Buttons::Ok,
    });
    // Zero matches neither check kind, so the caller sees the row refused, and calling again with
    // it does nothing.
    checkKind = 0;
}

}  // namespace rad

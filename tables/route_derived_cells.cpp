/*
 * Writes a route-table row's derived cells. These are the chamber background and efficiency after
 * a chamber is chosen, and the factor cells A to D, taken from the row's times and dates or from a
 * time the operator typed. Each routine reads its inputs from the row, gets the factor from the
 * factors or radium code, and writes the cell through factors::cellText only when a value comes
 * out. Otherwise the old cell text stays.
 */
#include "tables/route_derived_cells.h"

#include "factors/correction_factors.h"
#include "factors/factor_cells.h"
#include "factors/radium_factors.h"
#include "chambers/chamber_registry.h"
#include "core/context.h"
#include "core/date_text.h"
#include "core/numbers.h"
#include "tables/route_row_kinds.h"
#include "tables/route_table.h"

#include <cmath>

namespace rad {

namespace {

bool isSampleOrStandard(const RouteTable& table, int row) {
    const int code = KindCode(table.cell(row, Kind));
    return code == VzoCode || code == UciCode;
}

}  // namespace

void fillFromChamber(Context& ctx, RouteTable& table, int row) {
    const QString& name = table.cell(row, ChamberName);
    const int code = KindCode(table.cell(row, Kind));
    if (code == VzoCode || code == UciCode) {
        std::int16_t seconds = 0;
        const float background = LookupChamberBackground(ctx.chambers, name, seconds);
        // The text is background/seconds, each through its own picture format, "###0" and "####0".
        table.setCell(row, BackgroundCountsTime,
                      num::formatPicture(background, u"###0", ctx.decimalSeparator) +
                          QLatin1Char('/') +
                          num::formatPicture(seconds, u"####0", ctx.decimalSeparator));
        // A UCI row keeps whatever efficiency it held.
        if (code == VzoCode) {
            table.setCell(row, RowEfficiency,
                          num::formatGeneral(LookupChamberEfficiency(ctx.chambers, name),
                                             ctx.decimalSeparator));
        }
    } else {
        // Other kinds lose their efficiency but keep the background cell as it was.
        table.setCell(row, RowEfficiency, QString());
    }
}

void updateCountingFactor(Context& ctx, RouteTable& table, int row) {
    if (!isSampleOrStandard(table, row)) return;
    const float seconds = num::totalMeasuringTime(table.cell(row, TimeRepeats));
    // A time with no factor leaves the old C in place.
    if (const std::optional<factors::Factor> c = factors::countingFactor(seconds)) {
        table.setCell(row, FactorC, factors::cellText(ctx, factors::FactorCell::C, *c));
    }
}

bool updateSampleDecayFactor(Context& ctx, RouteTable& table, int row) {
    const std::optional<QDateTime> sampling = dates::parse(table.cell(row, SamplingTime));
    const std::optional<QDateTime> circulation = dates::parse(table.cell(row, CirculationStart));
    if (!sampling || !circulation) return false;
    // The minutes are not checked here; whether D exists is left to sampleDecayFactor.
    const float minutes = float(num::readNumber(table.cell(row, CirculationMinutes)));
    const std::optional<factors::Factor> d =
        factors::sampleDecayFactor({*sampling, *circulation, minutes});
    if (!d) return false;
    table.setCell(row, FactorD, factors::cellText(ctx, factors::FactorCell::D, *d));
    return true;
}

IngrowthOutcome updateIngrowthFactor(Context& ctx, RouteTable& table, int row,
                                     const QString& daysText) {
    const float days = float(num::readNumber(daysText));
    if (!std::isfinite(days)) return IngrowthOutcome::Unusable;
    // Exactly 7 days passes; 6.5 gives TooShort.
    if (days < kMinimumIngrowthDays) return IngrowthOutcome::TooShort;
    // Under isZelvan, ingrowthFactor returns a value for every allowed time, so A is always
    // written; otherwise the radium lookup may have none, which gives Unusable.
    if (ctx.variant.isZelvan()) {
        table.setCell(
            row, FactorA,
            factors::cellText(ctx, factors::FactorCell::A, factors::ingrowthFactor(days)));
        return IngrowthOutcome::Written;
    }
    const std::optional<factors::Factor> a = radium::ingrowthFactorForDays(days);
    if (!a) return IngrowthOutcome::Unusable;
    table.setCell(row, FactorA, factors::cellText(ctx, factors::FactorCell::A, *a));
    return IngrowthOutcome::Written;
}

void UpdateIngrowthCell(Context& ctx, RouteTable& table, int row) {
    const std::optional<QDateTime> closing = dates::parse(table.cell(row, VesselClosing));
    const std::optional<QDateTime> end = dates::parse(table.cell(row, DeemanationEnd));
    if (!closing || !end) return;
    // A comes from the two parsed dates; with no factor the cell keeps its text.
    if (const std::optional<factors::Factor> a = radium::ingrowthFactor(*closing, *end))
        table.setCell(row, FactorA, factors::cellText(ctx, factors::FactorCell::A, *a));
}

bool updateTypedDecayFactor(Context& ctx, RouteTable& table, int row, const QString& hoursText) {
    // The hours get no finiteness check here; a lookup with no factor returns false and leaves B
    // unchanged.
    const std::optional<factors::Factor> b =
        radium::decayFactorForHours(float(num::readNumber(hoursText)));
    if (!b) return false;
    table.setCell(row, FactorB, factors::cellText(ctx, factors::FactorCell::B, *b));
    return true;
}

bool updateTypedCountingFactor(Context& ctx, RouteTable& table, int row, const QString& hoursText) {
    const std::optional<factors::Factor> c =
        radium::countingFactorForHours(float(num::readNumber(hoursText)));
    if (!c) return false;
    table.setCell(row, FactorC, factors::cellText(ctx, factors::FactorCell::C, *c));
    return true;
}

}  // namespace rad

/*
 * Evaluates the current row of a route table: ComputeActivity for a "VZO" row, ComputeEfficiency
 * for a "UCI" row. Each skips other rows and rows not yet counted. It checks the input cells and
 * factors together, refusing with every failing place named, then writes the factors back,
 * computes and writes the results. Messages go to the caller's EvaluationNotices, or to a local
 * one when none is given. A failed computation names the cells outside what a sample can be, else
 * the column where the chain stopped. An efficiency is also offered for the chamber registry.
 */
#include "analysis_226ra/radium_evaluation.h"

#include "analysis/efficiency_offer.h"
#include "analysis/evaluation_inputs.h"
#include "analysis/evaluation_notices.h"
#include "analysis_226ra/radium_activity.h"
#include "analysis_226ra/radium_efficiency.h"
#include "analysis_226ra/radium_row.h"
#include "analysis_226ra/radium_texts.h"
#include "chambers/chamber_registry.h"
#include "chambers/record_files.h"
#include "core/context.h"
#include "core/numbers.h"
#include "factors/factor_cells.h"
#include "tables/route_table.h"

#include <algorithm>

namespace rad::radium {

namespace {

const QString kCr = QStringLiteral("\r");

Refusal refusal(const QString& lead, QStringList places,
                std::optional<num::CalcError> error = std::nullopt) {
    QString text = lead;
    // The error's description follows the lead after a carriage return, on a line of its own.
    if (error) text += kCr + num::describe(*error);
    return Refusal{text, text::calculationTitle(), Icon::Critical, std::move(places)};
}

// The row's inputs and factors, checked before anything is written: every
// cell that fails is named. Nothing when the row may be computed.
std::optional<Refusal> refuseRow(const RouteTable& table, int row, const QString& lead,
                                 std::vector<InputFault> faults, const FactorsRead& factors) {
    // Factor faults follow the input faults, so the places are named in that order.
    faults.insert(faults.end(), factors.faults.begin(), factors.faults.end());
    if (!faults.empty()) return refusal(lead, describe(table, row, faults));
    // A factor overflow is reported only when no cell has a fault.
    if (factors.overflowColumn) {
        return refusal(lead, {place(table, row, *factors.overflowColumn) + QLatin1Char('.')},
                       num::CalcError::Overflow);
    }
    return std::nullopt;
}

// A step that failed on inputs that passed every check: its cause is a
// value outside what a sample can be, named; otherwise the result's column.
QStringList failedPlaces(const Context& ctx, const RouteTable& table, int row, BoundedCells cells,
                         int resultColumn) {
    QStringList places = outsideSample(table, row, cells, ctx.decimalSeparator);
    if (places.isEmpty()) places.append(place(table, row, resultColumn) + QLatin1Char('.'));
    return places;
}

QString sci(const Context& ctx, float value) {
    return num::formatPicture(value, u"0.0000E+00", ctx.decimalSeparator);
}

float cellNumber(const RouteTable& table, int row, int column) {
    return float(num::readNumber(table.cell(row, column)));
}

void writeFactors(Context& ctx, RouteTable& table, int row, const RowFactors& f) {
    table.setCell(row, FactorA, factors::cellText(ctx, factors::FactorCell::A, f.a));
    table.setCell(row, FactorB, factors::cellText(ctx, factors::FactorCell::B, f.b));
    table.setCell(row, FactorC, factors::cellText(ctx, factors::FactorCell::C, f.c));
}

// A text cut or blank-filled to 16 characters, as the registry keeps dates.
QString dateText16(const QString& text) {
    // For example, a 19-character text is cut to 16, and a 10-character text gets six blanks.
    return text.left(16).leftJustified(16, QLatin1Char(' '));
}

}  // namespace

void ComputeActivity(Context& ctx, RouteTable& table, EvaluationNotices* notices) {
    EvaluationNotices own;
    EvaluationNotices& told = notices ? *notices : own;
    const int row = table.currentRow();
    // Any other kind of row leaves the table and the notices untouched.
    if (table.cell(row, Kind) != QLatin1String("VZO")) return;
    if (notYetCounted(table, row, SampleCountsTime)) return;
    const QString lead = text::activityError();

    const std::optional<Refusal> refused = refuseRow(
        table, row, lead,
        allFaults(
            {checkCountsCell(table, row, BackgroundCountsTime),
             checkCountsCell(table, row, SampleCountsTime),
             checkNumberCell(table, row, Volume, num::NumberKind::Positive, InputPart::Volume),
             checkNumberCell(table, row, RowEfficiency, num::NumberKind::Positive,
                             InputPart::Efficiency)}),
        readRowFactors(table, row, ctx.decimalSeparator));
    if (refused) return told.refuse(ctx, *refused);
    // The factors are read again; the check above passed on these same cells, so they are
    // dereferenced.
    const RowFactors factors = *readRowFactors(table, row, ctx.decimalSeparator).factors;
    const CountsPair background = *readCountsPair(table.cell(row, BackgroundCountsTime));
    const CountsPair sample = *readCountsPair(table.cell(row, SampleCountsTime));

    ActivityInputs in;
    in.backgroundCounts = background.counts;
    // Times below 1 are raised to 1, so the rate divisions here never see a zero time, unlike the
    // efficiency path.
    in.backgroundTime = std::max<std::int32_t>(background.time, 1);
    in.sampleCounts = sample.counts;
    in.sampleTime = std::max<std::int32_t>(sample.time, 1);
    in.volume = cellNumber(table, row, Volume);
    in.efficiency = cellNumber(table, row, RowEfficiency);
    in.a = factors.a.value;
    in.b = factors.b.value;
    in.c = factors.c.value;
    // A constant that is not set gives no limit; its 0 keeps the arithmetic whole.
    const bool nvaSet = statConstSet(ctx.state.StatConstNva);
    // NDA counts as set only when NVA is set too, because NDA adds 2 NVA.
    const bool ndaSet = nvaSet && statConstSet(ctx.state.StatConstNda);
    in.k1 = nvaSet ? ctx.state.StatConstNva : 0.0f;
    in.k2 = ndaSet ? ctx.state.StatConstNda : 0.0f;
    in.s = ctx.state.FactorS;

    // The factors are written before computing, so they stay in the row even when the computation
    // fails.
    writeFactors(ctx, table, row, factors);
    const ActivityResults r = computeActivity(in);
    // Without its constants a limit would read 0, as if it were a result: the cell stays empty.
    const std::pair<int, std::optional<float>> cells[] = {{Activity, r.activity},
                                                          {Nva, r.nva},
                                                          {Nda, r.nda},
                                                          {Uncertainty, r.uncertainty},
                                                          {RelUncertainty, r.relativeUncertainty}};
    // Ends as the column of the first empty result, or the last column when every result is
    // present.
    int failedColumn = Activity;
    // Each present result becomes the current column in turn; the loop stops at the first empty
    // one, and the columns before it keep their written values.
    for (const auto& [column, value] : cells) {
        failedColumn = column;
        if (!value) break;
        table.setCurrentColumn(column);
        const bool unset = (column == Nva && !nvaSet) || (column == Nda && !ndaSet);
        table.setCell(row, column, unset ? QString() : sci(ctx, *value));
        // Below the detection limit the activity reads "< NDA"; the number
        // stays in use for the uncertainty.
        if (column == Nda && ndaSet && ctx.state.ResultsAsNda == -1 && *r.nda > *r.activity)
            table.setCell(row, Activity, QStringLiteral("< NDA"));
    }
    // A failure is refused with its places; a complete run only warns about cells outside what a
    // sample can be.
    if (r.error) {
        told.refuse(ctx,
                    refusal(lead, failedPlaces(ctx, table, row, BoundedCells::Sample, failedColumn),
                            *r.error));
    } else {
        told.outsideSample(ctx,
                           outsideSample(table, row, BoundedCells::Sample, ctx.decimalSeparator));
    }
    // This notice comes only when the activity was computed but the NDA constant, or the NVA
    // constant it depends on, is not set.
    if (!ndaSet && r.activity) told.constantsNotSet(ctx);
}

MessageBox unknownChamberMessage() {
    return {text::unknownChamber(), text::unknownChamberTitle(), Icon::Information};
}

void ComputeEfficiency(Context& ctx, RouteTable& table, EvaluationNotices* notices,
                       StoreOffer offer) {
    EvaluationNotices own;
    EvaluationNotices& told = notices ? *notices : own;
    const int row = table.currentRow();
    // Only calibration rows are evaluated here; any other row is left alone.
    if (table.cell(row, Kind) != QLatin1String("UCI")) return;
    if (notYetCounted(table, row, SampleCountsTime)) return;
    const QString lead = text::efficiencyError();

    const std::optional<Refusal> refused =
        refuseRow(table, row, lead,
                  allFaults({checkCountsCell(table, row, BackgroundCountsTime),
                             checkCountsCell(table, row, SampleCountsTime),
                             checkNumberCell(table, row, Activity, num::NumberKind::Positive,
                                             InputPart::StandardActivity)}),
                  readRowFactors(table, row, ctx.decimalSeparator));
    if (refused) return told.refuse(ctx, *refused);
    const RowFactors factors = *readRowFactors(table, row, ctx.decimalSeparator).factors;
    const CountsPair background = *readCountsPair(table.cell(row, BackgroundCountsTime));
    const CountsPair sample = *readCountsPair(table.cell(row, SampleCountsTime));

    EfficiencyInputs in;
    in.backgroundCounts = background.counts;
    // Unlike the activity path, the times are used as read, so a zero time makes the computation
    // fail.
    in.backgroundTime = background.time;
    in.sampleCounts = sample.counts;
    in.sampleTime = sample.time;
    in.standardActivity = cellNumber(table, row, Activity);
    in.a = factors.a.value;
    in.b = factors.b.value;
    in.c = factors.c.value;

    writeFactors(ctx, table, row, factors);
    const EfficiencyResult result = computeEfficiency(in);
    // The efficiency is empty only after a failed step, so error is set and may be dereferenced.
    if (!result.efficiency) {
        return told.refuse(
            ctx,
            refusal(lead, failedPlaces(ctx, table, row, BoundedCells::CountsOnly, RowEfficiency),
                    *result.error));
    }
    const float eps = *result.efficiency;
    // The shown text is rounded to four decimals; the offer gets both this text and the unrounded
    // float.
    const QString shown = num::formatPicture(eps, u"0.0000", ctx.decimalSeparator);
    table.setCurrentColumn(RowEfficiency);
    table.setCell(row, RowEfficiency, shown);
    told.outsideSample(ctx,
                       outsideSample(table, row, BoundedCells::CountsOnly, ctx.decimalSeparator));

    // The calibration is dated by the end of de-emanation of the standard.
    OfferEfficiency(ctx, table.cell(row, ChamberName), shown, eps,
                    dateText16(table.cell(row, DeemanationEnd)), unknownChamberMessage(), offer);
}

}  // namespace rad::radium

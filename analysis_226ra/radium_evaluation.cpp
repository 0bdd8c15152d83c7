#include "analysis_226ra/radium_evaluation.h"

#include "analysis/efficiency_offer.h"
#include "analysis/evaluation_inputs.h"
#include "analysis/evaluation_notices.h"
#include "factors/factor_cells.h"
#include "analysis_226ra/radium_activity.h"
#include "analysis_226ra/radium_efficiency.h"
#include "analysis_226ra/radium_row.h"
#include "analysis_226ra/radium_texts.h"
#include "chambers/chamber_registry.h"
#include "chambers/record_files.h"
#include "core/context.h"
#include "core/numbers.h"
#include "tables/route_table.h"

#include <algorithm>

namespace rad::radium {

namespace {

const QString kCr = QStringLiteral("\r");

void showError(Context& ctx, const QString& lead, const QString& description) {
    ctx.op.message({lead + kCr + description, text::calculationTitle(), Icon::Critical});
}

void showInputFault(Context& ctx, const QString& lead, const RouteTable& table,
                    const InputFault& fault) {
    showError(ctx, lead, describe(table, table.currentRow(), fault));
}

// A cell holding a number of `kind`; an empty one is left to the arithmetic.
std::optional<InputFault> checkFilledCell(const RouteTable& table, int row, int column,
                                          num::NumberKind kind, InputPart part) {
    if (table.cell(row, column).trimmed().isEmpty()) return std::nullopt;
    return checkNumberCell(table, row, column, kind, part);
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
    return text.left(16).leftJustified(16, QLatin1Char(' '));
}

}  // namespace

void ComputeActivity(Context& ctx, RouteTable& table, EvaluationNotices* notices) {
    const int row = table.currentRow();
    if (table.cell(row, Kind) != QLatin1String("VZO")) return;
    if (notYetCounted(table, row, SampleCountsTime)) return;
    const QString lead = text::activityError();

    const Result<CountsPair> background = readCountsPair(table.cell(row, BackgroundCountsTime));
    if (!background) return showError(ctx, lead, background.error().message);
    const Result<CountsPair> sample = readCountsPair(table.cell(row, SampleCountsTime));
    if (!sample) return showError(ctx, lead, sample.error().message);
    const Result<RowFactors> factors = readRowFactors(table, row, ctx.decimalSeparator);
    if (!factors) return showError(ctx, lead, factors.error().message);
    const std::optional<InputFault> fault = firstFault(
        {checkCountsCell(table, row, BackgroundCountsTime, false),
         checkCountsCell(table, row, SampleCountsTime),
         checkFilledCell(table, row, Volume, num::NumberKind::Decimal, InputPart::Volume),
         checkFilledCell(table, row, RowEfficiency, num::NumberKind::Decimal,
                         InputPart::Efficiency)});
    if (fault) return showInputFault(ctx, lead, table, *fault);

    ActivityInputs in;
    in.backgroundCounts = background->counts;
    in.backgroundTime = background->hasSlash ? std::max<std::int32_t>(background->time, 1) : 0;
    in.sampleCounts = sample->hasSlash ? sample->counts : 0.0f;
    in.sampleTime = sample->hasSlash ? std::max<std::int32_t>(sample->time, 1) : 1;
    in.volume = cellNumber(table, row, Volume);
    in.efficiency = cellNumber(table, row, RowEfficiency);
    in.a = factors->a.value;
    in.b = factors->b.value;
    in.c = factors->c.value;
    // A constant that is not set gives no limit; its 0 keeps the arithmetic whole.
    const bool nvaSet = statConstSet(ctx.state.StatConstNva);
    const bool ndaSet = nvaSet && statConstSet(ctx.state.StatConstNda);
    in.k1 = nvaSet ? ctx.state.StatConstNva : 0.0f;
    in.k2 = ndaSet ? ctx.state.StatConstNda : 0.0f;
    in.s = ctx.state.FactorS;

    writeFactors(ctx, table, row, *factors);
    const ActivityResults r = computeActivity(in);
    // Without its constants a limit would read 0, as if it were a result: the cell stays empty.
    const std::pair<int, std::optional<float>> cells[] = {{Activity, r.activity},
                                                          {Nva, r.nva},
                                                          {Nda, r.nda},
                                                          {Uncertainty, r.uncertainty},
                                                          {RelUncertainty, r.relativeUncertainty}};
    for (const auto& [column, value] : cells) {
        if (!value) break;
        table.setCurrentColumn(column);
        const bool unset = (column == Nva && !nvaSet) || (column == Nda && !ndaSet);
        table.setCell(row, column, unset ? QString() : sci(ctx, *value));
        // Below the detection limit the activity reads "< NDA"; the number
        // stays in use for the uncertainty.
        if (column == Nda && ndaSet && ctx.state.ResultsAsNda == -1 && *r.nda > *r.activity)
            table.setCell(row, Activity, QStringLiteral("< NDA"));
    }
    if (r.error) showError(ctx, lead, num::describe(*r.error));
    if (!ndaSet && r.activity) {
        EvaluationNotices own;
        (notices ? *notices : own).constantsNotSet(ctx);
    }
}

MessageBox unknownChamberMessage() {
    return {text::unknownChamber(), text::unknownChamberTitle(), Icon::Information};
}

void ComputeEfficiency(Context& ctx, RouteTable& table, StoreOffer offer) {
    const int row = table.currentRow();
    if (table.cell(row, Kind) != QLatin1String("UCI")) return;
    if (notYetCounted(table, row, SampleCountsTime)) return;
    const QString lead = text::efficiencyError();

    const Result<CountsPair> background = readCountsPair(table.cell(row, BackgroundCountsTime));
    if (!background) return showError(ctx, lead, background.error().message);
    const Result<CountsPair> sample = readCountsPair(table.cell(row, SampleCountsTime));
    if (!sample) return showError(ctx, lead, sample.error().message);
    const Result<RowFactors> factors = readRowFactors(table, row, ctx.decimalSeparator);
    if (!factors) return showError(ctx, lead, factors.error().message);
    const std::optional<InputFault> fault =
        firstFault({checkCountsCell(table, row, BackgroundCountsTime, false),
                    checkCountsCell(table, row, SampleCountsTime),
                    checkFilledCell(table, row, Activity, num::NumberKind::Decimal,
                                    InputPart::StandardActivity)});
    if (fault) return showInputFault(ctx, lead, table, *fault);

    // Unlike the activity, times below 1 s stay as they are: a time of 0 fails.
    EfficiencyInputs in;
    in.backgroundCounts = background->counts;
    in.backgroundTime = background->hasSlash ? background->time : 0;
    in.sampleCounts = sample->hasSlash ? sample->counts : 0.0f;
    in.sampleTime = sample->hasSlash ? sample->time : 1;
    in.standardActivity = cellNumber(table, row, Activity);
    in.a = factors->a.value;
    in.b = factors->b.value;
    in.c = factors->c.value;

    writeFactors(ctx, table, row, *factors);
    const EfficiencyResult result = computeEfficiency(in);
    if (!result.efficiency) return showError(ctx, lead, num::describe(*result.error));
    const float eps = *result.efficiency;
    const QString shown = num::formatPicture(eps, u"0.0000", ctx.decimalSeparator);
    table.setCurrentColumn(RowEfficiency);
    table.setCell(row, RowEfficiency, shown);

    // The calibration is dated by the end of de-emanation of the standard.
    OfferEfficiency(ctx, table.cell(row, ChamberName), shown, eps,
                    dateText16(table.cell(row, DeemanationEnd)), unknownChamberMessage(), offer);
}

}  // namespace rad::radium

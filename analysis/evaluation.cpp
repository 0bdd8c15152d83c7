#include "analysis/evaluation.h"

#include <QCoreApplication>

#include "analysis/activity.h"
#include "analysis/efficiency.h"
#include "analysis/efficiency_offer.h"
#include "analysis/evaluation_inputs.h"
#include "analysis/working_point.h"
#include "chambers/calibration_store.h"
#include "chambers/chamber_registry.h"
#include "chambers/record_files.h"
#include "core/context.h"
#include "core/date_text.h"
#include "core/numbers.h"
#include "factors/correction_factors.h"
#include "factors/factor_cells.h"
#include "tables/route_table.h"

#include <cmath>
#include <optional>
#include <variant>

namespace rad {

namespace {

const QString kCr = QStringLiteral("\r");

// A calculation failure: the reason, as the message names it.
struct Failure {
    num::CalcError error;
};

// The row cannot give a result (the documented "logically correct values" case).
struct Unusable {};

template <typename T>
using Read = std::variant<T, Failure, Unusable>;

// A counts/time pair: the counts before the first "/", the time after it
// rounded to a 32-bit integer (a run may count 3 x 16382 s).
struct Pair {
    float counts = 0;
    std::int32_t time = 0;
    bool hasSlash = false;
};

Read<Pair> readPair(const QString& text) {
    const num::PairText parts = num::splitPair(text);
    if (!parts.hasSlash) return Pair{};
    const Result<std::int32_t> time = num::roundToInt32(num::readNumber(parts.second));
    if (!time) return Failure{num::CalcError::Overflow};
    return Pair{float(num::readNumber(parts.first)), *time, true};
}

// The number before the "/" of a factor cell, 0 when the cell has none.
float factorBefore(const QString& text) {
    const num::PairText parts = num::splitPair(text);
    return parts.hasSlash ? float(num::readNumber(parts.first)) : 0.0f;
}

float cellNumber(const RouteTable& table, int row, int column) {
    return float(num::readNumber(table.cell(row, column)));
}

// B of a row: read from column 20 when it holds a factor; otherwise computed
// from the start of counting (13), the start of circulation (8) and the
// circulation duration (9), and written into column 20. A row missing one of
// the three cannot give B: it is never computed from values of another row.
Read<float> factorB(Context& ctx, RouteTable& table, int row) {
    const QString& cell = table.cell(row, FactorB);
    if (cell.contains(QLatin1Char('/'))) return factorBefore(cell);

    const QString& counting = table.cell(row, StartTime);
    const QString& circulation = table.cell(row, CirculationStart);
    const QString& minutes = table.cell(row, CirculationMinutes);
    if (counting.isEmpty() || circulation.isEmpty() || minutes.isEmpty()) return Unusable{};
    const std::optional<QDateTime> countingStart = dates::parse(counting);
    const std::optional<QDateTime> circulationStart = dates::parse(circulation);
    if (!countingStart || !circulationStart) return Failure{num::CalcError::TypeMismatch};
    const std::optional<factors::Factor> b = factors::countingDelayFactor(
        {*countingStart, *circulationStart, float(num::readNumber(minutes))});
    if (!b) return Failure{num::CalcError::Overflow};
    table.setCell(row, FactorB, factors::cellText(ctx, factors::FactorCell::B, *b));
    return b->value;
}

void showActivityUnusable(Context& ctx) {
    ctx.op.message({QCoreApplication::translate(
                        "Analysis", "Tak to asi nepôjde, ak chcete vykonať výpočet aktivity,") +
                        kCr +
                        QCoreApplication::translate(
                            "Analysis", "zadajte logicky správne hodnoty potrebných premenných."),
                    ctx.variant.title, Icon::Information});
}

// A cell that is not what its column holds: the calculation error naming it.
void showInputFault(Context& ctx, const RouteTable& table, const InputFault& fault,
                    CalcErrorLead lead = CalcErrorLead::FullStop) {
    const QString text =
        lead == CalcErrorLead::FullStop
            ? QCoreApplication::translate("Analysis", "Nastala chyba pri výpočte.")
            : QCoreApplication::translate("Analysis", "Nastala chyba pri výpočte ");
    ctx.op.message({text + kCr + describe(table, table.currentRow(), fault),
                    QCoreApplication::translate("Analysis", "Chyba výpočtu"), Icon::Critical});
}

QString sci(Context& ctx, float value) {
    return num::formatPicture(value, u"0.0000E+00", ctx.decimalSeparator);
}

// A text cut or blank-filled to 16 characters, as the registry keeps dates.
QString dateText16(const QString& text) {
    return text.left(16).leftJustified(16, QLatin1Char(' '));
}

}  // namespace

void ShowCalculationError(Context& ctx, num::CalcError error, CalcErrorLead lead) {
    const QString text =
        lead == CalcErrorLead::FullStop
            ? QCoreApplication::translate("Analysis", "Nastala chyba pri výpočte.")
            : QCoreApplication::translate("Analysis", "Nastala chyba pri výpočte ");
    ctx.op.message({text + kCr + num::describe(error),
                    QCoreApplication::translate("Analysis", "Chyba výpočtu"), Icon::Critical});
}

void ComputeActivity(Context& ctx, RouteTable& table, EvaluationNotices* notices) {
    const int row = table.currentRow();
    if (table.cell(row, Kind) != QLatin1String("VZO")) return;
    // Entered for a later run and not counted yet: there is nothing to evaluate.
    if (notYetCounted(table, row, SampleCountsTime)) return;

    activity::Inputs in;
    table.setCurrentColumn(BackgroundCountsTime);
    const Read<Pair> background = readPair(table.cell(row, BackgroundCountsTime));
    if (const Failure* f = std::get_if<Failure>(&background))
        return ShowCalculationError(ctx, f->error);
    const Pair np = std::get<Pair>(background);
    in.backgroundCounts = np.counts;
    in.backgroundTime = np.hasSlash ? std::max<std::int32_t>(np.time, 1) : 0;

    table.setCurrentColumn(SampleCountsTime);
    const Read<Pair> sample = readPair(table.cell(row, SampleCountsTime));
    if (const Failure* f = std::get_if<Failure>(&sample))
        return ShowCalculationError(ctx, f->error);
    const Pair nv = std::get<Pair>(sample);
    in.sampleCounts = nv.hasSlash ? nv.counts : 0.0f;
    in.sampleTime = nv.hasSlash ? std::max<std::int32_t>(nv.time, 1) : 1;

    in.volume = cellNumber(table, row, Volume);
    in.efficiency = cellNumber(table, row, RowEfficiency);

    table.setCurrentColumn(FactorB);
    const Read<float> b = factorB(ctx, table, row);
    if (const Failure* f = std::get_if<Failure>(&b)) return ShowCalculationError(ctx, f->error);
    if (std::holds_alternative<Unusable>(b)) return showActivityUnusable(ctx);
    in.b = std::get<float>(b);
    in.c = factorBefore(table.cell(row, FactorC));
    in.d = factorBefore(table.cell(row, FactorD));

    // A constant that is not set gives no limit; its 0 keeps the arithmetic whole.
    const bool nvaSet = statConstSet(ctx.state.StatConstNva);
    const bool ndaSet = nvaSet && statConstSet(ctx.state.StatConstNda);
    in.k1 = nvaSet ? ctx.state.StatConstNva : 0.0f;
    in.k2 = ndaSet ? ctx.state.StatConstNda : 0.0f;
    in.s = ctx.state.FactorS;

    const activity::Outcome outcome = activity::compute(in);
    if (std::holds_alternative<activity::Invalid>(outcome)) return showActivityUnusable(ctx);
    // What the validity check lets through may still be garbage that the
    // reading rule turned into numbers ("abc/xyz", "3000/0", "1,5.3").
    const std::optional<InputFault> fault = firstFault(
        {checkCountsCell(table, row, BackgroundCountsTime, false),
         checkCountsCell(table, row, SampleCountsTime),
         checkNumberCell(table, row, Volume, num::NumberKind::Decimal, InputPart::Volume),
         checkNumberCell(table, row, RowEfficiency, num::NumberKind::Decimal,
                         InputPart::Efficiency)});
    if (fault) return showInputFault(ctx, table, *fault);
    if (const num::CalcError* e = std::get_if<num::CalcError>(&outcome))
        return ShowCalculationError(ctx, *e);

    const activity::Results& r = std::get<activity::Results>(outcome);
    table.setCurrentColumn(Activity);
    table.setCell(row, Activity, sci(ctx, r.activity));
    // Without its constants a limit would read 0, as if it were a result: the cell stays empty.
    table.setCell(row, Nva, nvaSet ? sci(ctx, r.nva) : QString());
    table.setCell(row, Nda, ndaSet ? sci(ctx, r.nda) : QString());
    if (ndaSet && ctx.state.ResultsAsNda == -1 && r.nda > r.activity)
        table.setCell(row, Activity, QStringLiteral(" < NDA"));
    table.setCell(row, Uncertainty, sci(ctx, r.uncertainty));
    table.setCurrentColumn(RelUncertainty);
    table.setCell(row, RelUncertainty, sci(ctx, r.relativeUncertainty));
    if (!ndaSet) {
        EvaluationNotices own;
        (notices ? *notices : own).constantsNotSet(ctx);
    }
}

MessageBox unknownChamberMessage() {
    return {QCoreApplication::translate("Analysis", "Neznámý název komory!"),
            QCoreApplication::translate("Analysis", "Upozornenie"), Icon::Information};
}

void ComputeEfficiency(Context& ctx, RouteTable& table, StoreOffer offer) {
    const int row = table.currentRow();
    if (table.cell(row, Kind) != QLatin1String("UCI")) return;
    // A standard not counted yet has no efficiency to offer.
    if (notYetCounted(table, row, SampleCountsTime)) return;
    // The efficiency message keeps its trailing blank.
    const CalcErrorLead calcLead = CalcErrorLead::Blank;

    efficiency::Inputs in;
    const Read<Pair> background = readPair(table.cell(row, BackgroundCountsTime));
    const Read<Pair> sample = readPair(table.cell(row, SampleCountsTime));
    for (const Read<Pair>* read : {&background, &sample}) {
        if (const Failure* f = std::get_if<Failure>(read))
            return ShowCalculationError(ctx, f->error, calcLead);
    }
    // Garbage read as numbers would be offered for the registry.
    const std::optional<InputFault> fault =
        firstFault({checkCountsCell(table, row, BackgroundCountsTime, false),
                    checkCountsCell(table, row, SampleCountsTime),
                    checkNumberCell(table, row, Activity, num::NumberKind::Decimal,
                                    InputPart::StandardActivity)});
    if (fault) return showInputFault(ctx, table, *fault, calcLead);
    const Pair np = std::get<Pair>(background);
    const Pair nv = std::get<Pair>(sample);
    in.backgroundCounts = np.counts;
    in.backgroundTime = np.time;
    in.sampleCounts = nv.hasSlash ? nv.counts : 0.0f;
    in.sampleTime = nv.hasSlash ? nv.time : 1;

    const QString& aCell = table.cell(row, FactorA);
    if (!aCell.contains(QLatin1Char('/'))) {
        ctx.op.message({QCoreApplication::translate("Analysis", "Konštanta A = 0"),
                        ctx.variant.title, Icon::Critical});
        return;
    }
    in.a = factorBefore(aCell);

    const Read<float> b = factorB(ctx, table, row);
    if (const Failure* f = std::get_if<Failure>(&b))
        return ShowCalculationError(ctx, f->error, calcLead);
    if (std::holds_alternative<Unusable>(b)) return showActivityUnusable(ctx);
    in.b = std::get<float>(b);
    if (!(in.b > 0)) {
        ctx.op.message({QCoreApplication::translate("Analysis", "Pozor, konštanta B = ") +
                            num::formatGeneral(in.b, ctx.decimalSeparator),
                        ctx.variant.title, Icon::Critical});
        return;
    }
    in.c = factorBefore(table.cell(row, FactorC));
    // Without a counting time the efficiency would be 0 and offered for storing.
    if (!(in.c > 0)) return showActivityUnusable(ctx);
    in.standardActivity = cellNumber(table, row, Activity);

    // After a calculation error nothing was computed: there is nothing to offer for storing.
    const efficiency::Outcome outcome = efficiency::compute(in);
    if (const num::CalcError* e = std::get_if<num::CalcError>(&outcome))
        return ShowCalculationError(ctx, *e, calcLead);
    const float eps = std::get<float>(outcome);
    const QString shown = num::formatPicture(eps, u"0.0000", ctx.decimalSeparator);
    table.setCell(row, RowEfficiency, shown);

    OfferEfficiency(ctx, table.cell(row, ChamberName), shown, eps,
                    dateText16(table.cell(row, CirculationStart)), unknownChamberMessage(), offer);
}

void CheckWorkingPoint(Context& ctx, int route) {
    RouteTable& table = ctx.table(route);
    const int row = table.currentRow();
    if (table.cell(row, Kind) != QLatin1String("PRB")) return;
    const bool zelvan = ctx.variant.isZelvan();
    const CalcErrorLead calcLead = zelvan ? CalcErrorLead::FullStop : CalcErrorLead::Blank;
    const int r = route == 2 ? 2 : 1;

    const num::PairText counts = num::splitPair(table.cell(row, SampleCountsTime));
    const float n = float(num::readNumber(counts.first));

    float& defined = ctx.state.StandardEfficiency[r];
    if (defined <= 0) defined = 1;

    const std::optional<QDateTime> reference = dates::parse(ctx.state.StandardRefDate[r]);
    if (!reference) return ShowCalculationError(ctx, num::CalcError::TypeMismatch, calcLead);
    const double age = double(reference->date().daysTo(ctx.clock.localNow().date()));
    if (!zelvan && (age > 32767 || age < -32768))
        return ShowCalculationError(ctx, num::CalcError::Overflow, calcLead);

    const double present = workingpoint::presentActivity(ctx.state.StandardActivity[r], age);
    if (!(present > 0)) {
        const bool fullStop = zelvan && route == 2;
        QString text = QCoreApplication::translate(
            "Analysis", "Aktivita etalónu nie je zadaná, pracovný bod nebol nájdený");
        if (fullStop) text += QLatin1Char('.');
        const QString title =
            (!zelvan && route == 2)
                ? QCoreApplication::translate("Analysis", "Oznámenie")
                : QCoreApplication::translate("Analysis", "Trasa č.%1").arg(route);
        ctx.op.message({text, title, Icon::Critical});
        return;
    }

    const workingpoint::Verdict verdict = workingpoint::judge(n, present, defined);
    if (!std::isfinite(verdict.measured))
        return ShowCalculationError(ctx, num::CalcError::Overflow, calcLead);
    if (!verdict.correct) {
        const bool morvikRoute1 = !zelvan && route == 1;
        ctx.op.message(
            {QCoreApplication::translate(
                 "Analysis",
                 "Pracovný bod je nesprávne nastavený, odporúča sa stanoviť nový pracovný bod.") +
                 kCr +
                 (morvikRoute1 ? QCoreApplication::translate("Analysis", " U(meranéá):")
                               : QCoreApplication::translate("Analysis", " U(meraná):")) +
                 num::formatPicture(verdict.measured, u"0.000", ctx.decimalSeparator) +
                 (morvikRoute1 ? QCoreApplication::translate("Analysis", " < U(definované):")
                               : QCoreApplication::translate("Analysis", " < U(definovaná):")) +
                 num::formatPicture(defined, u"0.000", ctx.decimalSeparator),
             QCoreApplication::translate("Analysis", "Chyba"), Icon::Critical});
        return;
    }
    const bool oznameni = route == 2 || !zelvan;
    ctx.op.message({QCoreApplication::translate("Analysis", "Pracovný bod je správne nastavený."),
                    oznameni ? QCoreApplication::translate("Analysis", "Oznámení")
                             : QCoreApplication::translate("Analysis", "Oznámenie"),
                    Icon::Information});
}

void SaveChamberBackground(Context& ctx, RouteTable& table, const MessageBox& unknownChamber) {
    const int row = table.currentRow();
    const num::PairText pair = num::splitPair(table.cell(row, BackgroundCountsTime));
    float counts = 0;
    double seconds = 0;
    if (pair.hasSlash) {
        counts = float(num::readNumber(pair.first));
        seconds = num::readNumber(pair.second);
    }
    table.setCurrentColumn(ChamberName);
    // A background row that was never counted has nothing to store: offering
    // it would put 0 over the chamber's real background.
    if (notYetCounted(table, row, BackgroundCountsTime)) return;
    const QString chamber = table.cell(row, ChamberName);
    if (chamber.isEmpty()) return;
    // The registry holds the time in 16 bits: a time it cannot hold is refused, never wrapped.
    const Result<std::int16_t> time = num::roundToInt16(seconds);
    if (!time) return ShowCalculationError(ctx, num::CalcError::Overflow);
    // The background the chamber already holds is not offered again.
    if (const ChamberRecord* stored = FindChamber(ctx.chambers, chamber);
        stored && stored->Background == counts && stored->BackgroundSeconds == *time)
        return;
    const Answer answer = ctx.op.message(
        {QCoreApplication::translate("Analysis", "Chcete uložiť hodnotu pozadia pre komoru č.:") +
             chamber,
         QCoreApplication::translate("Analysis", "Dotaz"), Icon::Question, Buttons::YesNo});
    if (answer != Answer::Yes) return;
    ChamberRecord* record = FindChamber(ctx.chambers, chamber);
    if (!record) {
        ctx.op.message(unknownChamber);
        return;
    }
    record->Background = counts;
    record->BackgroundSeconds = *time;
    record->DateText = dates::formatTable(ctx.clock.localNow());
    // The value was appended to the background record when it was counted.
    StoreCalibration(ctx, chamber, CalibratedValue::Background, false);
}

}  // namespace rad

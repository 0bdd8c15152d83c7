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

#include <algorithm>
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

template <typename T>
using Read = std::variant<T, Failure>;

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

// The cells B is taken from: its own cell when that holds a factor, otherwise
// the start of counting (13), the start of circulation (8) and the
// circulation duration (9). A row missing one of the three cannot give B: it
// is never computed from values of another row.
std::vector<InputFault> bFaults(const RouteTable& table, int row) {
    if (table.cell(row, FactorB).contains(QLatin1Char('/')))
        return allFaults({checkFactorCell(table, row, FactorB)});
    return allFaults({checkDateCell(table, row, StartTime),
                      checkDateCell(table, row, CirculationStart),
                      checkNumberCell(table, row, CirculationMinutes, num::NumberKind::Decimal,
                                      InputPart::Duration)});
}

// B of a row whose cells bFaults found in order: read from column 20, or
// computed from the row's own times and written into column 20.
Read<float> factorB(Context& ctx, RouteTable& table, int row) {
    const QString& cell = table.cell(row, FactorB);
    if (cell.contains(QLatin1Char('/'))) return factorBefore(cell);
    const std::optional<QDateTime> countingStart = dates::parse(table.cell(row, StartTime));
    const std::optional<QDateTime> circulationStart =
        dates::parse(table.cell(row, CirculationStart));
    if (!countingStart || !circulationStart) return Failure{num::CalcError::TypeMismatch};
    const std::optional<factors::Factor> b =
        factors::countingDelayFactor({*countingStart, *circulationStart,
                                      float(num::readNumber(table.cell(row, CirculationMinutes)))});
    if (!b) return Failure{num::CalcError::Overflow};
    table.setCell(row, FactorB, factors::cellText(ctx, factors::FactorCell::B, *b));
    return b->value;
}

QString unusableText() {
    return QCoreApplication::translate("Analysis",
                                       "Tak to asi nepôjde, ak chcete vykonať výpočet aktivity,") +
           kCr +
           QCoreApplication::translate("Analysis",
                                       "zadajte logicky správne hodnoty potrebných premenných.");
}

QString calculationLead(CalcErrorLead lead) {
    return lead == CalcErrorLead::FullStop
               ? QCoreApplication::translate("Analysis", "Nastala chyba pri výpočte.")
               : QCoreApplication::translate("Analysis", "Nastala chyba pri výpočte ");
}

QString calculationTitle() { return QCoreApplication::translate("Analysis", "Chyba výpočtu"); }

// The documented "logically correct values" refusal.
Refusal unusable(const Context& ctx, QStringList places) {
    return Refusal{unusableText(), ctx.variant.title, Icon::Information, std::move(places)};
}

Refusal calculation(CalcErrorLead lead, QStringList places,
                    std::optional<num::CalcError> error = std::nullopt) {
    QString text = calculationLead(lead);
    if (error) text += kCr + num::describe(*error);
    return Refusal{text, calculationTitle(), Icon::Critical, std::move(places)};
}

// Cells that are missing, or hold 0 or less, are what the validity check
// refuses; anything else is not a number of its kind: a calculation error.
bool onlyMissingOrNotPositive(const std::vector<InputFault>& faults) {
    return std::all_of(faults.begin(), faults.end(), [](const InputFault& f) {
        return !f.fault || *f.fault == num::NumberFault::NotPositive;
    });
}

// A calculation that failed on inputs that passed every check: its cause is
// a value outside what a sample can be, named; otherwise the result's column.
QStringList failedPlaces(const Context& ctx, const RouteTable& table, int row, BoundedCells cells,
                         int resultColumn) {
    QStringList places = outsideSample(table, row, cells, ctx.decimalSeparator);
    if (places.isEmpty()) places.append(place(table, row, resultColumn) + QLatin1Char('.'));
    return places;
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
    ctx.op.message(
        {calculationLead(lead) + kCr + num::describe(error), calculationTitle(), Icon::Critical});
}

void ComputeActivity(Context& ctx, RouteTable& table, EvaluationNotices* notices) {
    EvaluationNotices own;
    EvaluationNotices& told = notices ? *notices : own;
    const int row = table.currentRow();
    if (table.cell(row, Kind) != QLatin1String("VZO")) return;
    // Entered for a later run and not counted yet: there is nothing to evaluate.
    if (notYetCounted(table, row, SampleCountsTime)) return;

    // Every input is checked before anything is computed or written, and
    // every cell that fails is named, so that one look mends the row. A
    // background without its time, a volume or efficiency of 0 or less, and
    // a factor of 0 or less are what the validity check always refused.
    std::vector<InputFault> faults = allFaults(
        {checkCountsCell(table, row, BackgroundCountsTime),
         checkCountsCell(table, row, SampleCountsTime),
         checkNumberCell(table, row, Volume, num::NumberKind::Positive, InputPart::Volume),
         checkNumberCell(table, row, RowEfficiency, num::NumberKind::Positive,
                         InputPart::Efficiency)});
    for (const InputFault& f : bFaults(table, row)) faults.push_back(f);
    for (const int column : {FactorC, FactorD}) {
        if (std::optional<InputFault> f = checkFactorCell(table, row, column)) faults.push_back(*f);
    }
    if (!faults.empty()) {
        QStringList places = describe(table, row, faults);
        return told.refuse(ctx, onlyMissingOrNotPositive(faults)
                                    ? unusable(ctx, std::move(places))
                                    : calculation(CalcErrorLead::FullStop, std::move(places)));
    }

    activity::Inputs in;
    const Pair np = std::get<Pair>(readPair(table.cell(row, BackgroundCountsTime)));
    in.backgroundCounts = np.counts;
    in.backgroundTime = std::max<std::int32_t>(np.time, 1);
    const Pair nv = std::get<Pair>(readPair(table.cell(row, SampleCountsTime)));
    in.sampleCounts = nv.counts;
    in.sampleTime = std::max<std::int32_t>(nv.time, 1);
    in.volume = cellNumber(table, row, Volume);
    in.efficiency = cellNumber(table, row, RowEfficiency);

    table.setCurrentColumn(FactorB);
    const Read<float> b = factorB(ctx, table, row);
    if (const Failure* f = std::get_if<Failure>(&b)) {
        return told.refuse(ctx,
                           calculation(CalcErrorLead::FullStop,
                                       {place(table, row, FactorB) + QLatin1Char('.')}, f->error));
    }
    in.b = std::get<float>(b);
    // A B computed for a counting long after the circulation reads 0.
    if (!(in.b > 0)) {
        return told.refuse(
            ctx, unusable(ctx, {describe(table, row,
                                         factorNotPositive(FactorB, in.b, ctx.decimalSeparator))}));
    }
    in.c = factorBefore(table.cell(row, FactorC));
    in.d = factorBefore(table.cell(row, FactorD));

    // A constant that is not set gives no limit; its 0 keeps the arithmetic whole.
    const bool nvaSet = statConstSet(ctx.state.StatConstNva);
    const bool ndaSet = nvaSet && statConstSet(ctx.state.StatConstNda);
    in.k1 = nvaSet ? ctx.state.StatConstNva : 0.0f;
    in.k2 = ndaSet ? ctx.state.StatConstNda : 0.0f;
    in.s = ctx.state.FactorS;

    const activity::Outcome outcome = activity::compute(in);
    if (std::holds_alternative<activity::Invalid>(outcome)) {
        return told.refuse(
            ctx, unusable(ctx, failedPlaces(ctx, table, row, BoundedCells::Sample, Activity)));
    }
    if (const num::CalcError* e = std::get_if<num::CalcError>(&outcome)) {
        return told.refuse(
            ctx, calculation(CalcErrorLead::FullStop,
                             failedPlaces(ctx, table, row, BoundedCells::Sample, Activity), *e));
    }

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
    told.outsideSample(ctx, outsideSample(table, row, BoundedCells::Sample, ctx.decimalSeparator));
    if (!ndaSet) told.constantsNotSet(ctx);
}

MessageBox unknownChamberMessage() {
    return {QCoreApplication::translate("Analysis", "Neznámý název komory!"),
            QCoreApplication::translate("Analysis", "Upozornenie"), Icon::Information};
}

void ComputeEfficiency(Context& ctx, RouteTable& table, EvaluationNotices* notices,
                       StoreOffer offer) {
    EvaluationNotices own;
    EvaluationNotices& told = notices ? *notices : own;
    const int row = table.currentRow();
    if (table.cell(row, Kind) != QLatin1String("UCI")) return;
    // A standard not counted yet has no efficiency to offer.
    if (notYetCounted(table, row, SampleCountsTime)) return;
    // The efficiency message keeps its trailing blank.
    const CalcErrorLead calcLead = CalcErrorLead::Blank;

    // Garbage read as numbers would be offered for the registry; a background
    // without its time, or a standard of no activity, would divide by zero.
    const std::vector<InputFault> faults =
        allFaults({checkCountsCell(table, row, BackgroundCountsTime),
                   checkCountsCell(table, row, SampleCountsTime),
                   checkNumberCell(table, row, Activity, num::NumberKind::Positive,
                                   InputPart::StandardActivity)});
    if (!faults.empty())
        return told.refuse(ctx, calculation(calcLead, describe(table, row, faults)));
    efficiency::Inputs in;
    const Pair np = std::get<Pair>(readPair(table.cell(row, BackgroundCountsTime)));
    const Pair nv = std::get<Pair>(readPair(table.cell(row, SampleCountsTime)));
    in.backgroundCounts = np.counts;
    in.backgroundTime = np.time;
    in.sampleCounts = nv.counts;
    in.sampleTime = nv.time;

    const QString& aCell = table.cell(row, FactorA);
    if (const std::optional<InputFault> a = checkFactorCell(table, row, FactorA)) {
        const QStringList places{describe(table, row, *a)};
        if (!aCell.contains(QLatin1Char('/'))) {
            return told.refuse(ctx,
                               Refusal{QCoreApplication::translate("Analysis", "Konštanta A = 0"),
                                       ctx.variant.title, Icon::Critical, places});
        }
        return told.refuse(ctx, calculation(calcLead, places));
    }
    in.a = factorBefore(aCell);

    const bool bInCell = table.cell(row, FactorB).contains(QLatin1Char('/'));
    const std::vector<InputFault> forB = bFaults(table, row);
    if (!forB.empty()) {
        QStringList places = describe(table, row, forB);
        if (!onlyMissingOrNotPositive(forB))
            return told.refuse(ctx, calculation(calcLead, std::move(places)));
        if (!bInCell) return told.refuse(ctx, unusable(ctx, std::move(places)));
        // B of 0 or less in its cell: the documented warning, naming the cell.
        return told.refuse(
            ctx, Refusal{QCoreApplication::translate("Analysis", "Pozor, konštanta B = ") +
                             num::formatGeneral(factorBefore(table.cell(row, FactorB)),
                                                ctx.decimalSeparator),
                         ctx.variant.title, Icon::Critical, std::move(places)});
    }
    const Read<float> b = factorB(ctx, table, row);
    if (const Failure* f = std::get_if<Failure>(&b)) {
        return told.refuse(
            ctx, calculation(calcLead, {place(table, row, FactorB) + QLatin1Char('.')}, f->error));
    }
    in.b = std::get<float>(b);
    if (!(in.b > 0)) {
        return told.refuse(
            ctx, Refusal{QCoreApplication::translate("Analysis", "Pozor, konštanta B = ") +
                             num::formatGeneral(in.b, ctx.decimalSeparator),
                         ctx.variant.title,
                         Icon::Critical,
                         {describe(table, row,
                                   factorNotPositive(FactorB, in.b, ctx.decimalSeparator))}});
    }
    // Without a counting time the efficiency would be 0 and offered for storing.
    if (const std::optional<InputFault> c = checkFactorCell(table, row, FactorC)) {
        const std::vector<InputFault> cFaults{*c};
        QStringList places = describe(table, row, cFaults);
        return told.refuse(ctx, onlyMissingOrNotPositive(cFaults)
                                    ? unusable(ctx, std::move(places))
                                    : calculation(calcLead, std::move(places)));
    }
    in.c = factorBefore(table.cell(row, FactorC));
    in.standardActivity = cellNumber(table, row, Activity);

    // After a calculation error nothing was computed: there is nothing to offer for storing.
    const efficiency::Outcome outcome = efficiency::compute(in);
    if (const num::CalcError* e = std::get_if<num::CalcError>(&outcome)) {
        return told.refuse(
            ctx, calculation(calcLead,
                             failedPlaces(ctx, table, row, BoundedCells::CountsOnly, RowEfficiency),
                             *e));
    }
    const float eps = std::get<float>(outcome);
    const QString shown = num::formatPicture(eps, u"0.0000", ctx.decimalSeparator);
    table.setCell(row, RowEfficiency, shown);
    told.outsideSample(ctx,
                       outsideSample(table, row, BoundedCells::CountsOnly, ctx.decimalSeparator));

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

void SaveChamberBackground(Context& ctx, RouteTable& table, EvaluationNotices* notices,
                           const MessageBox& unknownChamber) {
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
    if (!time) {
        EvaluationNotices own;
        const InputFault fault{BackgroundCountsTime, InputPart::Time, pair.second.trimmed(),
                               num::NumberFault::OutOfRange};
        return (notices ? *notices : own)
            .refuse(ctx, calculation(CalcErrorLead::FullStop, {describe(table, row, fault)},
                                     num::CalcError::Overflow));
    }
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

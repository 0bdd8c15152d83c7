/*
 * Turns one route table row into ISO 11929 inputs and evaluates them. rowInputs checks the row in
 * a fixed order: kind, background pair, sample pair, times and counts, efficiency, volume, and
 * then the program's factors. It stops at the first failure and reports its kind through the
 * optional problem pointer. It builds w as C over efficiency times volume times the program's two
 * other factors, and u_rel(w) as the root sum of squares of three relative uncertainties from the
 * settings. evaluateRow runs rowInputs and then evaluate, and maps the computation's problems onto
 * RowProblem kinds; describe gives each kind as a Slovak or English sentence.
 */
#include "analysis/iso11929_row.h"

#include <QCoreApplication>

#include "core/date_text.h"
#include "core/numbers.h"
#include "factors/correction_factors.h"
#include "tables/route_table.h"

#include <cmath>

namespace rad::iso11929 {

namespace {

using PK = RowProblem::Kind;

struct Pair {
    double counts = 0;
    double time = 0;
};

// A cell without a slash gives no pair. Both sides are read as numbers, and their ranges are
// checked by rowInputs, not here.
std::optional<Pair> pair(const QString& text) {
    const num::PairText parts = num::splitPair(text);
    if (!parts.hasSlash) return std::nullopt;
    return Pair{num::readNumber(parts.first), num::readNumber(parts.second)};
}

// Only the number before the slash counts. A cell without a slash gives no factor, which rowInputs
// reports as NoFactor.
std::optional<double> factorCell(const QString& text) {
    const num::PairText parts = num::splitPair(text);
    if (!parts.hasSlash) return std::nullopt;
    return num::readNumber(parts.first);
}

// zelvan's B when its cell holds none: from the start of counting, the start
// of circulation and the circulation duration, as the evaluation computes it.
std::optional<double> zelvanB(const RouteTable& table, int row) {
    // A B already in the cell wins; the dates are used only without one. Empty minutes, or a start
    // date that does not parse, gives no B.
    if (const std::optional<double> b = factorCell(table.cell(row, FactorB))) return b;
    const QString& minutes = table.cell(row, CirculationMinutes);
    const std::optional<QDateTime> counting = dates::parse(table.cell(row, StartTime));
    const std::optional<QDateTime> circulation = dates::parse(table.cell(row, CirculationStart));
    if (minutes.isEmpty() || !counting || !circulation) return std::nullopt;
    const std::optional<factors::Factor> b =
        factors::countingDelayFactor({*counting, *circulation, float(num::readNumber(minutes))});
    if (!b) return std::nullopt;
    // The cell would hold it with five decimals.
    return num::readNumber(num::formatPicture(b->value, u"0.00000", QLatin1Char('.')));
}

// Absent, infinite, NaN, zero or negative values all fail, so one test per factor catches both a
// missing value and a bad one.
bool positive(const std::optional<double>& v) { return v && std::isfinite(*v) && *v > 0; }

}  // namespace

QString describe(const RowProblem& p, Language language) {
    const bool sk = language == Language::Slovak;
    switch (p.kind) {
        case PK::NotSample:
            return sk ? QStringLiteral("Riadok nie je vzorka (VZO).")  // both languages, not translated
                      : QStringLiteral("not a sample row (VZO)");
        case PK::NoBackground:
            return sk ? QCoreApplication::translate("Analysis", "Riadok nemá pozadie Np / t.")
                      : QStringLiteral("no background counts / time");
        case PK::NoSampleCounts:
            return sk ? QCoreApplication::translate("Analysis",
                                                    "Riadok nemá namerané impulzy Nv / t.")
                      : QStringLiteral("no sample counts / time");
        case PK::BadTime:
            return sk ? QCoreApplication::translate(
                            "Analysis", "Čas merania musí byť kladný a počty impulzov nezáporné.")
                      : QStringLiteral("a counting time is not above 0 or counts are negative");
        case PK::NoEfficiency:
            return sk ? QCoreApplication::translate("Analysis", "Účinnosť komory musí byť kladná.")
                      : QStringLiteral("the efficiency is not above 0");
        case PK::NoVolume:
            return sk ? QCoreApplication::translate("Analysis", "Objem vzorky musí byť kladný.")
                      : QStringLiteral("the volume is not above 0");
        case PK::NoFactor:
            return sk ? QCoreApplication::translate("Analysis",
                                                    "Chýba faktor %1 alebo nie je kladný.")
                            .arg(p.factor)
                      : QStringLiteral("factor %1 is missing or not above 0").arg(p.factor);
        case PK::NoUncertainty:
            return sk ? QCoreApplication::translate("Analysis",
                                                    "Bez impulzov nemožno určiť neistotu.")
                      : QStringLiteral("no impulses at all: the uncertainty is 0");
        case PK::BadInput:
            return sk ? QCoreApplication::translate("Analysis",
                                                    "Vstupné hodnoty nemožno vyhodnotiť.")
                      : QStringLiteral("the inputs cannot be evaluated");
    }
    // Reached only for a kind value outside the enumerators, and gives an empty text.
    return {};
}

std::optional<RowInputs> rowInputs(const RouteTable& table, int row, ProgramKind program,
                                   const Settings& settings, RowProblem* problem) {
    // The problem is written only when a pointer was given, so a caller that wants only the inputs
    // may pass null.
    auto fail = [&](PK kind, QChar factor = {}) -> std::optional<RowInputs> {
        if (problem) *problem = RowProblem{kind, factor};
        return std::nullopt;
    };
    // Rows count from 1. Row 0, or a row past rowCount, is refused as NotSample, like a row of
    // another kind.
    if (row < 1 || row > table.rowCount() || table.cell(row, Kind) != QLatin1String("VZO"))
        return fail(PK::NotSample);

    RowInputs r;
    r.sampleNo = table.cell(row, SampleNo);
    r.chamber = table.cell(row, ChamberName);
    r.description = table.cell(row, Description);
    r.startTime = table.cell(row, StartTime);

    const std::optional<Pair> background = pair(table.cell(row, BackgroundCountsTime));
    if (!background) return fail(PK::NoBackground);
    const std::optional<Pair> sample = pair(table.cell(row, SampleCountsTime));
    if (!sample) return fail(PK::NoSampleCounts);
    // The test is written as a negation so that a NaN read from the cell also fails, because every
    // comparison with NaN is false.
    if (!(background->time > 0 && sample->time > 0 && background->counts >= 0 &&
          sample->counts >= 0))
        return fail(PK::BadTime);

    r.efficiency = num::readNumber(table.cell(row, RowEfficiency));
    r.volume = num::readNumber(table.cell(row, Volume));
    if (!(r.efficiency > 0 && std::isfinite(r.efficiency))) return fail(PK::NoEfficiency);
    if (!(r.volume > 0 && std::isfinite(r.volume))) return fail(PK::NoVolume);

    // The divisor collects eps V and then two factors. C stays apart as the numerator, yet it must
    // still be positive.
    double divisor = r.efficiency * r.volume;
    if (program == ProgramKind::Zelvan) {
        r.b = zelvanB(table, row);
        r.c = factorCell(table.cell(row, FactorC));
        r.d = factorCell(table.cell(row, FactorD));
        // The order of the checks decides which factor is named when several are bad: here B
        // before C before D.
        if (!positive(r.b)) return fail(PK::NoFactor, QLatin1Char('B'));
        if (!positive(r.c)) return fail(PK::NoFactor, QLatin1Char('C'));
        if (!positive(r.d)) return fail(PK::NoFactor, QLatin1Char('D'));
        // For example, eps 0.5, V 2, B 0.9, D 1.1 and C 1.2 give a divisor of 0.5·2·0.9·1.1 = 0.99
        // and w = 1.2 / 0.99 ≈ 1.2121.
        divisor *= *r.b * *r.d;
    } else {
        r.a = factorCell(table.cell(row, FactorA));
        r.b = factorCell(table.cell(row, FactorB));
        r.c = factorCell(table.cell(row, FactorC));
        if (!positive(r.a)) return fail(PK::NoFactor, QLatin1Char('A'));
        if (!positive(r.b)) return fail(PK::NoFactor, QLatin1Char('B'));
        if (!positive(r.c)) return fail(PK::NoFactor, QLatin1Char('C'));
        divisor *= *r.a * *r.b;
    }

    // For example, uncertainties of 0.03, 0.02 and 0.06 give sqrt(0.0009 + 0.0004 + 0.0036) =
    // sqrt(0.0049) = 0.07.
    r.urelW = std::sqrt(settings.urelEfficiency * settings.urelEfficiency +
                        settings.urelVolume * settings.urelVolume +
                        settings.urelOther * settings.urelOther);
    Inputs& in = r.inputs;
    in.grossCounts = sample->counts;
    in.grossTime = sample->time;
    in.backgroundCounts = background->counts;
    in.backgroundTime = background->time;
    in.w = *r.c / divisor;
    in.urelW = r.urelW;
    // The settings hold probabilities, and they become quantiles here; alpha 0.05 gives k ≈ 1.645.
    in.kAlpha = kFromProbability(settings.alpha);
    in.kBeta = kFromProbability(settings.beta);
    in.gamma = settings.gamma;
    // The guideline is copied as an optional, and evaluate checks its range with the other inputs.
    in.guideline = settings.guideline;
    return r;
}

RowEvaluation evaluateRow(const RouteTable& table, int row, ProgramKind program,
                          const Settings& settings) {
    RowEvaluation e;
    RowProblem problem;
    // A local problem is always passed, so a refused row always carries its reason.
    e.inputs = rowInputs(table, row, program, settings, &problem);
    if (!e.inputs) {
        e.problem = problem;
        return e;
    }
    const Outcome outcome = evaluate(e.inputs->inputs);
    if (outcome.problem) {
        // The computation has only two problems, so anything other than NoUncertainty becomes
        // BadInput.
        e.problem = RowProblem{*outcome.problem == Problem::NoUncertainty ? PK::NoUncertainty
                                                                          : PK::BadInput};
        return e;
    }
    e.results = outcome.results;
    return e;
}

}  // namespace rad::iso11929

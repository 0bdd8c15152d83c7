/*
 * Turns one row's evaluation and the ISO 11929 settings into the texts of a Sheet: labelled lines
 * for the sample, the inputs and the results, each with a symbol or formula, plus verdict
 * sentences. Writer formats every number with the caller's decimal separator. Computed quantities
 * use scientific form, while counts, times, row values and settings use plain form. buildSheet
 * only formats what the evaluation already holds and recalculates nothing. A row without inputs
 * gets only its route/row line. A row without results stops after its inputs, carrying the
 * evaluation's problem as text.
 */
#include "analysis/iso11929_sheet.h"

#include <QCoreApplication>

#include "core/numbers.h"

#include <cmath>

namespace rad::iso11929 {

namespace {

// Holds one separator, so every number on a sheet uses the same one.
class Writer {
public:
    explicit Writer(QChar separator) : sep_(separator) {}

    // Six significant digits in exponent form, following the picture "0.00000E+00" that the header
    // documents for the sheet's numbers.
    QString sci(double v) const { return num::formatPicture(v, u"0.00000E+00", sep_); }
    // Gives up to 10 significant digits with trailing zeros dropped, then swaps the point for the
    // separator. For example, 3600 gives "3600", and 0.05 with ',' gives "0,05". Very large or
    // very small values come out in e-notation.
    QString plain(double v) const {
        QString text = QString::number(v, 'g', 10);
        return text.replace(QLatin1Char('.'), sep_);
    }
    // Lets a C string such as kBql be passed as the unit; the text is read as UTF-8.
    QString withUnit(double v, const char* unit) const {
        return withUnit(v, QString::fromUtf8(unit));
    }
    QString withUnit(double v, const QString& unit) const {
        return sci(v) + QLatin1Char(' ') + unit;
    }

private:
    QChar sep_;
};

// The unit of the result, its limits, the interval's upper end and the guideline.
const char* kBql = "Bq/l";

}  // namespace

Sheet buildSheet(int route, int row, const RowEvaluation& e, const Settings& settings,
                 ProgramKind program, QChar decimalSeparator) {
    const Writer w(decimalSeparator);
    Sheet s;
    s.title = QCoreApplication::translate("Analysis", "ISO 11929");
    // This is always the first sample line, so even a row that cannot be evaluated is identified
    // on the sheet.
    s.sample.push_back({QCoreApplication::translate("Analysis", "Trasa / riadok"), QString(),
                        QStringLiteral("%1 / %2").arg(route).arg(row)});
    // Without inputs, the sheet gets neither the sample details nor any input line.
    if (e.inputs) {
        const RowInputs& r = *e.inputs;
        s.sample.push_back({QCoreApplication::translate("Analysis", "Vzorka", "sample number"),
                            QString(), r.sampleNo});
        s.sample.push_back(
            {QCoreApplication::translate("Analysis", "Komora"), QString(), r.chamber.trimmed()});
        s.sample.push_back(
            {QCoreApplication::translate("Analysis", "Popis"), QString(), r.description});
        s.sample.push_back(
            {QCoreApplication::translate("Analysis", "Čas štartu"), QString(), r.startTime});

        const Inputs& in = r.inputs;
        s.inputs.push_back({QCoreApplication::translate("Analysis", "Impulzy vzorky"),
                            QStringLiteral("n_g / t_g"),
                            w.plain(in.grossCounts) + QStringLiteral(" / ") +
                                w.plain(in.grossTime) + QStringLiteral(" s")});
        s.inputs.push_back({QCoreApplication::translate("Analysis", "Impulzy pozadia"),
                            QStringLiteral("n_0 / t_0"),
                            w.plain(in.backgroundCounts) + QStringLiteral(" / ") +
                                w.plain(in.backgroundTime) + QStringLiteral(" s")});
        // The efficiency comes from the row, but its relative uncertainty comes from the settings.
        // The volume and the other components below are split the same way.
        s.inputs.push_back({QCoreApplication::translate("Analysis", "Účinnosť"),
                            QCoreApplication::translate("Analysis", "ε, u_rel(ε)"),
                            w.plain(r.efficiency) + QLatin1Char(' ') +
                                QCoreApplication::translate("Analysis", "1/(Bq.s)") +
                                QStringLiteral(", ") + w.plain(settings.urelEfficiency)});
        s.inputs.push_back(
            {QCoreApplication::translate("Analysis", "Objem"), QStringLiteral("V, u_rel(V)"),
             w.plain(r.volume) + QStringLiteral(" l, ") + w.plain(settings.urelVolume)});
        // Adds a line only for a factor the row holds, so there are zero to four Faktor lines,
        // always in the order A, B, C, D.
        const auto factor = [&](const char* name, const std::optional<double>& v) {
            if (v)
                s.inputs.push_back({QCoreApplication::translate("Analysis", "Faktor"),
                                    QLatin1String(name), w.plain(*v)});
        };
        factor("A", r.a);
        factor("B", r.b);
        factor("C", r.c);
        factor("D", r.d);
        s.inputs.push_back({QCoreApplication::translate("Analysis", "Ostatné zložky"),
                            QCoreApplication::translate("Analysis", "u_rel(iné)"),
                            w.plain(settings.urelOther)});
        // Only the symbol text depends on the program; the value is always in.w from the
        // evaluation.
        s.inputs.push_back({QCoreApplication::translate("Analysis", "Kalibračný faktor"),
                            program == ProgramKind::Morvik ? QStringLiteral("w = C / (ε·V·A·B)")
                                                           : QStringLiteral("w = C / (ε·V·B·D)"),
                            w.withUnit(in.w, QCoreApplication::translate("Analysis", "Bq.s/l"))});
        // Shows in.urelW beside the formula it follows; the value is not recomputed here from the
        // three settings listed above.
        s.inputs.push_back({QCoreApplication::translate("Analysis", "Relatívna neistota w"),
                            QCoreApplication::translate(
                                "Analysis", "u_rel(w) = √(u_rel(ε)² + u_rel(V)² + u_rel(iné)²)"),
                            w.sci(in.urelW)});
        s.inputs.push_back(
            {QCoreApplication::translate("Analysis", "Pravdepodobnosti"), QStringLiteral("α, β, γ"),
             w.plain(settings.alpha) + QStringLiteral(", ") + w.plain(settings.beta) +
                 QStringLiteral(", ") + w.plain(settings.gamma)});
        s.inputs.push_back({QCoreApplication::translate("Analysis", "Kvantily"),
                            QCoreApplication::translate("Analysis", "k_1-α = Φ⁻¹(1-α), k_1-β"),
                            w.plain(in.kAlpha) + QStringLiteral(", ") + w.plain(in.kBeta)});
        // A missing guideline is written as text rather than a number.
        s.inputs.push_back({QCoreApplication::translate("Analysis", "Smerná hodnota"), QString(),
                            settings.guideline
                                ? w.withUnit(*settings.guideline, kBql)
                                : QCoreApplication::translate("Analysis", "nezadaná")});
    }
    // With no results, the sheet keeps its sample and any input lines, and results and verdict
    // stay empty. problem gets the evaluation's reason, or stays empty when the evaluation gives
    // none.
    if (!e.results) {
        s.problem = e.problem ? describe(*e.problem, windowLanguage()) : QString();
        return s;
    }

    const Results& r = *e.results;
    s.results.push_back({QCoreApplication::translate("Analysis", "Výsledok"),
                         QCoreApplication::translate("Analysis", "y = w·(n_g/t_g − n_0/t_0)"),
                         w.withUnit(r.value, kBql)});
    s.results.push_back({QCoreApplication::translate("Analysis", "Štandardná neistota"),
                         QStringLiteral("u(y) = √(w²·(n_g/t_g² + n_0/t_0²) + y²·u_rel(w)²)"),
                         w.withUnit(r.uncertainty, kBql)});
    s.results.push_back({QCoreApplication::translate("Analysis", "Rozhodovací prah"),
                         QCoreApplication::translate("Analysis", "y* = k_1-α·ũ(0)"),
                         w.withUnit(r.decisionThreshold, kBql)});
    // When no detection limit exists, the value column holds a text, and the verdict below adds a
    // sentence saying the same.
    s.results.push_back({QCoreApplication::translate("Analysis", "Medza detekcie"),
                         QCoreApplication::translate("Analysis", "y# = y* + k_1-β·ũ(y#)"),
                         r.detectionLimit ? w.withUnit(*r.detectionLimit, kBql)
                                          : QCoreApplication::translate("Analysis",
                                                                      "neexistuje (k²·u_rel(w)² ≥ 1)")});
    // Only the upper end carries the unit, so the range reads as one quantity.
    s.results.push_back({QCoreApplication::translate("Analysis", "Interval pokrytia"),
                         QStringLiteral("y − u·Φ⁻¹(ω(1−γ/2)) … y + u·Φ⁻¹(1−ωγ/2), ω = Φ(y/u)"),
                         w.sci(r.lower) + QStringLiteral(" … ") + w.withUnit(r.upper, kBql)});
    s.results.push_back(
        {QCoreApplication::translate("Analysis", "Najlepší odhad"),
         QCoreApplication::translate("Analysis", "ŷ = y + u·exp(−y²/(2u²)) / (ω·√(2π))"),
         w.withUnit(r.best, kBql)});
    s.results.push_back({QCoreApplication::translate("Analysis", "Neistota najlepšieho odhadu"),
                         QCoreApplication::translate("Analysis", "u(ŷ) = √(u² − (ŷ − y)·ŷ)"),
                         w.withUnit(r.uncertaintyOfBest, kBql)});

    // The verdict order is: detection first, which is always present; then the missing detection
    // limit; then the guideline comparison, only when the evaluation made one.
    s.verdict.append(
        r.detected
            ? QCoreApplication::translate("Analysis", "Rádionuklid bol zistený (y > y*).")
            : QCoreApplication::translate("Analysis", "Rádionuklid nebol zistený (y ≤ y*)."));
    if (!r.detectionLimit) {
        s.verdict.append(
            QCoreApplication::translate("Analysis",
                                        "Medza detekcie neexistuje: metóda nemôže dosiahnuť "
                                        "požadovanú pravdepodobnosť detekcie."));
    }
    // An absent belowGuideline adds no sentence; true picks the "suitable" sentence and false the
    // "not suitable" one.
    if (r.belowGuideline) {
        s.verdict.append(
            *r.belowGuideline
                ? QCoreApplication::translate(
                      "Analysis", "Medza detekcie je nanajvýš smerná hodnota: metóda je vhodná.")
                : QCoreApplication::translate(
                      "Analysis", "Medza detekcie je nad smernou hodnotou: metóda nie je vhodná."));
    }
    return s;
}

}  // namespace rad::iso11929

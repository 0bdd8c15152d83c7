#pragma once

// The words and numbers of a test report in the report's own language.
//
// A report speaks the language chosen for it, whatever language the windows
// speak, so its words are a small dictionary here and never go through the
// windows' catalogue. Numbers and dates follow the report's language too:
// Slovak writes a decimal comma and "dd.MM.yyyy hh:mm", English a decimal
// point and "yyyy-MM-dd hh:mm".
//
// A result is written as "value ± U" with U to two significant digits and
// the value rounded to the same decimal place ("12,3 ± 1,5"); a result
// below its decision threshold as "< y#" ("< 0,052"). Decision thresholds
// and detection limits carry two significant digits. Rounding is half away
// from zero on the decimal digits of the number (0.0525 gives 0.053).

#include "reports/report_content.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace rad::reports {

enum class ReportText {
    Title,           // "Protokol o skúške"
    Replaces,        // "Nahrádza protokol %1"
    ReasonOfChange,  // "Dôvod zmeny: %1"
    Laboratory,      // heading
    LaboratoryName,
    LaboratoryAddress,
    Workplace,  // "Miesto vykonania skúšky:"
    Customer,   // heading
    CustomerName,
    CustomerAddress,
    CustomerContact,
    CustomerEmail,
    CustomerPhone,
    Method,   // "Metóda: %1 (%2 vo vode)"
    Samples,  // heading
    SampleId,
    SampleDescription,
    SampleReference,
    SampleCondition,
    SampleSampled,
    SampleReceived,
    SampleMeasured,
    IssueDate,         // "Dátum vydania:"
    MeasurementDates,  // "Dátum merania:"
    Results,           // heading
    Determination,
    ActivityConcentration,
    DecisionThreshold,
    DetectionLimit,
    UncertaintyNote,  // "Rozšírená neistota U = k·u, %1 (pravdepodobnosť pokrytia približne %2 %)."
    Iso11929Note,
    BelowThresholdNote,
    UnreachableNote,  // y# that no measurement reaches
    Conformity,       // heading "Vyhlásenie o zhode"
    LimitFor,         // "Limit pre %1: %2 Bq/l (%3)"
    RuleSimpleAcceptance,
    RuleGuardBand,
    RuleBelowDetectionLimit,
    Limit,
    Result,
    Statement,
    Deviations,    // "Odchýlky od metódy:"
    NoDeviations,  // "žiadne"
    OnlyItemsTested,
    NoPartialCopies,
    ReviewedBy,    // "Preskúmal:"
    AuthorisedBy,  // "Schválil (autorizoval):"
    EndOfReport,   // "— Koniec protokolu —"
    Page,          // "strana %1 z %2"
    DraftMark,     // "KONCEPT – neplatí ako protokol"
};

// The report's word for `key`; texts with %1.. are filled by the caller.
QString reportText(ReportText key, ReportLanguage language);

// "vyhovuje", "nevyhovuje", "nemožno rozhodnúť" (en "conforms", ...).
QString conformityText(Conformity conformity, ReportLanguage language);

// The number rounded half away from zero to `decimals` places (a negative
// count rounds to tens, hundreds, ...), with the language's decimal mark and
// no sign on a zero.
QString formatFixed(double value, int decimals, ReportLanguage language);

// The decimal place (as a count of decimals, negative for tens and above)
// at which `value` keeps `significant` digits after rounding; 0 for zero.
int decimalsForSignificant(double value, int significant);

// `value` to two significant digits: decision thresholds, detection limits.
QString formatTwoSignificant(double value, ReportLanguage language);

// "12,3 ± 1,5" or "< 0,052". A value without an uncertainty (U = 0) keeps
// three significant digits.
QString formatResult(const ResultStatement& statement, ReportLanguage language);

// y# in a table cell: the limit, or "—" when no measurement reaches it.
QString formatDetectionLimit(const std::optional<double>& limit, ReportLanguage language);

// The number to at most `maxDecimals` places without trailing zeros: a
// limit ("100", "0,1").
QString formatTrimmed(double value, int maxDecimals, ReportLanguage language);

// "k = 2"; a fractional factor keeps up to two decimals ("k = 1,96").
QString formatCoverage(double k, ReportLanguage language);

// The coverage probability of a normal distribution at `k`, in per cent as
// the report writes it: "95" for k = 2, "99,7" for k = 3.
QString formatCoverageProbability(double k, ReportLanguage language);

// "05.03.2026 09:40" / "2026-03-05 09:40"; "—" when not known.
QString formatDateTime(const QDateTime& dateTime, ReportLanguage language);
// "05.03.2026" / "2026-03-05"; "—" when not known.
QString formatDate(const QDate& date, ReportLanguage language);
// "01.03.2026 – 05.03.2026", or the one date when both are the same day.
QString formatDateRange(const QDate& first, const QDate& last, ReportLanguage language);

}  // namespace rad::reports

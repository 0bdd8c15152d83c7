/*
 * Gives a report its fixed wording in Slovak or English, and writes its numbers and dates the way
 * that language writes them. Phrases are looked up by key in a constant table, and the conformity
 * words come from a switch. Every number goes through roundedDigits, which rounds on the decimal
 * digits of a 15-significant-digit rendering rather than on the binary value. formatFixed then
 * adds the decimal mark and the sign. decimalsForSignificant picks the decimal place that the
 * two-digit, result and coverage formatters pass to formatFixed. A number that is not finite, or a
 * date that is not valid, is written as a dash.
 */
#include "reports/report_texts.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace rad::reports {

namespace {

// One row of the table: a key and its UTF-8 text in each language. reportText returns the first
// row whose key matches, so a key with no row gives an empty string.
struct Phrase {
    ReportText key;
    const char* slovak;
    const char* english;
};

// The report's words. These are the report's own texts, written in the
// report's language whatever the windows speak, so they never pass through
// the windows' catalogue.
// clang-format off
constexpr Phrase kPhrases[] = {
    {ReportText::Title,
     "Protokol o skúške",  // not translated
     "Test report"},
    {ReportText::Replaces,
     "Nahrádza protokol %1",  // not translated
     "Replaces report %1"},
    {ReportText::ReasonOfChange,
     "Dôvod zmeny: %1",  // not translated
     "Reason for the change: %1"},
    {ReportText::Laboratory,
     "Laboratórium",  // not translated
     "Laboratory"},
    {ReportText::LaboratoryName,
     "Názov:",  // not translated
     "Name:"},
    {ReportText::LaboratoryAddress,
     "Adresa:",  // not translated
     "Address:"},
    {ReportText::Workplace,
     "Miesto vykonania skúšky:",  // not translated
     "Place of testing:"},
    {ReportText::Customer,
     "Zákazník",  // not translated
     "Customer"},
    {ReportText::CustomerName,
     "Názov:",  // not translated
     "Name:"},
    {ReportText::CustomerAddress,
     "Adresa:",  // not translated
     "Address:"},
    {ReportText::CustomerContact,
     "Kontaktná osoba:",  // not translated
     "Contact person:"},
    {ReportText::CustomerEmail,
     "E-mail:",  // not translated
     "E-mail:"},
    {ReportText::CustomerPhone,
     "Telefón:",  // not translated
     "Phone:"},
    {ReportText::Method,
     "Metóda: %1 (%2 vo vode)",  // not translated
     "Method: %1 (%2 in water)"},
    {ReportText::Samples,
     "Vzorky",  // not translated
     "Samples"},
    {ReportText::SampleId,
     "Číslo vzorky",  // not translated
     "Sample no."},
    {ReportText::SampleDescription,
     "Opis (miesto odberu)",  // not translated
     "Description (sampling point)"},
    {ReportText::SampleReference,
     "Označenie zákazníka",  // not translated
     "Customer's reference"},
    {ReportText::SampleCondition,
     "Stav pri prijatí",  // not translated
     "Condition on receipt"},
    {ReportText::SampleSampled,
     "Odber",  // not translated
     "Sampled"},
    {ReportText::SampleReceived,
     "Prijatie",  // not translated
     "Received"},
    {ReportText::SampleMeasured,
     "Meranie",  // not translated
     "Measured"},
    {ReportText::IssueDate,
     "Dátum vydania:",  // not translated
     "Date of issue:"},
    {ReportText::MeasurementDates,
     "Dátum merania:",  // not translated
     "Dates of measurement:"},
    {ReportText::Results,
     "Výsledky skúšky",  // not translated
     "Test results"},
    {ReportText::Determination,
     "Stanovenie",  // not translated
     "Determination"},
    {ReportText::ActivityConcentration,
     "Objemová aktivita [Bq/l]",  // not translated
     "Activity concentration [Bq/l]"},
    {ReportText::DecisionThreshold,
     "Rozhodovací prah y* [Bq/l]",  // not translated
     "Decision threshold y* [Bq/l]"},
    {ReportText::DetectionLimit,
     "Medza detekcie y# [Bq/l]",  // not translated
     "Detection limit y# [Bq/l]"},
    {ReportText::UncertaintyNote,
     "Rozšírená neistota U = k·u, %1 (pravdepodobnosť pokrytia približne %2 %).",  // not translated
     "Expanded uncertainty U = k·u, %1 (coverage probability approximately %2 %)."},
    {ReportText::Iso11929Note,
     "Rozhodovací prah y* a medza detekcie y# sú určené podľa ISO 11929.",  // not translated
     "The decision threshold y* and the detection limit y# are determined according to ISO 11929."},
    {ReportText::BelowThresholdNote,
     "< y#: výsledok pod rozhodovacím prahom je uvedený ako < medza detekcie.",  // not translated
     "< y#: a result below the decision threshold is stated as < detection limit."},
    {ReportText::UnreachableNote,
     "—: medzu detekcie nemožno týmto meraním dosiahnuť.",  // not translated
     "—: the detection limit cannot be reached by this measurement."},
    {ReportText::Conformity,
     "Vyhlásenie o zhode",  // not translated
     "Statement of conformity"},
    {ReportText::LimitFor,
     "Limit pre %1: %2 Bq/l (%3)",  // not translated
     "Limit for %1: %2 Bq/l (%3)"},  // not translated
    {ReportText::RuleSimpleAcceptance,
     "Pravidlo rozhodovania (ILAC-G8:09/2019): jednoduché prijatie – vzorka vyhovuje, ak hodnota neprekračuje limit, inak nevyhovuje.",  // not translated
     "Decision rule (ILAC-G8:09/2019): simple acceptance – a sample conforms when the value does not exceed the limit, and does not conform otherwise."},
    {ReportText::RuleGuardBand,
     "Pravidlo rozhodovania (ILAC-G8:09/2019): ochranné pásmo w = U – vzorka vyhovuje, ak hodnota + U neprekračuje limit, nevyhovuje, ak hodnota − U prekračuje limit, inak nemožno rozhodnúť.",  // not translated
     "Decision rule (ILAC-G8:09/2019): guard band w = U – a sample conforms when the value + U does not exceed the limit, does not conform when the value − U exceeds it, and cannot be decided otherwise."},
    {ReportText::RuleBelowDetectionLimit,
     "Výsledok < y# vyhovuje, ak medza detekcie neprekračuje limit, inak nemožno rozhodnúť.",  // not translated
     "A result < y# conforms when the detection limit does not exceed the limit, and cannot be decided otherwise."},
    {ReportText::Limit,
     "Limit [Bq/l]",  // not translated
     "Limit [Bq/l]"},  // not translated
    {ReportText::Result,
     "Výsledok [Bq/l]",  // not translated
     "Result [Bq/l]"},
    {ReportText::Statement,
     "Vyhlásenie",  // not translated
     "Statement"},
    {ReportText::Deviations,
     "Odchýlky od metódy:",  // not translated
     "Deviations from the method:"},
    {ReportText::NoDeviations,
     "žiadne",  // not translated
     "none"},
    {ReportText::OnlyItemsTested,
     "Výsledky sa týkajú len skúšaných vzoriek.",  // not translated
     "The results relate only to the items tested."},
    {ReportText::NoPartialCopies,
     "Protokol sa nesmie bez písomného súhlasu laboratória reprodukovať inak ako celý.",  // not translated
     "This report shall not be reproduced except in full without the written approval of the laboratory."},
    {ReportText::ReviewedBy,
     "Preskúmal:",  // not translated
     "Reviewed by:"},
    {ReportText::AuthorisedBy,
     "Schválil (autorizoval):",  // not translated
     "Approved (authorised) by:"},
    {ReportText::EndOfReport,
     "— Koniec protokolu —",  // not translated
     "— End of report —"},
    {ReportText::Page,
     "strana %1 z %2",  // not translated
     "page %1 of %2"},
    {ReportText::DraftMark,
     "KONCEPT – neplatí ako protokol",  // not translated
     "DRAFT – not a valid report"},
};
// clang-format on

const QString kDash = QStringLiteral("—");

// The digits of |value| rounded half away from zero at the place 10^-decimals,
// as a whole number of those places ("53" for 0.0525 at 3 decimals). The
// number is read to 15 significant digits first, so that a decimal written as
// 0.0525 rounds as the decimal it stands for, not as its binary neighbour.
QString roundedDigits(double value, int decimals) {
    // Precision 14 in 'e' form gives 15 significant digits: 0.0525 becomes "5.25000000000000e-02",
    // with the digits "525000000000000" and exponent -2.
    const QString e = QString::number(std::abs(value), 'e', 14);  // d.dddddddddddddde±XX
    const int mark = e.indexOf(QLatin1Char('e'));
    // The leading digit followed by the 14 digits after the point, without the point itself.
    const QString digits = e.left(1) + e.mid(2, mark - 2);
    const int exponent = e.mid(mark + 1).toInt();
    // Digit i stands for 10^(exponent - i); those down to 10^-decimals stay.
    const int keep = exponent + decimals + 1;
    // With keep below zero, the value is less than a tenth of the last kept place. For example,
    // 0.004 at 1 decimal gives exponent -3 and keep -1, which rounds to zero.
    if (keep < 0) return QStringLiteral("0");
    QString kept = digits.left(keep);
    while (kept.size() < keep) kept += QLatin1Char('0');
    // The first dropped digit decides. Because the sign was removed with abs, this rounds half
    // away from zero. For 0.0525 at 3 decimals, keep is 2, kept is "52" and the dropped '5' rounds
    // it up to "53".
    const bool up = keep < digits.size() && digits.at(keep) >= QLatin1Char('5');
    // keep 0 means the leading digit sits one place below the kept one. So 0.06 at 1 decimal gives
    // "1" (one tenth) and 0.04 gives "0".
    if (kept.isEmpty()) return up ? QStringLiteral("1") : QStringLiteral("0");
    // The carry turns trailing nines into zeros. "99" becomes "00", then the loop runs out and a
    // '1' is put in front, giving "100".
    if (up) {
        int i = int(kept.size()) - 1;
        for (; i >= 0 && kept.at(i) == QLatin1Char('9'); --i) kept[i] = QLatin1Char('0');
        if (i < 0)
            kept.prepend(QLatin1Char('1'));
        else
            kept[i] = QChar(kept.at(i).unicode() + 1);
    }
    while (kept.size() > 1 && kept.at(0) == QLatin1Char('0')) kept.remove(0, 1);
    // The result has no sign and no decimal mark; formatFixed adds both.
    return kept;
}

QChar decimalMark(ReportLanguage language) {
    return language == ReportLanguage::Slovak ? QLatin1Char(',') : QLatin1Char('.');
}

}  // namespace

// A linear search of the table. The texts are stored as UTF-8, hence fromUtf8.
QString reportText(ReportText key, ReportLanguage language) {
    const auto* phrase = std::find_if(std::begin(kPhrases), std::end(kPhrases),
                                      [key](const Phrase& p) { return p.key == key; });
    if (phrase == std::end(kPhrases)) return {};
    return QString::fromUtf8(language == ReportLanguage::Slovak ? phrase->slovak : phrase->english);
}

QString conformityText(Conformity conformity, ReportLanguage language) {
    const bool sk = language == ReportLanguage::Slovak;
    switch (conformity) {
        case Conformity::Conforms:
            return sk ? QStringLiteral("vyhovuje") : QStringLiteral("conforms");  // not translated
        case Conformity::DoesNotConform:
            return sk ? QStringLiteral("nevyhovuje")  // not translated
                      : QStringLiteral("does not conform");
        case Conformity::CannotDecide:
            return sk ? QStringLiteral("nemožno rozhodnúť")  // not translated
                      : QStringLiteral("cannot be decided");
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

// For 0.0525 at 3 decimals, the digits "53" are padded to "0053" and the mark goes in front of the
// last 3, giving "0,053" in Slovak. With -2 decimals, 1234 gives digits "12" and two zeros are
// appended, giving "1200". A zero gets no appended zeros.
QString formatFixed(double value, int decimals, ReportLanguage language) {
    if (!std::isfinite(value)) return kDash;
    QString digits = roundedDigits(value, decimals);
    if (decimals > 0) {
        while (digits.size() < decimals + 1) digits.prepend(QLatin1Char('0'));
        digits.insert(digits.size() - decimals, decimalMark(language));
    } else if (digits != QLatin1String("0")) {
        digits += QString(-decimals, QLatin1Char('0'));
    }
    // A value that rounds to zero loses its minus sign. For example, -0.0004 at 2 decimals gives
    // "0,00", not "-0,00".
    const bool zero = std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.');
    });
    return value < 0 && !zero ? QLatin1Char('-') + digits : digits;
}

// The exponent of the leading digit sets the place. For 2 significant digits, 1234 has exponent 3,
// giving -2 decimals ("1200"). Zero, a value that is not finite, or a count below 1 all give 0
// decimals.
int decimalsForSignificant(double value, int significant) {
    if (!std::isfinite(value) || value == 0 || significant < 1) return 0;
    const QString e = QString::number(std::abs(value), 'e', 14);
    const int exponent = e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt();
    // For example, 0.0999 to 2 digits has exponent -2, giving 3 decimals. Rounded, that is "100",
    // three digits, so one decimal fewer is returned: 2 decimals, "0,10".
    const int decimals = significant - 1 - exponent;
    // 0.0999 to two digits is 0.10: the rounding reached the next power of ten.
    return roundedDigits(value, decimals).size() > significant ? decimals - 1 : decimals;
}

QString formatTwoSignificant(double value, ReportLanguage language) {
    return formatFixed(value, decimalsForSignificant(value, 2), language);
}

// A result below the detection limit is "< " followed by the statement's value to two significant
// digits. Otherwise the value follows the decimal place of its uncertainty.
QString formatResult(const ResultStatement& statement, ReportLanguage language) {
    if (statement.form == ResultForm::BelowDetectionLimit)
        return QStringLiteral("< ") + formatTwoSignificant(statement.value, language);
    // U sets the place, and the value is rounded to the same place. For example, value 12.345 with
    // U 1.46 gives 1 decimal: "12,3 ± 1,5".
    if (statement.expanded > 0) {
        const int decimals = decimalsForSignificant(statement.expanded, 2);
        return QStringLiteral("%1 ± %2").arg(formatFixed(statement.value, decimals, language),
                                             formatFixed(statement.expanded, decimals, language));
    }
    // With no positive U, the value keeps three significant digits but never fewer than zero
    // decimals. So 12345 (which would need -2 decimals) is written "12345 ± 0", not "12300 ± 0".
    const int decimals = std::max(0, decimalsForSignificant(statement.value, 3));
    return QStringLiteral("%1 ± 0").arg(formatFixed(statement.value, decimals, language));
}

// An empty optional stands for a detection limit that cannot be reached, and is written as the
// dash.
QString formatDetectionLimit(const std::optional<double>& limit, ReportLanguage language) {
    return limit ? formatTwoSignificant(*limit, language) : kDash;
}

// Trailing zeros are cut only when a decimal mark is present. So 100 at 2 places goes "100,00",
// then "100,", then "100", and 0.1 goes "0,10", then "0,1". A result with no decimals keeps its
// zeros, as does the dash.
QString formatTrimmed(double value, int maxDecimals, ReportLanguage language) {
    QString text = formatFixed(value, maxDecimals, language);
    const QChar mark = decimalMark(language);
    if (text.contains(mark)) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(mark)) text.chop(1);
    }
    return text;
}

QString formatCoverage(double k, ReportLanguage language) {
    return QStringLiteral("k = ") + formatTrimmed(k, 2, language);
}

QString formatCoverageProbability(double k, ReportLanguage language) {
    // 100·erf(k/√2) is the two-sided coverage of a normal distribution. k = 2 gives 95.45…, which
    // is below 99 and so gets no decimals: "95". k = 3 gives 99.73…, which gets one decimal:
    // "99,7".
    const double percent = 100 * std::erf(k / std::sqrt(2.0));
    return formatFixed(percent, percent < 99 ? 0 : 1, language);
}

// A date and time that is not valid prints as the dash.
QString formatDateTime(const QDateTime& dateTime, ReportLanguage language) {
    if (!dateTime.isValid()) return kDash;
    return dateTime.toString(language == ReportLanguage::Slovak
                                 ? QStringLiteral("dd.MM.yyyy hh:mm")
                                 : QStringLiteral("yyyy-MM-dd hh:mm"));
}

QString formatDate(const QDate& date, ReportLanguage language) {
    if (!date.isValid()) return kDash;
    return date.toString(language == ReportLanguage::Slovak ? QStringLiteral("dd.MM.yyyy")
                                                            : QStringLiteral("yyyy-MM-dd"));
}

// When either date is not valid, or both are the same day, only the first date is written. If the
// first is the one not valid, that gives the dash even when the last date is valid.
QString formatDateRange(const QDate& first, const QDate& last, ReportLanguage language) {
    if (!first.isValid() || !last.isValid() || first == last) return formatDate(first, language);
    return QStringLiteral("%1 – %2").arg(formatDate(first, language), formatDate(last, language));
}

}  // namespace rad::reports

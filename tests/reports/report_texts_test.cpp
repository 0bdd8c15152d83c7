/*
 * Checks how reports turn numbers, dates and fixed words into text in Slovak and English. Slovak
 * uses a decimal comma and dd.MM.yyyy, English a decimal point and yyyy-MM-dd, and a missing value
 * (NaN, nullopt, an invalid date) prints as an em dash. Rounding goes half away from zero on the
 * decimal value of the number. Results are printed with the value rounded to the decimal place of
 * the uncertainty's significant digits. The fixed sentences are compared whole, and the last test
 * runs over every ReportText key from Title to DraftMark.
 */
#include "reports/report_texts.h"

#include <gtest/gtest.h>

#include <limits>

namespace rad::reports {
namespace {

// Short aliases keep the case tables on one line each.
constexpr auto SK = ReportLanguage::Slovak;
constexpr auto EN = ReportLanguage::English;

// A negative decimals count rounds to the left of the point. For example, 1234.5 at -2 rounds to
// hundreds, giving 1200, and 5 at -1 is a tie at the tens, which goes away from zero to 10.
TEST(ReportNumbers, RoundHalfAwayFromZeroOnTheDecimalDigits) {
    struct Case {
        double value;
        int decimals;
        const char* slovak;
        const char* english;
    };
    const Case cases[] = {
        {12.345, 1, "12,3", "12.3"},
        {0.0525, 3, "0,053", "0.053"},  // the decimal 0.0525, not its binary neighbour below
        {-0.0525, 3, "-0,053", "-0.053"},
        {0.125, 2, "0,13", "0.13"},  // a tie goes away from zero, not to the even digit
        {9.96, 1, "10,0", "10.0"},   // the carry reaches a new digit
        {1234.5, -2, "1200", "1200"},
        {5, -1, "10", "10"},
        {0.0004, 3, "0,000", "0.000"},
        {-0.0004, 3, "0,000", "0.000"},  // no sign on a zero
        {0, 2, "0,00", "0.00"},
        {0.05, 1, "0,1", "0.1"},  // the rounding digit is the first one
        {0.004, 2, "0,00", "0.00"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "—", "—"},
    };
    // Each case is checked in both languages, and a failure prints the value and the decimals
    // count that produced it.
    for (const Case& c : cases) {
        EXPECT_EQ(formatFixed(c.value, c.decimals, SK), QString::fromUtf8(c.slovak))
            << c.value << " " << c.decimals;
        EXPECT_EQ(formatFixed(c.value, c.decimals, EN), QString::fromUtf8(c.english))
            << c.value << " " << c.decimals;
    }
}

// The place is taken after rounding to the significant digits. For example, 0.0999 at two digits
// becomes 0.10, whose first digit sits in the tenths, so the answer is 2 and not 3. In the same
// way 9.96 becomes 10 (0 decimals) and 123 becomes 120 (-1, the tens).
TEST(ReportNumbers, DecimalPlaceOfSignificantDigitsFollowsTheRounding) {
    struct Case {
        double value;
        int significant;
        int decimals;
    };
    const Case cases[] = {
        {1.234, 2, 1},   {0.0234, 2, 3}, {123, 2, -1},
        {12.34, 2, 0},   {0.0999, 2, 2},  // 0.10, not 0.100
        {9.96, 2, 0},                     // 10
        {-0.0234, 2, 3}, {0, 2, 0},      {12.3456, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decimalsForSignificant(c.value, c.significant), c.decimals) << c.value;
}

TEST(ReportNumbers, ResultIsValueAndUncertaintyToTheSamePlaceOrBelowTheDetectionLimit) {
    struct Case {
        ResultStatement statement;
        const char* slovak;
        const char* english;
    };
    const Case cases[] = {
        {{ResultForm::Value, 12.345, 1.234, 2}, "12,3 ± 1,2", "12.3 ± 1.2"},
        {{ResultForm::Value, 123.45, 12.34, 2}, "123 ± 12", "123 ± 12"},
        {{ResultForm::Value, 4567, 123, 2}, "4570 ± 120", "4570 ± 120"},
        {{ResultForm::Value, 0.5234, 0.0999, 2}, "0,52 ± 0,10", "0.52 ± 0.10"},
        {{ResultForm::Value, 0.5, 0.0234, 2}, "0,500 ± 0,023", "0.500 ± 0.023"},
        {{ResultForm::Value, -0.012, 0.034, 2}, "-0,012 ± 0,034", "-0.012 ± 0.034"},
        {{ResultForm::Value, 12.3456, 0, 2}, "12,3 ± 0", "12.3 ± 0"},
        {{ResultForm::BelowDetectionLimit, 0.0523, 0, 2}, "< 0,052", "< 0.052"},
        {{ResultForm::BelowDetectionLimit, 1.26, 0, 2}, "< 1,3", "< 1.3"},
        {{ResultForm::BelowDetectionLimit, 25.4, 0, 2}, "< 25", "< 25"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatResult(c.statement, SK), QString::fromUtf8(c.slovak)) << c.slovak;
        EXPECT_EQ(formatResult(c.statement, EN), QString::fromUtf8(c.english)) << c.english;
    }
}

// formatTrimmed drops trailing zeros and a bare decimal point, so 100 stays 100 and 0.1 does not
// become 0.1000. A coverage factor that is a whole number prints without decimals. The probability
// follows k: 1 gives 68, both 2 and 1.96 give 95, and 3 gives 99.7 with the language's separator.
TEST(ReportNumbers, ThresholdsLimitsAndCoverage) {
    EXPECT_EQ(formatTwoSignificant(0.02134, SK), QStringLiteral("0,021"));
    EXPECT_EQ(formatTwoSignificant(0.02134, EN), QStringLiteral("0.021"));
    EXPECT_EQ(formatTwoSignificant(1234, EN), QStringLiteral("1200"));
    EXPECT_EQ(formatDetectionLimit(0.0519, SK), QStringLiteral("0,052"));
    EXPECT_EQ(formatDetectionLimit(std::nullopt, SK), QStringLiteral("—"));
    EXPECT_EQ(formatDetectionLimit(std::nullopt, EN), QStringLiteral("—"));
    EXPECT_EQ(formatTrimmed(100, 4, SK), QStringLiteral("100"));
    EXPECT_EQ(formatTrimmed(0.1, 4, SK), QStringLiteral("0,1"));
    EXPECT_EQ(formatTrimmed(11.25, 4, EN), QStringLiteral("11.25"));

    EXPECT_EQ(formatCoverage(2, SK), QStringLiteral("k = 2"));
    EXPECT_EQ(formatCoverage(1.96, SK), QStringLiteral("k = 1,96"));
    EXPECT_EQ(formatCoverage(1.96, EN), QStringLiteral("k = 1.96"));
    EXPECT_EQ(formatCoverageProbability(2, SK), QStringLiteral("95"));
    EXPECT_EQ(formatCoverageProbability(1.96, EN), QStringLiteral("95"));
    EXPECT_EQ(formatCoverageProbability(1, EN), QStringLiteral("68"));
    EXPECT_EQ(formatCoverageProbability(3, SK), QStringLiteral("99,7"));
    EXPECT_EQ(formatCoverageProbability(3, EN), QStringLiteral("99.7"));
}

// A range whose two days are equal prints as one date. Otherwise an en dash joins the two dates,
// and an invalid range prints as an em dash.
TEST(ReportDates, FollowTheReportsLanguage) {
    const QDateTime at(QDate(2026, 3, 5), QTime(9, 40));
    EXPECT_EQ(formatDateTime(at, SK), QStringLiteral("05.03.2026 09:40"));
    EXPECT_EQ(formatDateTime(at, EN), QStringLiteral("2026-03-05 09:40"));
    EXPECT_EQ(formatDateTime(QDateTime(), SK), QStringLiteral("—"));
    EXPECT_EQ(formatDate(at.date(), SK), QStringLiteral("05.03.2026"));
    EXPECT_EQ(formatDate(at.date(), EN), QStringLiteral("2026-03-05"));
    EXPECT_EQ(formatDate(QDate(), EN), QStringLiteral("—"));
    EXPECT_EQ(formatDateRange(QDate(2026, 3, 1), QDate(2026, 3, 5), SK),
              QStringLiteral("01.03.2026 – 05.03.2026"));
    EXPECT_EQ(formatDateRange(QDate(2026, 3, 5), QDate(2026, 3, 5), EN),
              QStringLiteral("2026-03-05"));
    EXPECT_EQ(formatDateRange(QDate(), QDate(), SK), QStringLiteral("—"));
}

TEST(ReportWords, ConformityInBothLanguages) {
    struct Case {
        Conformity conformity;
        const char* slovak;
        const char* english;
    };
    const Case cases[] = {
        {Conformity::Conforms, "vyhovuje", "conforms"},
        {Conformity::DoesNotConform, "nevyhovuje", "does not conform"},
        {Conformity::CannotDecide, "nemožno rozhodnúť", "cannot be decided"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(conformityText(c.conformity, SK), QString::fromUtf8(c.slovak));
        EXPECT_EQ(conformityText(c.conformity, EN), QString::fromUtf8(c.english));
    }
}

// The report's fixed sentences, letter for letter: a customer and an
// assessor read them against the laboratory's quality manual.
TEST(ReportWords, FixedSentencesLetterForLetter) {
    // Each key is compared with its whole expected sentence in both languages. The placeholders %1
    // and %2 stay unfilled in the table.
    struct Case {
        ReportText key;
        const char* slovak;
        const char* english;
    };
    const Case cases[] = {
        {ReportText::Title, "Protokol o skúške", "Test report"},
        {ReportText::Replaces, "Nahrádza protokol %1", "Replaces report %1"},
        {ReportText::Workplace, "Miesto vykonania skúšky:", "Place of testing:"},
        {ReportText::Method, "Metóda: %1 (%2 vo vode)", "Method: %1 (%2 in water)"},
        {ReportText::IssueDate, "Dátum vydania:", "Date of issue:"},
        {ReportText::Conformity, "Vyhlásenie o zhode", "Statement of conformity"},
        {ReportText::Deviations, "Odchýlky od metódy:", "Deviations from the method:"},
        {ReportText::NoDeviations, "žiadne", "none"},
        {ReportText::OnlyItemsTested, "Výsledky sa týkajú len skúšaných vzoriek.",
         "The results relate only to the items tested."},
        {ReportText::NoPartialCopies,
         "Protokol sa nesmie bez písomného súhlasu laboratória reprodukovať inak ako celý.",
         "This report shall not be reproduced except in full without the written approval of "
         "the laboratory."},
        {ReportText::ReviewedBy, "Preskúmal:", "Reviewed by:"},
        {ReportText::AuthorisedBy, "Schválil (autorizoval):", "Approved (authorised) by:"},
        {ReportText::EndOfReport, "— Koniec protokolu —", "— End of report —"},
        {ReportText::Page, "strana %1 z %2", "page %1 of %2"},
        {ReportText::DraftMark, "KONCEPT – neplatí ako protokol", "DRAFT – not a valid report"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reportText(c.key, SK), QString::fromUtf8(c.slovak));
        EXPECT_EQ(reportText(c.key, EN), QString::fromUtf8(c.english));
    }
    // UncertaintyNote takes the coverage text as %1 and the probability as %2, so the filled
    // sentence reads "k = 2" and then "95 %".
    EXPECT_EQ(reportText(ReportText::UncertaintyNote, SK)
                  .arg(formatCoverage(2, SK), formatCoverageProbability(2, SK)),
              QStringLiteral("Rozšírená neistota U = k·u, k = 2 (pravdepodobnosť pokrytia "
                             "približne 95 %)."));
    // Only a phrase of BelowThresholdNote is checked, not the whole sentence.
    EXPECT_TRUE(reportText(ReportText::BelowThresholdNote, SK)
                    .contains(QStringLiteral(
                        "výsledok pod rozhodovacím prahom je uvedený ako < medza detekcie")));
}

TEST(ReportWords, EveryTextHasBothLanguages) {
    // The loop covers the integer values from Title to DraftMark. A key declared outside that
    // range is not checked.
    for (int key = int(ReportText::Title); key <= int(ReportText::DraftMark); ++key) {
        EXPECT_FALSE(reportText(ReportText(key), SK).isEmpty()) << key;
        EXPECT_FALSE(reportText(ReportText(key), EN).isEmpty()) << key;
    }
}

}  // namespace
}  // namespace rad::reports

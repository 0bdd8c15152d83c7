/*
 * Tests the number helpers in rad::num: picture formatting, seven-digit general formatting, the
 * lenient leading-number readers, the strict reading by kind, half-to-even rounding into 16- and
 * 32-bit ranges, and splitting a "time/repeats" text. The expectations act as the specification.
 * Formatters take the decimal separator as an argument. The lenient readers read as far as they
 * can and give 0 when nothing reads. readPlainNumber refuses any leftover text and names a
 * NumberFault. Error texts come from describe and are Slovak.
 */
#include "core/numbers.h"

#include "support/test_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace rad::num {
namespace {

// Passed as the separator argument: the formatters never pick a separator themselves, so each call
// states which one it wants.
const QChar kComma(u',');
const QChar kDot(u'.');

// One picture row. The expected text uses "." because the table is run with kDot; comma output is
// checked in its own test.
struct PictureCase {
    double value;
    const char* picture;
    const char* expected;  // with "." as the separator
};

// The program's worked numbers first, then the rules of the pictures.
const PictureCase kPictureCases[] = {
    {2.50018, "0.0000E+00", "2.5002E+00"},
    {0.052768, "0.0000E+00", "5.2768E-02"},
    {10.244, "0.0000E+00", "1.0244E+01"},
    {1e100, "0.0000E+00", "1.0000E+100"},
    {-0.00012345, "0.0000E+00", "-1.2345E-04"},
    {0.0, "0.0000E+00", "0.0000E+00"},
    {9.99996, "0.0000E+00", "1.0000E+01"},  // the carry moves the exponent
    {0.97759, "0.00000", "0.97759"},
    {1.01137, "0.00000", "1.01137"},
    {0.5, "0.00000", "0.50000"},
    {3.0, "###0.00", "3.00"},
    {7, "###0.00", "7.00"},
    {1250, "######", "1250"},
    {0, "######", ""},
    {0, "####", ""},
    {0.4, "####", ""},
    {0, "###0", "0"},
    {25.5, "###0", "26"},
    {-1.5, "#0", "-2"},
    {2.5, "0", "3"},
    {-2.5, "0", "-3"},
    {0.125, "0.00", "0.13"},
    {1.005, "0.00", "1.01"},  // binary 1.00499999999999989...
    {2.675, "##0.00", "2.68"},
    {0.995, "0.00", "1.00"},
    {12345, "##0", "12345"},
    {123456789012.0, "#########0", "123456789012"},
    {5, "#0.####", "5"},
    {5.25, "#0.####", "5.25"},
    {0.00004, "#0.####", "0"},
    {0.00005, "#0.####", "0.0001"},
    {-0.4, "0", "0"},  // rounds to zero: no sign
    {-0.004, "0.00", "0.00"},
    {-0.0, "0.000", "0.000"},
    {0.0004, "0.000", "0.000"},
    {0.0005, "0.000", "0.001"},
    {99.95, "###0.0", "100.0"},
    {1234.56789, "###0.000", "1234.568"},
    {0.06, "#0.0000", "0.0600"},
    {3.14159, "####0.0000", "3.1416"},
    {-12.00004, "###0.0000", "-12.0000"},
    {42.42, "##0.0000", "42.4200"},
    {10800, "#####0", "10800"},
    {999999.5, "######0", "1000000"},
    {43.5, "####0", "44"},
    {0.5, "##0", "1"},
    {0.49, "#0", "0"},
    {1.5, "0.0000", "1.5000"},
    {0.12345, "0.0000", "0.1235"},
    {7.0625, "0.000", "7.063"},
    {-7.0625, "0.000", "-7.063"},
};

// Rules the rows fix: "E+00" shows the exponent with a sign and at least two digits, and a
// rounding carry shifts it (9.99996 becomes 10.0000, printed as 1.0000E+01). Each '#' prints
// nothing when its digit is a leading zero, so 0 with "######" is empty while "###0" keeps one
// '0'. Halves round away from zero (2.5 to 3, -2.5 to -3), unlike roundHalfEven.
TEST(FormatPicture, TableOfCases) {
    // 1.005 is stored just below the half yet gives 1.01, so the rounding does not follow the
    // exact binary value. A result that rounds to zero loses its minus sign (-0.004 with "0.00"
    // gives 0.00).
    for (const auto& c : kPictureCases) {
        SCOPED_TRACE(std::string(c.picture) + " with " + std::to_string(c.value));
        // '#' after the point drops trailing zeros, and the point goes with them: 5.25 with
        // "#0.####" gives 5.25, 5 gives 5, and 0.00004 rounds away to 0.
        EXPECT_EQ(formatPicture(c.value, QString::fromLatin1(c.picture), kDot),
                  QString::fromLatin1(c.expected));
    }
}

// The separator replaces the point in scientific output too. When the optional decimals all
// vanish, no separator is printed at all.
TEST(FormatPicture, PrintsThePointAsTheGivenSeparator) {
    EXPECT_EQ(formatPicture(2.50018, u"0.0000E+00", kComma), "2,5002E+00");
    EXPECT_EQ(formatPicture(0.5, u"0.00000", kComma), "0,50000");
    EXPECT_EQ(formatPicture(5.25, u"#0.####", kComma), "5,25");
    EXPECT_EQ(formatPicture(5, u"#0.####", kComma), "5");
}

// NaN and both infinities ignore the picture and the separator, and give the same text for every
// picture.
TEST(FormatPicture, NonFiniteValuesGiveAText) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const char* picture : {"0.0000E+00", "###0.00", "######", "#0.####"}) {
        SCOPED_TRACE(picture);
        const QString pic = QString::fromLatin1(picture);
        EXPECT_EQ(formatPicture(nan, pic, kComma), "NaN");
        EXPECT_EQ(formatPicture(inf, pic, kComma), "Inf");
        EXPECT_EQ(formatPicture(-inf, pic, kComma), "-Inf");
    }
}

// The exponent widens past two digits when it must (E-300, E+308). A fixed picture never switches
// to scientific form: 1e300 with "0" prints all 301 digits. The smallest denormal still formats.
TEST(FormatPicture, ExtremeMagnitudesStayWhole) {
    EXPECT_EQ(formatPicture(1e-300, u"0.0000E+00", kDot), "1.0000E-300");
    EXPECT_EQ(formatPicture(1e-300, u"###0.00", kDot), "0.00");
    const QString huge = formatPicture(1e300, u"0", kDot);
    EXPECT_EQ(huge.size(), 301);
    EXPECT_TRUE(huge.startsWith(u"1000000000000000"));
    EXPECT_EQ(formatPicture(std::numeric_limits<double>::max(), u"0.0000E+00", kDot),
              "1.7977E+308");
    EXPECT_EQ(formatPicture(std::numeric_limits<double>::denorm_min(), u"0.0000E+00", kDot),
              "4.9407E-324");
}

// Seven significant digits, with trailing zeros dropped. The rows set the switch to scientific
// form: 0.00001 (exponent -5) and 9999999 (exponent 6) stay plain, while 0.000001 and 12345678
// become 1E-06 and 1,234568E+07. Negative zero prints as "0".
TEST(FormatGeneral, SevenSignificantDigitsPlainOrScientific) {
    struct Case {
        float value;
        const char* expected;
    };
    const Case cases[] = {
        {0.0123f, "0,0123"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1,234568E+07"},
        {0.000001f, "1E-06"},
        {0.00001f, "0,00001"},
        {0.0000012345678f, "1,234568E-06"},
        {1e10f, "1E+10"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {100.0f, "100"},
        {0.1f, "0,1"},
        {-2.5f, "-2,5"},
        {1.0f / 3.0f, "0,3333333"},
        {2.0f / 3.0f, "0,6666667"},
        {9999999.0f, "9999999"},
        {0.004853f, "0,004853"},
        {-3.4e38f, "-3,4E+38"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // The cases use kComma; the dot and non-finite checks below reuse the same rules.
        EXPECT_EQ(formatGeneral(c.value, kComma), QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(formatGeneral(0.0123f, kDot), "0.0123");
    EXPECT_EQ(formatGeneral(std::numeric_limits<float>::quiet_NaN(), kComma), "NaN");
    EXPECT_EQ(formatGeneral(-std::numeric_limits<float>::infinity(), kComma), "-Inf");
}

// readNumber skips spaces and tabs anywhere, so " 1 2" reads 12 and "- 3" reads -3. Comma and
// point both mark the decimal point, and a second one ends the reading ("1,2,3" gives 1.2). A
// slash or any other character also ends it. An "e" without exponent digits is ignored ("1e" gives
// 1). The exponent is whole ("1e3.5" gives 1000). No readable number gives 0.
TEST(ReadNumber, LeadingNumberWithCommasAsPoints) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"1000/3", 1000}, {"12,5", 12.5},   {" 12,5", 12.5}, {"1 2", 12},    {"\t1\t2 ,\t5", 12.5},
        {"abc", 0},       {"", 0},          {".5", 0.5},     {",5", 0.5},    {"-3", -3},
        {"- 3", -3},      {"+7", 7},        {"1.2.3", 1.2},  {"1,2,3", 1.2}, {"1e3", 1000},
        {"1E3", 1000},    {"1e", 1},        {"1e+", 1},      {"1E-", 1},     {"2e-3", 0.002},
        {"1 e 3", 1000},  {"1e3.5", 1000},  {"K1", 0},       {"-", 0},       {".", 0},
        {"-.5", -0.5},    {"1.", 1},        {"e5", 0},       {".e5", 0},     {"--5", 0},
        {"0007", 7},      {"3600/3", 3600}, {"12abc", 12},   {"1E2E3", 100}, {"5-3", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(readNumber(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(ReadNumber, IgnoresNonAsciiDigitsAndOtherBlanks) {
    EXPECT_EQ(readNumber(u"\u0661\u0662"), 0);  // Arabic-Indic digits are no number here
    EXPECT_EQ(readNumber(u"\u00A012"), 0);      // a no-break space is not a blank
    EXPECT_EQ(readNumber(u"4\u00A012"), 4);
}

// Overflow reads as plus or minus infinity and underflow as 0. The exponent applies to the whole
// digit string, so 0.(300 zeros)1 times 10^301 reads exactly 1, and 400 leading zeros do not
// disturb 42.
TEST(ReadNumber, ExtremeTextsDoNotCrash) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(readNumber(QString(100000, u'9')), inf);
    EXPECT_EQ(readNumber(QStringLiteral("1e400")), inf);
    EXPECT_EQ(readNumber(QStringLiteral("-1e99999999999999999999")), -inf);
    EXPECT_EQ(readNumber(QStringLiteral("1e-400")), 0);
    EXPECT_EQ(readNumber(QStringLiteral("0.") + QString(5000, u'0') + QStringLiteral("1")), 0);
    // Many digits that still make an ordinary number.
    EXPECT_DOUBLE_EQ(
        readNumber(QStringLiteral("0.") + QString(300, u'0') + QStringLiteral("1e301")), 1);
    EXPECT_DOUBLE_EQ(readNumber(QString(400, u'0') + QStringLiteral("42")), 42);
    EXPECT_DOUBLE_EQ(readNumber(QStringLiteral("1") + QString(400, u'0') + QStringLiteral("e-400")),
                     1);
}

// readLeadingNumber does not treat a comma as a point, and a space ends the number: "2,6" gives 2,
// "1 000,5" gives 1000, and ",5" gives 0.
TEST(ReadLeadingNumber, KeepsCommasAsTheyStand) {
    EXPECT_EQ(readLeadingNumber(u"2,6"), 2);
    EXPECT_EQ(readLeadingNumber(u" 2.6"), 2.6);
    EXPECT_EQ(readLeadingNumber(u"1 000,5"), 1000);
    EXPECT_EQ(readLeadingNumber(u",5"), 0);
}

// parseDecimal rewrites the caller's string in place, turning commas into points. It returns a
// float read up to the first slash.
TEST(ParseDecimal, TurnsTheCallersCommasIntoPoints) {
    QString text = QStringLiteral("1,25/3,5");
    EXPECT_EQ(parseDecimal(text), 1.25f);
    EXPECT_EQ(text, "1.25/3.5");

    QString single = QStringLiteral("0,1");
    EXPECT_EQ(parseDecimal(single), 0.1f);  // single precision, not the double 0.1
}

TEST(CommaToDot, ReplacesEveryComma) {
    QString text = QStringLiteral(",1,,2,");
    commaToDot(text);
    EXPECT_EQ(text, ".1..2.");
}

// Only exact halves go to the even neighbour (2.5 to 2, 3.5 to 4, -0.5 to 0). Other values round
// to nearest, NaN stays NaN, and huge values come back unchanged.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, double> cases[] = {
        {2.5, 2},    {3.5, 4},  {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},       {2.4999, 2},
        {2.5001, 3}, {-0.5, 0}, {-1.2, -1}, {-1.7, -2}, {7, 7},   {1e300, 1e300},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(roundHalfEven(value), expected);
    }
    EXPECT_TRUE(std::isnan(roundHalfEven(std::nan(""))));
}

// The value is rounded half to even before the range check. 32767.4 fits, but 32767.5 rounds to
// 32768 and fails. -32768.5 rounds to the even -32768 and fits. NaN and infinity fail with the
// Overflow text.
TEST(RoundToInt16, RangeIsCheckedAfterRounding) {
    EXPECT_EQ(roundToInt16(32767.4).value(), 32767);
    EXPECT_EQ(roundToInt16(-32768.5).value(), -32768);
    EXPECT_EQ(roundToInt16(-32768.0).value(), -32768);
    EXPECT_EQ(roundToInt16(2.5).value(), 2);
    // Chains with readNumber: "1000/3" reads 1000 because reading stops at the slash.
    EXPECT_EQ(roundToInt16(readNumber(u"1000/3")).value(), 1000);
    for (double bad : {32767.5, 32768.0, -32769.0, -32768.51, 1e10, std::nan(""),
                       std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        const auto r = roundToInt16(bad);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().message, "Pretečenie");
    }
}

// The same order on 32 bits: 2147483647.5 rounds to the even 2147483648 and overflows, while
// -2147483648.5 rounds to -2147483648 and fits.
TEST(RoundToInt32, RangeIsCheckedAfterRounding) {
    EXPECT_EQ(roundToInt32(2147483647.4).value(), 2147483647);
    EXPECT_EQ(roundToInt32(-2147483648.5).value(), -2147483648LL);
    EXPECT_EQ(roundToInt32(100000.5).value(), 100000);
    for (double bad : {2147483647.5, -2147483649.0, std::nan("")}) {
        SCOPED_TRACE(bad);
        const auto r = roundToInt32(bad);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().message, "Pretečenie");
    }
}

// The calculation messages are Slovak throughout: no runtime word of another language.
TEST(Describe, NamesEachCalculationErrorInSlovak) {
    // describe is overloaded for CalcError and NumberFault. The NumberFault texts are lowercase
    // phrases, not full sentences.
    EXPECT_EQ(describe(CalcError::Overflow), "Pretečenie");
    EXPECT_EQ(describe(CalcError::DivisionByZero), "Delenie nulou");
    EXPECT_EQ(describe(CalcError::TypeMismatch), "Nesúlad typov");
    EXPECT_EQ(describe(CalcError::InvalidArgument), "Neplatné volanie procedúry alebo argument");
    EXPECT_EQ(describe(NumberFault::NotANumber), "nie je číslo");
    EXPECT_EQ(describe(NumberFault::NotWhole), "nie je celé číslo");
    EXPECT_EQ(describe(NumberFault::OutOfRange), "je mimo rozsahu");
    EXPECT_EQ(describe(NumberFault::NotPositive), "nie je kladné číslo");
    EXPECT_EQ(describe(NumberFault::BelowOneSecond), "je kratší ako 1 s");
}

// The value is checked only when fault is empty. A set fault means the reading must fail with
// exactly that fault.
struct PlainCase {
    const char* text;
    NumberKind kind;
    double value;                      // when it reads
    std::optional<NumberFault> fault;  // when it does not
};

// Short aliases that keep the table rows on one line.
constexpr auto D = NumberKind::Decimal;
constexpr auto C = NumberKind::Count;
constexpr auto T = NumberKind::Time;
constexpr auto notANumber = NumberFault::NotANumber;

// Rules the rows fix. Decimal takes one comma or point, one sign, surrounding blanks, and an
// exponent only with digits. Count takes whole values from 0 to 4294967295, and "3000,0" counts as
// whole. Time rounds half to even to whole seconds up to 2147483647. Time's sign is checked before
// rounding: "-1e-9" is NotPositive, but "1e-9" is BelowOneSecond. An overflow such as "1e400" is
// OutOfRange, not NotANumber, while the texts "NaN" and "Inf" are refused.
const PlainCase kPlainCases[] = {
    // What the program writes, and what a person types, reads as it stands.
    {"0,25", D, 0.25, {}},
    {"0.25", D, 0.25, {}},
    {" 1,5 ", D, 1.5, {}},
    {"\t2\t", D, 2, {}},
    {"-3", D, -3, {}},
    {"+4", D, 4, {}},
    {",5", D, 0.5, {}},
    {"5,", D, 5, {}},
    {"1,234568E-06", D, 1.234568e-06, {}},
    {"2e+3", D, 2000, {}},
    {"0", D, 0, {}},
    {"3000", C, 3000, {}},
    {"0", C, 0, {}},
    {"3000,0", C, 3000, {}},
    {"4294967295", C, 4294967295.0, {}},
    {"1e3", C, 1000, {}},
    {"3000", T, 3000, {}},
    {"600,5", T, 600, {}},  // halves to even
    {"0,6", T, 1, {}},
    {"2147483647", T, 2147483647.0, {}},
    // Garbage is not a number of any kind.
    {"", D, 0, notANumber},
    {"   ", D, 0, notANumber},
    {"abc", D, 0, notANumber},
    {"xyz", T, 0, notANumber},
    {"1,5.3", D, 0, notANumber},  // two decimal separators
    {"1..5", D, 0, notANumber},
    {"12abc", C, 0, notANumber},
    {"1 000", C, 0, notANumber},
    {"1e", D, 0, notANumber},
    {"1e+", D, 0, notANumber},
    {"e5", D, 0, notANumber},
    {".", D, 0, notANumber},
    {"-", D, 0, notANumber},
    {"+-1", D, 0, notANumber},
    {"NaN", D, 0, notANumber},
    {"Inf", D, 0, notANumber},
    {"١٢", C, 0, notANumber},  // digits of another script
    {"1/2", D, 0, notANumber},
    // Numbers beyond their kind.
    {"1e400", D, 0, NumberFault::OutOfRange},
    {"1e30", C, 0, NumberFault::OutOfRange},
    {"4294967296", C, 0, NumberFault::OutOfRange},
    {"-1", C, 0, NumberFault::OutOfRange},
    {"12,5", C, 0, NumberFault::NotWhole},
    {"0", T, 0, NumberFault::NotPositive},
    {"-100", T, 0, NumberFault::NotPositive},
    {"0,4", T, 0, NumberFault::BelowOneSecond},  // 0 s once rounded
    {"0,5", T, 0, NumberFault::BelowOneSecond},  // halves to even
    {"1e-9", T, 0, NumberFault::BelowOneSecond},
    {"-1e-9", T, 0, NumberFault::NotPositive},
    {"0,25", NumberKind::Positive, 0.25, {}},
    {"1e-30", NumberKind::Positive, 1e-30, {}},
    {"0", NumberKind::Positive, 0, NumberFault::NotPositive},
    {"-0,25", NumberKind::Positive, 0, NumberFault::NotPositive},
    {"inf", NumberKind::Positive, 0, notANumber},
    {"2147483648", T, 0, NumberFault::OutOfRange},
    {"1e10", T, 0, NumberFault::OutOfRange},
};

// bool(n) must be true exactly when no fault is set, and n.value is compared only for readings
// that succeed.
TEST(ReadPlainNumber, TableOfCases) {
    for (const PlainCase& c : kPlainCases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" as kind " + std::to_string(int(c.kind)));
        const PlainNumber n = readPlainNumber(QString::fromUtf8(c.text), c.kind);
        EXPECT_EQ(n.fault, c.fault);
        EXPECT_EQ(bool(n), !c.fault);
        if (!c.fault) EXPECT_DOUBLE_EQ(n.value, c.value);
    }
}

// The strict reading is an addition: the leading-number rule still reads what it always read.
TEST(ReadPlainNumber, LeavesTheLeadingNumberRuleAlone) {
    // The same text that readPlainNumber refuses still gives the leading number here.
    EXPECT_EQ(readNumber(u"1,5.3"), 1.5);
    EXPECT_EQ(readNumber(u"abc"), 0.0);
    EXPECT_EQ(readNumber(u"12abc"), 12.0);
}

// Only the first slash splits, so the second part keeps any later slashes. hasSlash is what tells
// "600" apart from "600/", since both leave second empty.
TEST(SplitPair, SplitsAtTheFirstSlash) {
    const PairText a = splitPair(QStringLiteral("120/3600/2"));
    EXPECT_TRUE(a.hasSlash);
    EXPECT_EQ(a.first, "120");
    EXPECT_EQ(a.second, "3600/2");

    const PairText b = splitPair(QStringLiteral("600"));
    EXPECT_FALSE(b.hasSlash);
    EXPECT_EQ(b.first, "600");
    EXPECT_EQ(b.second, "");

    const PairText c = splitPair(QStringLiteral("/"));
    EXPECT_TRUE(c.hasSlash);
    EXPECT_EQ(c.first, "");
    EXPECT_EQ(c.second, "");
}

// The result is first times second when a slash is present, and first alone without one. "600/"
// gives 0 because the empty second part reads as 0. Blanks are skipped as in readNumber: " 1 200 /
// 2 " is 1200 × 2 = 2400.
TEST(TotalMeasuringTime, ProductOfTimeAndRepeats) {
    EXPECT_EQ(totalMeasuringTime(QStringLiteral("3600/3")), 10800.0f);
    EXPECT_EQ(totalMeasuringTime(QStringLiteral("600")), 600.0f);
    EXPECT_EQ(totalMeasuringTime(QStringLiteral("1,5/2")), 3.0f);
    EXPECT_EQ(totalMeasuringTime(QStringLiteral("600/")), 0.0f);
    EXPECT_EQ(totalMeasuringTime(QStringLiteral("")), 0.0f);
    EXPECT_EQ(totalMeasuringTime(QStringLiteral(" 1 200 / 2 ")), 2400.0f);
}

}  // namespace
}  // namespace rad::num

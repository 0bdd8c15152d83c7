#pragma once

// Numbers as the program shows and reads them: picture formats, the
// number-reading rule of cells and entry fields, and 16-bit rounding.

#include "core/result.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace rad::num {

// Formats `value` with a picture such as "0.0000E+00", "0.00000", "###0.00",
// "#####0", "#0.####", "######":
// - the value is rounded to the decimals the picture shows, halves away from zero;
// - "0" always shows a digit, "#" shows a digit or nothing (0 in an all-"#"
//   picture is empty; "#" decimals drop trailing zeros);
// - a negative value gets a leading "-";
// - "E+00" gives a signed exponent of at least two digits;
// - the decimal point prints as `decimalSeparator`.
// The half is decided on the value's first 15 significant decimal digits, so
// 0.125 shows as "0.13" with two decimals although its binary value lies just
// below. A value that rounds to zero shows no sign. Not-a-number shows as
// "NaN", infinities as "Inf" and "-Inf".
QString formatPicture(double value, QStringView picture, QChar decimalSeparator);

// A single-precision value as general text: up to 7 significant digits, no
// trailing zeros, scientific notation ("1.234568E-06", "1E+10") when the
// rounded magnitude is below 1E-05 or at least 1E+07, the decimal point
// printed as `decimalSeparator`.
QString formatGeneral(float value, QChar decimalSeparator);

// Replaces every "," by "." in place.
void commaToDot(QString& text);

// The number-reading rule: commas read as points, blanks and tabs skipped
// wherever they stand, then the longest leading decimal number (sign, digits
// with at most one point, optional exponent). Text that does not begin with a
// number reads as 0. "1000/3" reads 1000, "12,5" reads 12.5. An "E" not
// followed by exponent digits ends the number ("1e" reads 1). A number beyond
// the range of a double reads as an infinity, one too small for it as 0.
double readNumber(QStringView text);

// The leading number of the text as it stands, without turning commas into
// points: "2,6" reads 2. Blanks and tabs are skipped as in readNumber.
double readLeadingNumber(QStringView text);

// commaToDot on the caller's text (which is changed), then its number in single precision.
float parseDecimal(QString& text);

// Rounds to the nearest integer, halves to the even neighbour.
double roundHalfEven(double value);

// The arithmetic failures a calculation message describes.
enum class CalcError { Overflow, DivisionByZero, TypeMismatch, InvalidArgument };
// The description a calculation message gives, in the program's language:
// "Pretečenie", "Delenie nulou", "Nesúlad typov", "Neplatné volanie procedúry
// alebo argument" (a square root of a negative number). The one table of them.
QString describe(CalcError error);

// What an evaluation input must be. Unlike readNumber, which takes the
// leading number of whatever is typed, these readings take a cell's whole
// text or nothing.
enum class NumberKind {
    Decimal,   // any finite number
    Positive,  // a finite number above 0: a volume, an efficiency, an activity
    Count,     // impulses: a whole number 0..4294967295 (32 bits)
    Time,      // seconds: rounded (halves to even) to a whole number 1..2147483647
};

// Why a text is not a plain number of its kind.
enum class NumberFault {
    NotANumber,      // empty, letters, two decimal separators, blanks inside ...
    NotWhole,        // a count with a fraction
    OutOfRange,      // beyond the kind's range (a negative count, 1e30 impulses)
    NotPositive,     // 0 or less where only more will do
    BelowOneSecond,  // a time above 0 that is less than a whole second once rounded
};
// The fault in words, in the program's language, as it follows the number:
// "nie je číslo", "nie je celé číslo", "je mimo rozsahu", "nie je kladné číslo",
// "je kratší ako 1 s".
QString describe(NumberFault fault);

struct PlainNumber {
    double value = 0;                  // a Time already rounded to whole seconds
    std::optional<NumberFault> fault;  // set when the text is not a number of its kind
    explicit operator bool() const { return !fault; }
};

// A plain decimal and nothing else: blanks and tabs around it, an optional
// sign, digits with at most one decimal separator ("." or ","), an optional
// exponent ("1,5E-03"). "1,5.3", "12abc", "1 000" and "" are not numbers.
PlainNumber readPlainNumber(QStringView text, NumberKind kind);

// Rounds halves to even into a 16-bit integer; a value outside -32768..32767
// (or not a number) is an Overflow, never wrapped.
Result<std::int16_t> roundToInt16(double value);
// Same, for a 32-bit integer.
Result<std::int32_t> roundToInt32(double value);

// A pair text "a/b" split at its first "/".
struct PairText {
    QString first;
    QString second;
    bool hasSlash = false;
};
PairText splitPair(const QString& text);

// For a "t/n" text the product t * n of the two numbers; for a text without
// "/" its number. Single precision.
float totalMeasuringTime(const QString& text);

}  // namespace rad::num

// What a person types into a cell or an entry field, read as a number (also
// a "counts/time" pair), rounded to the stored integer widths and shown again
// in the pictures the tables use.

#include "core/numbers.h"
#include "fuzz_program.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const double value = rad::num::readNumber(text);
    (void)rad::num::readLeadingNumber(text);
    QString edited = text;
    const float single = rad::num::parseDecimal(edited);
    (void)rad::num::totalMeasuringTime(text);
    // The strict reading of evaluation inputs agrees with the rule on what it accepts.
    for (const auto kind :
         {rad::num::NumberKind::Decimal, rad::num::NumberKind::Count, rad::num::NumberKind::Time}) {
        const rad::num::PlainNumber plain = rad::num::readPlainNumber(text, kind);
        if (plain && kind == rad::num::NumberKind::Decimal && plain.value != value)
            __builtin_trap();
    }
    (void)rad::num::roundToInt16(value);
    (void)rad::num::roundToInt32(value);
    for (const char16_t* picture :
         {u"0.0000E+00", u"0.00000", u"###0.00", u"#####0", u"#0.####", u"######", u"0.000"}) {
        (void)rad::num::formatPicture(value, picture, QLatin1Char(','));
    }
    (void)rad::num::formatGeneral(single, QLatin1Char('.'));
    return 0;
}

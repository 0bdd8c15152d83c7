/*
 * Turns a command value into its two data bytes by way of text. It rounds the value, writes it in
 * upper-case hexadecimal, pads it to four digits, then reads the first two and the next two digits
 * back as numbers.
 */
#include "device/data_bytes.h"

#include "core/numbers.h"

#include <algorithm>
#include <cmath>

namespace rad {

QString PadZeros4(const QString& text) {
    return text.size() >= 4 ? text : text.rightJustified(4, u'0');
}

std::int32_t HexToNumber(const QString& text) {
    std::uint32_t value = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        std::uint32_t digit = 0;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        // An unrecognised character still shifts the value as a 0 digit, so "1G" gives 16.
        value = value * 16 + digit;
    }
    return std::int32_t(value);
}

DataBytes encodeDataBytes(double value) {
    const double rounded = num::roundHalfEven(value);
    // Values beyond 32 bits are outside anything a caller sends; hold them at the edge.
    const std::int64_t whole =
        std::isnan(rounded) ? 0 : std::int64_t(std::clamp(rounded, -2147483648.0, 2147483647.0));
    const QString hex =
        PadZeros4(QString::number(std::uint32_t(std::int32_t(whole)), 16).toUpper());
    // Only the first four digits are read: -1 gives "FFFFFFFF", so high 0xFF and low 0xFF; 70000
    // gives "11170", so high 0x11 and low 0x17.
    return {std::int16_t(HexToNumber(hex.mid(0, 2))), std::int16_t(HexToNumber(hex.mid(2, 2)))};
}

}  // namespace rad

#pragma once

// The two data bytes of a voltage or time command, and the two text helpers
// the encoding is built from.

#include <QString>

#include <cstdint>

namespace rad {

// Pads on the left with "0" to 4 characters; a longer text stays as it is.
QString PadZeros4(const QString& text);

// The value of upper-case hexadecimal digits, most significant first; any
// other character counts as the digit 0. Wraps at 32 bits.
std::int32_t HexToNumber(const QString& text);

struct DataBytes {
    std::int16_t high = 0;
    std::int16_t low = 0;
};

// The value rounded to an integer (halves to even), written in hexadecimal,
// padded to four digits; high = the first two digits, low = the next two.
// For 0..65535 that is value div 256 and value mod 256: 1250 V gives 04 E2.
// A negative value is written as its 32-bit two's complement.
DataBytes encodeDataBytes(double value);

}  // namespace rad

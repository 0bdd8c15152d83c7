/*
 * Tests the little-endian readers and writers in rad::bin on QByteArray. Each reader returns an
 * optional that is empty when the field would run past the data or when the offset or length is
 * negative or overflowing. Writers work in place and grow the array with zero bytes when a field
 * runs past the end. A write at an impossible position leaves the data unchanged. Text fields have
 * a fixed width: reads keep the padding, while writes cut to the width and pad with spaces. Floats
 * come back bit for bit.
 */
#include "core/binary_io.h"

#include "support/test_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rad::bin {
namespace {

using rad::test::bytes;

TEST(BinaryIo, ReadsLittleEndianFieldsAtOffsets) {
    // The filler byte puts every field at an odd offset, so the reads cannot depend on alignment.
    const QByteArray data = bytes({0xAA,                     // 0: filler
                                   0x34, 0x12,               // 1: i16 0x1234
                                   0xFE, 0xFF,               // 3: i16 -2
                                   0x78, 0x56, 0x34, 0x12,   // 5: i32 0x12345678
                                   0x00, 0x00, 0x00, 0x80,   // 9: i32 INT32_MIN
                                   0x00, 0x00, 0xC0, 0x3F,   // 13: f32 1.5
                                   0x00, 0x00, 0x20, 0xC1,   // 17: f32 -10
                                   'K',  0xE8, ' ',  ' '});  // 21: text "Kč  "
    EXPECT_EQ(readI16(data, 1), 0x1234);
    EXPECT_EQ(readI16(data, 3), -2);
    EXPECT_EQ(readI32(data, 5), 0x12345678);
    EXPECT_EQ(readI32(data, 9), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(readF32(data, 13), 1.5f);
    EXPECT_EQ(readF32(data, 17), -10.0f);
    EXPECT_EQ(readText(data, 21, 4), QStringLiteral("Kč  "));  // padding kept
    // A zero-length read at the end gives an empty string, not an empty optional.
    EXPECT_EQ(readText(data, 25, 0), QString());
}

TEST(BinaryIo, ReadsOutsideTheDataGiveNothing) {
    const QByteArray data = bytes({1, 2, 3, 4, 5});
    // A field that ends exactly at the last byte can still be read.
    EXPECT_EQ(readI16(data, 3), std::int16_t(0x0504));
    EXPECT_FALSE(readI16(data, 4).has_value());  // one byte short
    EXPECT_FALSE(readI32(data, 2).has_value());
    EXPECT_FALSE(readF32(data, 5).has_value());
    EXPECT_FALSE(readText(data, 3, 3).has_value());
    EXPECT_FALSE(readI16(data, -1).has_value());
    // The bounds check must not overflow when offset plus width exceeds the largest qsizetype.
    EXPECT_FALSE(readI32(data, std::numeric_limits<qsizetype>::max()).has_value());
    EXPECT_FALSE(readText(data, 0, -1).has_value());
    EXPECT_FALSE(readText(data, 1, std::numeric_limits<qsizetype>::max()).has_value());
    EXPECT_FALSE(readI16(QByteArray(), 0).has_value());
    // A zero-width field fits at the end of the data but not one byte beyond it.
    EXPECT_TRUE(fits(data, 5, 0));
    EXPECT_FALSE(fits(data, 6, 0));
}

TEST(BinaryIo, WritesLittleEndianInPlace) {
    QByteArray data(12, char(0x55));
    writeI16(data, 0, -2);
    writeI32(data, 2, 0x12345678);
    writeF32(data, 6, 1.5f);
    // The one-character text takes one byte, and the second byte of the width is a space.
    writeText(data, 10, 2, QStringLiteral("ž"));
    EXPECT_EQ(data, bytes({0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0xC0, 0x3F, 0x9E, ' '}));
}

TEST(BinaryIo, WritesBeyondTheEndGrowWithZeros) {
    QByteArray data = bytes({0x01});
    // Writing at offset 3 of a one-byte array fills offsets 1 and 2 with zeros first.
    writeI16(data, 3, 0x0102);
    EXPECT_EQ(data, bytes({0x01, 0x00, 0x00, 0x02, 0x01}));
    // The array grows only as far as the field needs, here to 8 bytes.
    writeI32(data, 4, -1);  // overlaps the end
    EXPECT_EQ(data, bytes({0x01, 0x00, 0x00, 0x02, 0xFF, 0xFF, 0xFF, 0xFF}));
    // The text is cut to the width of 3, and the gap at offsets 8 and 9 is zero-filled.
    writeText(data, 10, 3, QStringLiteral("abcdef"));
    EXPECT_EQ(data,
              bytes({0x01, 0x00, 0x00, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 'a', 'b', 'c'}));
}

TEST(BinaryIo, WritesAtImpossiblePlacesAreRefused) {
    const QByteArray before = bytes({1, 2, 3});
    QByteArray data = before;
    writeI16(data, -1, 7);
    writeI32(data, -4, 7);
    writeF32(data, -2, 7);
    writeText(data, -1, 2, QStringLiteral("ab"));
    writeText(data, 0, -5, QStringLiteral("ab"));
    // The offset plus 4 would overflow, so the write is refused.
    writeI32(data, std::numeric_limits<qsizetype>::max() - 1, 7);
    EXPECT_EQ(data, before);
}

TEST(BinaryIo, FloatsKeepTheirBits) {
    QByteArray data;
    // Signed zero, the largest finite float, the smallest subnormal and infinity all need exact
    // bits to come back.
    const float values[] = {0.0f, -0.0f, 3.4e38f, 1.4e-45f, std::numeric_limits<float>::infinity()};
    for (const float v : values) {
        writeF32(data, 0, v);
        const auto back = readF32(data, 0);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(std::signbit(*back), std::signbit(v));
        EXPECT_EQ(*back, v);
    }
    // NaN never equals itself, so it is checked with isnan.
    writeF32(data, 0, std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(*readF32(data, 0)));
}

}  // namespace
}  // namespace rad::bin

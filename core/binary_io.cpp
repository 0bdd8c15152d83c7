/*
 * Reads and writes little-endian fields in an in-memory byte array. Readers check fits() against
 * the current size and return nothing on any overrun. Writers check placeable() only, grow the
 * array with zero bytes through ensureSize(), and otherwise skip the write. The signed and float
 * 32-bit values pass through the unsigned readU32/writeU32 so they share one byte order, and texts
 * go through code page 1250.
 */
#include "core/binary_io.h"

#include "core/cp1250.h"

#include <bit>
#include <cstring>
#include <limits>

namespace rad::bin {

namespace {

// There is no bounds check here, so callers must have called fits() first. The bytes 01 02 03 04
// give 0x04030201.
std::uint32_t readU32(const QByteArray& data, qsizetype offset) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData() + offset);
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

// A field a writer may place: a negative offset or width, or an end past the
// largest size, would write outside the data, so such a write is dropped.
bool placeable(qsizetype offset, qsizetype width) {
    // Comparing the offset with max minus width tests the end without computing offset + width,
    // which could overflow.
    return offset >= 0 && width >= 0 && offset <= std::numeric_limits<qsizetype>::max() - width;
}

void ensureSize(QByteArray& data, qsizetype end) {
    // Only a shorter array grows; bytes already past `end` stay as they are.
    if (data.size() < end) data.append(end - data.size(), '\0');
}

void writeU32(QByteArray& data, qsizetype offset, std::uint32_t v) {
    if (!placeable(offset, 4)) return;
    ensureSize(data, offset + 4);
    for (int i = 0; i < 4; ++i) data[offset + i] = char((v >> (8 * i)) & 0xFF);
}

}  // namespace

bool fits(const QByteArray& data, qsizetype offset, qsizetype width) {
    // The subtraction form avoids overflow. With a size of 10, offset 8 and width 4, 4 > 10 - 8,
    // so it fails; offset 10 with width 0 fits.
    return offset >= 0 && width >= 0 && offset <= data.size() && width <= data.size() - offset;
}

std::optional<std::int16_t> readI16(const QByteArray& data, qsizetype offset) {
    if (!fits(data, offset, 2)) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData() + offset);
    // The bytes FF FF make 0xFFFF, which the int16 cast turns into -1.
    return std::int16_t(std::uint16_t(p[0] | (p[1] << 8)));
}

std::optional<std::int32_t> readI32(const QByteArray& data, qsizetype offset) {
    if (!fits(data, offset, 4)) return std::nullopt;
    return std::int32_t(readU32(data, offset));
}

std::optional<float> readF32(const QByteArray& data, qsizetype offset) {
    if (!fits(data, offset, 4)) return std::nullopt;
    // The float is built from the same four bytes read as an integer, bit for bit.
    return std::bit_cast<float>(readU32(data, offset));
}

std::optional<QString> readText(const QByteArray& data, qsizetype offset, qsizetype width) {
    if (!fits(data, offset, width)) return std::nullopt;
    return cp1250::decode(QByteArrayView(data.constData() + offset, width));
}

void writeI16(QByteArray& data, qsizetype offset, std::int16_t value) {
    if (!placeable(offset, 2)) return;
    ensureSize(data, offset + 2);
    // The low byte goes first, so -2 (0xFFFE) is stored as FE FF.
    const auto u = std::uint16_t(value);
    data[offset] = char(u & 0xFF);
    data[offset + 1] = char(u >> 8);
}

void writeI32(QByteArray& data, qsizetype offset, std::int32_t value) {
    writeU32(data, offset, std::uint32_t(value));
}

void writeF32(QByteArray& data, qsizetype offset, float value) {
    writeU32(data, offset, std::bit_cast<std::uint32_t>(value));
}

void writeText(QByteArray& data, qsizetype offset, qsizetype width, const QString& text) {
    if (!placeable(offset, width)) return;
    // fixed() returns exactly `width` bytes, so the memcpy below reads only within `bytes`.
    const QByteArray bytes = cp1250::fixed(text, width);
    ensureSize(data, offset + width);
    std::memcpy(data.data() + offset, bytes.constData(), size_t(width));
}

}  // namespace rad::bin

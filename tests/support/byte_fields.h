#pragma once

// Byte fixtures written by hand from a file layout: fields laid over a block
// of the layout's size.

#include <QByteArray>

#include <bit>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace rad::test {

// `field` laid over `data` at `offset`; a field beyond the end of the block
// fails the test instead of growing the block.
inline void put(QByteArray& data, qsizetype offset, const QByteArray& field) {
    ASSERT_LE(offset + field.size(), data.size());
    data.replace(offset, field.size(), field);
}

// `v` written little-endian in `bytes` bytes at `at`.
inline void littleEndian(QByteArray& data, qsizetype at, std::uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) data[at + k] = char((v >> (8 * k)) & 0xFF);
}

// An efficiency record (.UCI) written by hand: the count at byte 0, entry n's
// date at 2560(n-1) + 256 and its value at 2560(n-1) + 2176, every entry of
// the same date.
inline QByteArray efficiencyRecord(const std::vector<float>& values, const QByteArray& date) {
    QByteArray data(2560 * qsizetype(values.size()), '\0');
    littleEndian(data, 0, std::uint32_t(values.size()), 2);
    for (size_t i = 0; i < values.size(); ++i) {
        const qsizetype base = 2560 * qsizetype(i);
        data.replace(base + 256, date.size(), date);
        littleEndian(data, base + 2176, std::bit_cast<std::uint32_t>(values[i]), 4);
    }
    return data;
}

}  // namespace rad::test

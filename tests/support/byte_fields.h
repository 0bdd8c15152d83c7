#pragma once

// Byte fixtures written by hand from a file layout: fields laid over a block
// of the layout's size.

#include <QByteArray>

#include <gtest/gtest.h>

namespace rad::test {

// `field` laid over `data` at `offset`; a field beyond the end of the block
// fails the test instead of growing the block.
inline void put(QByteArray& data, qsizetype offset, const QByteArray& field) {
    ASSERT_LE(offset + field.size(), data.size());
    data.replace(offset, field.size(), field);
}

}  // namespace rad::test

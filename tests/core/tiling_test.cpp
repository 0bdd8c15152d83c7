#include "core/tiling.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

TEST(Tiling, ChildrenShareTheAreaWithoutGaps) {
    const QRect area(0, 0, 1000, 601);
    const auto h = tileRects(area, 2, TileDirection::Horizontal);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0], QRect(0, 0, 1000, 300));
    EXPECT_EQ(h[1], QRect(0, 300, 1000, 301));
    const auto v = tileRects(area, 3, TileDirection::Vertical);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0], QRect(0, 0, 333, 601));
    EXPECT_EQ(v[2], QRect(666, 0, 334, 601));
    EXPECT_TRUE(tileRects(area, 0, TileDirection::Vertical).empty());
}

}  // namespace
}  // namespace rad

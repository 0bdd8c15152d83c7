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

TEST(Tiling, ShareOutGivesEachPartAtLeastItsMinimum) {
    struct Case {
        int total;
        std::vector<int> minimums;
        std::vector<int> sizes;
    };
    const Case cases[] = {
        {601, {0, 0}, {300, 301}},
        {490, {0, 0, 195}, {147, 148, 195}},
        {490, {195, 0, 0, 195}, {195, 50, 50, 195}},
        {400, {0, 100, 0}, {133, 133, 134}},  // a minimum below the even share changes nothing
        {490, {300, 300}, {300, 300}},        // the minimums need more: they run past the end
        {100, {}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<int> sizes = shareOut(c.total, c.minimums);
        EXPECT_EQ(sizes, c.sizes) << c.total;
    }
}

// The main window at its designed size leaves about 1378 x 490 pixels for its
// children: two route tables and the two spectrum views, whose drawing area
// used to get about 25 pixels.
TEST(Tiling, SpectrumViewsShareABandAndKeepTheirMinimum) {
    const QRect area(0, 0, 1378, 490);
    const TileChild table{QSize(0, 22), 0};
    const TileChild spectrum{QSize(300, 195), 1};
    const auto rects =
        tileRects(area, {table, table, spectrum, spectrum}, TileDirection::Horizontal);
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[0], QRect(0, 0, 1378, 147));
    EXPECT_EQ(rects[1], QRect(0, 147, 1378, 148));
    EXPECT_EQ(rects[2], QRect(0, 295, 689, 195));
    EXPECT_EQ(rects[3], QRect(689, 295, 689, 195));

    // Too narrow for both side by side: one above the other, each still readable.
    const auto narrow =
        tileRects(QRect(0, 0, 500, 500), {table, spectrum, spectrum}, TileDirection::Horizontal);
    EXPECT_EQ(narrow[0], QRect(0, 0, 500, 110));
    EXPECT_EQ(narrow[1], QRect(0, 110, 500, 195));
    EXPECT_EQ(narrow[2], QRect(0, 305, 500, 195));

    // Side by side: the views share a column, one above the other.
    const auto columns =
        tileRects(area, {table, spectrum, table, spectrum}, TileDirection::Vertical);
    EXPECT_EQ(columns[0], QRect(0, 0, 459, 490));
    EXPECT_EQ(columns[1], QRect(459, 0, 459, 245));
    EXPECT_EQ(columns[3], QRect(459, 245, 459, 245));
    EXPECT_EQ(columns[2], QRect(918, 0, 460, 490));
}

TEST(Tiling, WhenTheMinimumsDoNotFitEveryTileKeepsItsOwn) {
    const TileChild table{QSize(0, 22), 0};
    const TileChild spectrum{QSize(600, 195), 1};
    const auto rects =
        tileRects(QRect(0, 10, 800, 300), {table, spectrum, spectrum}, TileDirection::Horizontal);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0], QRect(0, 10, 800, 22));
    EXPECT_EQ(rects[1], QRect(0, 32, 800, 195));
    EXPECT_EQ(rects[2], QRect(0, 227, 800, 195));  // past the area's end, not squeezed
}

}  // namespace
}  // namespace rad

// Where a plateau chart goes on its printed page, as data in twips.

#include "workingpoint/chart_page_layout.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

TEST(ChartPageLayout, TheChartFillsThePageLessTheMarginAtTheBoxsProportions) {
    struct Case {
        const char* page;
        int width, height;  // landscape, twips
        TwipsRect box;
        int chartWidth, chartHeight;  // at 96 dpi
    };
    const Case cases[] = {
        {"A4", 16838, 11906, {0, 0, 15838, 10906}, 1056, 727},
        {"Letter", 15840, 12240, {0, 0, 14840, 11240}, 989, 749},
        {"A5", 11906, 8391, {0, 0, 10906, 7391}, 727, 493},
    };
    for (const Case& c : cases) {
        const ChartPageLayout l = chartPageLayout(c.width, c.height, 96);
        EXPECT_EQ(l.box, c.box) << c.page;
        EXPECT_EQ(l.chartWidth, c.chartWidth) << c.page;
        EXPECT_EQ(l.chartHeight, c.chartHeight) << c.page;
        // The chart is laid out at the box's proportions: drawn into the box it fills it.
        EXPECT_NEAR(double(l.chartWidth) / l.chartHeight, double(l.box.width) / l.box.height, 0.005)
            << c.page;
        // Its lower half is used: the box reaches below the page's middle.
        EXPECT_GT(l.box.top + l.box.height, c.height / 2) << c.page;
    }
    const ChartPageLayout tiny = chartPageLayout(900, 5000, 96);
    EXPECT_EQ(tiny.box, TwipsRect{});
    EXPECT_EQ(tiny.chartWidth, 0);
}

}  // namespace
}  // namespace rad

#pragma once

// Where a chart of the working-point window goes on a printed page: at the
// top left corner, as wide as the page less 1000 twips and as high as the
// page less 1000 twips, on a landscape page.

namespace rad {

struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

inline constexpr int kChartPageMarginTwips = 1000;
inline constexpr int kTwipsPerInch = 1440;

// The chart's box on a page of this size (twips); empty when the page is smaller than the margin.
inline TwipsRect chartPageRect(int pageWidthTwips, int pageHeightTwips) {
    const int w = pageWidthTwips - kChartPageMarginTwips;
    const int h = pageHeightTwips - kChartPageMarginTwips;
    if (w <= 0 || h <= 0) return {};
    return {0, 0, w, h};
}

// The chart on a page: its box, and the size in pixels at `dotsPerInch` (the
// screen's) at which the chart is laid out before it is drawn into the box.
// That size is the box's own, so the chart fills the whole box and its texts
// and lines print at the size they have on screen.
struct ChartPageLayout {
    TwipsRect box;
    int chartWidth = 0;
    int chartHeight = 0;
    friend bool operator==(const ChartPageLayout&, const ChartPageLayout&) = default;
};

inline ChartPageLayout chartPageLayout(int pageWidthTwips, int pageHeightTwips,
                                       double dotsPerInch) {
    ChartPageLayout l;
    l.box = chartPageRect(pageWidthTwips, pageHeightTwips);
    const auto pixels = [dotsPerInch](int twips) {
        return int(double(twips) * dotsPerInch / kTwipsPerInch + 0.5);
    };
    l.chartWidth = pixels(l.box.width);
    l.chartHeight = pixels(l.box.height);
    return l;
}

}  // namespace rad

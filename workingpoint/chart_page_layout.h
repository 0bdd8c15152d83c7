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

}  // namespace rad

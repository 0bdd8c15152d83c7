#pragma once

// What a spectrum view draws, as data: the full scale, the scale label, the
// height and colour of each channel's bar and the grid lines; and where the
// parts of the view sit for a window size. The view only paints this.
//
// Units: the drawing area's own scale. Horizontally channel 1 stands at the
// left edge and the area is 256 channels wide. Vertically 0 is the top edge
// and `bottom` (the full scale F, or ln F on the logarithmic scale) the bottom
// edge; a bar rises from the bottom edge by its height.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace rad {

inline constexpr int kSpectrumChannels = 256;

// Colours of the 16-colour palette the view uses, as 0xRRGGBB.
namespace spectrum_colour {
inline constexpr std::uint32_t kBackground = 0x000000;  // black area
inline constexpr std::uint32_t kOutside = 0x00FF00;     // bright green: bar outside any ROI
inline constexpr std::uint32_t kInside = 0xFF0000;      // bright red: bar inside an ROI
inline constexpr std::uint32_t kGrid = 0x808080;        // dark grey
inline constexpr std::uint32_t kCursor = 0xFFFF00;      // yellow
inline constexpr std::uint32_t kRoiLine = 0x00FFFF;     // cyan: ROI edges and the scale label
}  // namespace spectrum_colour

// One ROI slot: first and last channel.
struct RoiRange {
    int from = 0;
    int to = 0;
    bool holds(int channel) const { return from <= channel && channel <= to; }
};

struct SpectrumBar {
    double height = 0;  // scale units from the bottom edge, cut at the top edge
    std::uint32_t colour = spectrum_colour::kOutside;
};

struct SpectrumPicture {
    double fullScale = 10;  // F
    bool logarithmic = false;
    double bottom = 10;  // the scale value at the bottom edge: F, or ln F
    QString scaleLabel;  // "LIN  12" / "LOG  2"
    std::array<SpectrumBar, kSpectrumChannels + 1> bars{};  // 1..256; element 0 unused
    // Vertical positions of the grid lines that lie inside the area, from the top.
    std::vector<double> gridLines;
};

// The largest count of channels 5..246 times 1.2, but at least 10.
double spectrumFullScale(const std::array<std::int32_t, kSpectrumChannels + 1>& counts);

// The picture of one route's counts (1..256) with the ROI slots in force.
SpectrumPicture spectrumPicture(const std::array<std::int32_t, kSpectrumChannels + 1>& counts,
                                bool logarithmic, const std::vector<RoiRange>& rois);

// Where the parts of a view sit, in pixels of the view, for a view of `size`
// pixels at `pixelsPerTwip` (1/15 at 96 dpi). The sizes are the view's
// design sizes in twips, scaled.
struct SpectrumLayout {
    QRect picture;                // the outer picture, aligned to the top
    QRect area;                   // the black drawing area, in view coordinates
    std::array<QRect, 6> labels;  // channel labels "0", "51", ... "255"
    QRect scrollBar;
    QPoint scaleLabel;  // top left corner of `log_LIN`
};
SpectrumLayout spectrumLayout(QSize size, double pixelsPerTwip);

// The smallest view that stays readable: its drawing area at least one pixel
// a channel wide, and high enough (an inch at least) that the tallest bar the
// linear full scale allows stays below the scale label `log_LIN`, which is
// `scaleLabelHeight` pixels high. spectrumLayout of this size gives that area.
QSize spectrumMinimumSize(double pixelsPerTwip, int scaleLabelHeight);

// Captions of the six channel labels: Int(256 / 5) × k.
QString channelLabelText(int k);

// The pixel column of channel `channel`'s bar within an area `width` pixels wide.
double channelToPixel(int channel, int width);
// The channel nearest to pixel column `x` within an area `width` pixels wide;
// not limited to 1..256.
int pixelToChannel(double x, int width);
// The pixel row of scale value `value` within an area `height` pixels high.
double scaleToPixel(double value, double bottom, int height);

}  // namespace rad

#include "spectra/spectrum_picture.h"

#include "core/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rad {

namespace {

// Channels 1..4 and 247..256 hold the noise edge and the overflow channels;
// they do not set the scale.
constexpr int kScaleFirst = 5;
constexpr int kScaleLast = kSpectrumChannels - 10;
constexpr double kMinimumFullScale = 10;

// Design sizes of the view, in twips.
constexpr double kPictureLess = 400;  // window height less the outer picture's
constexpr double kAreaLeft = 150;
constexpr double kAreaTop = 100;
constexpr double kAreaWidthLess = 280;
constexpr double kAreaHeightLess = 750;
constexpr double kLabelGap = 60;
constexpr double kLabelLeft = -140;
constexpr double kLabelWidth = 400;
constexpr double kLabelHeight = 195;
constexpr double kScrollGap = 30;
constexpr double kScrollHeight = 255;
// The drawing area is never made lower than this (an inch).
constexpr double kMinimumAreaHeight = 1440;

int px(double twips, double pixelsPerTwip) { return int(std::lround(twips * pixelsPerTwip)); }

}  // namespace

double spectrumFullScale(const std::array<std::int32_t, kSpectrumChannels + 1>& counts) {
    std::int32_t largest = std::numeric_limits<std::int32_t>::min();
    for (int i = kScaleFirst; i <= kScaleLast; ++i) largest = std::max(largest, counts[size_t(i)]);
    return std::max(1.2 * double(largest), kMinimumFullScale);
}

SpectrumPicture spectrumPicture(const std::array<std::int32_t, kSpectrumChannels + 1>& counts,
                                bool logarithmic, const std::vector<RoiRange>& rois) {
    SpectrumPicture p;
    p.fullScale = spectrumFullScale(counts);
    p.logarithmic = logarithmic;
    p.bottom = logarithmic ? std::log(p.fullScale) : p.fullScale;
    p.scaleLabel =
        QStringLiteral("%1  %2").arg(logarithmic ? QStringLiteral("LOG") : QStringLiteral("LIN"),
                                     num::formatPicture(p.bottom, u"#0", QLatin1Char('.')));
    for (int i = 1; i <= kSpectrumChannels; ++i) {
        const double count = counts[size_t(i)];
        double height = 0;
        if (count > p.fullScale) {
            height = count;  // beyond the scale: cut at the top edge
        } else if (!logarithmic) {
            height = count;
        } else if (count >= 1) {
            height = std::log(count);
        }
        SpectrumBar& bar = p.bars[size_t(i)];
        bar.height = std::clamp(height, 0.0, p.bottom);
        const bool inside =
            std::any_of(rois.begin(), rois.end(), [i](const RoiRange& r) { return r.holds(i); });
        bar.colour = inside ? spectrum_colour::kInside : spectrum_colour::kOutside;
    }
    // Six lines at k × F / 5 from the top; the logarithmic scale keeps the
    // positions, so most of them fall below its bottom edge.
    for (int k = 0; k <= 5; ++k) {
        const double y = k * p.fullScale / 5;
        if (y <= p.bottom) p.gridLines.push_back(y);
    }
    return p;
}

SpectrumLayout spectrumLayout(QSize size, double pixelsPerTwip) {
    const double k = pixelsPerTwip;
    SpectrumLayout l;
    l.picture = QRect(0, 0, size.width(), std::max(0, size.height() - px(kPictureLess, k)));
    l.area = QRect(px(kAreaLeft, k), px(kAreaTop, k),
                   std::max(1, l.picture.width() - px(kAreaWidthLess, k)),
                   std::max(1, l.picture.height() - px(kAreaHeightLess, k)));
    const int labelTop = l.area.bottom() + 1 + px(kLabelGap, k);
    for (int i = 0; i < 6; ++i) {
        const int left = l.area.left() + px(kLabelLeft, k) + int(i * (l.area.width() / 5.1));
        l.labels[size_t(i)] = QRect(left, labelTop, px(kLabelWidth, k), px(kLabelHeight, k));
    }
    l.scrollBar = QRect(l.area.left(), labelTop + px(kLabelHeight + kScrollGap, k), l.area.width(),
                        px(kScrollHeight, k));
    l.scaleLabel = l.area.topLeft();
    return l;
}

QSize spectrumMinimumSize(double pixelsPerTwip, int scaleLabelHeight) {
    const double k = pixelsPerTwip;
    // On the linear scale the tallest bar that sets the full scale reaches
    // 1/1.2 of the area: the sixth above it must hold the scale label.
    const int areaHeight = std::max(6 * std::max(scaleLabelHeight, 0), px(kMinimumAreaHeight, k));
    const int areaWidth = kSpectrumChannels;  // one pixel a channel
    return {areaWidth + px(kAreaWidthLess, k),
            areaHeight + px(kAreaHeightLess, k) + px(kPictureLess, k)};
}

QString channelLabelText(int k) { return QString::number(kSpectrumChannels / 5 * k); }

double channelToPixel(int channel, int width) {
    return (channel - 1) * double(width) / kSpectrumChannels;
}

int pixelToChannel(double x, int width) {
    if (width <= 0) return 1;
    return int(std::lround(1 + x * kSpectrumChannels / width));
}

double scaleToPixel(double value, double bottom, int height) {
    if (bottom <= 0) return 0;
    return value / bottom * height;
}

}  // namespace rad

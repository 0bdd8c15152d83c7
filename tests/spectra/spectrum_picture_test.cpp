// The picture of a spectrum view as data: full scale, scale label, bar
// heights and colours, grid lines, and where the view's parts sit.

#include "spectra/spectrum_picture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rad {
namespace {

using Counts = std::array<std::int32_t, kSpectrumChannels + 1>;
namespace colour = spectrum_colour;

Counts countsWith(std::initializer_list<std::pair<int, std::int32_t>> channels) {
    Counts c{};
    for (const auto& [channel, count] : channels) c[size_t(channel)] = count;
    return c;
}

TEST(SpectrumPicture, FullScaleComesFromChannels5To246AndIsAtLeast10) {
    struct Case {
        const char* name;
        Counts counts;
        double fullScale;
    };
    const Case cases[] = {
        {"all zero", Counts{}, 10},
        {"small counts keep the minimum", countsWith({{100, 8}}), 10},
        {"negative counts", countsWith({{100, -50}}), 10},
        {"channel 5 counts", countsWith({{5, 100}}), 120},
        {"channel 246 counts", countsWith({{246, 100}}), 120},
        {"channels 1..4 do not", countsWith({{1, 900}, {4, 900}, {50, 20}}), 24},
        {"channels 247..256 do not", countsWith({{247, 900}, {256, 900}, {50, 20}}), 24},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(spectrumFullScale(c.counts), c.fullScale) << c.name;
}

TEST(SpectrumPicture, AllZeroSpectrumIsDrawnOnTheScaleOf10) {
    const SpectrumPicture p = spectrumPicture(Counts{}, false, {});
    EXPECT_EQ(p.scaleLabel, QStringLiteral("LIN  10"));
    EXPECT_DOUBLE_EQ(p.bottom, 10);
    for (int i = 1; i <= 256; ++i) {
        EXPECT_EQ(p.bars[size_t(i)].height, 0) << i;
        EXPECT_EQ(p.bars[size_t(i)].colour, colour::kOutside) << i;
    }
    EXPECT_EQ(p.gridLines, (std::vector<double>{0, 2, 4, 6, 8, 10}));
}

TEST(SpectrumPicture, LinearBarsAreTheCountsAndAPeakOutsideTheScaleRangeIsCut) {
    // A peak in channel 250, above everything that sets the scale.
    const Counts counts = countsWith({{100, 50}, {101, 25}, {250, 1000}, {2, -3}});
    const SpectrumPicture p = spectrumPicture(counts, false, {});
    EXPECT_DOUBLE_EQ(p.fullScale, 60);
    EXPECT_EQ(p.scaleLabel, QStringLiteral("LIN  60"));
    EXPECT_DOUBLE_EQ(p.bars[100].height, 50);
    EXPECT_DOUBLE_EQ(p.bars[101].height, 25);
    EXPECT_DOUBLE_EQ(p.bars[250].height, 60);  // full height, cut at the top edge
    EXPECT_DOUBLE_EQ(p.bars[2].height, 0);     // nothing below the bottom edge
    EXPECT_EQ(p.gridLines, (std::vector<double>{0, 12, 24, 36, 48, 60}));
}

TEST(SpectrumPicture, LogarithmicBarsAreLnOfTheCounts) {
    const Counts counts = countsWith({{10, 1000}, {11, 100}, {12, 1}, {13, 0}, {250, 5000}});
    const SpectrumPicture p = spectrumPicture(counts, true, {});
    EXPECT_DOUBLE_EQ(p.fullScale, 1200);
    EXPECT_DOUBLE_EQ(p.bottom, std::log(1200.0));
    EXPECT_EQ(p.scaleLabel, QStringLiteral("LOG  7"));  // ln 1200 = 7.09
    EXPECT_DOUBLE_EQ(p.bars[10].height, std::log(1000.0));
    EXPECT_DOUBLE_EQ(p.bars[11].height, std::log(100.0));
    EXPECT_DOUBLE_EQ(p.bars[12].height, 0);  // ln 1
    EXPECT_DOUBLE_EQ(p.bars[13].height, 0);
    EXPECT_DOUBLE_EQ(p.bars[250].height, p.bottom);  // above F: the count itself, cut
    // The grid keeps the linear positions: only the top line is inside.
    EXPECT_EQ(p.gridLines, (std::vector<double>{0}));
}

TEST(SpectrumPicture, BarsInsideARegionAreRedAndARegionMayCrossChannel256) {
    const SpectrumPicture p = spectrumPicture(Counts{}, false, {{3, 5}, {250, 300}});
    for (int i = 1; i <= 256; ++i) {
        const bool inside = (i >= 3 && i <= 5) || i >= 250;
        EXPECT_EQ(p.bars[size_t(i)].colour, inside ? colour::kInside : colour::kOutside) << i;
    }
    // An empty or reversed region marks nothing.
    const SpectrumPicture none = spectrumPicture(Counts{}, false, {{20, 10}});
    for (int i = 1; i <= 256; ++i) EXPECT_EQ(none.bars[size_t(i)].colour, colour::kOutside);
}

TEST(SpectrumLayout, FollowsTheDesignProportions) {
    // 15 twips a pixel, as at 96 dpi.
    const SpectrumLayout l = spectrumLayout(QSize(600, 400), 1.0 / 15);
    EXPECT_EQ(l.picture, QRect(0, 0, 600, 373));  // height less 400 twips
    EXPECT_EQ(l.area, QRect(10, 7, 581, 323));    // 150, 100; width less 280, height less 750
    EXPECT_EQ(l.labels[0].top(), 7 + 323 + 4);    // 60 twips below the area
    EXPECT_EQ(l.labels[0].left(), 10 - 9);        // the area's left less 140 twips
    EXPECT_EQ(l.labels[5].left(), 10 - 9 + int(5 * (581 / 5.1)));
    EXPECT_EQ(l.scrollBar.left(), l.area.left());
    EXPECT_EQ(l.scrollBar.width(), l.area.width());
    EXPECT_GT(l.scrollBar.top(), l.labels[0].bottom());
    EXPECT_EQ(l.scaleLabel, l.area.topLeft());

    // A window too small for the design keeps an area of at least one pixel.
    const SpectrumLayout tiny = spectrumLayout(QSize(10, 10), 1.0 / 15);
    EXPECT_GE(tiny.area.width(), 1);
    EXPECT_GE(tiny.area.height(), 1);

    const char* texts[] = {"0", "51", "102", "153", "204", "255"};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(channelLabelText(k), QString::fromLatin1(texts[k]));
}

TEST(SpectrumLayout, ChannelsAndPixelsMapBothWays) {
    EXPECT_DOUBLE_EQ(channelToPixel(1, 512), 0);
    EXPECT_DOUBLE_EQ(channelToPixel(256, 512), 510);
    for (int channel = 1; channel <= 256; ++channel)
        EXPECT_EQ(pixelToChannel(channelToPixel(channel, 700), 700), channel);
    EXPECT_EQ(pixelToChannel(512, 512), 257);  // right edge: beyond the last channel
    EXPECT_EQ(pixelToChannel(-10, 512), -4);
    EXPECT_DOUBLE_EQ(scaleToPixel(5, 10, 300), 150);
    EXPECT_DOUBLE_EQ(scaleToPixel(10, 10, 300), 300);
}

// A view tiled too low drew its bars over the scale label "LIN  120". At its
// minimum size the tallest bar the linear scale allows (1/1.2 of the area)
// stays below the label, and every part of the view lies inside it.
TEST(SpectrumLayout, TheMinimumSizeKeepsTheTallestBarBelowTheScaleLabel) {
    for (const double pixelsPerTwip : {1.0 / 15, 1.0 / 10, 1.0 / 7.5}) {
        for (const int labelHeight : {0, 15, 22, 40}) {
            const QSize size = spectrumMinimumSize(pixelsPerTwip, labelHeight);
            const SpectrumLayout l = spectrumLayout(size, pixelsPerTwip);
            const std::string at =
                std::to_string(pixelsPerTwip) + "/" + std::to_string(labelHeight);
            const double tallestTop = scaleToPixel(120 - 100, 120, l.area.height());
            EXPECT_GE(tallestTop, labelHeight) << at;
            EXPECT_GE(l.area.height(), int(1440 * pixelsPerTwip) - 1) << at;
            EXPECT_GE(l.area.width(), kSpectrumChannels) << at;
            EXPECT_LE(l.scrollBar.bottom(), size.height() - 1) << at;
            EXPECT_LE(l.area.right(), size.width() - 1) << at;
        }
    }
}

}  // namespace
}  // namespace rad

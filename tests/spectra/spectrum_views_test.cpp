// The spectrum views' rules: the cursor from the scroll bar and the mouse,
// the keys L, P, G and Delete, the regions' integrals and captions, in both
// views.

#include "spectra/spectrum_views.h"

#include "support/test_context.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::TestContext;
namespace colour = spectrum_colour;

// Fills route 1 with channel × 10 and route 2 with channel × 100, so every expected count, caption
// and integral below can be worked out by hand. setCursor goes through scrollChanged, the same
// entry the scroll bar uses.
class SpectrumViewsTest : public ::testing::Test {
protected:
    SpectrumViewsTest() {
        // Route 1 holds channel × 10, route 2 channel × 100.
        for (int i = 1; i <= 256; ++i) {
            t.ctx.state.Spectrum[size_t(i)][1] = i * 10;
            t.ctx.state.Spectrum[size_t(i)][2] = i * 100;
        }
    }
    void setCursor(int route, int channel) { views.scrollChanged(route, channel); }

    TestContext t;
    SpectrumViews views{t.ctx};
};

TEST_F(SpectrumViewsTest, StartWithTheirCaptionsAndNoCursor) {
    EXPECT_EQ(views.view(1).caption, QStringLiteral("Trasa č.1"));
    EXPECT_EQ(views.view(2).caption, QStringLiteral("Trasa č.2"));
    // Cursor 0 means no channel is selected.
    EXPECT_EQ(views.SpectrumCursor, 0);
    // No view has been drawn yet, so no picture is in force.
    EXPECT_FALSE(views.view(1).drawn);
}

TEST_F(SpectrumViewsTest, ScrollBarArrowsStepWrapAndStopAtZeroInBothViews) {
    struct Case {
        int from;
        int direction;
        bool ctrl;
        int to;
    };
    // The arrow rules, worked case by case. A step of 1 stops at 0 going left and wraps from 256
    // to 1 going right. Ctrl steps by 10: 5 − 10 clamps to 0 and 15 gives 5. 246 + 10 reaches 256
    // exactly, while 250 + 10 = 260 wraps to 1, not to 4.
    const Case cases[] = {
        {0, -1, false, 0},  {1, -1, false, 0},     {5, -1, true, 0},    {15, -1, true, 5},
        {0, +1, false, 1},  {255, +1, false, 256}, {256, +1, false, 1}, {246, +1, true, 256},
        {250, +1, true, 1}, {100, +1, true, 110},
    };
    for (int route : {1, 2}) {
        for (const Case& c : cases) {
            // The shared cursor is an int16_t field and is set directly for each case.
            views.SpectrumCursor = std::int16_t(c.from);
            views.scrollArrow(route, c.direction, c.ctrl);
            EXPECT_EQ(views.SpectrumCursor, c.to) << route << ": " << c.from << " " << c.direction;
            // One arrow also moves that view's scroll position and cursor line to the same value.
            EXPECT_EQ(views.view(route).scrollPosition, c.to) << route << ": " << c.from;
            EXPECT_EQ(views.view(route).cursorLine, c.to) << route << ": " << c.from;
        }
    }
}

TEST_F(SpectrumViewsTest, TheCursorCaptionShowsTheRouteChannelAndCount) {
    setCursor(1, 7);
    // The caption is route, channel and that route's count: channel 7 × 10 = 70.
    EXPECT_EQ(views.view(1).caption, QStringLiteral("Trasa č.:1   7 / 70"));
    setCursor(2, 256);
    EXPECT_EQ(views.view(2).caption, QStringLiteral("Trasa č.:2   256 / 25600"));
    // The cursor is shared, but the other view shows it at its own next redraw.
    EXPECT_EQ(views.view(1).cursorLine, 7);
    views.DrawSpectrum(1);
    // The redraw picks up the shared cursor 256, and the caption uses route 1's count, 256 × 10.
    EXPECT_EQ(views.view(1).cursorLine, 256);
    EXPECT_EQ(views.view(1).caption, QStringLiteral("Trasa č.:1   256 / 2560"));

    // A cursor at 0 leaves the caption as it was.
    views.setCaption(2, QStringLiteral("/data/x.sp2"));
    setCursor(2, 0);
    EXPECT_EQ(views.view(2).caption, QStringLiteral("/data/x.sp2"));
    EXPECT_EQ(views.view(2).cursorLine, 0);
}

TEST_F(SpectrumViewsTest, TheMouseSetsTheCursorWithinTheSpectrum) {
    struct Case {
        int channel;  // nearest channel to the pointer
        int cursor;
    };
    // The channel is clamped into 1..256: 257 and 300 give 256, while 0 and −3 give 1.
    const Case cases[] = {{1, 1}, {128, 128}, {256, 256}, {257, 256}, {300, 256}, {0, 1}, {-3, 1}};
    for (int route : {1, 2}) {
        for (const Case& c : cases) {
            views.mousePressed(route, c.channel);
            EXPECT_EQ(views.SpectrumCursor, c.cursor) << route << " press " << c.channel;
            EXPECT_EQ(views.view(route).scrollPosition, c.cursor);
            // The cursor is reset between the press and the drag, so the drag's result can't be
            // left over from the press.
            views.SpectrumCursor = 100;
            views.mouseDragged(route, c.channel);
            EXPECT_EQ(views.SpectrumCursor, c.cursor) << route << " drag " << c.channel;
        }
    }
    views.mousePressed(1, 257);
    // The caption uses the clamped channel 256, whose route-1 count is 2560.
    EXPECT_EQ(views.view(1).caption, QStringLiteral("Trasa č.:1   256 / 2560"));
}

TEST_F(SpectrumViewsTest, KeysLPGAndDeleteInBothViews) {
    struct Case {
        int route;
        int lroi;  // where "L" at 10 puts `lroi`
        int proi;  // where "P" at 20 puts `proi`
    };
    // In route 1 the region lines sit on the edges, 10 and 20. In route 2 they sit one channel
    // outside, at 9 and 21.
    for (const Case c : {Case{1, 10, 20}, Case{2, 9, 21}}) {
        // A fresh context and views for each route keep the first case's region and messages out
        // of the second.
        TestContext tc;
        SpectrumViews v(tc.ctx);
        v.DrawSpectrum(c.route);

        v.scrollChanged(c.route, 10);
        v.keyPressed(c.route, SpectrumKey::L);
        // L sets the region count to the route number: slot 1 from route 1, slot 2 from route 2.
        EXPECT_EQ(v.SpectrumRoiCount, c.route);
        EXPECT_EQ(v.SpectrumRoiFrom[size_t(c.route)], 10);
        EXPECT_EQ(v.view(c.route).leftRoiLine, c.lroi);
        // Until P is pressed only the left line is shown.
        EXPECT_FALSE(v.view(c.route).rightRoiLine.has_value());

        v.scrollChanged(c.route, 20);
        v.keyPressed(c.route, SpectrumKey::P);
        EXPECT_EQ(v.SpectrumRoiTo[size_t(c.route)], 20);
        EXPECT_EQ(v.view(c.route).rightRoiLine, c.proi);
        EXPECT_EQ(v.view(c.route).leftRoiLine, c.lroi);
        // P redrew the view with the region in red.
        EXPECT_EQ(v.view(c.route).picture.bars[9].colour, colour::kOutside) << c.route;
        EXPECT_EQ(v.view(c.route).picture.bars[10].colour, colour::kInside) << c.route;
        EXPECT_EQ(v.view(c.route).picture.bars[20].colour, colour::kInside) << c.route;
        EXPECT_EQ(v.view(c.route).picture.bars[21].colour, colour::kOutside) << c.route;
        EXPECT_TRUE(tc.op.messages.empty());

        // P at or left of the first channel is refused and changes nothing else.
        for (int cursor : {10, 4}) {
            v.scrollChanged(c.route, cursor);
            v.keyPressed(c.route, SpectrumKey::P);
            ASSERT_FALSE(tc.op.messages.empty());
            EXPECT_EQ(tc.op.messages.back().text, QStringLiteral("Nelze vytvořit ROI"));
            EXPECT_EQ(tc.op.messages.back().title, QStringLiteral("Chyba"));
            EXPECT_EQ(tc.op.messages.back().icon, Icon::Critical);
            EXPECT_EQ(v.SpectrumRoiTo[size_t(c.route)], 20);
            EXPECT_EQ(v.SpectrumRoiCount, c.route);
            EXPECT_EQ(v.view(c.route).rightRoiLine, c.proi);
        }
        EXPECT_EQ(tc.op.messages.size(), 2u);

        v.keyPressed(c.route, SpectrumKey::G);
        // G flips SpectrumScale between 0 and 1 and redraws the picture with the matching scale.
        EXPECT_EQ(tc.ctx.state.SpectrumScale, 1);
        EXPECT_TRUE(v.view(c.route).picture.logarithmic);
        v.keyPressed(c.route, SpectrumKey::G);
        EXPECT_EQ(tc.ctx.state.SpectrumScale, 0);
        EXPECT_FALSE(v.view(c.route).picture.logarithmic);

        v.keyPressed(c.route, SpectrumKey::Delete);
        EXPECT_EQ(v.SpectrumRoiCount, 0);
        EXPECT_FALSE(v.view(c.route).leftRoiLine.has_value());
        EXPECT_FALSE(v.view(c.route).rightRoiLine.has_value());
        // Bar 15 was inside the cleared region and now takes the outside colour.
        EXPECT_EQ(v.view(c.route).picture.bars[15].colour, colour::kOutside);
    }
}

// The scale and the region slots are shared state, but each view applies them only when it is
// redrawn.
TEST_F(SpectrumViewsTest, ScaleAndRegionsReachTheOtherViewAtItsNextRedraw) {
    views.DrawSpectrum(1);
    views.DrawSpectrum(2);
    views.keyPressed(2, SpectrumKey::G);
    EXPECT_TRUE(views.view(2).picture.logarithmic);
    EXPECT_FALSE(views.view(1).picture.logarithmic);

    // Slot 1 from the route-1 view, then a region in the route-2 view: both in force.
    setCursor(1, 30);
    views.keyPressed(1, SpectrumKey::L);
    setCursor(1, 40);
    views.keyPressed(1, SpectrumKey::P);
    setCursor(2, 100);
    views.keyPressed(2, SpectrumKey::L);
    setCursor(2, 110);
    views.keyPressed(2, SpectrumKey::P);
    // The route-2 L made the count 2, so both slot 1 from route 1 and slot 2 from route 2 are in
    // force.
    EXPECT_EQ(views.SpectrumRoiCount, 2);
    EXPECT_EQ(views.view(2).picture.bars[35].colour, colour::kInside);
    EXPECT_EQ(views.view(2).picture.bars[105].colour, colour::kInside);
    // The redraw brings route 1 both the logarithmic scale and both regions.
    views.DrawSpectrum(1);
    EXPECT_TRUE(views.view(1).picture.logarithmic);
    EXPECT_EQ(views.view(1).picture.bars[35].colour, colour::kInside);
    EXPECT_EQ(views.view(1).picture.bars[105].colour, colour::kInside);

    // Delete in either view clears both.
    views.keyPressed(1, SpectrumKey::Delete);
    views.DrawSpectrum(2);
    EXPECT_EQ(views.view(2).picture.bars[105].colour, colour::kOutside);

    // "L" in the route-1 view puts slot 2 out of force.
    views.SpectrumRoiCount = 2;
    setCursor(1, 30);
    views.keyPressed(1, SpectrumKey::L);
    EXPECT_EQ(views.roisInForce().size(), 1u);
}

TEST_F(SpectrumViewsTest, APressInARegionShowsItsEdgesAndIntegral) {
    views.SpectrumRoiFrom = {0, 10, 100};
    views.SpectrumRoiTo = {0, 12, 102};
    views.SpectrumRoiCount = 2;

    // Route 1 looks at slot 1 only.
    views.mousePressed(1, 11);
    EXPECT_EQ(views.SpectrumRoiIndex, 1);
    // A press inside a region shows its edges and an integral of route-1 counts. The ± is about
    // the square root of the integral: √330 ≈ 18.2, shown as 18.
    EXPECT_EQ(views.SpectrumRoiIntegral, 330);  // 100 + 110 + 120
    EXPECT_EQ(views.view(1).leftRoiLine, 10);
    EXPECT_EQ(views.view(1).rightRoiLine, 12);
    EXPECT_EQ(views.view(1).caption, QStringLiteral("Integral [10,12] = 330 [Imp] ± 18"));

    views.mousePressed(1, 101);
    // Channel 101 is in slot 2, which a route-1 press does not search. The caption falls back to
    // the cursor caption.
    EXPECT_EQ(views.SpectrumRoiIndex, 1);  // slot 2 is not looked at
    EXPECT_EQ(views.view(1).caption, QStringLiteral("Trasa č.:1   101 / 1010"));
    EXPECT_EQ(views.view(1).leftRoiLine, 10);  // the lines stay

    // Route 2 finds slot 1 and shows the borders of that slot, with its own counts.
    views.mousePressed(2, 12);
    EXPECT_EQ(views.SpectrumRoiIndex, 1);
    // With route-2 counts, 1000 + 1100 + 1200 = 3300, and √3300 ≈ 57.4, shown as 57.
    EXPECT_EQ(views.SpectrumRoiIntegral, 3300);
    EXPECT_EQ(views.view(2).caption, QStringLiteral("Integral [10,12] = 3300 [Imp] ± 57"));
    views.mousePressed(2, 100);
    EXPECT_EQ(views.SpectrumRoiIndex, 2);
    // 10000 + 10100 + 10200 = 30300, and √30300 ≈ 174.1, shown as 174.
    EXPECT_EQ(views.view(2).caption, QStringLiteral("Integral [100,102] = 30300 [Imp] ± 174"));

    // Without regions in force a press hides the lines.
    views.SpectrumRoiCount = 0;
    views.mousePressed(2, 100);
    EXPECT_FALSE(views.view(2).leftRoiLine.has_value());
    EXPECT_EQ(views.view(2).caption, QStringLiteral("Trasa č.:2   100 / 10000"));
}

TEST_F(SpectrumViewsTest, ADragFindsTheFirstRegionAndKeepsTheCursorCaption) {
    views.SpectrumRoiFrom = {0, 10, 100};
    views.SpectrumRoiTo = {0, 12, 102};
    views.SpectrumRoiCount = 2;
    // Unlike a press, a drag searches every slot in force, even from route 1. It finds slot 2 with
    // 1000 + 1010 + 1020 = 3030, but keeps the cursor caption.
    views.mouseDragged(1, 101);  // also in the route-1 view: every slot in force
    EXPECT_EQ(views.SpectrumRoiIndex, 2);
    EXPECT_EQ(views.SpectrumRoiIntegral, 3030);
    EXPECT_EQ(views.view(1).leftRoiLine, 100);
    EXPECT_EQ(views.view(1).rightRoiLine, 102);
    EXPECT_EQ(views.view(1).caption, QStringLiteral("Trasa č.:1   101 / 1010"));

    views.SpectrumRoiCount = 0;
    views.mouseDragged(1, 50);
    EXPECT_FALSE(views.view(1).leftRoiLine.has_value());
    EXPECT_FALSE(views.view(1).rightRoiLine.has_value());
}

TEST_F(SpectrumViewsTest, RoiIntegralBringsTheSlotIntoTheSpectrumAndKeepsTheCorrection) {
    // A region started at cursor 0 and one past the last channel.
    views.SpectrumRoiFrom = {0, 0, 250};
    views.SpectrumRoiTo = {0, 3, 400};
    views.SpectrumRoiCount = 2;
    views.SpectrumRoiIndex = 1;
    views.RoiIntegral(1);
    // RoiIntegral writes the clamped start 1 back into the slot, then sums 10 + 20 + 30 = 60.
    EXPECT_EQ(views.SpectrumRoiFrom[1], 1);
    EXPECT_EQ(views.SpectrumRoiIntegral, 60);
    views.SpectrumRoiIndex = 2;
    views.RoiIntegral(2);
    // The end is clamped to 256 and stored back into the slot.
    EXPECT_EQ(views.SpectrumRoiTo[2], 256);
    EXPECT_EQ(views.SpectrumRoiIntegral, 100 * (250 + 251 + 252 + 253 + 254 + 255 + 256));

    // Nothing without a region in force or a slot.
    views.SpectrumRoiIntegral = -1;
    views.SpectrumRoiCount = 0;
    views.RoiIntegral(2);
    views.SpectrumRoiCount = 2;
    views.SpectrumRoiIndex = 0;
    views.RoiIntegral(2);
    EXPECT_EQ(views.SpectrumRoiIntegral, -1);
}

TEST_F(SpectrumViewsTest, ListenersHearEveryChangeOfTheirView) {
    int heard[3] = {};
    views.setListener(1, [&] { ++heard[1]; });
    views.setListener(2, [&] { ++heard[2]; });
    views.DrawSpectrum(1);
    views.mousePressed(2, 5);
    views.keyPressed(2, SpectrumKey::L);
    EXPECT_GE(heard[1], 1);
    // The press and the L on route 2 notify route 2's listener at least once each.
    EXPECT_GE(heard[2], 2);
    const int before = heard[1];
    views.keyPressed(2, SpectrumKey::G);
    EXPECT_EQ(heard[1], before);  // the other view is not redrawn
}

}  // namespace
}  // namespace rad

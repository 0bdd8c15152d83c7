// Both spectrum views offscreen after a simulated run: their parts, the
// cursor from the mouse and the scroll bar, the keys, what is painted, the
// picture on the clipboard and the layout after a resize.

#include "spectra/spectrum_view.h"

#include "device/analyser.h"
#include "device/scripted_port.h"
#include "device/test_panel.h"
#include "spectra/spectra_commands.h"
#include "spectra/spectrum_views.h"
#include "support/scripted_analyser.h"
#include "support/test_context.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace rad {
namespace {

using test::TestContext;

// Builds both spectrum views on one simulated 256-channel block before each test. The base fixture
// supplies `t` and `mca`. The constructor simulates the send, makes a view and frame for routes 1
// and 2 in an MDI area, and shows only the frames that ShowAnalyserSpectra lists. It then tiles
// the frames and processes events, so each view has its real size before a test reads geometry.
class SpectrumViewTest : public test::ScriptedAnalyserTest {
protected:
    SpectrumViewTest() {
        t.ctx.state.ComPort = 0;  // no analyser: the block is simulated
        t.ctx.state.SpectrumWidth = 256;
        // The counts land in state.Spectrum before any view exists, and count() reads them back
        // from there.
        EXPECT_TRUE(TestSendData(t.ctx, mca).spectraChanged);
        // tileSubWindows divides this area between the shown frames, so the area's size sets each
        // view's starting size.
        mdi.resize(1200, 1000);
        for (int route : {1, 2}) {
            view[route] = new SpectrumView(t.ctx, views, route);
            frame[route] = view[route]->addTo(&mdi);
        }
        const SpectraShown shown = ShowAnalyserSpectra(t.ctx, views);
        // The first test expects both frames visible, so both routes must be among the shown
        // routes after this block.
        for (int route : shown.routes) frame[route]->show();
        mdi.tileSubWindows();
        mdi.show();
        // Lets the show, tile and resize events run, so the areas and scroll bars have their
        // laid-out geometry before a test compares it.
        QApplication::processEvents();
    }

    // Clicks the drawing area of `route` over channel `channel`.
    void click(int route, int channel) {
        QWidget* area = view[route]->area();
        // channelToPixel gives a fractional x, and rounding picks the nearest pixel. The picture
        // test shows every channel maps back to itself this way at width 700. The click is at
        // mid-height, where no edge of the area interferes.
        const int x = int(std::lround(channelToPixel(channel, area->width())));
        QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(x, area->height() / 2));
    }
    // The arguments are (channel, route), but state.Spectrum is indexed [channel][route], so
    // callers must not swap them.
    std::int32_t count(int channel, int route) const {
        return t.ctx.state.Spectrum[size_t(channel)][route];
    }

    SpectrumViews views{t.ctx};
    QMdiArea mdi;
    // Sized 3 so a route number indexes directly; slot 0 stays null.
    SpectrumView* view[3] = {};
    QMdiSubWindow* frame[3] = {};
};

TEST_F(SpectrumViewTest, BothViewsShowTheSimulatedBlockWithTheirParts) {
    // 64-bit totals keep the sum of 256 32-bit counts from overflowing.
    std::int64_t total[3] = {};
    for (int c = 1; c <= 256; ++c) {
        total[1] += count(c, 1);
        total[2] += count(c, 2);
    }
    EXPECT_GT(total[1], 0);
    EXPECT_GT(total[2], 0);
    for (int route : {1, 2}) {
        SpectrumView& v = *view[route];
        EXPECT_EQ(v.objectName(), route == 1 ? "mca01" : "mca02");
        EXPECT_EQ(v.property("Tag").toString(), QString::number(route));
        EXPECT_TRUE(frame[route]->isVisible());
        // Without a cursor the caption is "Trasa č.N" with no colon; the cursor caption in the
        // next test adds one.
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Trasa č.%1").arg(route));
        EXPECT_EQ(v.area()->objectName(), "graf_sp");
        EXPECT_EQ(v.scrollBar()->objectName(), "HScroll1");
        EXPECT_EQ(v.scrollBar()->maximum(), 256);
        // A page step of 10 matches the Ctrl arrow step of 10 in the views' rules.
        EXPECT_EQ(v.scrollBar()->pageStep(), 10);
        EXPECT_TRUE(v.scaleLabel()->text().startsWith(QStringLiteral("LIN  ")));
        EXPECT_EQ(v.channelLabel(0)->text(), "0");
        EXPECT_EQ(v.channelLabel(5)->text(), "255");
        // The parts sit where the layout puts them for the view's size.
        const SpectrumLayout l = spectrumLayout(v.size(), v.logicalDpiX() / 1440.0);
        EXPECT_EQ(v.area()->geometry(), l.area);
        EXPECT_EQ(v.scrollBar()->geometry(), l.scrollBar);
    }
}

TEST_F(SpectrumViewTest, TheMouseAndTheScrollBarMoveTheCursor) {
    click(1, 100);
    EXPECT_EQ(views.SpectrumCursor, 100);
    EXPECT_EQ(view[1]->scrollBar()->value(), 100);
    EXPECT_EQ(view[1]->windowTitle(), QStringLiteral("Trasa č.:1   100 / %1").arg(count(100, 1)));

    // The right edge of the area is the last channel, not one beyond it.
    QWidget* area = view[2]->area();
    // Per the picture test, x equal to the width would be channel 257. The last pixel inside the
    // area, width − 1, must still give 256.
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(area->width() - 1, 5));
    EXPECT_EQ(views.SpectrumCursor, 256);
    EXPECT_EQ(view[2]->windowTitle(), QStringLiteral("Trasa č.:2   256 / %1").arg(count(256, 2)));

    // The right arrow wraps to 1; the left arrow stops at 0.
    view[2]->scrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The cursor was at 256 after the click, so one step right wraps to 1.
    EXPECT_EQ(views.SpectrumCursor, 1);
    EXPECT_EQ(view[2]->scrollBar()->value(), 1);
    view[2]->scrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    // From 1 the first step goes to 0; the second step stays at 0.
    view[2]->scrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(views.SpectrumCursor, 0);
    EXPECT_EQ(view[2]->scrollBar()->value(), 0);

    // Dragging the slider moves the cursor too.
    view[1]->scrollBar()->setValue(42);
    EXPECT_EQ(views.SpectrumCursor, 42);
    EXPECT_EQ(view[1]->windowTitle(), QStringLiteral("Trasa č.:1   42 / %1").arg(count(42, 1)));
}

TEST_F(SpectrumViewTest, KeysMarkARegionThatIsPaintedRed) {
    // A flat spectrum, so every bar reaches the bottom row.
    for (int c = 1; c <= 256; ++c) t.ctx.state.Spectrum[size_t(c)][1] = 50;
    // The counts are written straight into the state, so the view must be redrawn to use them. The
    // full scale becomes 60, 1.2 × 50, as in the picture test.
    views.DrawSpectrum(1);
    QWidget* area = view[1]->area();
    click(1, 40);
    QTest::keyClick(area, Qt::Key_L);
    click(1, 60);
    QTest::keyClick(area, Qt::Key_P);
    EXPECT_EQ(views.SpectrumRoiCount, 1);
    EXPECT_EQ(views.SpectrumRoiFrom[1], 40);
    EXPECT_EQ(views.SpectrumRoiTo[1], 60);

    click(1, 50);
    // The region holds channels 40 to 60 inclusive, 21 channels × 50 = 1050.
    EXPECT_TRUE(view[1]->windowTitle().startsWith(QStringLiteral("Integral [40,60] = 1050 [Imp]")));

    const QImage image = area->grab().toImage();
    // A row near the bottom edge, inside every bar of count 50, where a bar's colour can be read.
    const int bottom = image.height() - 2;
    const auto at = [&](int channel) {
        return image.pixelColor(int(channelToPixel(channel, area->width())), bottom);
    };
    EXPECT_EQ(at(45), QColor(Qt::red));
    // Channels 30 and 80 lie outside the region, so their bars keep the outside colour.
    EXPECT_EQ(at(30), QColor(Qt::green));
    EXPECT_EQ(at(80), QColor(Qt::green));
    // The cursor line is yellow over the full height, at channel 50.
    EXPECT_EQ(image.pixelColor(int(channelToPixel(50, area->width())), 1), QColor(Qt::yellow));

    QTest::keyClick(area, Qt::Key_G);
    // G changes only the view that has focus; the route-2 label stays linear.
    EXPECT_TRUE(view[1]->scaleLabel()->text().startsWith(QStringLiteral("LOG  ")));
    EXPECT_TRUE(view[2]->scaleLabel()->text().startsWith(QStringLiteral("LIN  ")));

    QTest::keyClick(area, Qt::Key_Delete);
    EXPECT_EQ(views.SpectrumRoiCount, 0);
    // The area is grabbed again, since the earlier image still shows the old red region.
    const QImage cleared = area->grab().toImage();
    EXPECT_NE(cleared.pixelColor(int(channelToPixel(45, area->width())), bottom), QColor(Qt::red));

    // P left of the region's start is refused with the message.
    click(1, 40);
    QTest::keyClick(area, Qt::Key_L);
    click(1, 30);
    QTest::keyClick(area, Qt::Key_P);
    // Exactly one message is expected, because nothing earlier in this test raised one.
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text, QStringLiteral("Nelze vytvořit ROI"));
}

TEST_F(SpectrumViewTest, CopyPicturePutsTheViewOnTheClipboard) {
    // Clearing first means a copy that did nothing leaves a null image and fails the assertion.
    QGuiApplication::clipboard()->clear();
    view[2]->copyPicture();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    // The clipboard image is in device pixels, so its size is the widget size times the device
    // pixel ratio.
    EXPECT_EQ(copied.size(), view[2]->size() * view[2]->devicePixelRatio());
}

TEST_F(SpectrumViewTest, TheContextMenuCopiesAndExportsTheRoute) {
    QStringList names;
    // Each action is listed as objectName=text, so the check covers both order and wording.
    for (QAction* a : view[1]->actions()) names << a->objectName() + '=' + a->text();
    EXPECT_EQ(names, (QStringList{QStringLiteral("copyPicture=Kopírovať obrázok"),
                                  QStringLiteral("exportCsv=Export do CSV")}));
    EXPECT_EQ(view[1]->contextMenuPolicy(), Qt::ActionsContextMenu);

    const QString path = t.path(QStringLiteral("route2.csv"));
    // The queued path is the file the export asks for, and the test then reads it back.
    t.op.queueFile(path);
    // actions()[1] is exportCsv, triggered here on the route-2 view.
    view[2]->actions()[1]->trigger();
    const QList<QByteArray> lines = test::readFile(path).split('\n');
    // 4 lines of header (the column header is index 3), 256 rows, and one empty piece after the
    // final newline. Each line keeps its \r because the file uses CRLF and the split is on \n
    // only.
    ASSERT_EQ(lines.size(), 4 + 256 + 1);
    EXPECT_EQ(lines[3], "channel;counts\r");
    EXPECT_EQ(lines[4], "1;" + QByteArray::number(count(1, 2)) + '\r');
}

TEST_F(SpectrumViewTest, AResizeLaysThePartsOutAgain) {
    // Resizing the frame resizes the view inside it; processEvents delivers the resize before the
    // geometry check.
    frame[1]->resize(500, 300);
    QApplication::processEvents();
    const SpectrumLayout l = spectrumLayout(view[1]->size(), view[1]->logicalDpiX() / 1440.0);
    EXPECT_EQ(view[1]->area()->geometry(), l.area);
    EXPECT_EQ(view[1]->channelLabel(5)->geometry(), l.labels[5]);
}

}  // namespace
}  // namespace rad

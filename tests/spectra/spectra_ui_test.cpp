// The spectrum views in a multi-document area as the main window uses them:
// a loaded file shows the views it names and tiles, a measured spectrum row
// puts its view over the route's table window, service mode off closes both.

#include "spectra/spectra_ui.h"

#include "spectra/spectrum_view.h"
#include "spectra/spectrum_views.h"
#include "support/test_context.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::TestContext;

QByteArray spectrumFile() {
    QByteArray out = " 60 \r\n";
    for (int i = 1; i <= 512; ++i) out += ' ' + QByteArray::number(i % 97) + " \r\n";
    return out;
}

class SpectraUiTest : public ::testing::Test {
protected:
    SpectraUiTest() : ui(t.ctx, &mdi, [this] { ++tiles; }) {
        mdi.resize(1000, 800);
        mdi.show();
    }

    TestContext t;
    QMdiArea mdi;
    int tiles = 0;
    SpectraUi ui;
};

TEST_F(SpectraUiTest, ALoadedFileShowsTheViewsItNamesAndTiles) {
    const QString path = t.path(QStringLiteral("a.sp2"));
    test::writeFile(path, spectrumFile());
    t.op.queueFile(path);
    ui.loadSpectrumFile();
    QApplication::processEvents();
    EXPECT_TRUE(ui.frame(2)->isVisible());
    EXPECT_FALSE(ui.frame(1)->isVisible());
    EXPECT_EQ(ui.view(2)->windowTitle(), path);
    EXPECT_EQ(tiles, 1);

    ui.clearSpectra();  // both views, route 2 first
    EXPECT_TRUE(ui.frame(1)->isVisible());
    EXPECT_EQ(tiles, 2);
    EXPECT_EQ(t.ctx.state.Spectrum[50][2], 0);

    ui.closeViews();
    EXPECT_FALSE(ui.frame(1)->isVisible());
    EXPECT_FALSE(ui.frame(2)->isVisible());
}

TEST_F(SpectraUiTest, AMeasuredSpectrumTakesThePlaceOfTheTableWindow) {
    auto* table = mdi.addSubWindow(new QWidget);
    table->setGeometry(10, 20, 600, 300);
    table->show();
    t.ctx.state.RowPos1 = 1;
    t.ctx.table(1).setRowCount(2);
    t.ctx.table(1).setCell(1, 4, QStringLiteral("vzorka.sp1"));
    for (int c = 1; c <= 256; ++c) t.ctx.state.Spectrum[size_t(c)][1] = c;

    ui.showMeasuredSpectrum(1, table);
    QApplication::processEvents();
    EXPECT_TRUE(ui.frame(1)->isVisible());
    EXPECT_EQ(ui.frame(1)->geometry(), table->geometry());
    EXPECT_EQ(ui.view(1)->windowTitle(), QStringLiteral("vzorka.sp1"));
    EXPECT_EQ(tiles, 0);
    EXPECT_TRUE(ui.views().view(1).drawn);

    // A minimised table window leaves the view where it was.
    const QRect before = ui.frame(1)->geometry();
    table->setGeometry(200, 200, 300, 200);
    table->showMinimized();
    ui.showMeasuredSpectrum(1, table);
    EXPECT_EQ(ui.frame(1)->geometry(), before);
}

}  // namespace
}  // namespace rad

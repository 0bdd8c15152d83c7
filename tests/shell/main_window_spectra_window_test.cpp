// The spectra commands of the main window: "S&pektrá" shows the view its file
// names and captions the main window; the test panel's spectra buttons load,
// clear and save; service mode off closes the views.

#include "shell/main_window.h"

#include "shell/command_table_ui.h"

#include "spectra/spectra_file.h"
#include "spectra/spectra_ui.h"
#include "spectra/spectrum_view.h"
#include "support/test_context.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiSubWindow>

#include <memory>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::TestContext;

QByteArray spectrumFile() {
    QByteArray out = " 60 \r\n";
    for (int i = 1; i <= 512; ++i) out += ' ' + QByteArray::number(i) + " \r\n";
    return out;
}

class MainWindowSpectraTest : public ::testing::Test {
protected:
    MainWindowSpectraTest() {
        t.ctx.state.RowCount = 5;
        QDir(t.dir.path()).mkdir("DATA");
        w = std::make_unique<MainWindow>(t.ctx);
        w->resize(1200, 800);
        w->show();
        w->createRouteWindows();
        QApplication::processEvents();
    }
    void trigger(const QString& key) {
        QAction* a = w->command(key);
        ASSERT_TRUE(a && a->isEnabled()) << key.toStdString();
        a->trigger();
        QApplication::processEvents();
    }
    bool shown(int route) { return w->commandTable().spectra().frame(route)->isVisible(); }

    TestContext t;
    std::unique_ptr<MainWindow> w;
};

TEST_F(MainWindowSpectraTest, TheMenuShowsTheViewTheFileNames) {
    const QString path = t.path("DATA/run.sp2");
    test::writeFile(path, spectrumFile());
    t.op.queueFile(path);
    t.ctx.setResultsCaption("ZELVAN  [/lab/DATA/Den.rad]");
    trigger(QStringLiteral("menu:Spektrá"));
    EXPECT_TRUE(shown(2));
    EXPECT_FALSE(shown(1));
    EXPECT_EQ(w->commandTable().spectra().view(2)->windowTitle(), path);
    // The title bar goes on naming the results file.
    EXPECT_EQ(t.op.caption, "ZELVAN  [/lab/DATA/Den.rad]");
    EXPECT_EQ(t.ctx.state.Spectrum[1][2], 257);
}

TEST_F(MainWindowSpectraTest, TheTestPanelLoadsClearsAndSaves) {
    const QString path = t.path("DATA/in.sp1");
    test::writeFile(path, spectrumFile());
    t.op.queueFile(path);
    trigger(QStringLiteral("test:6"));
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(shown(2));

    trigger(QStringLiteral("test:5"));
    EXPECT_EQ(t.ctx.state.Spectrum[10][1], 0);

    const QString out = t.path("DATA/out.sp1");
    t.op.queueFile(out);
    trigger(QStringLiteral("test:7"));
    const SpectraFileContents saved = parseSpectraFile(test::readFile(out));
    ASSERT_TRUE(saved.complete());
    EXPECT_EQ(saved.channels[10], 10);  // the last block, not the cleared views
}

// At the designed size the views tiled with the two tables used to get a
// drawing area about 25 pixels high, the bars over the scale label.
TEST_F(MainWindowSpectraTest, TiledWithTheTablesBothViewsStayReadable) {
    for (const QSize size : {QSize(1378, 579), QSize(1280, 1000)}) {
        w->resize(size);
        QApplication::processEvents();
        const QString path = t.path("DATA/run.spc");
        test::writeFile(path, spectrumFile());
        t.op.queueFile(path);
        trigger(QStringLiteral("menu:Spektrá"));
        ASSERT_TRUE(shown(1) && shown(2));

        SpectraUi& spectra = w->commandTable().spectra();
        QMdiSubWindow* views[] = {spectra.frame(1), spectra.frame(2)};
        for (QMdiSubWindow* f : views) {
            EXPECT_GE(f->height(), f->minimumSizeHint().height()) << size.height();
            const SpectrumView* v = w->commandTable().spectra().view(f == views[0] ? 1 : 2);
            EXPECT_GE(v->area()->height(), 6 * v->scaleLabel()->height()) << size.height();
            EXPECT_GE(v->area()->width(), 256);
        }
        // Side by side in one band, below the tables, which keep the rest.
        EXPECT_EQ(views[0]->y(), views[1]->y());
        EXPECT_FALSE(views[0]->geometry().intersects(views[1]->geometry()));
        for (int route : {1, 2}) {
            QMdiSubWindow* table = w->routeWindow(route);
            ASSERT_TRUE(table && table->isVisible());
            EXPECT_FALSE(table->geometry().intersects(views[0]->geometry())) << route;
            EXPECT_GT(table->height(), 60) << route;
        }
    }
}

}  // namespace
}  // namespace rad

// The spectra commands of the main window: "S&pektrá" shows the view its file
// names and captions the main window; the test panel's spectra buttons load,
// clear and save; service mode off closes the views.

#include "shell/main_window.h"

#include "spectra/spectra_file.h"
#include "spectra/spectra_ui.h"
#include "spectra/spectrum_view.h"
#include "support/test_context.h"

#include <QAction>
#include <QApplication>
#include <QDir>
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
    bool shown(int route) { return w->spectra()->frame(route)->isVisible(); }

    TestContext t;
    std::unique_ptr<MainWindow> w;
};

TEST_F(MainWindowSpectraTest, TheMenuShowsTheViewTheFileNames) {
    const QString path = t.path("DATA/run.sp2");
    test::writeFile(path, spectrumFile());
    t.op.queueFile(path);
    trigger(QStringLiteral("menu:Spektrá"));
    EXPECT_TRUE(shown(2));
    EXPECT_FALSE(shown(1));
    EXPECT_EQ(w->spectra()->view(2)->windowTitle(), path);
    EXPECT_EQ(t.op.caption, "ZELVAN  [" + path.toUpper() + "]");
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

}  // namespace
}  // namespace rad

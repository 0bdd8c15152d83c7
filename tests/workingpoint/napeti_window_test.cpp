// The working-point window offscreen: its toolbar, the commands enabled
// during a scan (and "Stop" ending it), the scroll bar that moves the working
// point, the grid's keys, and a chart drawn on a printer's page.

#include "workingpoint/napeti_window.h"

#include "core/date_text.h"
#include "core/startup.h"
#include "device/analyser.h"
#include "device/scripted_port.h"
#include "support/test_context.h"
#include "workingpoint/chart_page_layout.h"
#include "workingpoint/plateau_scan.h"

#include <QAction>
#include <QChartView>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::bytes;

// Builds the working-point window offscreen over a test context, a scripted serial port and an
// Analyser that talks through that port. Tests then drive the window by triggering toolbar actions
// and pressing grid keys. Operator input and yes/no answers are queued on the context beforehand.
// The port checks each written command against its script and returns the scripted reply. The
// window reads and writes ProgramState in the context, so tests check high voltages and scroll
// positions there, while the hooks pick the routes and count closes.
struct WindowRig {
    // t is declared before port and mca, so the context and its clock exist when those two are
    // built.
    WindowRig() : port(t.clock), mca(t.ctx, port) {
        // Start values are written first so that the settings below override them.
        writeStartValues(t.ctx);
        t.ctx.analyser = &mca;
        ProgramState& s = t.ctx.state;
        s.ComPort = 3;
        s.PlateauRoiFrom = {0, 1, 1};
        s.PlateauRoiTo = {0, 1, 1};
        s.StandardActivity = {0, 1, 1};
        // The reference date is the clock's day, so the standard has not decayed.
        s.StandardRefDate = {QString(), "13.12.2026", "13.12.2026"};
        s.HighVoltage1 = 1250;
        // A scan saves into PLT, so the folder must exist for PLT/probe.PLT to appear.
        QDir(t.ctx.programFolder).mkpath("PLT");
        t.clock.setLocalNow(dates::naive(2026, 12, 13, 10, 0));
        WorkingPointHooks hooks;
        // Only route 1 is selected, which is why printing previews a single chart.
        hooks.chooseRoutes = [this] {
            t.ctx.state.RouteSelected1 = 1;
            t.ctx.state.RouteSelected2 = 0;
        };
        hooks.closeWindow = [this] { ++closes; };
        window = std::make_unique<NapetiWindow>(t.ctx, table, hooks);
    }

    test::TestContext t;
    test::ScriptedPort port;
    Analyser mca;
    PlateauTable table;
    int closes = 0;
    std::unique_ptr<NapetiWindow> window;
};

TEST(NapetiWindow, ToolbarHasTheNineCommandsAndStopStartsDisabled) {
    WindowRig rig;
    const QList<QAction*> actions = rig.window->toolBar()->actions();
    const QStringList keys = {"start", "stop", "novy", "uloz", "nacti",
                              "tisk",  "ana",  "nap",  "mini"};
    const QStringList captions = {"Štart", "Stop",    "Nový",   "Ulož",   "Načítaj",
                                  "Tlač",  "Analýza", "Nastav", "Zavrieť"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(actions[i]->objectName(), keys[i]);
        EXPECT_EQ(actions[i]->text(), captions[i]);
        EXPECT_EQ(actions[i]->isEnabled(), i != 1) << keys[i].toStdString();
    }
    EXPECT_EQ(actions[5]->toolTip(), "tľač graffu");
    // "Zavrieť" tells its key, Ctrl+X, which closes the window too.
    EXPECT_EQ(actions[8]->toolTip(), "zatvirenie okna (Ctrl+X)");
    // There is one row per scan step, 1 to 100.
    EXPECT_EQ(rig.window->grid()->model()->rowCount(), 100);
    EXPECT_EQ(rig.window->grid()->model()->headerData(2, Qt::Horizontal).toString(),
              "N[imp] Trasa 2");
    EXPECT_FALSE(rig.window->scrollBar(1)->isEnabled());
}

TEST(NapetiWindow, DuringAScanOnlyStopIsEnabledAndStopEndsIt) {
    WindowRig rig;
    rig.t.op.queueInput(QStringLiteral("probe"));  // the file name
    rig.t.op.queueInput(QStringLiteral("100"));    // the measuring time
    // The script is voltage 0, then T 0x0064 = 100 s, then the first step at 0x012C = 300 V; after
    // the stop, 0x04E2 = 1250 V (HighVoltage1) is sent back.
    rig.port.expect(bytes({0x55, 0x4C, 0x00, 0x00}), "UL");
    rig.port.expect(bytes({0x55, 0x54, 0x00, 0x64}), "UT");
    rig.port.expect(bytes({0x55, 0x4C, 0x01, 0x2C}), "UL");  // 300 V
    rig.port.expect(bytes({0x55, 0x4C, 0x04, 0xE2}), "UL");  // 1250 V back after the stop
    std::vector<bool> enabledDuringRun;
    // Called while the scan waits: once the 300 V command has been written, it records the named
    // actions' enabled states once and presses Stop.
    rig.t.op.onWait = [&] {
        if (!enabledDuringRun.empty() || rig.port.written.size() < 3) return;
        for (QAction* a : rig.window->toolBar()->actions())
            if (!a->objectName().isEmpty()) enabledDuringRun.push_back(a->isEnabled());
        rig.window->action(PlateauCommand::Stop)->trigger();
    };
    rig.window->action(PlateauCommand::Start)->trigger();

    const std::vector<bool> onlyStop = {false, true,  false, false, false,
                                        false, false, false, false};
    EXPECT_EQ(enabledDuringRun, onlyStop);
    EXPECT_TRUE(rig.port.scriptDone());
    // After the stop the toolbar returns to idle, the scan is saved under the entered name, and
    // closeWindow has run once.
    EXPECT_FALSE(rig.window->action(PlateauCommand::Stop)->isEnabled());
    EXPECT_TRUE(rig.window->action(PlateauCommand::Start)->isEnabled());
    EXPECT_EQ(rig.t.ctx.state.HighVoltage1, 1250.0f);
    EXPECT_TRUE(QFile::exists(rig.t.path("PLT/probe.PLT")));
    EXPECT_EQ(rig.closes, 1);
}

TEST(NapetiWindow, TheScrollBarMovesTheWorkingPoint) {
    WindowRig rig;
    PlateauView& view = rig.window->session().view;
    // This curve rises to step 20, stays flat at 10000 + 10 k up to step 50, discharges to step 60
    // and is empty above; both the table and the view get it.
    for (int k = 1; k <= 100; ++k) {
        const float n = k > 60   ? 0.0f
                        : k < 20 ? 100.0f * k
                                 : 10000.0f + 10.0f * k + (k > 50 ? 5000.0f * (k - 50) : 0.0f);
        rig.table.at(k, 1) = float(300 + 9 * (k - 1));
        rig.table.at(k, 2) = n;
        view.setCell(k, 1, QString::number(300 + 9 * (k - 1)));
        view.setCell(k, 2, QString::number(n));
    }
    rig.window->session().measuringTime = 100;
    rig.t.op.queueAnswer(Answer::No);  // not into NASTAVENÍ
    rig.window->action(PlateauCommand::Analyse)->trigger();

    // The bar spans the plateau, steps 20 to 50, and starts at the working point one third along:
    // step 30, 300 + 9·29 = 561 V.
    QScrollBar* bar = rig.window->scrollBar(1);
    ASSERT_TRUE(bar->isEnabled());
    EXPECT_EQ(bar->minimum(), 20);
    EXPECT_EQ(bar->maximum(), 50);
    EXPECT_EQ(bar->value(), 30);
    EXPECT_EQ(rig.t.ctx.state.HighVoltage1, 561.0f);
    EXPECT_TRUE(rig.window->labelStrip(1)->isVisibleTo(rig.window.get()));

    // Step 40 gives 300 + 9·39 = 651 V; the working-point series moves there with the count 10000
    // + 10·40 = 10400.
    bar->setValue(40);
    EXPECT_EQ(rig.t.ctx.state.HighVoltage1, 651.0f);
    EXPECT_EQ(rig.t.ctx.state.PlateauScroll1, 40);
    const PlateauChart& chart = view.chart(1);
    EXPECT_FALSE(chart.series[3][30].has_value());
    EXPECT_EQ(chart.series[3][40], 10400.0f);
    EXPECT_EQ(chart.title, "U = 651 [V] ");
    EXPECT_EQ(rig.window->chartView(1)->chart()->title(), "U = 651 [V] ");
}

TEST(NapetiWindow, GridKeysCopyPasteAndDelete) {
    WindowRig rig;
    QTableView* grid = rig.window->grid();
    PlateauView& view = rig.window->session().view;
    view.setCell(1, 1, "300");
    view.setCell(1, 2, "12");
    view.notify();
    // Selects model row 0, columns 0 and 1, which hold view row 1, columns 1 and 2.
    grid->selectionModel()->select(
        QItemSelection(grid->model()->index(0, 0), grid->model()->index(0, 1)),
        QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    // Cells are tab-separated and the row ends in CR LF.
    EXPECT_EQ(rig.t.op.clipboard, "300\t12\r\n");

    // Pasting at model row 4 fills view row 5 only, since one row was copied.
    grid->setCurrentIndex(grid->model()->index(4, 0));
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(view.cell(5, 1), "300");
    EXPECT_EQ(view.cell(5, 2), "12");
    EXPECT_EQ(view.cell(6, 1), "");

    grid->selectionModel()->select(grid->model()->index(4, 1), QItemSelectionModel::ClearAndSelect);
    // Delete clears only the selected cell.
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(view.cell(5, 2), "");
    EXPECT_EQ(view.cell(5, 1), "300");
}

TEST(NapetiWindow, AChartIsPrintedOnALandscapePage) {
    WindowRig rig;
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("chart.pdf"));
    // The printer hook returns a PDF printer and the preview hook paints at once, so printing runs
    // without a dialog.
    rig.window->printer = [&] { return &printer; };
    int previews = 0;
    rig.window->preview = [&](QPrinter& p, const std::function<void(QPrinter&)>& paint) {
        ++previews;
        paint(p);
    };
    rig.window->run(PlateauCommand::Print);
    EXPECT_EQ(previews, 1);  // route 1 only
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_GT(QFileInfo(dir.filePath("chart.pdf")).size(), 1000);
}

// The chart printed on a landscape page used to keep the proportions of the
// chart on screen and fill only the top half of its box.
TEST(NapetiWindow, APrintedChartFillsItsBoxOnThePage) {
    WindowRig rig;
    rig.window->resize(900, 500);
    PlateauChart& chart = rig.window->session().view.chart(1);
    for (int k = 1; k <= 60; ++k) {
        chart.series[1][std::size_t(k)] = float(k * 100);
        chart.labels[std::size_t(k)] = QString::number(300 + 9 * (k - 1));
    }
    // A4 landscape at 100 dots an inch: the box is the page less 1000 twips.
    const int dpi = 100;
    // The box is computed in twips and scaled to the pixels of this 100 dpi image.
    const ChartPageLayout layout = chartPageLayout(16838, 11906, 96);
    const int boxWidth = layout.box.width * dpi / kTwipsPerInch;
    const int boxHeight = layout.box.height * dpi / kTwipsPerInch;
    QImage page(16838 * dpi / kTwipsPerInch, 11906 * dpi / kTwipsPerInch, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        rig.window->paintChartPage(1, painter, 16838, 11906, dpi);
    }
    // Every non-white pixel must lie within the box, with one pixel of slack. The lowest and
    // rightmost ones lying past nine tenths of it show that the chart fills the whole box.
    int lowest = -1, rightmost = -1, outside = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixel(x, y) == qRgb(255, 255, 255)) continue;
            if (x > boxWidth + 1 || y > boxHeight + 1) ++outside;
            lowest = std::max(lowest, y);
            rightmost = std::max(rightmost, x);
        }
    }
    EXPECT_GT(lowest, boxHeight * 9 / 10);
    EXPECT_GT(rightmost, boxWidth * 9 / 10);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace rad

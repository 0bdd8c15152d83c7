#include "chambers/control_chart_window.h"

#include "chambers/chamber_list_window.h"
#include "support/byte_fields.h"
#include "support/test_context.h"

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace rad {
namespace {

using test::TestContext;

// An efficiency record of the chamber `name`, every entry of one date.
void writeEfficiencies(TestContext& t, const QString& name, const std::vector<float>& values) {
    QDir(t.dir.path()).mkpath("UCI");
    test::writeFile(t.path("UCI/" + name + ".UCI"),
                    test::efficiencyRecord(values, "05.03.2024 10:00"));
}

TEST(ControlChartWindow, DrawsLimitsAndMarksAndFreezesTheBaseline) {
    TestContext t;
    writeEfficiencies(t, "K1        ", {1, 2, 3, 4, 5, 3, 8.5f});
    ControlChartWindow w(t.ctx, "K1        ");
    w.show();
    EXPECT_EQ(w.windowTitle(), "Regulačný diagram : K1");
    // zelvan charts the background as well.
    EXPECT_EQ(w.kindBox()->count(), 2);

    // No baseline yet: the points, and no limits.
    EXPECT_EQ(w.points()->count(), 7);
    EXPECT_EQ(w.limitLines(), 0);
    EXPECT_TRUE(w.notes()->text().contains(QStringLiteral("hranice zatiaľ neexistujú")));

    w.firstBox()->setValue(1);
    w.lastBox()->setValue(5);
    w.freezeBaseline();
    EXPECT_EQ(test::readFile(t.path("kontrola.cfg")), QByteArray("K1;efficiency;1;5\r\n"));
    EXPECT_EQ(w.limitLines(), 5);
    // 8.5 lies beyond centre + 3 sigma (3 + 4.74): marked, and the verdict says so.
    ASSERT_EQ(w.actionMarks()->count(), 1);
    EXPECT_EQ(w.actionMarks()->at(0), QPointF(7, 8.5));
    EXPECT_EQ(w.warningMarks()->count(), 0);
    EXPECT_TRUE(w.list()->item(6)->text().contains(QStringLiteral("3σ  P1")));
    EXPECT_TRUE(w.list()->item(0)->text().contains(QStringLiteral("základ")));
    EXPECT_TRUE(w.notes()->text().contains(QStringLiteral("Posledný záznam: mimo kontroly")));

    // The chamber list shows the verdict beside the chamber.
    t.ctx.chambers.Chambers = {{"K0        ", 0, 0, QString(16, ' '), 0},
                               {"K1        ", 0, 0, QString(16, ' '), 0}};
    t.ctx.chambers.ChamberCount = 2;
    ChamberListWindow list(t.ctx);
    const int controlColumn = ChamberListModel::kControlColumn;
    EXPECT_EQ(list.model()->index(0, controlColumn).data().toString(), "");
    EXPECT_EQ(list.model()->index(1, controlColumn).data().toString(), "ú: mimo kontroly");
    list.grid()->setCurrentIndex(list.model()->index(1, 1));
    EXPECT_EQ(list.model()->headerData(ChamberListModel::kControlColumn, Qt::Horizontal).toString(),
              "Kontrola");
    QSignalSpy asked(&list, &ChamberListWindow::controlChartRequested);
    list.controlChartButton()->click();
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.at(0).at(0).toString(), "K1        ");

    w.dropBaseline();
    EXPECT_EQ(test::readFile(t.path("kontrola.cfg")), QByteArray());
    EXPECT_EQ(w.limitLines(), 0);
}

void activate(QWidget* w) {
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activate);
    QCoreApplication::sendPostedEvents();
}

// A warning point used to be drawn red like an action point, while the list
// showed it orange.
TEST(ControlChartWindow, DrawsWarningPointsOrangeAndActionPointsRed) {
    TestContext t;
    // Baseline 1..5: centre 3, sigma 1.58; 6.5 lies beyond 2 sigma only, 8.5 beyond 3.
    writeEfficiencies(t, "K1        ", {1, 2, 3, 4, 5, 6.5f, 3, 8.5f});
    test::writeFile(t.path("kontrola.cfg"), "K1;efficiency;1;5\r\n");
    ControlChartWindow w(t.ctx, "K1        ");

    ASSERT_EQ(w.warningMarks()->count(), 1);
    EXPECT_EQ(w.warningMarks()->at(0), QPointF(6, 6.5));
    ASSERT_EQ(w.actionMarks()->count(), 1);
    EXPECT_EQ(w.actionMarks()->at(0), QPointF(8, 8.5));
    const QColor orange = w.warningMarks()->color();
    EXPECT_EQ(w.actionMarks()->color(), QColor(Qt::red));
    EXPECT_NE(orange, QColor(Qt::red));
    EXPECT_GT(orange.red(), orange.green());
    EXPECT_GT(orange.green(), orange.blue());
    // The list colours them alike.
    EXPECT_EQ(w.list()->item(7)->foreground().color(), QColor(Qt::red));
    EXPECT_GT(w.list()->item(5)->foreground().color().green(), 0);
}

// An open chart and the chamber list's "Kontrola" column used to keep the
// record as it was when they opened.
TEST(ControlChartWindow, FollowsNewRecordEntriesWhenActivated) {
    TestContext t;
    writeEfficiencies(t, "K1        ", {1, 2, 3, 4, 5});
    test::writeFile(t.path("kontrola.cfg"), "K1;efficiency;1;5\r\n");
    t.ctx.chambers.Chambers = {{"K1        ", 0, 0, QString(16, ' '), 0}};
    t.ctx.chambers.ChamberCount = 1;
    ControlChartWindow w(t.ctx, "K1        ");
    ChamberListWindow list(t.ctx);
    w.show();
    list.show();
    EXPECT_EQ(w.points()->count(), 5);
    EXPECT_EQ(list.model()->index(0, ChamberListModel::kControlColumn).data().toString(),
              "ú: v poriadku");

    // An efficiency accepted elsewhere appends an entry far beyond the limits.
    writeEfficiencies(t, "K1        ", {1, 2, 3, 4, 5, 9});
    activate(&w);
    activate(&list);
    EXPECT_EQ(w.points()->count(), 6);
    EXPECT_EQ(w.actionMarks()->count(), 1);
    EXPECT_EQ(list.model()->index(0, ChamberListModel::kControlColumn).data().toString(),
              "ú: mimo kontroly");

    // Nothing changed: nothing is read again (the series stay the same objects).
    QLineSeries* before = w.points();
    activate(&w);
    EXPECT_EQ(w.points(), before);
}

// "Zavrieť" used to close the chart inside its frame and leave the titled frame.
TEST(ControlChartWindow, ZavrietClosesItsFrame) {
    TestContext t;
    QMdiArea area;
    area.show();
    auto* w = new ControlChartWindow(t.ctx, "K1        ");
    QMdiSubWindow* frame = area.addSubWindow(w);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
    EXPECT_EQ(frame->windowTitle(), "Regulačný diagram : K1");

    QPointer<QMdiSubWindow> guard = frame;
    w->findChild<QPushButton*>("Close")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST(ControlChartWindow, FewerThanFiveBaselineEntriesSayNoLimitsExistYet) {
    TestContext t(morvikVariant());
    writeEfficiencies(t, "K2        ", {1, 2, 3});
    test::writeFile(t.path("kontrola.cfg"), "K2;efficiency;1;3\r\n");
    ControlChartWindow w(t.ctx, "K2        ");
    // morvik keeps no background records.
    EXPECT_EQ(w.kindBox()->count(), 1);
    EXPECT_EQ(w.points()->count(), 3);
    EXPECT_EQ(w.limitLines(), 0);
    EXPECT_TRUE(w.notes()->text().contains(QStringLiteral("má 3 záznamov, menej ako 5")));
    EXPECT_TRUE(t.op.messages.empty());
}

// The notes under the chart grow to four lines with a baseline: in the main
// window's area, where the frame was sized for one line, they stay below the
// chart and show every line, in both languages' lengths.
TEST(ControlChartWindow, TheNotesStayBelowTheChartAndShowEveryLine) {
    TestContext t;
    writeEfficiencies(t, "K1        ", {1, 2, 3, 4, 5, 3, 8.5f});
    QMdiArea area;
    area.resize(1000, 500);
    area.show();
    auto* w = new ControlChartWindow(t.ctx, "K1        ");
    QMdiSubWindow* frame = area.addSubWindow(w);
    frame->show();
    w->firstBox()->setValue(1);
    w->lastBox()->setValue(5);
    w->freezeBaseline();
    ASSERT_GE(w->notes()->text().count(QLatin1Char('\n')), 3);
    QApplication::processEvents();
    const QRect chart = w->chartView()->geometry();
    const QRect notes = w->notes()->geometry();
    EXPECT_GE(notes.top(), chart.bottom()) << notes.top() << " " << chart.bottom();
    EXPECT_GE(notes.height(), w->notes()->heightForWidth(notes.width()));
    EXPECT_GE(w->height(), w->minimumSizeHint().height());
}

}  // namespace
}  // namespace rad

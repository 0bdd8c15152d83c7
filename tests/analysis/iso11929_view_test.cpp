#include "analysis/iso11929_view.h"

#include "analysis/iso11929_settings_dialog.h"
#include "support/test_context.h"
#include "support/window_language_ui.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace rad {
namespace {

using test::TestContext;

// The activity example on row 2 of route 1, as the program writes its cells.
void fillExampleRow(RouteTable& t) {
    t.setRowCount(3);
    t.setCell(2, Kind, "VZO");
    t.setCell(2, SampleNo, "17");
    t.setCell(2, ChamberName, "K1        ");
    t.setCell(2, Volume, "0,25");
    t.setCell(2, BackgroundCountsTime, "100/1000");
    t.setCell(2, RowEfficiency, "1,5");
    t.setCell(2, SampleCountsTime, "3000/3000");
    t.setCell(2, FactorB, "0,97759 / 3,00");
    t.setCell(2, FactorC, "1,00315 / 0,83");
    t.setCell(2, FactorD, "0,98501 / 2,00");
}

QStringList cells(const QTableWidget* grid, int column) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) out.append(grid->item(r, column)->text());
    return out;
}

TEST(Iso11929View, ShowsEveryQuantityOfTheRowAndLeavesTheRowAlone) {
    TestContext t;
    fillExampleRow(t.ctx.table1);
    test::writeFile(t.path("iso11929.cfg"),
                    "urel_efficiency = 0.05\r\nurel_volume = 0.01\r\nguideline = 0.1\r\n");
    const QStringList before = [&] {
        QStringList row;
        for (int c = 0; c < RouteTable::kColumns; ++c) row.append(t.ctx.table1.cell(2, c));
        return row;
    }();

    Iso11929View view(t.ctx, 1, 2);
    view.show();
    const QStringList values = cells(view.grid(), 2);
    for (const char* expected :
         {"2,50023E+00 Bq/l", "1,39990E-01 Bq/l", "5,27635E-02 Bq/l", "1,08798E-01 Bq/l",
          "2,22585E+00 … 2,77460E+00 Bq/l", "17", "K1"}) {
        EXPECT_TRUE(values.contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_TRUE(cells(view.grid(), 1).contains(QStringLiteral("w = C / (ε·V·B·D)")));
    EXPECT_TRUE(view.verdict()->text().contains(QStringLiteral("Rádionuklid bol zistený")));
    // y# = 0.1088 is above the guideline of 0.1.
    EXPECT_TRUE(view.verdict()->text().contains(QStringLiteral("nad smernou hodnotou")));
    EXPECT_TRUE(t.op.messages.empty());
    for (int c = 0; c < RouteTable::kColumns; ++c) EXPECT_EQ(t.ctx.table1.cell(2, c), before[c]);

    // "Report" as PDF: one page that a PDF reader takes.
    const QString pdf = t.path("report.pdf");
    ASSERT_TRUE(view.saveReport(pdf));
    const QByteArray bytes = test::readFile(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("/Count 1"));

    // A file that cannot be written is told.
    EXPECT_FALSE(view.saveReport(t.path("no/such/folder/report.pdf")));
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_TRUE(t.op.messages[0].text.contains(QStringLiteral("nemožno zapísať")));
}

TEST(Iso11929View, SaysWhyARowOrTheSettingsGiveNoResult) {
    TestContext t;
    fillExampleRow(t.ctx.table1);
    t.ctx.table1.setCell(2, FactorD, "");
    {
        Iso11929View view(t.ctx, 1, 2);
        EXPECT_TRUE(view.verdict()->text().contains(QStringLiteral("Chýba faktor D")));
        EXPECT_TRUE(view.sheet().results.empty());
    }
    // A bad line of iso11929.cfg is named and nothing is computed.
    test::writeFile(t.path("iso11929.cfg"), "alpha = 0,7\n");
    Iso11929View view(t.ctx, 1, 2);
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(
        t.op.messages[0].text,
        QStringLiteral("iso11929.cfg, riadok 1: alpha = 0,7 je mimo rozsahu (0 < alpha < 0,5)"));
    EXPECT_TRUE(view.sheet().results.empty());
}

void activate(QWidget* w) {
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activate);
    QCoreApplication::sendPostedEvents();
}

// An open view used to keep what iso11929.cfg held when it opened.
TEST(Iso11929View, FollowsIso11929CfgAndTheRowWhenActivated) {
    TestContext t;
    fillExampleRow(t.ctx.table1);
    test::writeFile(t.path("iso11929.cfg"), "guideline = 0.1\r\n");
    Iso11929View view(t.ctx, 1, 2);
    view.show();
    EXPECT_TRUE(view.verdict()->text().contains(QStringLiteral("nad smernou hodnotou")));
    EXPECT_EQ(view.reportButton()->text(), QStringLiteral("Protokol"));

    test::writeFile(t.path("iso11929.cfg"), "guideline = 1\r\n");
    activate(&view);
    EXPECT_TRUE(view.verdict()->text().contains(QStringLiteral("nanajvýš smerná hodnota")));

    // A bad line is told once, however often the view is activated.
    test::writeFile(t.path("iso11929.cfg"), "alpha = 0,7\n");
    activate(&view);
    activate(&view);
    EXPECT_EQ(t.op.messages.size(), 1u);
    EXPECT_TRUE(view.sheet().results.empty());
    EXPECT_TRUE(view.verdict()->text().contains(QStringLiteral("alpha = 0,7")));

    // The row's own cells are read again as well.
    test::writeFile(t.path("iso11929.cfg"), "");
    t.ctx.table1.setCell(2, FactorD, "");
    activate(&view);
    EXPECT_TRUE(view.verdict()->text().contains(QStringLiteral("Chýba faktor D")));
    EXPECT_EQ(t.op.messages.size(), 1u);
}

// "Zavrieť" used to close the view inside its frame and leave the titled frame.
TEST(Iso11929View, ZavrietClosesItsFrameAndTheViewShowsEveryColumn) {
    TestContext t;
    fillExampleRow(t.ctx.table1);
    QMdiArea area;
    area.resize(1200, 900);
    area.show();
    auto* view = new Iso11929View(t.ctx, 1, 2);
    QMdiSubWindow* frame = area.addSubWindow(view);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
    QCoreApplication::processEvents();

    // Opened at its own size, the value column is whole inside the grid.
    QTableWidget* grid = view->grid();
    const int valueRight = grid->columnViewportPosition(2) + grid->columnWidth(2);
    EXPECT_LE(valueRight, grid->viewport()->width());
    int widest = 0;
    for (int r = 0; r < grid->rowCount(); ++r)
        widest = std::max(widest, grid->fontMetrics().horizontalAdvance(grid->item(r, 2)->text()));
    EXPECT_GE(grid->columnWidth(2), widest);
    EXPECT_GT(frame->width(), 500);

    QPointer<QMdiSubWindow> guard = frame;
    view->closeButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST(Iso11929SettingsDialog, SavesCheckedFieldsAndNamesABadOne) {
    TestContext t;
    test::writeFile(t.path("iso11929.cfg"), "beta = 0.01\r\n");
    Iso11929SettingsDialog dialog(t.ctx);
    EXPECT_EQ(dialog.field(0)->text(), "0,05");
    EXPECT_EQ(dialog.field(1)->text(), "0,01");
    EXPECT_EQ(dialog.field(6)->text(), "");

    dialog.field(3)->setText("0,05");
    dialog.field(2)->setText("abc");
    EXPECT_FALSE(dialog.save());
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text, QStringLiteral("gamma = abc nie je číslo"));
    EXPECT_EQ(test::readFile(t.path("iso11929.cfg")), QByteArray("beta = 0.01\r\n"));

    dialog.field(2)->setText("0,1");
    dialog.field(6)->setText("11,1");
    EXPECT_TRUE(dialog.save());
    const iso11929::SettingsRead read = iso11929::readSettings(t.path("iso11929.cfg"));
    ASSERT_FALSE(read.problem);
    EXPECT_EQ(read.settings.beta, 0.01);
    EXPECT_EQ(read.settings.gamma, 0.1);
    EXPECT_EQ(read.settings.urelEfficiency, 0.05);
    EXPECT_EQ(read.settings.guideline, 11.1);
}

TEST(Iso11929SettingsDialog, OpensOnlyBehindTheFirstServicePassword) {
    TestContext t;
    t.op.queueInput(QStringLiteral("vindo"));
    OpenIso11929Settings(t.ctx, operatorPasswordAsker(t.op), nullptr);
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text, QStringLiteral("Heslo je nesprávne zadané."));
    // Closing the password box opens nothing and says nothing.
    t.op.queueInput(std::nullopt);
    OpenIso11929Settings(t.ctx, operatorPasswordAsker(t.op), nullptr);
    EXPECT_EQ(t.op.messages.size(), 1u);
    EXPECT_TRUE(t.op.allAnswersUsed());
}

// As the view opens in the main window's area, in both languages, every quantity, formula and value
// is whole in its column ("Interval pokrytia" and its formula were cut off).
TEST(Iso11929View, EveryCellIsWholeAsTheViewOpens) {
    for (const UiLanguage language : {UiLanguage::Slovak, UiLanguage::English}) {
        test::WindowLanguage shown(language);
        TestContext t;
        fillExampleRow(t.ctx.table1);
        // As the program opens it: in the main window's area.
        QMdiArea area;
        area.resize(1040, 370);  // the demo's main window
        area.show();
        auto* view = new Iso11929View(t.ctx, 1, 2);
        area.addSubWindow(view)->show();
        QApplication::processEvents();
        const QTableWidget* grid = view->grid();
        for (int r = 0; r < grid->rowCount(); ++r) {
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QTableWidgetItem* item = grid->item(r, c);
                if (!item || item->text().isEmpty() || grid->columnSpan(r, c) > 1) continue;
                const QFontMetrics cellMetrics(item->font());
                const int room = grid->columnWidth(c) -
                                 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
                EXPECT_LE(cellMetrics.horizontalAdvance(item->text()), room)
                    << item->text().toStdString();
            }
        }
        // English writes the confidences with the minus sign (glossary: 1−α),
        // and names the sample's number as the tables do, apart from the
        // section "Sample" above it.
        if (language == UiLanguage::English) {
            EXPECT_TRUE(cells(grid, 0).contains(QStringLiteral("Sample no.")));
            for (int r = 0; r < grid->rowCount(); ++r) {
                const QString formula = grid->item(r, 1)->text();
                EXPECT_FALSE(formula.contains(QStringLiteral("1-α")) ||
                             formula.contains(QStringLiteral("1-β")))
                    << formula.toStdString();
            }
        }
        // The grid's columns are inside the window.
        int columns = 0;
        for (int c = 0; c < grid->columnCount(); ++c) columns += grid->columnWidth(c);
        EXPECT_LE(columns, grid->viewport()->width());
    }
}

}  // namespace
}  // namespace rad

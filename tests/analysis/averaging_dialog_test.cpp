// The window `VSTUP_p`, opened from a route table: its fields and boxes, the
// sum, and the pair "&Ok" writes; "&Zavrieť" and a failed opening write nothing.

#include "analysis/averaging_dialog.h"

#include "support/test_context.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::TestContext;

// Row made current by fillRow; the window title reads it back as "řádek č.:3".
constexpr int kRow = 3;

// Gives `route`'s table a current row kRow with three counts: 5000, 5100 and 9000. Its sample pair
// 19100/3000 is their sum over 3 × 1000 s, so a test can see whether Ok rewrote it.
void fillRow(Context& ctx, int route, const QString& kind, const QString& timeRepeats) {
    RouteTable& table = ctx.table(route);
    table.setRowCount(5);
    // The cursor sits on the background column, yet Ok on a VZO row writes the sample pair, as the
    // first test shows. The pair written follows the row's kind, not the cursor.
    table.setCurrent(kRow, BackgroundCountsTime);
    table.setCell(kRow, Kind, kind);
    table.setCell(kRow, TimeRepeats, timeRepeats);
    table.setCell(kRow, BackgroundCountsTime, QStringLiteral("100/3000"));
    table.setCell(kRow, SampleCountsTime, QStringLiteral("19100/3000"));
    table.setCell(kRow, Count1, QStringLiteral("5000"));
    table.setCell(kRow, Count2, QStringLiteral("5100"));
    table.setCell(kRow, Count3, QStringLiteral("9000"));
}

// Opens the averaging of `route` as the table does and lets `act` work the
// dialog; returns whether a dialog was shown.
bool runAveraging(Context& ctx, int route, const std::function<void(AveragingDialog&)>& act) {
    bool shown = false;
    // The zero timer is armed before opening so that it runs during the opening call, while the
    // window is modal, and can find it.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* d = qobject_cast<AveragingDialog*>(modal);
        // Any other modal window is closed so the opening call can return.
        if (!d) {
            if (modal) modal->close();
            return;
        }
        shown = true;
        act(*d);
        // Rejecting a window that `act` left open lets the opening call return.
        if (d->isVisible()) d->reject();
    });
    openAveragingDialog(ctx, route, nullptr);
    // The timer must not outlive a call that showed nothing.
    QApplication::processEvents();
    return shown;
}

// On route 2 all three repetitions start ticked, summing to 19100. Unticking the 9000 leaves 5000
// + 5100 = 10100, and Ok writes that over 2 × 1000 s into table2 only.
TEST(AveragingDialog, WorkedExampleThroughTheWindow) {
    TestContext t;
    fillRow(t.ctx, 2, QStringLiteral("VZO"), QStringLiteral("1000/3"));
    const bool shown = runAveraging(t.ctx, 2, [](AveragingDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("VSTUP_p"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Výsledky měření, TRASA 2 řádek č.:3"));
        EXPECT_EQ(d.layout()->sizeConstraint(), QLayout::SetFixedSize);
        const QRect screen = d.screen()->availableGeometry();
        // The window is centred horizontally on the available screen to within one pixel.
        EXPECT_LE(std::abs(d.frameGeometry().center().x() - screen.center().x()), 1);
        EXPECT_EQ(d.okButton()->text(), QStringLiteral("&Ok"));
        EXPECT_EQ(d.closeButton()->text(), QStringLiteral("&Zavrieť"));
        EXPECT_TRUE(d.okButton()->isDefault());
        const char* counts[] = {"5000", "5100", "9000"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(d.field(i)->text(), QString::fromLatin1(counts[i]));
            EXPECT_TRUE(d.field(i)->isReadOnly());
            EXPECT_TRUE(d.check(i)->isChecked());
        }
        EXPECT_EQ(d.sumBox()->text(), QStringLiteral("19100"));
        QTest::mouseClick(d.check(2), Qt::LeftButton);
        EXPECT_EQ(d.sumBox()->text(), QStringLiteral("10100"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(shown);
    // Opening records in the shared state which route is being averaged.
    EXPECT_EQ(t.ctx.state.AveragingRoute, 2);
    EXPECT_EQ(t.ctx.table2.cell(kRow, SampleCountsTime), QStringLiteral("10100/2000"));
    EXPECT_EQ(t.ctx.table2.cell(kRow, BackgroundCountsTime), QStringLiteral("100/3000"));
    EXPECT_EQ(t.ctx.table1.cell(kRow, SampleCountsTime), QString());
}

// Return on a focused check box triggers the default Ok. On a POZ row the background pair gets 0
// counts over one repetition's 1000 s, and the sample pair stays as filled.
TEST(AveragingDialog, EnterPressesOkOnABackgroundRow) {
    TestContext t;
    fillRow(t.ctx, 1, QStringLiteral("POZ"), QStringLiteral("1000/3"));
    EXPECT_TRUE(runAveraging(t.ctx, 1, [](AveragingDialog& d) {
        d.check(0)->setChecked(false);
        d.check(1)->setChecked(false);
        d.check(2)->setChecked(false);
        EXPECT_EQ(d.sumBox()->text(), QStringLiteral("0"));
        QTest::keyClick(d.check(0), Qt::Key_Return);
    }));
    EXPECT_EQ(t.ctx.table1.cell(kRow, BackgroundCountsTime), QStringLiteral("0/1000"));
    EXPECT_EQ(t.ctx.table1.cell(kRow, SampleCountsTime), QStringLiteral("19100/3000"));
}

// A time without "/" means one repetition, so only the first box is ticked, the other fields stay
// empty and the sum is 5000. Closing after unticking keeps both pairs as filled.
TEST(AveragingDialog, CloseAfterUntickingLeavesTheRowUnchanged) {
    TestContext t;
    fillRow(t.ctx, 1, QStringLiteral("VZO"), QStringLiteral("600"));
    EXPECT_TRUE(runAveraging(t.ctx, 1, [](AveragingDialog& d) {
        EXPECT_TRUE(d.check(0)->isChecked());
        EXPECT_FALSE(d.check(1)->isChecked());
        EXPECT_EQ(d.field(1)->text(), QString());
        EXPECT_EQ(d.sumBox()->text(), QStringLiteral("5000"));
        d.check(0)->setChecked(false);
        QTest::mouseClick(d.closeButton(), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    }));
    EXPECT_EQ(t.ctx.table1.cell(kRow, SampleCountsTime), QStringLiteral("19100/3000"));
    EXPECT_EQ(t.ctx.table1.cell(kRow, BackgroundCountsTime), QStringLiteral("100/3000"));
}

// A time of 99999 s cannot be read by the averaging, so opening reports a critical calculation
// error and no AveragingDialog appears.
TEST(AveragingDialog, AnOverflowingTimeShowsTheCalculationErrorInstead) {
    TestContext t;
    fillRow(t.ctx, 1, QStringLiteral("VZO"), QStringLiteral("99999/3"));
    EXPECT_FALSE(runAveraging(t.ctx, 1, [](AveragingDialog&) {}));
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].title, QStringLiteral("Chyba výpočtu"));
    EXPECT_EQ(t.op.messages[0].icon, Icon::Critical);
    EXPECT_EQ(t.ctx.table1.cell(kRow, SampleCountsTime), QStringLiteral("19100/3000"));
}

}  // namespace
}  // namespace rad

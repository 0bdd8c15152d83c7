// The window `Stati`: what it shows on opening, the lists driving the boxes,
// "&Uložit" and "&Zavřít".

#include "analysis/statistics_dialog.h"

#include "support/test_context.h"
#include "support/window_language_ui.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::TestContext;

// A mouse click on level row 1..3 of a list.
void clickRow(QTableWidget* list, int row) {
    // The helper takes levels 1 to 3, while the widget's rows start at 0 with no header row, so
    // level n is item row n-1.
    const QRect rect = list->visualItemRect(list->item(row - 1, 0));
    // Clicking the centre of the item's rectangle in the viewport selects the row the same way a
    // user would.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// With constants 2.326 and 1.645 stored, the NVA list opens on widget row 0 and the NDA list on
// widget row 1. The boxes show the stored values.
TEST(StatisticsDialog, OpensOnTheStoredConstants) {
    TestContext t;
    t.ctx.state.StatConstNva = 2.326f;
    t.ctx.state.StatConstNda = 1.645f;
    StatisticsDialog d(t.ctx);
    d.show();

    EXPECT_EQ(d.objectName(), QStringLiteral("Stati"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Konstanty pro výpočet A, NVA a NDA"));
    EXPECT_TRUE(d.isModal());
    // SetFixedSize keeps the dialog at the size its layout asks for.
    EXPECT_EQ(d.layout()->sizeConstraint(), QLayout::SetFixedSize);
    EXPECT_EQ(d.saveButton()->text(), QStringLiteral("&Uložit"));
    EXPECT_EQ(d.closeButton()->text(), QStringLiteral("&Zavřít"));
    const char* headers[] = {"1-a       ", "1-b       "};
    for (int i = 0; i < 2; ++i) {
        QTableWidget* list = d.list(i);
        EXPECT_EQ(list->horizontalHeaderItem(0)->text(), QString::fromLatin1(headers[i]));
        ASSERT_EQ(list->rowCount(), 3);
        EXPECT_EQ(list->item(0, 0)->text(), QStringLiteral("0,99      "));
        EXPECT_EQ(list->item(1, 0)->text(), QStringLiteral("0,95      "));
        EXPECT_EQ(list->item(2, 0)->text(), QStringLiteral("0,90      "));
    }
    EXPECT_EQ(d.quantileColumn()->horizontalHeaderItem(0)->text(), QStringLiteral("u"));
    EXPECT_EQ(d.quantileColumn()->item(0, 0)->text(), QStringLiteral("2,326"));
    EXPECT_EQ(d.quantileColumn()->item(2, 0)->text(), QStringLiteral("1,282"));
    EXPECT_EQ(d.list(0)->currentRow(), 0);
    EXPECT_EQ(d.list(1)->currentRow(), 1);
    EXPECT_EQ(d.box(0)->text(), QStringLiteral("2,326"));
    EXPECT_EQ(d.box(1)->text(), QStringLiteral("1,645"));
}

// With a new settings file both lists start on widget row 2, which is level 3, and the boxes show
// the stored zeros.
TEST(StatisticsDialog, ClickedRowsAreSavedAndWritten) {
    TestContext t;  // a new settings file: both constants 0
    StatisticsDialog d(t.ctx);
    d.show();
    EXPECT_EQ(d.list(0)->currentRow(), 2);
    EXPECT_EQ(d.list(1)->currentRow(), 2);
    EXPECT_EQ(d.box(0)->text(), QStringLiteral("0,000"));
    EXPECT_EQ(d.box(1)->text(), QStringLiteral("0,000"));

    // Clicking NDA level 1 is a real move, so both boxes switch to pending choices: NVA shows row
    // 3's 1,282 and NDA shows 2,326.
    clickRow(d.list(1), 1);
    EXPECT_EQ(d.box(0)->text(), QStringLiteral("1,282"));
    EXPECT_EQ(d.box(1)->text(), QStringLiteral("2,326"));
    d.list(0)->setFocus();
    // Arrow keys move the current row just as clicks do: Up takes NVA from level 3 to level 2,
    // which is 1,645.
    QTest::keyClick(d.list(0), Qt::Key_Up);
    EXPECT_EQ(d.box(0)->text(), QStringLiteral("1,645"));
    EXPECT_EQ(t.ctx.state.StatConstNva, 0.0f);  // nothing stored before "&Uložit"

    // Save stores the choices, writes the file and then accepts the dialog, which hides it.
    QTest::mouseClick(d.saveButton(), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(t.ctx.state.StatConstNva, 1.645f);
    EXPECT_EQ(t.ctx.state.StatConstNda, 2.326f);
    const QByteArray cfg = test::readFile(t.path(QStringLiteral("zelvan.cfg")));
    ASSERT_EQ(cfg.size(), 150);
    // These eight bytes are NVA's four bytes followed by NDA's, at offset 136.
    EXPECT_EQ(cfg.mid(136, 8), test::bytes({0x5c, 0x8f, 0xd2, 0x3f, 0x2f, 0xdd, 0x14, 0x40}));
}

// Zavřít throws away the clicked choices: the state keeps the stored constants and no file is
// written.
TEST(StatisticsDialog, CloseChangesNothingAndWritesNothing) {
    TestContext t;
    t.ctx.state.StatConstNva = 1.282f;
    t.ctx.state.StatConstNda = 2.326f;
    StatisticsDialog d(t.ctx);
    d.show();
    clickRow(d.list(0), 1);
    clickRow(d.list(1), 2);
    QTest::mouseClick(d.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(t.ctx.state.StatConstNva, 1.282f);
    EXPECT_EQ(t.ctx.state.StatConstNda, 2.326f);
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("zelvan.cfg"))));
}

// A folder named zelvan.cfg makes the write fail. The dialog then stays open with an error titled
// Chyba, the state is unchanged, and the box still shows the clicked choice.
TEST(StatisticsDialog, AFailedWriteKeepsTheWindowOpen) {
    TestContext t;
    ASSERT_TRUE(QDir(t.dir.path()).mkdir(QStringLiteral("zelvan.cfg")));
    t.ctx.state.StatConstNva = 1.645f;
    t.ctx.state.StatConstNda = 1.645f;
    StatisticsDialog d(t.ctx);
    d.show();
    clickRow(d.list(0), 1);
    QTest::mouseClick(d.saveButton(), Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].title, QStringLiteral("Chyba"));
    EXPECT_EQ(t.ctx.state.StatConstNva, 1.645f);
    EXPECT_EQ(d.box(0)->text(), QStringLiteral("2,326"));
}

// The menu entry runs the dialog modally, so the checks run from a zero-delay timer inside the
// modal loop. Any other modal widget is closed there, so the test cannot hang. The dialog's frame
// centre must lie within 1 pixel of the screen's available centre, and clicking save without any
// move stores 1.282 for both constants.
TEST(StatisticsDialog, MenuEntryShowsItModallyCentred) {
    TestContext t;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<StatisticsDialog*>(QApplication::activeModalWidget());
        if (!d) {
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
            return;
        }
        seen = true;
        const QRect screen = d->screen()->availableGeometry();
        EXPECT_LE(std::abs(d->frameGeometry().center().x() - screen.center().x()), 1);
        EXPECT_LE(std::abs(d->frameGeometry().center().y() - screen.center().y()), 1);
        d->saveButton()->click();
    });
    openStatisticsDialog(t.ctx, nullptr);
    EXPECT_TRUE(seen);
    EXPECT_EQ(t.ctx.state.StatConstNva, 1.282f);
    EXPECT_EQ(t.ctx.state.StatConstNda, 1.282f);
}

}  // namespace
}  // namespace rad

namespace rad {
namespace {

// In English, with the point as the system's decimal separator: the levels,
// the quantiles and the boxes all show the point, and the headers are the
// confidences 1−α, 1−β and the coverage factor k.
TEST(StatisticsDialog, OneWindowShowsOneDecimalMark) {
    // The English translation must load, otherwise the header checks below would compare Slovak
    // texts.
    test::WindowLanguage english(UiLanguage::English);
    ASSERT_TRUE(english.loaded());
    // The point is the context's separator, so every number in the window must use it.
    TestContext t(zelvanVariant(), QLatin1Char('.'));
    t.ctx.state.StatConstNva = 1.645f;
    t.ctx.state.StatConstNda = 2.326f;
    StatisticsDialog d(t.ctx);
    d.show();

    // Collects both boxes and every cell of the two lists and the quantile column. Each text must
    // contain a point and no comma.
    QStringList shown{d.box(0)->text(), d.box(1)->text()};
    for (QTableWidget* grid : {d.list(0), d.quantileColumn(), d.list(1)})
        for (int r = 0; r < grid->rowCount(); ++r) shown << grid->item(r, 0)->text();
    for (const QString& text : shown) {
        EXPECT_FALSE(text.contains(QLatin1Char(','))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1Char('.'))) << text.toStdString();
    }
    EXPECT_EQ(d.list(0)->item(1, 0)->text().trimmed(), QStringLiteral("0.95"));
    EXPECT_EQ(d.box(0)->text(), QStringLiteral("1.645"));
    // The headers use the minus sign, not a hyphen.
    EXPECT_EQ(d.list(0)->horizontalHeaderItem(0)->text().trimmed(), QStringLiteral("1−α"));
    EXPECT_EQ(d.list(1)->horizontalHeaderItem(0)->text().trimmed(), QStringLiteral("1−β"));
    EXPECT_EQ(d.quantileColumn()->horizontalHeaderItem(0)->text(), QStringLiteral("k"));
}

}  // namespace
}  // namespace rad

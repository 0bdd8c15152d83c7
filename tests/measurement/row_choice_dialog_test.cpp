// The window `Form1` driven through its widgets: what the lists offer, and
// what "Št&art merania", "&Zavrieť", Esc and closing the window store.

#include "measurement/row_choice_dialog.h"

#include "core/window_title_ui.h"
#include "support/test_context.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::TestContext;

// List texts in order, for comparing whole lists.
QStringList entriesOf(const QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    return entries;
}

// Picks `row` in a list as the operator does: focus and arrow keys.
void pickRow(QComboBox* list, int row) {
    // Moves by keyboard so the dialog sees the change as the operator's; row must be an index the
    // list holds, or the Down loop never stops.
    list->setFocus();
    while (list->currentIndex() < row) QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > row) QTest::keyClick(list, Qt::Key_Up);
}

// With RowCount 5, each list holds 0 to 5 and starts at its stored position.
TEST(RowChoiceDialog, ShowsItsTextsAndOffersTheStoredRows) {
    TestContext t;
    t.ctx.state.RowCount = 5;
    t.ctx.state.RowPos1 = 5;
    t.ctx.state.RowPos2 = 2;
    RowChoiceDialog d(t.ctx);
    d.show();

    EXPECT_EQ(d.objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Vykonávané riadky"));
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(d.layout()->sizeConstraint(), QLayout::SetFixedSize);
    EXPECT_EQ(d.routeLabel(0)->text(), QStringLiteral("TRASA 1"));
    EXPECT_EQ(d.routeLabel(1)->text(), QStringLiteral("TRASA 2"));
    EXPECT_EQ(d.startButton()->text(), QStringLiteral("Št&art merania"));
    EXPECT_EQ(d.closeButton()->text(), QStringLiteral("&Zavrieť"));
    EXPECT_EQ(d.rowList(0)->objectName(), QStringLiteral("Combo1_0"));
    EXPECT_EQ(d.rowList(1)->objectName(), QStringLiteral("Combo1_1"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(d.rowList(i)->isEditable());
        EXPECT_EQ(entriesOf(d.rowList(i)), (QStringList{"0", "1", "2", "3", "4", "5"}));
    }
    EXPECT_EQ(d.rowList(0)->currentText(), QStringLiteral("5"));
    EXPECT_EQ(d.rowList(1)->currentText(), QStringLiteral("2"));

    // The frame is centred on the screen's available area within 1 pixel.
    const QRect free = d.screen()->availableGeometry();
    const QRect frame = d.frameGeometry();
    EXPECT_NEAR(frame.center().x(), free.center().x(), 1);
    EXPECT_NEAR(frame.center().y(), free.center().y(), 1);
}

// Position 7 of 3 rows is offered as 3, and -2 as 0.
TEST(RowChoiceDialog, PositionsOutsideTheTableAreOfferedAtItsEnds) {
    TestContext t;
    t.ctx.state.RowCount = 3;
    t.ctx.state.RowPos1 = 7;
    t.ctx.state.RowPos2 = -2;
    RowChoiceDialog d(t.ctx);
    d.show();
    EXPECT_EQ(d.rowList(0)->currentText(), QStringLiteral("3"));
    EXPECT_EQ(d.rowList(1)->currentText(), QStringLiteral("0"));
}

// The lists are rebuilt from the state on each show: raising RowCount from 2 to 4 adds entries 3
// and 4.
TEST(RowChoiceDialog, EachShowingRefillsTheListsFromTheState) {
    TestContext t;
    t.ctx.state.RowCount = 2;
    t.ctx.state.RowPos1 = 1;
    RowChoiceDialog d(t.ctx);
    d.show();
    d.hide();
    t.ctx.state.RowCount = 4;
    t.ctx.state.RowPos1 = 4;
    t.ctx.state.RowPos2 = 3;
    d.show();
    EXPECT_EQ(entriesOf(d.rowList(1)), (QStringList{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(d.rowList(0)->currentText(), QStringLiteral("4"));
    EXPECT_EQ(d.rowList(1)->currentText(), QStringLiteral("3"));
}

// Rows reach the state only when Start is clicked; the dialog then hides with Accepted.
TEST(RowChoiceDialog, StartStoresTheChosenRows) {
    TestContext t;
    t.ctx.state.RowCount = 10;
    t.ctx.state.RowPos1 = 1;
    t.ctx.state.RowPos2 = 1;
    RowChoiceDialog d(t.ctx);
    d.show();
    pickRow(d.rowList(0), 7);
    pickRow(d.rowList(1), 0);
    EXPECT_EQ(t.ctx.state.RowPos1, 1);  // nothing stored before the button
    QTest::mouseClick(d.startButton(), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(t.ctx.state.RowPos1, 7);
    EXPECT_EQ(t.ctx.state.RowPos2, 0);
}

// Each way gets its own context and dialog; every way stores 0 on both routes, although 4 and 6
// were stored and 2 was picked.
TEST(RowChoiceDialog, CloseEscapeAndTheWindowCloseStoreNoRows) {
    enum class Way { CloseButton, Escape, WindowClose };
    for (Way way : {Way::CloseButton, Way::Escape, Way::WindowClose}) {
        TestContext t;
        t.ctx.state.RowCount = 10;
        t.ctx.state.RowPos1 = 4;
        t.ctx.state.RowPos2 = 6;
        RowChoiceDialog d(t.ctx);
        d.show();
        pickRow(d.rowList(0), 2);
        switch (way) {
            case Way::CloseButton:
                QTest::mouseClick(d.closeButton(), Qt::LeftButton);
                break;
            case Way::Escape:
                // Esc goes to the focused list, which pickRow focused.
                QTest::keyClick(d.rowList(0), Qt::Key_Escape);
                break;
            case Way::WindowClose:
                d.close();
                break;
        }
        EXPECT_FALSE(d.isVisible()) << int(way);
        EXPECT_EQ(t.ctx.state.RowPos1, 0) << int(way);
        EXPECT_EQ(t.ctx.state.RowPos2, 0) << int(way);
    }
}

// singleShot(0) fires once the modal loop of showRowChoiceDialog is running, so the dialog is then
// the active modal widget.
TEST(RowChoiceDialog, ShowsModallyAndReturnsWithTheChoice) {
    TestContext t;
    t.ctx.state.RowCount = 10;
    t.ctx.state.RowPos1 = 3;
    t.ctx.state.RowPos2 = 9;
    bool seen = false;
    QTimer::singleShot(0, [&seen] {
        auto* d = qobject_cast<RowChoiceDialog*>(QApplication::activeModalWidget());
        // An ASSERT inside the lambda only leaves the lambda; seen staying false reports the
        // failure below.
        ASSERT_NE(d, nullptr);
        seen = true;
        // Index 10 exists, because RowCount 10 gives entries 0 to 10.
        pickRow(d->rowList(1), 10);
        QTest::keyClick(d->rowList(1), Qt::Key_Return);  // Enter starts
    });
    showRowChoiceDialog(t.ctx, nullptr);
    EXPECT_TRUE(seen);
    // Route 1's list was not touched, so its stored 3 is kept.
    EXPECT_EQ(t.ctx.state.RowPos1, 3);
    EXPECT_EQ(t.ctx.state.RowPos2, 10);
}

// Laid out for its two lists alone, the dialog was narrower than its title,
// which the window manager elided ("Vykon… riadky").
TEST(RowChoiceDialog, IsWideEnoughForItsWholeTitle) {
    TestContext t;
    t.ctx.state.RowCount = 5;
    RowChoiceDialog d(t.ctx);
    d.show();
    QFont bold = d.font();
    bold.setBold(true);
    // The title bar width covers the bold title plus 60, and the dialog is at least that wide
    // while keeping its fixed size.
    EXPECT_GE(titleBarWidthFor(d), QFontMetrics(bold).horizontalAdvance(d.windowTitle()) + 60);
    EXPECT_GE(d.width(), titleBarWidthFor(d));
    EXPECT_EQ(d.layout()->sizeConstraint(), QLayout::SetFixedSize);
}

}  // namespace
}  // namespace rad

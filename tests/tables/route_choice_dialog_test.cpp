// The window `Form4` driven through its widgets: "&Ok" stores the ticks,
// "&Zavrieť", Esc and closing the window store no routes.

#include "tables/route_choice_dialog.h"

#include "support/test_context.h"

#include <QApplication>
#include <QCheckBox>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::TestContext;

TEST(RouteChoiceDialog, ShowsItsTextsCentredWithTheLastChoiceTicked) {
    TestContext t;
    // Route 1 unticked and route 2 ticked must show up as the boxes' states on opening.
    t.ctx.state.RouteSelected1 = 0;
    t.ctx.state.RouteSelected2 = 1;
    RouteChoiceDialog d(t.ctx);
    d.show();

    EXPECT_EQ(d.objectName(), QStringLiteral("Form4"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Voľba trasy"));
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(d.layout()->sizeConstraint(), QLayout::SetFixedSize);
    EXPECT_EQ(d.routeBox(0)->objectName(), QStringLiteral("Check1_0"));
    EXPECT_EQ(d.routeBox(0)->text(), QStringLiteral("TRASA č.1"));
    EXPECT_EQ(d.routeBox(1)->text(), QStringLiteral("TRASA č.2"));
    EXPECT_EQ(d.okButton()->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(d.closeButton()->text(), QStringLiteral("&Zavrieť"));
    EXPECT_FALSE(d.routeBox(0)->isChecked());
    EXPECT_TRUE(d.routeBox(1)->isChecked());

    // The frame must be centred on the screen's free area. A one-pixel tolerance absorbs rounding
    // when a size is odd.
    const QRect free = d.screen()->availableGeometry();
    const QRect frame = d.frameGeometry();
    EXPECT_NEAR(frame.center().x(), free.center().x(), 1);
    EXPECT_NEAR(frame.center().y(), free.center().y(), 1);
}

TEST(RouteChoiceDialog, OkStoresTheTicks) {
    struct Case {
        bool tick1, tick2;
    };
    // Each case uses a fresh context that starts with route 1 ticked. Only boxes that differ from
    // the case are clicked, so the cases cover unticking, ticking, both and none.
    for (const Case c :
         {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        TestContext t;
        t.ctx.state.RouteSelected1 = 1;  // the last choice, ticked on opening
        t.ctx.state.RouteSelected2 = 0;
        RouteChoiceDialog d(t.ctx);
        d.show();
        if (d.routeBox(0)->isChecked() != c.tick1) QTest::mouseClick(d.routeBox(0), Qt::LeftButton);
        if (d.routeBox(1)->isChecked() != c.tick2) QTest::mouseClick(d.routeBox(1), Qt::LeftButton);
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(t.ctx.state.RouteSelected1, c.tick1 ? 1 : 0) << c.tick1 << c.tick2;
        EXPECT_EQ(t.ctx.state.RouteSelected2, c.tick2 ? 1 : 0) << c.tick1 << c.tick2;
    }
}

TEST(RouteChoiceDialog, CloseEscapeAndTheWindowCloseStoreNoRoutes) {
    enum class Way { CloseButton, Escape, WindowClose };
    for (Way way : {Way::CloseButton, Way::Escape, Way::WindowClose}) {
        TestContext t;
        RouteChoiceDialog d(t.ctx);
        d.show();
        QTest::mouseClick(d.routeBox(0), Qt::LeftButton);
        QTest::mouseClick(d.routeBox(1), Qt::LeftButton);
        ASSERT_TRUE(d.routeBox(0)->isChecked() && d.routeBox(1)->isChecked());
        // This is set after both boxes are ticked, so every way of leaving must itself write 0 to
        // both routes and not merely leave the state as it was.
        t.ctx.state.RouteSelected1 = 1;  // a value that must not survive
        switch (way) {
            case Way::CloseButton:
                QTest::mouseClick(d.closeButton(), Qt::LeftButton);
                break;
            case Way::Escape:
                // The check box does not use Escape, so the key reaches the dialog, which rejects
                // it.
                QTest::keyClick(d.routeBox(1), Qt::Key_Escape);
                break;
            case Way::WindowClose:
                d.close();
                break;
        }
        EXPECT_FALSE(d.isVisible()) << int(way);
        EXPECT_EQ(t.ctx.state.RouteSelected1, 0) << int(way);
        EXPECT_EQ(t.ctx.state.RouteSelected2, 0) << int(way);
    }
}

TEST(RouteChoiceDialog, ShowsModallyAndReturnsWithTheChoice) {
    TestContext t;
    bool seen = false;
    // showRouteChoiceDialog blocks in the modal loop, so this zero timer fires only once the
    // dialog is open. A failed ASSERT leaves only the lambda, and the unset flag then fails the
    // check after the call.
    QTimer::singleShot(0, [&seen] {
        auto* d = qobject_cast<RouteChoiceDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        seen = true;
        QTest::keyClick(d->routeBox(1), Qt::Key_Space);  // ticks "TRASA č.2"
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    showRouteChoiceDialog(t.ctx, nullptr);
    EXPECT_TRUE(seen);
    // From an untouched context only route 2 ends ticked.
    EXPECT_EQ(t.ctx.state.RouteSelected1, 0);
    EXPECT_EQ(t.ctx.state.RouteSelected2, 1);
}

}  // namespace
}  // namespace rad

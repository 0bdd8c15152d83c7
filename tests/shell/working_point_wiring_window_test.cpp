// The working-point window in the main window: "PRB" and "Pracovné body"
// open it maximised over the hidden route tables; "Zavrieť" brings the tables
// back; Ctrl+X closes it with its frame.

#include "shell/main_window.h"

#include "shell/command_table_ui.h"

#include "chambers/service_settings_window.h"
#include "support/test_context.h"
#include "workingpoint/napeti_window.h"

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace rad {
namespace {

class WorkingPointWiringTest : public ::testing::Test {
protected:
    WorkingPointWiringTest() {
        t.ctx.state.RowCount = 10;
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
    NapetiWindow* napeti() const {
        QMdiSubWindow* frame = w->commandTable().workingPoint().window();
        return frame ? qobject_cast<NapetiWindow*>(frame->widget()) : nullptr;
    }
    bool tablesVisible() const {
        return w->routeWindow(1)->isVisible() && w->routeWindow(2)->isVisible();
    }

    test::TestContext t;
    std::unique_ptr<MainWindow> w;
};

TEST_F(WorkingPointWiringTest, OpensOverTheHiddenTablesAndCloseBringsThemBack) {
    for (const QString& key : {QStringLiteral("plato"), QStringLiteral("menu:Pracovné body")}) {
        SCOPED_TRACE(key.toStdString());
        trigger(key);
        ASSERT_TRUE(napeti());
        EXPECT_TRUE(w->commandTable().workingPoint().window()->isMaximized());
        EXPECT_FALSE(w->routeWindow(1)->isVisible());
        EXPECT_FALSE(w->routeWindow(2)->isVisible());
        // The plateau belongs to the program, not to the window.
        EXPECT_EQ(&napeti()->session().table, t.ctx.plateauTable);

        napeti()->run(PlateauCommand::Close);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w->commandTable().workingPoint().window());
        EXPECT_TRUE(tablesVisible());
    }
}

TEST_F(WorkingPointWiringTest, CtrlXClosesTheWindowWithItsFrame) {
    trigger("plato");
    ASSERT_TRUE(napeti());
    napeti()->close();
    // The window goes, then its frame.
    for (int i = 0; i < 2; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(w->commandTable().workingPoint().window());
    EXPECT_TRUE(w->mdiArea()->subWindowList().size() == 2);  // the two route tables
}

// "Nastav" → "Áno" shows the service settings over the working-point window;
// their "Ok" hides them, and the working-point window comes back as it was:
// maximised over the whole area, its charts at a readable size.
TEST_F(WorkingPointWiringTest, TheServiceSettingsOkGivesTheWindowBackMaximised) {
    trigger("plato");
    ASSERT_TRUE(napeti());
    QMdiSubWindow* frame = w->commandTable().workingPoint().window();
    ASSERT_TRUE(frame->isMaximized());
    const QSize whole = frame->size();

    ASSERT_TRUE(napeti()->session().hooks.serviceSettings());
    QApplication::processEvents();
    ServiceSettingsWindow* settings = w->commandTable().chambers().serviceSettings();
    ASSERT_TRUE(settings && settings->isVisible());
    QPushButton* ok = nullptr;
    for (QPushButton* b : settings->findChildren<QPushButton*>())
        if (b->text() == "&Ok") ok = b;
    ASSERT_TRUE(ok);
    ok->click();
    QApplication::processEvents();

    EXPECT_FALSE(settings->isVisible());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(frame->size(), whole);
    EXPECT_EQ(w->mdiArea()->activeSubWindow(), frame);
    for (int route : {1, 2}) EXPECT_GE(napeti()->chartView(route)->height(), 150) << route;
}

}  // namespace
}  // namespace rad

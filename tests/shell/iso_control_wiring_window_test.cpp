/*
 * Checks that signals from child windows reach the main window and open the matching MDI windows.
 * A route table's request for a route and row opens an ISO 11929 view captioned with both. The
 * chamber list's request opens the control chart of that chamber. The fixture shows the window and
 * creates both route windows. Calling processEvents after each signal lets the new subwindow
 * appear before the captions are read.
 */
#include "shell/main_window.h"

#include "shell/command_table_ui.h"

#include "analysis/iso11929_view.h"
#include "chambers/chamber_list_window.h"
#include "chambers/control_chart_window.h"
#include "support/test_context.h"
#include "tables/route_table_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace rad {
namespace {

class IsoControlWiring : public ::testing::Test {
protected:
    IsoControlWiring() {
        t.ctx.state.RowCount = 4;
        w.resize(1200, 800);
        w.show();
        w.createRouteWindows();
        QApplication::processEvents();
    }

    // The class name must be the namespaced Qt class name, for example "rad::Iso11929View",
    // because inherits() matches the meta-object name.
    QStringList captionsOf(const char* className) const {
        QStringList out;
        for (QMdiSubWindow* sub : w.mdiArea()->subWindowList()) {
            if (sub->widget() && sub->widget()->inherits(className)) out << sub->windowTitle();
        }
        return out;
    }

    test::TestContext t;
    MainWindow w{t.ctx};
};

TEST_F(IsoControlWiring, ARouteTableRowOpensItsIso11929View) {
    const QList<RouteTableWindow*> tables = w.mdiArea()->findChildren<RouteTableWindow*>();
    ASSERT_EQ(tables.size(), 2);
    // The two tables come in no fixed order, so route 2 is picked by its route() value.
    RouteTableWindow* route2 = tables[0]->route() == 2 ? tables[0] : tables[1];
    emit route2->iso11929Requested(2, 3);
    QApplication::processEvents();
    EXPECT_EQ(captionsOf("rad::Iso11929View"), QStringList{"ISO 11929 – trasa 2, riadok 3"});
    // The settings entry is in the menu "Meranie aktivity".
    ASSERT_TRUE(w.command("menu:ISO 11929"));
    EXPECT_TRUE(w.command("menu:ISO 11929")->isEnabled());
}

TEST_F(IsoControlWiring, TheChamberListOpensTheControlChart) {
    w.commandTable().chambers().openChamberList();
    QApplication::processEvents();
    ChamberListWindow* list = w.mdiArea()->findChild<ChamberListWindow*>();
    ASSERT_TRUE(list);
    emit list->controlChartRequested("K1        ");
    QApplication::processEvents();
    // The caption shows the chamber name without the trailing blanks of the padded "K1        "
    // that was emitted.
    EXPECT_EQ(captionsOf("rad::ControlChartWindow"), QStringList{"Regulačný diagram : K1"});
}

}  // namespace
}  // namespace rad

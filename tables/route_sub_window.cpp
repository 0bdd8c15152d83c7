/*
 * Puts a route table window inside an MDI frame that ignores every close request and, each time it
 * is about to be activated, makes its route the current one through routeActivated.
 * addRouteSubWindow creates the window and its frame together, adds them to the area and shows
 * them.
 */
#include "tables/route_sub_window.h"

#include "core/context.h"
#include "tables/route_editing.h"
#include "tables/route_table_window.h"

#include <QCloseEvent>
#include <QMdiArea>

namespace rad {

RouteSubWindow::RouteSubWindow(Context& ctx, RouteTableWindow* window, QWidget* parent)
    : QMdiSubWindow(parent), window_(window) {
    // The tables live as long as the program: no close button.
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWidget(window_);
    setObjectName(window_->objectName() + QStringLiteral("Frame"));
    setWindowTitle(window_->windowTitle());
    // The route is read once and captured by value; ctx is captured by reference, so the Context
    // must outlive the frame.
    const int route = window_->route();
    connect(this, &QMdiSubWindow::aboutToActivate, this,
            [&ctx, route] { routeActivated(ctx, route); });
}

void RouteSubWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

RouteSubWindow* addRouteSubWindow(QMdiArea& area, Context& ctx, RouteTable& table) {
    auto* sub = new RouteSubWindow(ctx, new RouteTableWindow(ctx, table));
    area.addSubWindow(sub);
    sub->show();
    return sub;
}

}  // namespace rad

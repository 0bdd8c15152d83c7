#pragma once

// The frame of a route table window inside the main window: it cannot be
// closed, only minimised and restored, and activating it makes its route the
// current one.

#include <QMdiSubWindow>

class QMdiArea;

namespace rad {

struct Context;
class RouteTable;
class RouteTableWindow;

class RouteSubWindow final : public QMdiSubWindow {
    Q_OBJECT
public:
    // Holds `window`, which it takes over.
    RouteSubWindow(Context& ctx, RouteTableWindow* window, QWidget* parent = nullptr);

    RouteTableWindow* tableWindow() const { return window_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    RouteTableWindow* window_ = nullptr;
};

// Adds a new window of `table` to the area and shows it.
RouteSubWindow* addRouteSubWindow(QMdiArea& area, Context& ctx, RouteTable& table);

}  // namespace rad

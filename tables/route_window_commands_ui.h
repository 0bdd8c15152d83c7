#pragma once

// The route windows' commands: the toolbar's "TRASA 1" and "TRASA 2", pressed
// while their table shows at its normal size, and the window menu's
// "Trasa &1", "Trasa &2", "Usporiadať vedľa seba" and "Usporiadať pod seba".

#include "core/command_entry_ui.h"
#include "tables/route_window_arrangement.h"

#include <QObject>

#include <functional>

namespace rad {

struct Context;

class RouteWindowCommands final : public QObject {
    Q_OBJECT
public:
    // `hideWorkingPoint` hides the working-point window, when there is one.
    RouteWindowCommands(Context& ctx, CommandHost& host, std::function<void()> hideWorkingPoint,
                        QObject* parent = nullptr);

    CommandEntries commands();
    // Once the route windows are made: the buttons follow their state from now on.
    void routeWindowsCreated();

    void arrange(ArrangeCommand command, bool pressed = false);

private:
    void syncRouteButtons();

    Context& ctx_;
    CommandHost& host_;
    std::function<void()> hideWorkingPoint_;
};

}  // namespace rad

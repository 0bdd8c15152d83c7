/*
 * Decides, without touching any window, what a route-window command does. It chooses which of the
 * two route windows to show normally, minimise or keep, whether to hide the working-point window,
 * and which tiling to apply. RouteWindowCommands::arrange carries the result out.
 */
#include "tables/route_window_arrangement.h"

#include "core/variant.h"

namespace rad {

RouteWindowArrangement arrangeRouteWindows(ArrangeCommand command, const Variant& variant,
                                           bool pressed) {
    using S = RouteWindowShow;
    RouteWindowArrangement a;
    switch (command) {
        // A toolbar button changes only its own window; the other stays Keep, and tiling stays at
        // the default Horizontal.
        case ArrangeCommand::Route1Button:
            a.route1 = pressed ? S::Normal : S::Minimised;
            break;
        case ArrangeCommand::Route2Button:
            a.route2 = pressed ? S::Normal : S::Minimised;
            break;
        case ArrangeCommand::Route1:
            // A menu route command also hides the working-point window and minimises the other
            // route.
            a = {true, S::Normal, S::Minimised, TileDirection::Horizontal};
            break;
        case ArrangeCommand::Route2:
            a = {true, S::Minimised, S::Normal, TileDirection::Horizontal};
            break;
        case ArrangeCommand::SideBySide:
        case ArrangeCommand::OneUnderOther: {
            // With the variant flag off, tiling leaves both windows in their current state and the
            // working-point window as it is.
            const bool restore = variant.tileRestoresRouteWindows;
            a.hideWorkingPoint = restore;
            a.route1 = a.route2 = restore ? S::Normal : S::Keep;
            a.tile = command == ArrangeCommand::SideBySide ? TileDirection::Vertical
                                                           : TileDirection::Horizontal;
            break;
        }
    }
    return a;
}

}  // namespace rad

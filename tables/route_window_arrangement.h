#pragma once

// The route-window commands of the toolbar ("TR1", "TR2") and of the window
// menu: which route windows they show, minimise or leave, and how the child
// windows are tiled afterwards.

#include "core/tiling.h"

namespace rad {

struct Variant;

enum class ArrangeCommand {
    Route1Button,  // toolbar "TR1", pressed or released
    Route2Button,  // toolbar "TR2"
    Route1,        // "Trasa &1"
    Route2,        // "Trasa &2"
    SideBySide,    // "Usporiadať vedľa seba"
    OneUnderOther  // "Usporiadať pod seba"
};

enum class RouteWindowShow { Keep, Normal, Minimised };

// What a route-window command does with the child windows.
struct RouteWindowArrangement {
    bool hideWorkingPoint = false;
    RouteWindowShow route1 = RouteWindowShow::Keep;
    RouteWindowShow route2 = RouteWindowShow::Keep;
    TileDirection tile = TileDirection::Horizontal;
};

// `pressed` is the toolbar button's new state (ignored by the menu commands).
RouteWindowArrangement arrangeRouteWindows(ArrangeCommand command, const Variant& variant,
                                           bool pressed = false);

}  // namespace rad

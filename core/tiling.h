#pragma once

// Where the main window places its child windows when it tiles them.

#include <QRect>
#include <QSize>

#include <vector>

namespace rad {

enum class TileDirection {
    Horizontal,  // one above the other, each the full width
    Vertical     // side by side, each the full height
};

// The name of a child window's property that puts it in a tile group (an int,
// see TileChild::group).
inline constexpr char kTileGroupProperty[] = "tileGroup";

// What tiling needs to know of one child window.
struct TileChild {
    // The smallest size at which the child is still readable, its frame
    // included; an empty size asks for nothing.
    QSize minimum;
    // Children with the same nonzero group share one band (side by side when
    // tiled one above the other, one above the other when tiled side by side)
    // where the first of them stands, as long as their minimums fit across it.
    int group = 0;
};

// `count` rectangles that share `area` without gaps; the last one takes the
// remainder of the division.
std::vector<QRect> tileRects(const QRect& area, int count, TileDirection direction);

// One rectangle per child, in the children's order. The bands share the area
// as evenly as their minimums allow: a band whose minimum is more than an
// even share gets its minimum, and the others share what is left. When the
// minimums alone need more than the area, every band gets its minimum and the
// tiles run past the area's end rather than below the size they need.
std::vector<QRect> tileRects(const QRect& area, const std::vector<TileChild>& children,
                             TileDirection direction);

// `total` shared out as evenly as `minimums` allow (see above); the last
// unconstrained part takes the remainder of the division.
std::vector<int> shareOut(int total, const std::vector<int>& minimums);

}  // namespace rad

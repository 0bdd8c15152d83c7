#pragma once

// Where the main window places its child windows when it tiles them.

#include <QRect>

#include <vector>

namespace rad {

enum class TileDirection {
    Horizontal,  // one above the other, each the full width
    Vertical     // side by side, each the full height
};

// `count` rectangles that share `area` without gaps; the last one takes the
// remainder of the division.
std::vector<QRect> tileRects(const QRect& area, int count, TileDirection direction);

}  // namespace rad

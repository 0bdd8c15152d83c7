#include "core/tiling.h"

namespace rad {

std::vector<QRect> tileRects(const QRect& area, int count, TileDirection direction) {
    std::vector<QRect> rects;
    if (count <= 0) return rects;
    const bool horizontal = direction == TileDirection::Horizontal;
    const int total = horizontal ? area.height() : area.width();
    const int step = total / count;
    for (int i = 0; i < count; ++i) {
        const int start = i * step;
        const int size = (i == count - 1) ? total - start : step;
        if (horizontal)
            rects.emplace_back(area.left(), area.top() + start, area.width(), size);
        else
            rects.emplace_back(area.left() + start, area.top(), size, area.height());
    }
    return rects;
}

}  // namespace rad

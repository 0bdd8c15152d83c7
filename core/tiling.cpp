/*
 * Computes child rectangles for tiling. Children are grouped into bands along the tiling
 * direction, the bands share the area's length through shareOut, and the members of each band
 * share its breadth through shareOut again. shareOut gives every part an even share, except parts
 * whose minimum exceeds it, which get their minimum. The count-only overload tiles default
 * children that have no minimum and no group.
 */
#include "core/tiling.h"

#include <algorithm>
#include <numeric>

namespace rad {

std::vector<QRect> tileRects(const QRect& area, int count, TileDirection direction) {
    // A negative count gives no rectangles. A default TileChild has an empty minimum and group 0,
    // so each child gets its own band.
    return tileRects(area, std::vector<TileChild>(std::size_t(std::max(count, 0))), direction);
}

// Example: total 300 with minimums {200, 0, 0}. needed is 200 < 300, and the first share is 100.
// Part 0 exceeds it, so it gets 200, leaving 100 for 2 free parts. The next share is 50, which
// nothing exceeds, so parts 1 and 2 get 50 each.
std::vector<int> shareOut(int total, const std::vector<int>& minimums) {
    const std::size_t n = minimums.size();
    std::vector<int> sizes(n, 0);
    if (n == 0) return sizes;
    const long long needed = std::accumulate(minimums.begin(), minimums.end(), 0LL,
                                             [](long long s, int m) { return s + std::max(m, 0); });
    // When the minimums fill or exceed total, each part gets its minimum, with negatives raised to
    // 0, and the sum may run past total.
    if (needed >= total) {
        for (std::size_t i = 0; i < n; ++i) sizes[i] = std::max(minimums[i], 0);
        return sizes;
    }
    // The parts whose minimum exceeds an even share of what the others leave
    // get their minimum; repeat until every other part's share is enough.
    std::vector<bool> fixed(n, false);
    int remaining = total;
    std::size_t free = n;
    // Fixing one part lowers the share left for the others, which can push another part over it;
    // hence the repeat.
    for (bool changed = true; changed && free > 0;) {
        changed = false;
        const int share = remaining / int(free);
        for (std::size_t i = 0; i < n; ++i) {
            if (fixed[i] || minimums[i] <= share) continue;
            fixed[i] = true;
            sizes[i] = minimums[i];
            remaining -= minimums[i];
            --free;
            changed = true;
        }
    }
    if (free == 0) return sizes;
    const int share = remaining / int(free);
    std::size_t last = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (fixed[i]) continue;
        sizes[i] = share;
        last = i;
    }
    // The division's remainder goes to the last free part: 100 over 3 free parts gives 33, 33 and
    // 34.
    sizes[last] += remaining - share * int(free);
    return sizes;
}

std::vector<QRect> tileRects(const QRect& area, const std::vector<TileChild>& children,
                             TileDirection direction) {
    const bool horizontal = direction == TileDirection::Horizontal;
    const auto along = [horizontal](QSize s) { return horizontal ? s.height() : s.width(); };
    const auto across = [horizontal](QSize s) { return horizontal ? s.width() : s.height(); };
    const int totalAlong = along(area.size());
    const int totalAcross = across(area.size());

    // The bands, each a list of children in order.
    std::vector<std::vector<std::size_t>> bands;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const TileChild& child = children[i];
        bool placed = false;
        // A grouped child joins the first band whose first child has the same group, provided the
        // across-minimums, this child's included, fit the area. Otherwise it opens a new band
        // after the existing ones.
        if (child.group != 0) {
            for (auto& band : bands) {
                if (children[band.front()].group != child.group) continue;
                int width = std::max(across(child.minimum), 0);
                for (std::size_t member : band)
                    width += std::max(across(children[member].minimum), 0);
                if (width > totalAcross) continue;
                band.push_back(i);
                placed = true;
                break;
            }
        }
        if (!placed) bands.push_back({i});
    }

    std::vector<int> bandMinimums;
    for (const auto& band : bands) {
        int m = 0;
        // A band is as long as its longest member needs.
        for (std::size_t member : band) m = std::max(m, along(children[member].minimum));
        bandMinimums.push_back(m);
    }
    const std::vector<int> bandSizes = shareOut(totalAlong, bandMinimums);

    std::vector<QRect> rects(children.size());
    int offset = 0;
    for (std::size_t b = 0; b < bands.size(); ++b) {
        std::vector<int> memberMinimums;
        for (std::size_t member : bands[b])
            memberMinimums.push_back(across(children[member].minimum));
        // Each band shares the full breadth on its own. Offsets run without gaps, so rectangles
        // extend past the area when shareOut returned minimums above total.
        const std::vector<int> widths = shareOut(totalAcross, memberMinimums);
        int crossOffset = 0;
        for (std::size_t k = 0; k < bands[b].size(); ++k) {
            // Rectangles are stored by child index, so the output follows the children's order and
            // not the band order.
            QRect& r = rects[bands[b][k]];
            if (horizontal)
                r = QRect(area.left() + crossOffset, area.top() + offset, widths[k], bandSizes[b]);
            else
                r = QRect(area.left() + offset, area.top() + crossOffset, bandSizes[b], widths[k]);
            crossOffset += widths[k];
        }
        offset += bandSizes[b];
    }
    return rects;
}

}  // namespace rad

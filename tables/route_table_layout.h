#pragma once

// The layout of a route table as data: column headers and widths, the kinds
// the kind pick list offers, the input cells each kind marks and the headers
// of the activity column. The two programs differ in these, so each takes
// its layout from its variant.

#include "tables/route_table.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace rad {

struct Variant;

struct RouteColumn {
    QString header;
    int widthTwips = 0;  // 0 = hidden
};

struct RouteTableLayout {
    std::array<RouteColumn, RouteTable::kColumns> columns;
    int headerHeightTwips = 400;
    // The kind pick list (`Combo1`), in list order.
    QStringList kinds;
    // Input cells marked by MarkRowForKind, by KindCode 1..4 (index 0 unused).
    std::array<std::vector<int>, 5> markedColumns;
    // Header of column 14 after a kind is committed in the kind pick list.
    QString standardActivityHeader;  // the committed kind is UCI
    QString otherActivityHeader;     // any other kind
};

// The 222Rn layout of zelvan.
const RouteTableLayout& radonRouteTableLayout();
// The 226Ra layout of morvik: the same 26 columns with the meanings of the
// emanation method (7 closing of the vessel, 8 end of de-emanation), column
// 9, 18 and 22 hidden, and no SPE kind offered.
const RouteTableLayout& radiumRouteTableLayout();

// The layout a program's tables are built with.
const RouteTableLayout& routeTableLayout(const Variant& variant);

}  // namespace rad

#pragma once

// `ValidateRouteRow`: before a sample or standard row is counted, every cell
// its computation needs must hold some text. The check is for presence only.

#include <QString>

#include <cstdint>
#include <vector>

namespace rad {

struct Context;
struct Variant;
class RouteTable;

// The check kinds the sequencer passes.
inline constexpr std::int16_t kCheckSample = 1;    // a VZO row
inline constexpr std::int16_t kCheckStandard = 2;  // a UCI row

// A cell that must not be empty, and what to tell the operator when it is.
struct RowCheck {
    int column;
    QString message;
};

// What a check kind requires and how the message is put together; the two
// programs require different cells and word the message differently.
struct RowCheckRules {
    std::vector<RowCheck> checks;  // in the order their messages are listed
    QString closingLine;           // the last line of the message
    QString title;                 // followed by the route number
};
// No checks for a kind other than 1 and 2.
RowCheckRules routeRowCheckRules(const Variant& variant, std::int16_t checkKind);

// Checks `row` of `table` as `checkKind` says. When cells are missing, one
// message lists them all (title with `route`) and checkKind becomes 0;
// otherwise it is returned unchanged, as it is for a kind other than 1 and 2.
// For kinds 1 and 2 the table's current cell becomes (row, 22); the caller
// restores the cursor it wants.
void ValidateRouteRow(Context& ctx, std::int16_t& checkKind, RouteTable& table, std::int16_t row,
                      int route);

}  // namespace rad

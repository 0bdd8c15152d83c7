#pragma once

// What a 226Ra row (VZO or UCI) gives its computation, read from the row's
// own cells only and checked before any cell is written: the counts pairs,
// the three dates, and the factors A, B and C worked out from them.

#include "factors/radium_factors.h"
#include "core/result.h"

#include <QString>

#include <cstdint>

namespace rad {
class RouteTable;
}

namespace rad::radium {

// A counts/time pair: counts before the first "/", the time after it
// rounded (halves to even) to a 32-bit integer. A run may count 3 x 16382 s,
// so the program's own times must never be refused for 16 bits.
struct CountsPair {
    float counts = 0;
    std::int32_t time = 0;
    bool hasSlash = false;
};
// An Error (the overflow's description) for a time beyond 32 bits.
Result<CountsPair> readCountsPair(const QString& text);

struct RowFactors {
    Factor a, b, c;
};

// A from columns 7 and 8, B from columns 8 and 13, C from the time cell
// (column 5). An Error's message describes why the row cannot be computed:
// a date column that is empty or not a date (named by its header), a factor
// beyond single precision, or a C of 0 or less (no counting time).
Result<RowFactors> readRowFactors(const RouteTable& table, int row, QChar decimalSeparator);

}  // namespace rad::radium

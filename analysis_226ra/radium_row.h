#pragma once

// What a 226Ra row (VZO or UCI) gives its computation, read from the row's
// own cells only and checked before any cell is written: the counts pairs,
// the three dates, and the factors A, B and C worked out from them.

#include "analysis/evaluation_inputs.h"
#include "core/result.h"
#include "factors/radium_factors.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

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

// What a row gives its factors: A from columns 7 and 8, B from columns 8
// and 13, C from the time cell (column 5); or why it cannot.
struct FactorsRead {
    std::optional<RowFactors> factors;
    // Date cells that are empty or not a date, and factors of 0 or less (a
    // vessel closed after its de-emanation ended, no counting time: every
    // result would be 0, or of the wrong sign, whatever was counted).
    std::vector<InputFault> faults;
    // The column of a factor beyond single precision.
    std::optional<int> overflowColumn;
};
FactorsRead readRowFactors(const RouteTable& table, int row, QChar decimalSeparator);

}  // namespace rad::radium

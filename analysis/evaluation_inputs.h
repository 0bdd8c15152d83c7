#pragma once

// The inputs of a counted row as an evaluation must have them. The cells are
// read by the leading-number rule as always; these checks come on top and
// refuse a row whose counts, times, volume, efficiency or standard activity
// are not plain numbers of their kind ("abc/xyz", "3000/0", "1e30/600",
// "1,5.3"), so that nothing is computed from what the rule makes of garbage.

#include "core/numbers.h"

#include <QString>

#include <initializer_list>
#include <optional>

namespace rad {

class RouteTable;

// What a cell was to give.
enum class InputPart { Counts, Time, Volume, Efficiency, StandardActivity };

// A cell whose text is not what its column holds.
struct InputFault {
    int column = 0;
    InputPart part = InputPart::Counts;
    QString text;                           // the part's own text
    std::optional<num::NumberFault> fault;  // nothing: the part is missing
};

// The counts cell of `row` (column 12, or column 10 of a background row) is
// still empty: the row has not been counted yet, and an evaluation passes it
// by without a word.
bool notYetCounted(const RouteTable& table, int row, int countsColumn);

// A counts pair "N/t": N a count of impulses, t a time in seconds. Without
// "/" the time is missing, unless `pairRequired` is false: then such a cell
// is left to the checks that already refuse a row without its pair.
std::optional<InputFault> checkCountsCell(const RouteTable& table, int row, int column,
                                          bool pairRequired = true);

// A cell holding one number of `kind`.
std::optional<InputFault> checkNumberCell(const RouteTable& table, int row, int column,
                                          num::NumberKind kind, InputPart part);

// The first fault of several checks, in the order given.
std::optional<InputFault> firstFault(std::initializer_list<std::optional<InputFault>> checks);

// The fault in words, naming the cell: `TRASA 1, riadok 3, stĺpec "Nv[Imp] / t[s]":
// čas "0" nie je kladné číslo.`
QString describe(const RouteTable& table, int row, const InputFault& fault);

}  // namespace rad

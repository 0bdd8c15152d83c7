#pragma once

// The inputs of a counted row as an evaluation must have them. The cells are
// read by the leading-number rule as always; these checks come on top and
// refuse a row whose counts, times, volume, efficiency, standard activity,
// factors or dates are not what their column holds ("abc/xyz", "3000/0",
// "1e30/600", "1,5.3", a volume of 0), so that nothing is computed from what
// the rule makes of garbage. Every refusal names its place as the table
// shows it: route, row and column.

#include "core/numbers.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <vector>

namespace rad {

class RouteTable;

// What a cell was to give.
enum class InputPart {
    Counts,
    Time,
    Volume,
    Efficiency,
    StandardActivity,
    Factor,     // a correction factor, the number before the "/" of its cell
    Date,       // a date and time of day
    Duration,   // the circulation's minutes
    CountRate,  // counts per second of a counts pair, for the bounds below
};

// A cell whose text is not what its column holds.
struct InputFault {
    int column = 0;
    InputPart part = InputPart::Counts;
    QString text;  // the part's own text
    // Nothing: the part is missing. For a Date, NotANumber: not a date.
    std::optional<num::NumberFault> fault;
};

// The counts cell of `row` (column 12, or column 10 of a background row) is
// still empty: the row has not been counted yet, and an evaluation passes it
// by without a word.
bool notYetCounted(const RouteTable& table, int row, int countsColumn);

// A counts pair "N/t": N a count of impulses, t a time of at least a second.
// Without "/" the time is missing, unless `pairRequired` is false.
std::optional<InputFault> checkCountsCell(const RouteTable& table, int row, int column,
                                          bool pairRequired = true);

// A cell holding one number of `kind`.
std::optional<InputFault> checkNumberCell(const RouteTable& table, int row, int column,
                                          num::NumberKind kind, InputPart part);

// A factor cell "f / t" whose factor is a number above 0.
std::optional<InputFault> checkFactorCell(const RouteTable& table, int row, int column);

// A date cell: filled, and a date and time.
std::optional<InputFault> checkDateCell(const RouteTable& table, int row, int column);

// A factor worked out from other cells (not read from its own) that is not
// above 0: the fault of its column, with the value as the program shows it.
InputFault factorNotPositive(int column, float value, QChar decimalSeparator);

// Every fault of several checks, in the order given.
std::vector<InputFault> allFaults(std::initializer_list<std::optional<InputFault>> checks);
// The first of them.
std::optional<InputFault> firstFault(std::initializer_list<std::optional<InputFault>> checks);

// The place of a cell: `TRASA 1, riadok 3, stĺpec "V[l]"` (the column by its
// number when the table has no header for it).
QString place(const RouteTable& table, int row, int column);

// The fault in words, naming the cell: `TRASA 1, riadok 3, stĺpec "Nv[Imp] / t[s]":
// čas "0" nie je kladné číslo.`
QString describe(const RouteTable& table, int row, const InputFault& fault);
QStringList describe(const RouteTable& table, int row, const std::vector<InputFault>& faults);

// What a sample can be. A value outside these bounds is not refused (the
// computation takes it as it stands) but named beside the results: it is a
// slip of the hand (millilitres typed for litres), a counts pair typed the
// wrong way round, or a cell of another column.
namespace sample {
inline constexpr double kLeastVolume = 0.001;     // l
inline constexpr double kMostVolume = 10;         // l
inline constexpr double kLeastEfficiency = 0.01;  // 1/(Bq.s)
inline constexpr double kMostEfficiency = 3;      // three alphas per 222Rn decay
inline constexpr double kMostCountRate = 1e5;     // impulses per second
}  // namespace sample

// Which cells of a row the bounds look at: the counts pairs of columns 10 and
// 12 always; the volume (6) and efficiency (11) of a sample.
enum class BoundedCells { CountsOnly, Sample };

// The cells of `row` outside what a sample can be, each as its place and the
// bounds: `TRASA 1, riadok 3, stĺpec "V[l]": objem "250" je mimo rozsahu
// vzorky (od 0,001 do 10 l).` Cells that are not plain numbers are left to
// the checks above.
QStringList outsideSample(const RouteTable& table, int row, BoundedCells cells,
                          QChar decimalSeparator);

}  // namespace rad

#pragma once

// Cells a row derives from what the operator enters: the chamber's stored
// background and efficiency, and the correction factors A, C and D.

#include <QString>

namespace rad {

struct Context;
class RouteTable;

// After a chamber is chosen for `row`: a VZO row gets the chamber's
// efficiency (column 11) and its stored background "counts/seconds"
// (column 10); a UCI row the background only; any other row has its
// efficiency cell emptied.
void fillFromChamber(Context& ctx, RouteTable& table, int row);

// C / t3 (column 21) of a VZO or UCI row from its time cell (column 5);
// other kinds, and a time that is not a usable number, change nothing.
void updateCountingFactor(Context& ctx, RouteTable& table, int row);

// D / t4 (column 22) from the sampling time (7), the circulation start (8)
// and the circulation minutes (9). Nothing changes unless both dates read
// as date-times and the minutes as a usable number. Returns whether D was written.
bool updateSampleDecayFactor(Context& ctx, RouteTable& table, int row);

// A / t1 (column 19) from an ingrowth time in days as the operator typed it.
enum class IngrowthOutcome {
    Written,   // column 19 holds A / t1
    TooShort,  // t1 below 7 days: the norm does not allow it, nothing written
    Unusable,  // not a finite number, nothing written
};
IngrowthOutcome updateIngrowthFactor(Context& ctx, RouteTable& table, int row,
                                     const QString& daysText);

// morvik: A / t1 (column 19) of `row` from its own closing of the emanation
// vessel (column 7) and end of de-emanation (column 8), after either date is
// entered. Nothing changes unless both read as date-times; nothing is shown.
void UpdateIngrowthCell(Context& ctx, RouteTable& table, int row);

// morvik: B / t2 (column 20) or C / t3 (column 21) from hours as the operator
// typed them. Nothing changes when the text is not a usable number.
bool updateTypedDecayFactor(Context& ctx, RouteTable& table, int row, const QString& hoursText);
bool updateTypedCountingFactor(Context& ctx, RouteTable& table, int row, const QString& hoursText);

// The shortest ingrowth time of a standard, in days.
inline constexpr float kMinimumIngrowthDays = 7;

}  // namespace rad

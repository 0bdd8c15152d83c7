#pragma once

// The evaluation of counted rows of the 222Rn route tables: each operation
// reads the cells of the table's current row, shows its messages and writes
// its results into the row. The arithmetic itself lives in activity.h,
// efficiency.h and working_point.h.

#include "analysis/efficiency_offer.h"
#include "analysis/evaluation_notices.h"
#include "core/numbers.h"
#include "core/operator.h"

namespace rad {

struct Context;
class RouteTable;

// How the calculation error message begins: "Nastala chyba pri výpočte." or,
// where the program words it so, with a blank instead of the full stop.
enum class CalcErrorLead { FullStop, Blank };

// The calculation error: the lead, a line break and the error's description;
// title "Chyba výpočtu", error icon.
void ShowCalculationError(Context& ctx, num::CalcError error,
                          CalcErrorLead lead = CalcErrorLead::FullStop);

// What a row's refusal names. Every input is checked before anything is
// computed or written: counts, times, volume, efficiency, standard activity,
// factors and the dates B is computed from. A refusal lists every cell of the
// row that failed, each by route, row and column, under the documented
// message ("Tak to asi nepôjde ..." for a cell that is missing or holds 0 or
// less, the calculation error for one that is not a number of its kind). A
// calculation that still fails names the values outside what a sample can
// be (evaluation_inputs.h) as its cause. Such values in a row that could be
// computed are named beside its results. With `notices`, all of this goes to
// it (one box for a whole "Analýza"); without, each in a box of its own.

// A counted water sample (VZO): activity, NVA, NDA, uncertainty and relative
// uncertainty into columns 14..18, and B into column 20 when the row has none.
// A row whose counts cell is empty has not been counted: nothing happens.
// A refused row keeps its result cells. With a statistical constant not set,
// NVA and NDA stay empty and `notices` (or, without it, a message of this
// call) says so.
// The current column is left where the last step put it; callers restore the cursor.
void ComputeActivity(Context& ctx, RouteTable& table, EvaluationNotices* notices = nullptr);

// A counted efficiency standard (UCI): the chamber's efficiency into column
// 11 and, when the operator agrees, into the chamber registry and the
// chamber's efficiency record. An uncounted row and a refused row are
// treated as for a sample; nothing is offered for a refused row.
// `offer` tells whether the efficiency is offered for storing whatever the
// registry holds, or only when it differs from the chamber's stored one.
void ComputeEfficiency(Context& ctx, RouteTable& table, EvaluationNotices* notices = nullptr,
                       StoreOffer offer = StoreOffer::Always);

// A counted check source (PRB) on route 1 or 2: tells whether the route's
// working point still holds.
void CheckWorkingPoint(Context& ctx, int route);

// zelvan's message for a chamber name the registry does not know.
MessageBox unknownChamberMessage();

// A background row (POZ) evaluated again: its counts and time, when they
// differ from the chamber's stored background and the operator agrees,
// become the chamber's current background in the registry. A Yes for a
// chamber the registry does not know shows `unknownChamber`. A time the
// registry cannot hold (16 bits) is refused, naming the cell.
void SaveChamberBackground(Context& ctx, RouteTable& table, EvaluationNotices* notices = nullptr,
                           const MessageBox& unknownChamber = unknownChamberMessage());

}  // namespace rad

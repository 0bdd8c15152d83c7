#pragma once

// The evaluation of counted 226Ra rows in morvik: each operation reads the
// cells of the table's current row, shows its messages and writes its
// results into the row. Every input comes from the row itself. The dates
// and the factors A, B and C are worked out and checked before any cell is
// written; a row that cannot give them gets the calculation error message
// and keeps its cells. A step that fails ends the computation with the same
// message: cells written before it keep their new text, nothing after it is
// computed.

#include "analysis/efficiency_offer.h"
#include "core/operator.h"

namespace rad {
struct Context;
class RouteTable;
class EvaluationNotices;
}  // namespace rad

namespace rad::radium {

// A row whose counts cell is empty has not been counted and is passed by
// without a word. Counts, times, volume, efficiency and standard activity
// that are not plain numbers of their kind are refused with the calculation
// error naming the cell, before anything is written; an empty volume or
// efficiency and a background without its time are left to the arithmetic,
// which refuses them as it always did.

// A counted sample (VZO): A / t1, B / t2 and C / t3 into columns 19..21,
// then activity, NVA, NDA, uncertainty and relative uncertainty into 14..18.
// With a statistical constant not set, NVA and NDA stay empty and `notices`
// (or, without it, a message of this call) says so.
void ComputeActivity(Context& ctx, RouteTable& table, EvaluationNotices* notices = nullptr);

// A counted 226Ra standard (UCI): A, B, C into 19..21, the efficiency into
// column 11 and, when the operator agrees, into the chamber registry (with
// the end of de-emanation as its date) and the chamber's efficiency record.
// After a failed step nothing is offered or stored.
// `offer` as for the 222Rn standard.
void ComputeEfficiency(Context& ctx, RouteTable& table, StoreOffer offer = StoreOffer::Always);

// morvik's message for a chamber name the registry does not know.
MessageBox unknownChamberMessage();

}  // namespace rad::radium

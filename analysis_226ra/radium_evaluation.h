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
// without a word. Every input is checked before anything is written: counts,
// times, volume, efficiency and standard activity that are not plain numbers
// of their kind (a volume, efficiency or activity above 0), dates that are
// empty or not dates, and factors A, B, C of 0 or less. A refusal lists every
// cell of the row that failed, by route, row and column, under the
// calculation error. A step that still fails names the values outside what a
// sample can be (analysis/evaluation_inputs.h) as its cause; such values in a
// row that could be computed are named beside its results. With `notices`
// all of this goes to it (one box for a whole "Analýza"), without it each in
// a box of its own.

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
void ComputeEfficiency(Context& ctx, RouteTable& table, EvaluationNotices* notices = nullptr,
                       StoreOffer offer = StoreOffer::Always);

// morvik's message for a chamber name the registry does not know.
MessageBox unknownChamberMessage();

}  // namespace rad::radium

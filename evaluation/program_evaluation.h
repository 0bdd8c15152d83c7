#pragma once

// The evaluation a program runs: zelvan computes its rows as 222Rn
// (analysis/evaluation.h), morvik as 226Ra (analysis_226ra/radium_evaluation.h).
// This unit is the one place that chooses between them, above both.

#include "analysis/efficiency_offer.h"
#include "analysis/evaluation_notices.h"
#include "core/operator.h"

namespace rad {

struct Context;
class RouteTable;

// The program's own computation of a counted sample (VZO) and standard (UCI)
// in the table's current row. Each returns at once for a row of another kind.
void ComputeProgramActivity(Context& ctx, RouteTable& table, EvaluationNotices* notices = nullptr);
void ComputeProgramEfficiency(Context& ctx, RouteTable& table,
                              EvaluationNotices* notices = nullptr,
                              StoreOffer offer = StoreOffer::Always);

// The program's message for a chamber name the registry does not know.
MessageBox UnknownChamberMessage(const Context& ctx);

// "Analýza": every row of route 1 and then of route 2 by its kind: POZ rows
// store their background, VZO rows get their activity, UCI rows their
// efficiency. A background or efficiency is offered for storing only when
// it differs from the one the chamber holds. The cursor of each table is put
// back afterwards. The status line of whatever ran before (a measurement's
// countdown) is cleared first. What concerns every row is told once (see
// EvaluationNotices), and the rows it refused, with the values outside what
// a sample can be, in one box at the end that names each place; the notices
// are returned for a caller that tells the constants itself.
EvaluationNotices EvaluateTables(
    Context& ctx, EvaluationNotices::Telling telling = EvaluationNotices::Telling::Operator);

}  // namespace rad

#pragma once

// radtool control NAME --kind efficiency|background --home DIR
// The control chart of chamber NAME (its registry name without the trailing
// blanks) from its record file in DIR and its baseline in DIR's kontrola.cfg:
//   {"Chamber", "Kind", "Baseline": {"First", "Last", "Entries"} | null,
//    "Limits": {"Centre", "Sigma", "LowerAction", "LowerWarning",
//               "UpperWarning", "UpperAction"} | null,
//    "Points": [{"Entry", "Date", "Value", "InBaseline", "BeyondWarning",
//                "BeyondAction", "Rules": [1..4 that fire]}],
//    "Verdict": "v poriadku" | "varovanie" | "mimo kontroly" | null,
//    "Problems": [lines of kontrola.cfg that could not be read]}
// Limits are null below 5 baseline entries.

#include "core/operator.h"

#include <QString>

#include <ostream>

namespace rad {

struct ControlRequest {
    QString chamber;
    QString kind;  // "efficiency" or "background"
    QString home;
};

// Exit 0, or 2 when the record file cannot be read or the name cannot be a file name.
int runControlCommand(const ControlRequest& request, Operator& op, std::ostream& out,
                      std::ostream& err);

}  // namespace rad

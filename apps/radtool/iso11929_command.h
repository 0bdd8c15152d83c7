#pragma once

// radtool iso11929 FILE.rad --program zelvan|morvik --home DIR
// The characteristic limits by ISO 11929 of every sample row of both routes
// of a results file, with the probabilities and uncertainties of DIR's
// iso11929.cfg:
//   {"Rows": [{"Route", "Row", "Value", "Uncertainty", "DecisionThreshold",
//              "DetectionLimit", "Lower", "Upper", "Best", "UncertaintyOfBest",
//              "Detected", "BelowGuideline"}, ...]}
// DetectionLimit is null where none exists, BelowGuideline null without a
// guideline; a row that cannot be evaluated gives {"Route", "Row", "Error"}.
// The results file is only read.

#include "core/operator.h"

#include <QString>

#include <ostream>

namespace rad {

struct Iso11929Request {
    QString file;
    QString programName;  // "zelvan" or "morvik"
    QString home;
};

// Exit 0, or 2 when the results file or iso11929.cfg cannot be read.
int runIso11929Command(const Iso11929Request& request, Operator& op, std::ostream& out,
                       std::ostream& err);

}  // namespace rad

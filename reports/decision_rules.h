#pragma once

// How a test report states a result and judges it against a limit.
//
// A result below its decision threshold (ISO 11929: the radionuclide was not
// detected) is stated as "< detection limit" when the folder asks for it
// (`ResultsAsNda`); otherwise as the value with its expanded uncertainty.
//
// A statement of conformity follows ILAC-G8:09/2019 with one of two
// decision rules:
//   simple acceptance  conforms when the value is at or below the limit,
//                      does not conform above it;
//   guard band w = U   conforms when value + U is at or below the limit,
//                      does not conform when value - U is above it, and
//                      cannot be decided in between.
// A result stated as "< detection limit" conforms when the detection limit
// is at or below the limit; otherwise the measurement cannot decide.

#include "core/result.h"

namespace rad::reports {

enum class ResultForm { Value, BelowDetectionLimit };

struct MeasuredResult {
    double activity = 0;             // y, Bq/l
    double standardUncertainty = 0;  // u(y)
    double decisionThreshold = 0;    // y*
    double detectionLimit = 0;       // y#
};

struct ResultStatement {
    ResultForm form = ResultForm::Value;
    double value = 0;     // the activity, or the detection limit for "<"
    double expanded = 0;  // U = k u(y); 0 for "<"
    double coverage = 0;  // k
};

// Refuses a value that is not a finite number, a negative uncertainty or
// threshold, and a coverage factor that is not above 0.
Result<ResultStatement> stateResult(const MeasuredResult& result, double coverage,
                                    bool belowThresholdAsDetectionLimit);

enum class DecisionRule { SimpleAcceptance, GuardBand };
enum class Conformity { Conforms, DoesNotConform, CannotDecide };

// Refuses a limit that is not a finite number above 0.
Result<Conformity> judgeConformity(const ResultStatement& statement, double limit,
                                   DecisionRule rule);

}  // namespace rad::reports

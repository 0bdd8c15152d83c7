/*
 * Turns a measured activity into the statement a report prints, then judges that statement against
 * a limit. stateResult validates its inputs and produces the ResultStatement that judgeConformity
 * consumes.
 */
#include "reports/decision_rules.h"

#include <QCoreApplication>

#include <cmath>

namespace rad::reports {

namespace {

Error refused(const char* text) { return Error{QCoreApplication::translate("Reports", text)}; }

}  // namespace

Result<ResultStatement> stateResult(const MeasuredResult& r, double coverage,
                                    bool belowThresholdAsDetectionLimit) {
    // Coverage is checked together with the measured values, so a NaN or an infinity in any of the
    // five refuses the whole result.
    for (double v :
         {r.activity, r.standardUncertainty, r.decisionThreshold, r.detectionLimit, coverage})
        if (!std::isfinite(v))
            return refused(QT_TRANSLATE_NOOP("Reports", "Výsledok nie je číslo."));
    if (r.standardUncertainty < 0 || r.decisionThreshold < 0 || r.detectionLimit < 0)
        return refused(QT_TRANSLATE_NOOP(
            "Reports", "Neistota, rozhodovací prah a medza detekcie nesmú byť záporné."));
    if (coverage <= 0)
        return refused(QT_TRANSLATE_NOOP("Reports", "Koeficient rozšírenia musí byť väčší ako 0."));
    // Example: activity 0.05, threshold 0.08 and detection limit 0.15 with the flag set give "<
    // 0.15", with expanded 0.
    if (belowThresholdAsDetectionLimit && r.activity < r.decisionThreshold)
        return ResultStatement{ResultForm::BelowDetectionLimit, r.detectionLimit, 0, coverage};
    // Example: activity 2, u 0.3 and coverage 2 give value 2 and U 0.6.
    return ResultStatement{ResultForm::Value, r.activity, coverage * r.standardUncertainty,
                           coverage};
}

Result<Conformity> judgeConformity(const ResultStatement& s, double limit, DecisionRule rule) {
    if (!std::isfinite(limit) || limit <= 0)
        return refused(QT_TRANSLATE_NOOP("Reports", "Limit musí byť číslo väčšie ako 0."));
    // The detection limit bounds the activity from above only, so a detection limit above the
    // limit leaves both outcomes possible.
    if (s.form == ResultForm::BelowDetectionLimit)
        return s.value <= limit ? Conformity::Conforms : Conformity::CannotDecide;
    if (rule == DecisionRule::SimpleAcceptance)
        return s.value <= limit ? Conformity::Conforms : Conformity::DoesNotConform;
    // Guard band with value 2 and U 0.6: limit 3 conforms (2.6 ≤ 3); limit 2.2 cannot decide (1.4
    // ≤ 2.2 < 2.6); limit 1.2 does not conform (1.4 > 1.2).
    if (s.value + s.expanded <= limit) return Conformity::Conforms;
    if (s.value - s.expanded > limit) return Conformity::DoesNotConform;
    return Conformity::CannotDecide;
}

}  // namespace rad::reports

/*
 * Each guarded step takes optional operands and returns nothing once a step has failed or an
 * operand is missing. Every result passes through store, which turns a non-finite float into an
 * overflow.
 */
#include "analysis_226ra/guarded_steps.h"

#include <cmath>

namespace rad::radium {

std::optional<float> GuardedSteps::fail(num::CalcError error) {
    // Only the first error is kept; a later failure returns nothing without replacing it.
    if (!error_) error_ = error;
    return std::nullopt;
}

std::optional<float> GuardedSteps::divide(std::optional<float> a, std::optional<float> b) {
    if (failed() || !a || !b) return std::nullopt;
    if (*b == 0) return fail(*a == 0 ? num::CalcError::Overflow : num::CalcError::DivisionByZero);
    return store(double(*a) / double(*b));
}

std::optional<float> GuardedSteps::store(std::optional<double> value) {
    if (failed() || !value) return std::nullopt;
    // A double beyond the float range, such as 1e39, becomes infinite here and fails as an
    // overflow.
    const float f = float(*value);
    if (!std::isfinite(f)) return fail(num::CalcError::Overflow);
    return f;
}

std::optional<float> GuardedSteps::root(std::optional<float> value) {
    if (failed() || !value) return std::nullopt;
    if (*value < 0) return fail(num::CalcError::InvalidArgument);
    return store(std::sqrt(double(*value)));
}

}  // namespace rad::radium

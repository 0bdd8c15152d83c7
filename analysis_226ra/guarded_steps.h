#pragma once

// The arithmetic of the 226Ra computations, one guarded step at a time: a
// step that fails records why and every later step does nothing, so nothing
// is ever computed from the value of a step that failed.

#include "core/numbers.h"

#include <optional>

namespace rad::radium {

class GuardedSteps {
public:
    // a / b stored in single precision. A zero divisor fails as the program
    // always reported it: 0 / 0 as an overflow, anything else / 0 as a
    // division by zero.
    std::optional<float> divide(std::optional<float> a, std::optional<float> b);
    // The value stored in single precision; beyond it, an overflow.
    std::optional<float> store(std::optional<double> value);
    // The square root; of a negative number, an invalid argument.
    std::optional<float> root(std::optional<float> value);

    bool failed() const { return error_.has_value(); }
    std::optional<num::CalcError> error() const { return error_; }

private:
    std::optional<float> fail(num::CalcError error);
    std::optional<num::CalcError> error_;
};

}  // namespace rad::radium

#pragma once

// The efficiency of a scintillation chamber from a counted 226Ra standard:
// counts per second per becquerel of 222Rn. Single precision at every step.

#include "core/numbers.h"

#include <cstdint>
#include <variant>

namespace rad::efficiency {

struct Inputs {
    float backgroundCounts = 0;       // Np
    std::int32_t backgroundTime = 0;  // tp, s
    float sampleCounts = 0;           // Nv
    std::int32_t sampleTime = 0;      // tv, s
    float standardActivity = 0;       // Bq
    float a = 0, b = 0, c = 0;        // ingrowth and decay corrections
};

using Outcome = std::variant<float, num::CalcError>;

// eps = ((Nv/tv - Np/tp) / activity) C / (B A). A zero divisor is a division
// by zero; a value beyond single precision an overflow.
Outcome compute(const Inputs& in);

}  // namespace rad::efficiency

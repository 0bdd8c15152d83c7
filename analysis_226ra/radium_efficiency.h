#pragma once

// The efficiency of a scintillation chamber from a 226Ra standard counted
// by emanation, in 1/(Bq.s):
//   eps = ((Nv/tv - Np/tp) / Astd) C / (B A)
// Single precision at every step; the first step that fails ends it.

#include "core/numbers.h"

#include <cstdint>
#include <optional>

namespace rad::radium {

struct EfficiencyInputs {
    float backgroundCounts = 0;       // Np
    std::int32_t backgroundTime = 0;  // tp, s (not raised to 1: 0 fails)
    float sampleCounts = 0;           // Nv
    std::int32_t sampleTime = 0;      // tv, s (not raised to 1: 0 fails)
    float standardActivity = 0;       // Astd, Bq
    float a = 0, b = 0, c = 0;
};

struct EfficiencyResult {
    std::optional<float> efficiency;
    std::optional<num::CalcError> error;
};

EfficiencyResult computeEfficiency(const EfficiencyInputs& in);

}  // namespace rad::radium

#pragma once

// The 226Ra activity of a water sample by emanation, in Bq/l, with its
// decision threshold (NVA), detection limit (NDA), uncertainty and relative
// uncertainty:
//   activity = ((Nv/tv - Np/tp) / (eps V)) C / (A B)
//   NVA      = k1 sqrt(Np (1 + tp/tv)) / (eps V tp) C / (A B)
//   NDA      = k2^2 / (eps V tv) C / (A B) + 2 NVA
//   NMP      = sqrt((s activity)^2 + |Nv/tv^2 + Np/tp^2| / (eps V)^2)
//   relative = NMP / activity 100
// Single precision at every step. The first step that fails ends the
// computation: the results before it are there, none after it.

#include "core/numbers.h"

#include <cstdint>
#include <optional>

namespace rad::radium {

struct ActivityInputs {
    float backgroundCounts = 0;       // Np
    std::int32_t backgroundTime = 0;  // tp, s
    float sampleCounts = 0;           // Nv
    std::int32_t sampleTime = 0;      // tv, s
    float volume = 0;                 // V, l
    float efficiency = 0;             // eps, 1/(Bq.s)
    float a = 0, b = 0, c = 0;        // ingrowth, decay, counting factors
    float k1 = 0, k2 = 0;             // quantiles of NVA and NDA
    float s = 0;                      // relative uncertainty component
};

struct ActivityResults {
    std::optional<float> activity, nva, nda, uncertainty, relativeUncertainty;
    std::optional<num::CalcError> error;  // why the computation ended early
};

ActivityResults computeActivity(const ActivityInputs& in);

}  // namespace rad::radium

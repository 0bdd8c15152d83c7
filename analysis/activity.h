#pragma once

// The 222Rn activity concentration of a counted water sample at the moment of
// sampling, with its decision threshold (NVA), detection limit (NDA) and
// uncertainty. Single precision at every step, as the results were always
// computed, so that documented results come out digit for digit.

#include "core/numbers.h"

#include <cstdint>
#include <variant>

namespace rad::activity {

// What one sample row and the settings give the computation.
struct Inputs {
    float backgroundCounts = 0;       // Np, impulses in the counting window
    std::int32_t backgroundTime = 0;  // tp, s
    float sampleCounts = 0;           // Nv
    std::int32_t sampleTime = 0;      // tv, s
    float volume = 0;                 // V, l
    float efficiency = 0;             // epsilon, 1/(Bq.s)
    float b = 0, c = 0, d = 0;        // decay corrections, as their cells hold them
    float k1 = 0, k2 = 0;             // quantiles for NVA and NDA
    float s = 0;                      // relative uncertainty component
};

struct Results {
    float activity = 0;  // Bq/l
    float nva = 0;       // decision threshold
    float nda = 0;       // detection limit
    float uncertainty = 0;
    float relativeUncertainty = 0;  // %
};

// The inputs cannot give a result (no counting time, no efficiency or volume,
// a decay factor of zero, no background time, a C of 0 or less: without a
// counting time every result would be 0 whatever was counted).
struct Invalid {};

using Outcome = std::variant<Results, Invalid, num::CalcError>;

// The computation: activity = ((Nv/tv - Np/tp) / (eps V)) C / (B D), and from it
// NVA, NDA, the uncertainty and the relative uncertainty. An arithmetic failure
// (a square root of a negative number, a value beyond single precision) is a CalcError.
Outcome compute(const Inputs& in);

}  // namespace rad::activity

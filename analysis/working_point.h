#pragma once

// The check of a route's working point: the counts of a check source of
// known activity per becquerel, against the value defined for the route.

#include <cstdint>

namespace rad::workingpoint {

// Half-life of 226Ra in days (4.468e9 years of 365 days).
inline constexpr double kHalfLifeDays = 1.63082e12;

// The check source's activity in kBq brought from its reference date to a day
// `ageDays` later.
double presentActivity(float activityAtReference, double ageDays);

struct Verdict {
    float measured = 0;  // U, counts per becquerel
    bool correct = false;  // U / defined >= 1
};

// U = counts / (activity * 1000), compared with the defined value in single precision.
Verdict judge(float counts, double presentActivityKBq, float defined);

}  // namespace rad::workingpoint

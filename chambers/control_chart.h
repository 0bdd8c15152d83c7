#pragma once

// The Shewhart control chart of one chamber's record: its efficiencies, or
// its background rates, entry by entry, against limits from a baseline of
// entries the operator froze. The centre line is the mean of the baseline,
// sigma its sample standard deviation (n - 1); the warning limits lie at
// +-2 sigma, the action limits at +-3 sigma. Below kMinimumBaseline entries
// there are no limits.
//
// The Western Electric rules, each judged on the window of points that ends
// at the point it flags:
//   1  the point lies beyond 3 sigma;
//   2  2 of 3 consecutive points lie beyond 2 sigma on the same side;
//   3  4 of 5 consecutive points lie beyond 1 sigma on the same side;
//   4  8 consecutive points lie on the same side of the centre line.
// "Beyond" is strictly beyond; a point on the centre line belongs to neither side.

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace rad::control {

inline constexpr int kMinimumBaseline = 5;
inline constexpr int kRules = 4;

// The entries of the baseline, numbered from 1, both included.
struct BaselineRange {
    int first = 1;
    int last = 1;
    friend bool operator==(const BaselineRange&, const BaselineRange&) = default;
};

struct Limits {
    double centre = 0;
    double sigma = 0;
    double lowerAction = 0, lowerWarning = 0;
    double upperWarning = 0, upperAction = 0;
};

struct Point {
    int entry = 0;  // from 1
    QString dateText;
    double value = 0;
    bool inBaseline = false;
    bool beyondWarning = false;        // beyond 2 sigma
    bool beyondAction = false;         // beyond 3 sigma
    std::array<bool, kRules> rules{};  // rules 1..4 at [0]..[3]

    bool flagged() const { return rules[0] || rules[1] || rules[2] || rules[3]; }
};

enum class Verdict { None, InControl, Warning, OutOfControl };

// "v poriadku", "varovanie", "mimo kontroly"; empty for None.
QString verdictText(Verdict verdict);

struct Chart {
    std::vector<Point> points;
    std::optional<BaselineRange> baseline;  // as frozen, which may reach beyond the record
    int baselineEntries = 0;                // the entries of the record inside it
    std::optional<Limits> limits;           // none below kMinimumBaseline entries
    Verdict verdict = Verdict::None;        // of the last entry
};

struct Entry {
    QString dateText;
    double value = 0;
};

// The chart of `entries` (entry n at index n-1) with the baseline `baseline`.
Chart buildChart(const std::vector<Entry>& entries, const std::optional<BaselineRange>& baseline);

// The limits of `values` (centre, sigma, warning and action lines); none for
// fewer than kMinimumBaseline values.
std::optional<Limits> limitsOf(const std::vector<double>& values);

// The rule flags of every value against `limits`.
std::vector<std::array<bool, kRules>> ruleFlags(const std::vector<double>& values,
                                                const Limits& limits);

}  // namespace rad::control

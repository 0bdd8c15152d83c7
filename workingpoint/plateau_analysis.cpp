/*
 * Finds the plateau of one route's counting curve. evaluatePlateau fits least-squares lines over
 * windows that slide along the curve, takes the flattest rising window after the first third,
 * widens the plateau to the farthest steps within 10 % of that window's line, and puts the working
 * point a third of the way along it. Each early return records in the outcome how far the search
 * got. FitLine, plateauCurve, fittingHalfWidth and standardActivityToday are the pieces it uses or
 * that its callers need to prepare its input.
 */
#include "workingpoint/plateau_analysis.h"

#include "core/numbers.h"

#include <cmath>
#include <vector>

namespace rad {

namespace {

constexpr double kDeviationLimitPercent = 10;
constexpr float kShortestPlateau = 120;
// Starts the search for the smallest slope above any slope in play; a window at or steeper than
// this is never chosen.
constexpr float kNoSlopeYet = 1000000;

std::size_t at(int k) { return std::size_t(k); }

// The count lies within 10 % of the line at step i.
bool nearLine(const PlateauCurve& c, float slope, float intercept, int i) {
    const float line = slope * c.U[at(i)] + intercept;
    // A line value of 0 counts as not near, which avoids dividing by zero.
    if (line == 0) return false;
    return std::fabs((c.N[at(i)] - line) / line) * 100 <= kDeviationLimitPercent;
}

}  // namespace

void FitLine(const PlateauArray& x, const PlateauArray& y, int from, int to, float& slope,
             float& intercept) {
    const int m = to - from + 1;
    if (m <= 0) return;
    slope = 0;
    intercept = 0;
    float sx = 0, sxx = 0, sy = 0, sxy = 0;
    for (int i = from; i <= to; ++i) {
        const float xi = x[at(i)], yi = y[at(i)];
        sx += xi;
        sxx += xi * xi;
        sy += yi;
        sxy += xi * yi;
    }
    // d is m times the sum of squares less the squared sum: it is 0 for a single point as well as
    // when all X are equal, and then slope and intercept stay 0.
    const float d = float(m) * sxx - sx * sx;
    if (d == 0) return;
    intercept = (sxx * sy - sx * sxy) / d;
    slope = (float(m) * sxy - sx * sy) / d;
}

PlateauCurve plateauCurve(const PlateauTable& table, int route) {
    PlateauCurve c;
    // Step 100 is not read from the table and stays 0.
    for (int k = 1; k <= kPlateauSteps - 1; ++k) {
        c.U[at(k)] = table.voltage(k);
        c.N[at(k)] = table.counts(route, k);
    }
    return c;
}

// Integer division both times: a step of 20 V gives 100 / 20 = 5, then 5 / 2 = 2; a step of 0 or
// less gives 0.
int fittingHalfWidth(int voltageStep) { return voltageStep > 0 ? (100 / voltageStep) / 2 : 0; }

double standardActivityToday(float activityAtReference, double daysSinceReference) {
    // Exponential decay: after one half-life the activity is half its reference value.
    return double(activityAtReference) *
           std::exp(-std::log(2.0) * daysSinceReference / kStandardHalfLifeDays);
}

PlateauResult evaluatePlateau(const PlateauInput& input) {
    const PlateauCurve& c = input.curve;
    const int w = fittingHalfWidth(input.voltageStep);
    PlateauResult r;

    int a = 0;
    // a is the last step with a positive count.
    for (int k = kPlateauSteps; k >= 1; --k) {
        if (c.N[at(k)] > 0) {
            a = k;
            break;
        }
    }
    if (a == 0) return r;  // NoData

    int b = 1;
    // b is the first step whose count and next count are both positive, or 1 when there is none.
    for (int k = 1; k <= kPlateauSteps - 1; ++k) {
        if (c.N[at(k)] > 0 && c.N[at(k + 1)] > 0) {
            b = k;
            break;
        }
    }

    struct Window {
        float slope, intercept;
        int centre;
    };
    std::vector<Window> windows;
    // Only centres whose whole window lies inside b..a are fitted: with w = 5, b = 3 and a = 90
    // the centres run 8 to 85. Falling lines are dropped.
    for (int centre = b + w; centre <= a - w; ++centre) {
        float k = 0, q = 0;
        FitLine(c.U, c.N, centre - w, centre + w, k, q);
        if (k > 0) windows.push_back({k, q, centre});
    }
    r.windows = int(windows.size());
    if (windows.empty()) {
        r.outcome = PlateauOutcome::NoRisingWindow;
        return r;
    }

    // Among the windows after the first third, the smallest slope; of equal ones the later.
    const int n = r.windows;
    float smallest = kNoSlopeYet;
    const Window* chosen = nullptr;
    for (int j = 1; j <= n; ++j) {
        const Window& win = windows[std::size_t(j - 1)];
        // Integer n / 3 skips the first third: with n = 10 only windows 4 to 10 can be chosen, and
        // <= keeps the later of equal slopes.
        if (j > n / 3 && win.slope <= smallest) {
            smallest = win.slope;
            chosen = &win;
        }
    }
    if (!chosen) {
        // Every slope was too steep to qualify: there is no centre to measure from.
        r.outcome = PlateauOutcome::NoWindowChosen;
        return r;
    }
    r.slope = chosen->slope;
    r.intercept = chosen->intercept;
    r.centre = chosen->centre;

    const int s0 = r.centre - w;
    int f0 = 0;
    // Going down, f0 is overwritten at each match, so it ends as the lowest step at or below s0
    // that lies near the line.
    for (int i = s0; i >= 1; --i) {
        if (nearLine(c, r.slope, r.intercept, i)) f0 = i;
    }
    // With no match below s0, the plateau starts at the window's start and the drawn line begins w
    // steps before it.
    if (f0 > 0 && f0 < s0) {
        r.start = f0;
        r.lineStart = f0;
    } else {
        r.start = s0;
        r.lineStart = s0 - w;
    }

    const int e0 = r.centre + w;
    int f1 = 0;
    // f1 ends as the highest step from e0 up that lies near the line, or 0 when none does, which
    // also leaves the drawn line empty.
    for (int i = e0; i <= kPlateauSteps; ++i) {
        if (nearLine(c, r.slope, r.intercept, i)) f1 = i;
    }
    r.end = f1 > e0 ? f1 : e0;
    r.lineEnd = f1;

    // A third of the way along, rounded down: a plateau from step 20 to step 80 gives step 40.
    r.step = r.start + (r.end - r.start) / 3;

    const float atStep = r.slope * c.U[at(r.step)] + r.intercept;
    r.fitValue = atStep <= 0 ? 1.0f : atStep;
    r.relSlope = r.slope / r.fitValue * 100;

    // The negated test also stops on an activity that is not a number.
    if (!(input.presentActivity > 0)) {
        r.outcome = PlateauOutcome::NoActivity;
        return r;
    }
    const double time = input.measuringTime < 1 ? 1.0 : input.measuringTime;
    // Counts per second at the working point divided by the activity in Bq, from the kBq input
    // times 1000.
    r.efficiency = float(double(atStep) / time / (input.presentActivity * 1000));
    r.shortPlateau = r.length(c) <= kShortestPlateau;
    // A voltage typed into the grid may lie beyond 16 bits: no working point then.
    const Result<std::int16_t> voltage = num::roundToInt16(c.U[at(r.step)]);
    if (!voltage) {
        r.outcome = PlateauOutcome::NoWindowChosen;
        return r;
    }
    r.voltage = *voltage;
    r.outcome = PlateauOutcome::Found;
    return r;
}

}  // namespace rad

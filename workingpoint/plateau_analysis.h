#pragma once

// The plateau of a counting curve, as plain computation: `FitLine` and the
// search of `Analyza_NEW` from counts and voltages to the plateau's start,
// end, length and relative slope, the working point one third of the way
// along it, and the efficiency of the detector there. Showing the result,
// asking and writing the settings are the evaluation sequence's work
// (plateau_evaluation.h).
//
// The arrays are indexed by step 1..100; index 0 is unused.

#include "workingpoint/plateau_table.h"

#include <array>
#include <cstdint>

namespace rad {

using PlateauArray = std::array<float, kPlateauSteps + 1>;

// `FitLine`: the least-squares line Y = slope * X + intercept over the points
// from..to, with the sums in single precision. With no points (to < from)
// slope and intercept are left as they are; when all X are equal both are 0.
void FitLine(const PlateauArray& x, const PlateauArray& y, int from, int to, float& slope,
             float& intercept);

// The curve of one route as the evaluation reads it: voltages and counts of
// steps 1..99 from the table; step 100 stays 0.
struct PlateauCurve {
    PlateauArray U{};
    PlateauArray N{};
};
PlateauCurve plateauCurve(const PlateauTable& table, int route);

// Half the width of a fitting window: (100 div step) div 2, 5 for 9 V.
int fittingHalfWidth(int voltageStep);

struct PlateauInput {
    PlateauCurve curve;
    int voltageStep = kPlateauVoltageStep;
    // Seconds counted per step; below 1 counts as 1.
    double measuringTime = 1;
    // The standard's activity today, kBq.
    double presentActivity = 0;
};

enum class PlateauOutcome {
    NoData,          // no positive count ("nie sú dáta")
    NoRisingWindow,  // no window with a rising line: ends without a message
    NoWindowChosen,  // no window's slope qualifies: "Pracovní bod nebyl stanoven !"
    NoActivity,      // no activity of the standard: no working point
    Found,
};

struct PlateauResult {
    PlateauOutcome outcome = PlateauOutcome::NoData;
    int windows = 0;  // n, the windows with a rising line
    // The chosen window: its line and centre (from NoActivity on).
    float slope = 0;
    float intercept = 0;
    int centre = 0;
    // Steps: the plateau, the drawn line (lineStart..lineEnd) and the working point.
    int start = 0;
    int end = 0;
    int lineStart = 0;
    int lineEnd = 0;
    int step = 0;
    float fitValue = 0;         // the line at the working point, 1 when 0 or less
    float relSlope = 0;         // % per V
    float efficiency = 0;       // 1/(Bq.s) at the working point
    bool shortPlateau = false;  // 120 V or less
    std::int16_t voltage = 0;   // the working-point voltage (Found only)

    float startVoltage(const PlateauCurve& c) const { return c.U[std::size_t(start)]; }
    float endVoltage(const PlateauCurve& c) const { return c.U[std::size_t(end)]; }
    float length(const PlateauCurve& c) const { return endVoltage(c) - startVoltage(c); }
    // The fitted line at step i; 0 outside the drawn line.
    float lineAt(const PlateauCurve& c, int i) const {
        return (i >= lineStart && i <= lineEnd) ? slope * c.U[std::size_t(i)] + intercept : 0.0f;
    }
};

PlateauResult evaluatePlateau(const PlateauInput& input);

// The standard's activity brought from its reference date: the half-life used is 157753 days.
inline constexpr double kStandardHalfLifeDays = 157753;
double standardActivityToday(float activityAtReference, double daysSinceReference);

}  // namespace rad

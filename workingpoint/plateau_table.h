#pragma once

// `PlateauTable`: the counting curve of both detectors, 100 steps of high
// voltage with the counts of route 1 and route 2 in their plateau windows.
// The evaluation reads it and the plateau file stores it; the grid of the
// working-point window shows it, and edits in the grid reach it only when
// the plateau file is saved.

#include <array>

namespace rad {

inline constexpr int kPlateauSteps = 100;
// The scan constants: 300 V upwards in steps of Int((1200 - 300) / 100) = 9 V.
inline constexpr int kPlateauVoltageMin = 300;
inline constexpr int kPlateauVoltageMax = 1200;
inline constexpr int kPlateauVoltageStep = (kPlateauVoltageMax - kPlateauVoltageMin) / 100;

// The voltage of step k (1-based) of a scan.
inline constexpr int plateauStepVoltage(int step) {
    return kPlateauVoltageMin + kPlateauVoltageStep * (step - 1);
}

struct PlateauTable {
    // Column 1: voltage of the step; 2: counts of route 1; 3: counts of route 2.
    enum Column { VoltageColumn = 1, Counts1Column = 2, Counts2Column = 3 };

    // [step 1..100][column 1..3]; index 0 of either is unused.
    std::array<std::array<float, 4>, kPlateauSteps + 1> cells{};

    float voltage(int step) const { return cells[std::size_t(step)][VoltageColumn]; }
    float counts(int route, int step) const {
        return cells[std::size_t(step)][std::size_t(route + 1)];
    }
    float& at(int step, int column) { return cells[std::size_t(step)][std::size_t(column)]; }
    float at(int step, int column) const { return cells[std::size_t(step)][std::size_t(column)]; }

    void clear() { cells = {}; }
};

}  // namespace rad

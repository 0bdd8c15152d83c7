#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace rad {

// One scintillation chamber with its current calibration.
struct ChamberRecord {
    QString Name;              // exactly 10 characters, blank-filled: the chamber's identity
    float Background = 0;      // counts in the counting window of the last background
    float Efficiency = 0;      // 1/(Bq.s)
    QString DateText;          // 16 characters, free text
    std::int16_t BackgroundSeconds = 0;
};

// The registry of chambers in use, numbered from 1 as the operator sees them
// (element i-1 of `Chambers` is chamber i).
struct ChamberRegistry {
    std::vector<ChamberRecord> Chambers;
    std::int16_t ChamberCount = 0;
};

}  // namespace rad

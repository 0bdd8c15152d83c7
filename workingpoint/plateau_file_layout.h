#pragma once

// The plateau file (.plt): 2087 bytes, little-endian.
//
//   0     2   reserved, 0
//   2     2   reserved, 0
//   4   400   voltage of steps 1..100, singles (table column 1)
//   404 400   counts of route 1, singles (column 2)
//   804 400   counts of route 2, singles (column 3)
//   1204 855  zero
//   2059  4   HighVoltage1, single
//   2063  1   zero
//   2064  2   MeasuringTime, 16-bit
//   2066  2   the two low-order bytes of HighVoltage2 (a single whose upper
//             half the date covers)
//   2068 19   date and time of saving, "dd.mm.yyyy hh.nn.ss"
//
// Every file of this kind has the same length; the layout is kept as the
// older programs wrote it, HighVoltage2 cut in half included.

#include "core/result.h"
#include "workingpoint/plateau_table.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace rad {

inline constexpr qsizetype kPlateauFileSize = 2087;

namespace pltfile {
inline constexpr qsizetype kVoltages = 4;
inline constexpr qsizetype kCounts1 = 404;
inline constexpr qsizetype kCounts2 = 804;
inline constexpr qsizetype kHighVoltage1 = 2059;
inline constexpr qsizetype kMeasuringTime = 2064;
inline constexpr qsizetype kHighVoltage2 = 2066;
inline constexpr qsizetype kDateText = 2068;
inline constexpr qsizetype kDateTextWidth = 19;
}  // namespace pltfile

struct PlateauFileContents {
    PlateauTable table;
    float highVoltage1 = 0;
    std::int16_t measuringTime = 0;
    // The two bytes at 2066, little-endian: the low half of HighVoltage2.
    std::uint16_t highVoltage2Low = 0;
    QString dateText;
};

// All 2087 bytes: the table, HighVoltage1, the time, HighVoltage2 and the
// date text (cut or padded with blanks to 19 characters), zeros elsewhere.
QByteArray buildPlateauFile(const PlateauTable& table, float highVoltage1,
                            std::int16_t measuringTime, float highVoltage2,
                            const QString& dateText);

// The values as stored. Only a file of exactly 2087 bytes is a plateau file.
Result<PlateauFileContents> parsePlateauFile(const QByteArray& data);

// The first stored number of the table or HighVoltage1 that is not finite
// (NaN or an infinity), as "what, step": nothing when all are finite.
std::optional<QString> firstNonFiniteValue(const PlateauFileContents& contents);

}  // namespace rad

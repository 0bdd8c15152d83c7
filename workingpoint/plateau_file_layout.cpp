/*
 * Lays the plateau table and its companion values out as the fixed 2087-byte plateau file, reads
 * them back, and finds any stored number that is not finite. buildPlateauFile and parsePlateauFile
 * both place cells through cellOffset, so each cell is written and read at the same offset.
 */
#include "workingpoint/plateau_file_layout.h"

#include "core/binary_io.h"

#include <cmath>

namespace rad {

namespace {

// Any column other than 1 and 2 falls to the route 2 block; the loops below pass only 1 to 3.
qsizetype columnOffset(int column) {
    switch (column) {
        case PlateauTable::VoltageColumn:
            return pltfile::kVoltages;
        case PlateauTable::Counts1Column:
            return pltfile::kCounts1;
        default:
            return pltfile::kCounts2;
    }
}

// Each step takes four bytes in its column's block. Step 3 of column 2 lies at 404 + 4 * 2 = 412,
// and step 100 of column 1 ends at byte 403, just before the route 1 block.
qsizetype cellOffset(int step, int column) { return columnOffset(column) + 4 * (step - 1); }

}  // namespace

QByteArray buildPlateauFile(const PlateauTable& table, float highVoltage1,
                            std::int16_t measuringTime, float highVoltage2,
                            const QString& dateText) {
    // Starting from all zeros leaves the unused range and the byte before the measuring time at
    // zero without writing them.
    QByteArray data(kPlateauFileSize, '\0');
    bin::writeI16(data, 0, 0);
    bin::writeI16(data, 2, 0);
    for (int k = 1; k <= kPlateauSteps; ++k) {
        for (int column = 1; column <= 3; ++column)
            bin::writeF32(data, cellOffset(k, column), table.at(k, column));
    }
    bin::writeF32(data, pltfile::kHighVoltage1, highVoltage1);
    bin::writeI16(data, pltfile::kMeasuringTime, measuringTime);
    // A whole single at 2066; the date text then covers its upper half.
    bin::writeF32(data, pltfile::kHighVoltage2, highVoltage2);
    bin::writeText(data, pltfile::kDateText, pltfile::kDateTextWidth, dateText);
    return data;
}

Result<PlateauFileContents> parsePlateauFile(const QByteArray& data) {
    // Any other length is refused before an offset is read, so every read below lies inside the
    // data.
    if (data.size() != kPlateauFileSize) {
        return Error{QStringLiteral("a plateau file has %1 bytes, this one %2")
                         .arg(kPlateauFileSize)
                         .arg(data.size())};
    }
    PlateauFileContents c;
    for (int k = 1; k <= kPlateauSteps; ++k) {
        for (int column = 1; column <= 3; ++column)
            c.table.at(k, column) = *bin::readF32(data, cellOffset(k, column));
    }
    c.highVoltage1 = *bin::readF32(data, pltfile::kHighVoltage1);
    c.measuringTime = *bin::readI16(data, pltfile::kMeasuringTime);
    c.highVoltage2Low = std::uint16_t(*bin::readI16(data, pltfile::kHighVoltage2));
    c.dateText = *bin::readText(data, pltfile::kDateText, pltfile::kDateTextWidth);
    return c;
}

std::optional<QString> firstNonFiniteValue(const PlateauFileContents& contents) {
    // Indexed by table column; index 0 is never used.
    static const char* const names[] = {"", "voltage", "counts of route 1", "counts of route 2"};
    for (int k = 1; k <= kPlateauSteps; ++k) {
        // Steps are checked in order, and columns 1 to 3 within a step. A NaN in route 2's counts
        // at step 7 gives "counts of route 2, step 7" even when a later step holds an infinity.
        for (int column = 1; column <= 3; ++column) {
            if (!std::isfinite(contents.table.at(k, column)))
                return QStringLiteral("%1, step %2").arg(QLatin1String(names[column])).arg(k);
        }
    }
    if (!std::isfinite(contents.highVoltage1)) return QStringLiteral("HighVoltage1");
    return std::nullopt;
}

}  // namespace rad

#pragma once

// `PlateauFile`: the working-point window's curve to and from a plateau file.
//
// Writing takes the grid (possibly edited by hand) into `PlateauTable` and
// writes all 2087 bytes at once, replacing the file atomically. Reading
// takes only a file of exactly 2087 bytes whose numbers are all finite; any
// other file, like any failure, gives the error message and leaves the
// table, the grid and the charts as they were.

#include "core/result.h"
#include "workingpoint/plateau_file_layout.h"

#include <QString>

#include <cstdint>

namespace rad {

struct Context;
class PlateauView;

// "Nastala chyba pri čítaní/zápise súboru" + path + CR + "(" + reason + ")".
QString plateauFileErrorText(const QString& path, const QString& reason);

// Direction 0: the grid into the table, and the table with HighVoltage1,
// HighVoltage2, `measuringTime` and the present date-time into the file.
Status SavePlateauFile(Context& ctx, PlateauView& view, PlateauTable& table, const QString& path,
                       std::int16_t measuringTime);

// Direction 1, after the file was read whole and checked: the table, both
// charts (labels, counts, title = the file's date) and the grid (values as
// "###0"). Returns the file's measuring time (1 when 0 or less).
Result<std::int16_t> LoadPlateauFile(Context& ctx, PlateauView& view, PlateauTable& table,
                                     const QString& path);

}  // namespace rad

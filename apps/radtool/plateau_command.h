#pragma once

// radtool [--home DIR] plateau FILE.plt --route R [--program zelvan|morvik]
//
// "Analýza" of one route of a plateau file, without its window: the plateau
// search on the stored curve with the file's measuring time and the
// standard's activity and reference date from the settings in DIR (the
// program's settings file there; --program says which when both are there).
// Prints
//   {"Route", "Start": {"Step", "Voltage"}, "End": {"Step", "Voltage"},
//    "PlateauLength", "PlateauRelSlope", "WorkingPoint": {"Step", "Voltage"},
//    "StandardEfficiency"}
// Exit 0 with a working point; 1 without one (the reason on standard error);
// 2 when the file or the settings cannot be read.

#include "core/operator.h"

#include <QString>

#include <optional>
#include <ostream>

namespace rad {

struct PlateauRequest {
    QString file;  // resolved
    QString home;
    int route = 1;
    std::optional<QString> programName;
};

int runPlateauCommand(const PlateauRequest& request, Operator& console, std::ostream& out,
                      std::ostream& err);

}  // namespace rad

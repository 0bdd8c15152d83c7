#pragma once

// radtool --home DIR [--yes | --no] plateau-scan --program zelvan|morvik
//         (--device PATH | --simulate) --routes 1,2 --time T -o FILE.plt
//
// "Štart" of the working-point window without its dialogs: the scan of the
// chosen routes through the analyser on PATH (port 1 stands for it) or the
// simulation, with the live status line on standard error; the evaluation
// of each chosen route; the found voltages written to the settings in DIR;
// the plateau file FILE. --yes answers the questions Yes: the parameters go
// into the service settings as a confirmed service settings window stores
// them (StandardEfficiency, PlateauLength, PlateauRelSlope), and the found
// voltages are sent to the analyser. SIGINT stops the scan like "Stop"; the
// file is still saved and the previous voltages come back.

#include "core/operator.h"

#include <QString>

#include <optional>
#include <ostream>

namespace rad {

struct PlateauScanRequest {
    QString output;  // the plateau file, resolved
    QString programName;
    QString home;
    std::optional<QString> device;  // absent: the analyser is simulated
    bool route1 = false;
    bool route2 = false;
    int measuringTime = 0;  // 1..10800
    bool yes = false;
    bool verbose = false;
};

// Exit 0 when a working point was found for every chosen route, 1 otherwise,
// 2 when DIR or its settings cannot be read. Needs a QCoreApplication.
int runPlateauScanCommand(const PlateauScanRequest& request, Operator& console, std::ostream& err);

}  // namespace rad

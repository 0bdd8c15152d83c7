#pragma once

// radtool measure FILE.rad --program zelvan|morvik --home DIR
//                 (--device PATH | --simulate) --rows R1,R2 [--yes | --no] [--decimal SEP]
//
// "Štart merania" without its dialogs: the results file FILE (read when it
// exists, otherwise empty tables of the settings' row count), row R1 of route 1
// and row R2 of route 2 (0: the route is not measured), counted by the analyser
// on PATH (port 1 stands for it) or by the simulation (port 0). The run
// stamps, counts, evaluates and saves FILE as the program's run does;
// questions are answered by --yes / --no, messages and every change of
// status panel 1 (the live status line) go to standard error, one line each.
//
// SIGINT is the STOP button: the run ends at once and nothing is saved. A
// second SIGINT ends the process.
//
// A port that cannot be opened or written ends the run as a stop would: such
// a start reaches no analyser and would count nothing, and a run of empty
// counts must not be saved as a measurement.

#include "core/operator.h"

#include <QChar>
#include <QString>

#include <optional>
#include <ostream>

namespace rad {

struct MeasureRequest {
    QString file;         // the results file, resolved
    QString programName;  // "zelvan" or "morvik"
    QString home;
    std::optional<QString> device;  // absent: the analyser is simulated
    int row1 = 0;
    int row2 = 0;
    QChar decimalSeparator;
    // The console writes every status text itself.
    bool verbose = false;
};

// Exit 0 when the run reached its end step and FILE was saved; 1 when it was
// stopped, a start failed, a row was refused by its check, the port could not
// be opened or written, or the save failed; 2 when the folder, FILE or the settings
// cannot be read or a row lies outside 0..RowCount. Needs a QCoreApplication.
int runMeasureCommand(const MeasureRequest& request, Operator& console, std::ostream& err);

}  // namespace rad

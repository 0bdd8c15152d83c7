#pragma once

// `RunPlateau`: the scan of the chosen routes' high voltage from 300 V
// upwards in 9 V steps. At each step the analyser counts for the measuring
// time and the sums of the plateau windows go into the grid, the charts and
// `PlateauTable`. A route finishes when its detector starts to discharge
// (it counts more than one and a half times the standard's activity) or at
// 1200 V: its high voltage goes back to 300 V and nothing more is recorded
// for it. The 101st voltage (1200 V) is measured to finish the routes still
// running; it has no row, so nothing of it is stored.
//
// The operator's stop (`RequestStop`) ends the scan at its next check, in
// every wait; a failed transaction ends it as well.
//
// "Štart" of the working-point window wraps the scan: the route choice, the
// file name and the measuring time, the scan, the evaluation of each chosen
// route, the offer to set the voltages, the plateau file and the closing.

#include "workingpoint/plateau_table.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace rad {

class Analyser;
struct WorkingPointSession;

enum class PlateauRunEnd {
    Completed,  // the end rule or the last voltage
    Stopped,    // the operator's stop
    Failed,     // a transaction failed
};

struct PlateauRunOutcome {
    PlateauRunEnd end = PlateauRunEnd::Completed;
    int lastStep = 0;  // the last step measured (up to 101)
    std::array<bool, 3> finished{};
};

QString plateauFinishedText(int route);  // "Meranie pracovného bodu pre TRASU č.1 ukončené ..."
// The question "Štart" asks first when no port is set: the scan needs the analyser.
QString plateauNeedsAnalyserText();

PlateauRunOutcome RunPlateau(WorkingPointSession& session, Analyser& analyser);

// What "Štart" needs to know once its questions are answered; radtool
// gives it without asking.
struct PlateauStartChoice {
    QString path;  // the plateau file
    std::int16_t measuringTime = 0;
};

// The file name of a scan as the operator typed it made final: a name whose
// upper-case form holds ".PLT" stays; otherwise every "." becomes "_" and
// ".PLT" is appended.
QString finalPlateauFileName(const QString& typed);
// "ddmmhhnn.plt" of the present time.
QString defaultPlateauFileName(const QDateTime& now);

// The questions of "Štart" (without a port first whether to scan in
// simulation, then the route choice, file name, time); nothing when the
// operator ended the command.
std::optional<PlateauStartChoice> AskPlateauStart(WorkingPointSession& session);

struct PlateauStartOutcome {
    PlateauRunOutcome run;
    bool saved = false;
    // The working-point voltage found for route 1 / 2 (0: none).
    std::array<std::int16_t, 3> found{};
};

// Steps 5 to 13 of "Štart" for the chosen routes: the scan, then — when it
// completed — the evaluation, the warnings for routes without a voltage and
// the offer to send the voltages. A route without a working point (and
// every route of a stopped or failed scan) gets its previous high voltage
// back, in the settings and in the analyser. The plateau file is saved in
// every case; then the window closes. The end of the desktop session stops
// the scan as "Stop" does and is carried out only after all this (see
// core/session_end_hold.h).
PlateauStartOutcome RunPlateauStart(WorkingPointSession& session, Analyser& analyser,
                                    const PlateauStartChoice& choice);

// "Štart" whole.
void StartPlateau(WorkingPointSession& session, Analyser& analyser);

}  // namespace rad

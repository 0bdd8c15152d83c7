#pragma once

// The toolbar commands "Nový", "Ulož" and "Načítaj" of the working-point
// window, and its "Stop". ("Štart" is in plateau_scan.h, "Analýza" and
// "Nastav" in plateau_evaluation.h; "Tlač" and "Zavrieť" are the window's.)

#include <QString>

namespace rad {

struct WorkingPointSession;

// "Nový": the scroll bars off, the strips hidden, both routes' views and
// the table reset, and the window's fit forgotten.
void NewPlateau(WorkingPointSession& session);

// "Ulož": asks for a path and saves the grid into it; returns whether a file was written.
bool SavePlateauCommand(WorkingPointSession& session);

// "Načítaj": asks for a path and loads it; a file that cannot be loaded
// leaves everything as it was. Returns whether a file was loaded.
bool LoadPlateauCommand(WorkingPointSession& session);

// "Stop": the running scan ends at its next check; the high voltages stay
// where they were.
void StopPlateau(WorkingPointSession& session);

}  // namespace rad

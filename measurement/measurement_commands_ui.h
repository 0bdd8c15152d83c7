#pragma once

// The measurement in the main window: "ŠTART" and "Štart merania" (F5) run
// `START_MERENI` with the row choice dialog; "STOP" and "Stop merania" (F6),
// enabled only while a run holds the commands, ask it to end.

#include "core/command_entry_ui.h"

namespace rad {

struct Context;
class SpectraUi;

// The measurement shows its spectrum-only rows in `spectra`.
CommandEntries measurementCommands(Context& ctx, CommandHost& host, SpectraUi& spectra);

// `START_MERENI` with the program's dialogs; nothing while a transaction runs.
void startMeasurement(Context& ctx, CommandHost& host, SpectraUi& spectra);

}  // namespace rad

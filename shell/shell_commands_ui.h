#pragma once

// The program's own commands: the end ("&Ukončenie programu"), the menu "?"
// with the about box ("O programe") and the manual ("Príručka"), service mode ("&Servis"), the
// printer choice ("&Voĺba tlačiarne"), and the results in the tables: "Nový", "Načítaj" and "Ulož"
// on the toolbar,
// "&Nový", "&Načítať" and "&Uložiť" in the menu "&Data".

#include "core/command_entry_ui.h"

#include <functional>

namespace rad {

struct Context;
class PrinterSetup;
class SpectraUi;

// `requestExit` asks for the end of the program; service mode closes the
// spectrum views of `spectra` when it ends.
CommandEntries shellCommands(Context& ctx, CommandHost& host, PrinterSetup& printerSetup,
                             SpectraUi& spectra, std::function<void()> requestExit);

}  // namespace rad

#pragma once

// The analyser's commands in the main window: "RS232" and "&Komunikácia" open
// the port settings `frm_port`; the test panel's buttons talk to the analyser
// directly.

#include "core/command_entry_ui.h"

#include <functional>

namespace rad {

struct Context;

// `spectraChanged` runs after a test panel button refilled the spectra.
CommandEntries deviceCommands(Context& ctx, CommandHost& host,
                              std::function<void()> spectraChanged);

// The port settings dialog `frm_port`, modal; nothing without an analyser.
void openPortSettings(Context& ctx, QWidget* parent);

}  // namespace rad

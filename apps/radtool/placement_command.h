#pragma once

// radtool save-placement: a hidden command, left out of the usage text, that
// writes the window placement file of a program folder through the programs'
// own save. It exists for the crash-safety checks of scripts/killsave.sh,
// which need a process that does nothing but that save.
//
//   radtool --home DIR save-placement zelvan|morvik STATE TOP LEFT WIDTH HEIGHT

#include "cli.h"

#include <ostream>

namespace rad {

int runSavePlacement(const CommandLine& line, Operator& op, std::ostream& out, std::ostream& err);

}  // namespace rad

#pragma once

// radtool set-password 1|2: replaces a service password of the program folder
// by the line read from standard input. Only its salted hash is stored.

#include "cli.h"

#include <istream>
#include <ostream>

namespace rad {

// `home` is the program folder; the password is the first line of `in`
// without its line end. Faults of the password file that the programs pass
// over silently are reported on `err`. Returns the exit code.
int setServicePassword(const QString& home, const QString& which, std::istream& in,
                       std::ostream& err);

// The command as the command table runs it, reading standard input.
int runSetPassword(const CommandLine& line, Operator& op, std::ostream& out, std::ostream& err);

}  // namespace rad

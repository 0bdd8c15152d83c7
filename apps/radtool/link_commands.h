#pragma once

// radtool's commands that talk to the analyser over a serial port:
//
//   link — the link check of the programs' start-up; exit 0 when the analyser
//          answered the stop command, 1 when it did not;
//   read — the stop command, which ends any measurement and returns the
//          analyser's memory: {"Channels": [512 counts]} on standard output,
//          the window sums on standard error; exit 0 when the block arrived.
//
// The port is `--port N` (1..16, default 1); `--device PATH` says which device
// that number stands for, otherwise the program folder's port override file or
// the default device does. Texts still name the port "COM" + N.

#include "core/operator.h"

#include <QString>

#include <optional>
#include <ostream>

namespace rad {

struct LinkTarget {
    QString programFolder;
    int port = 1;
    std::optional<QString> device;
};

int runLinkCommand(const LinkTarget& target, Operator& console, std::ostream& out,
                   std::ostream& err);
int runReadCommand(const LinkTarget& target, Operator& console, std::ostream& out,
                   std::ostream& err);

}  // namespace rad

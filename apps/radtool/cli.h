#pragma once

// radtool's command line: options, the command table and the exit codes.
//
//   radtool [--home DIR] [--yes | --no] [--verbose] COMMAND ARGUMENTS...
//   radtool [options] link|read [--device PATH] [--port N]
//   radtool [options] evaluate FILE.rad --program zelvan|morvik [--decimal SEP] [-o OUT.rad]
//
// Options may stand anywhere; "--" ends them. The last of --yes / --no wins.

#include "console_operator.h"
#include "core/result.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <ostream>

namespace rad {

inline constexpr int kExitOk = 0;
// link / read: the analyser did not answer.
inline constexpr int kExitNoAnswer = 1;
// Bad arguments, an unreadable file, a file of unknown kind.
inline constexpr int kExitError = 2;

struct CommandLine {
    std::optional<QString> home;
    ConsoleAnswers answers;
    bool help = false;
    // link / read: the device that port `port` (1..16) stands for.
    std::optional<QString> device;
    std::optional<int> port;
    // evaluate: the program whose rules apply, the decimal separator of the
    // numbers written (the locale's when absent) and the file written.
    std::optional<QString> program;
    std::optional<QChar> decimal;
    std::optional<QString> output;
    QString command;
    QStringList operands;
};

// `arguments` without the program's own name.
Result<CommandLine> parseCommandLine(const QStringList& arguments);

QString usageLine();

// Runs one radtool command: its output goes to `out`, messages and errors to
// `err`, one line each. Returns the exit code.
int runRadtool(const QStringList& arguments, std::ostream& out, std::ostream& err);

}  // namespace rad

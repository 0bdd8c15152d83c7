#pragma once

// What the desktop programs answer on the command line before any window
// system is touched: `--help` and `--version` print and end, and an option
// the program does not know is refused, so all three work on a machine
// without a display.

#include "core/variant.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace rad {

struct CommandLineAnswer {
    QString text;
    int exitCode = 0;
    // A refusal goes to standard error; `--help` and `--version` to standard output.
    bool toStandardError = false;
};

// The answer to `--help` or `--version` (the first one given), the refusal
// of an unknown option (exit code 2), or nothing when the program should
// start its windows. The options of Qt itself (`-platform`, `-session` of a
// session manager's restart, ...) are left to Qt.
std::optional<CommandLineAnswer> answerWithoutWindows(const Variant& variant,
                                                      const QStringList& arguments);

// The results file named after the options (`zelvan --home DIR den.rad`), to
// be loaded once the main window is up; empty when none is named. A second
// file is refused by `answerWithoutWindows`. A relative name is the shell's:
// from the current folder, whatever --home says.
QString resultsFileArgument(const QStringList& arguments);

// "zelvan 7.2.0"
QString programVersionText(const Variant& variant);

}  // namespace rad

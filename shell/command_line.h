#pragma once

// What the desktop programs answer on the command line before any window
// system is touched: `--help` and `--version` print and end, so they work on a
// machine without a display.

#include "core/variant.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace rad {

struct CommandLineAnswer {
    QString text;  // for standard output
    int exitCode = 0;
};

// The answer to `--help` or `--version` (the first one given), or nothing
// when the program should start its windows.
std::optional<CommandLineAnswer> answerWithoutWindows(const Variant& variant,
                                                      const QStringList& arguments);

// "zelvan 7.2.0"
QString programVersionText(const Variant& variant);

}  // namespace rad

#pragma once

// radtool's command line: options, the command table and the exit codes.
//
//   radtool [--home DIR] [--yes | --no] [--verbose] COMMAND ARGUMENTS...
//   radtool [options] link|read [--device PATH] [--port N]
//   radtool [options] evaluate FILE.rad --program zelvan|morvik [--decimal SEP] [-o OUT.rad]
//   radtool [options] iso11929 FILE.rad --program zelvan|morvik
//   radtool [options] control NAME --kind efficiency|background
//   radtool [options] measure FILE.rad --program zelvan|morvik (--device PATH | --simulate)
//                     --rows R1,R2 [--decimal SEP]
//   radtool [options] export FILE.rad --program zelvan|morvik [--routes 1,2] [--decimal SEP]
//                     -o OUT.xlsx|OUT.csv
//   radtool [options] print FILE.rad --program zelvan|morvik [--routes 1,2] -o OUT.pdf
//   radtool [options] plateau FILE.plt --route R [--program zelvan|morvik]
//   radtool [options] plateau-scan --program zelvan|morvik (--device PATH | --simulate)
//                     --routes 1,2 --time T -o FILE.plt
//
// Options may stand anywhere; "--" ends them. --yes and --no exclude each other.
// A relative FILE, OUT or PATH is taken from the --home folder, else from the
// current folder (the desktop programs take the shell's current folder).

#include "console_operator.h"
#include "core/result.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <ostream>
#include <utility>

namespace rad {

inline constexpr int kExitOk = 0;
// link / read: the analyser did not answer.
inline constexpr int kExitNoAnswer = 1;
// measure: the run was stopped, failed, was refused or its file was not saved.
inline constexpr int kExitNotMeasured = 1;
// control: the chamber is neither in the registry nor has a record.
inline constexpr int kExitNoChamber = 1;
// Bad arguments, an unreadable file, a file of unknown kind.
inline constexpr int kExitError = 2;

struct CommandLine {
    std::optional<QString> home;
    ConsoleAnswers answers;
    bool help = false;
    // The command whose --help was asked for (empty: radtool's own).
    QString helpCommand;
    bool version = false;
    // link / read / measure: the device that port `port` (1..16; measure: 1) stands for.
    std::optional<QString> device;
    std::optional<int> port;
    // evaluate, measure: the program whose rules apply and the decimal
    // separator of the numbers written (the locale's when absent);
    // evaluate: the file written.
    std::optional<QString> program;
    std::optional<QChar> decimal;
    std::optional<QString> output;
    // measure: the simulated analyser instead of a device, and the rows of
    // route 1 and route 2 (0: the route is not measured).
    bool simulate = false;
    std::optional<std::pair<int, int>> rows;
    // export, print, plateau-scan: the routes (1, 2 or both; both when absent
    // for export and print).
    std::optional<std::pair<bool, bool>> routes;
    // control: the record charted, "efficiency" or "background".
    std::optional<QString> kind;
    // plateau: the route evaluated; plateau-scan: the seconds per step.
    std::optional<int> route;
    std::optional<int> time;
    QString command;
    QStringList operands;
};

// `arguments` without the program's own name.
Result<CommandLine> parseCommandLine(const QStringList& arguments);

// `radtool --help`: the common options and every command with a line of
// description.
QString helpText();
// `radtool COMMAND --help`: the command's synopsis, what it does and its
// options; empty for a command radtool does not know.
QString commandHelpText(const QString& command);

// `text` as UTF-8 and a line break, flushed: how radtool writes its lines.
void writeTextLine(std::ostream& stream, const QString& text);
// An object as one line of compact JSON (the records commands' answers).
void writeJsonLine(std::ostream& stream, const QJsonObject& object);

// The commands that draw pages and so need the window layer and a
// QGuiApplication (`print`, `sample label`); main() supplies them. Without
// them, both are refused.
using PageCommand = int (*)(const CommandLine& line, Operator& op, std::ostream& out,
                            std::ostream& err);

// Whether the command line is `print` or `sample label`.
bool drawsPages(const CommandLine& line);
// Whether the arguments ask for a command that draws pages, the only ones
// that need a QGuiApplication (every other command stays headless).
bool asksForPages(const QStringList& arguments);

// Runs one radtool command: its output goes to `out`, messages and errors to
// `err`, one line each; `pages` runs the commands that draw pages. Returns the
// exit code.
int runRadtool(const QStringList& arguments, std::ostream& out, std::ostream& err,
               PageCommand pages = nullptr);

}  // namespace rad

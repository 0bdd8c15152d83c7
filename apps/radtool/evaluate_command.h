#pragma once

// radtool evaluate FILE.rad --program zelvan|morvik --home DIR [--yes | --no]
//                  [--decimal SEP] [-o OUT.rad]
// The main window's "Analýza" on a results file: the settings and the chamber
// registry of DIR, questions answered by --yes / --no, messages on standard
// error. What an accepted answer stores (the registry, the record files) is
// written into DIR, as the program would.

#include "core/operator.h"

#include <QChar>
#include <QString>

#include <optional>
#include <ostream>

namespace rad {

struct EvaluateRequest {
    QString file;
    QString programName;  // "zelvan" or "morvik"
    QString home;
    QChar decimalSeparator;
    std::optional<QString> output;  // the file itself when absent
};

// Exit 0 when the evaluated tables were written, 2 when the file cannot be
// read or written.
int runEvaluateCommand(const EvaluateRequest& request, Operator& op, std::ostream& err);

}  // namespace rad

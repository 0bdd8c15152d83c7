#pragma once

// radtool [--home DIR] export FILE.rad --program zelvan|morvik [--routes 1,2]
//                [--decimal SEP] -o OUT.xlsx|OUT.csv
// The main window's "Excel" on a results file: one workbook with a sheet per
// route, or (for OUT.csv) OUT_1.csv and OUT_2.csv, written as the program
// writes them. Nothing is opened afterwards.

#include "core/operator.h"

#include <QChar>
#include <QString>

#include <ostream>

namespace rad {

struct ExportCommandRequest {
    QString file;
    QString programName;  // "zelvan" or "morvik"
    QString home;
    bool route1 = true;
    bool route2 = true;
    QChar decimalSeparator;
    QString output;
};

// Exit 0 when every file was written, 2 when the results file cannot be read
// or an export file cannot be written.
int runExportCommand(const ExportCommandRequest& request, Operator& op, std::ostream& out,
                     std::ostream& err);

}  // namespace rad

#pragma once

// radtool [--home DIR] report ...: the test reports of a program folder.
// Each prints JSON on one line; exit 0, 1 when refused (the reason on
// standard error), 2 for a bad command line.
//   report make --samples ID[,ID...] [--lang sk|en] [--conformity] [--deviations T]
//                                   {"Id", "File", "State": "draft"}
//   report remake ID [--lang sk|en] [--conformity yes|no] [--deviations T]
//   report review ID                {"Id", "File", "State": "reviewed"}
//   report issue ID --key FILE.p12 [--passphrase-file F]
//                                   {"Id", "File", "Sha256"}; the passphrase
//                                   is asked without echo when no file is given
//   report amend ID --reason T [--deviations T]
//                                   a new draft "ID-Z1" that replaces ID once issued
//   report list [--state S] [--customer T] [--from DATE] [--to DATE]
//                                   {"Reports": [...]}
//   report verify FILE.pdf          exit 0 only when the signature is valid over
//                                   the whole file, the signer an approver on the
//                                   day, and the journal holds the file issued and
//                                   not withdrawn; else 1 with the reason
// make, remake, issue and amend draw the report: main() runs them with a
// display-free GUI application.

#include <QString>
#include <QStringList>

#include <istream>
#include <ostream>

namespace rad {

int runReportCommand(const QString& home, const QStringList& arguments, std::istream& in,
                     std::ostream& out, std::ostream& err);

}  // namespace rad

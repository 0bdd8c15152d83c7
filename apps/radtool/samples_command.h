#pragma once

// radtool customer | sample | person: the laboratory's customers, received
// samples and personnel in the records of a program folder. Each prints
// JSON on one line; exit 0, 1 when the records refuse (the reason on
// standard error), 2 for bad arguments.
//   customer add --name N [--address A] [--contact C] [--email E] [--phone P]
//                                       {"Id": n}
//   customer list                       {"Customers": [...]}
//   sample add --customer ID --point P --sampled "DD.MM.YYYY HH:MM"
//              --determination 222Rn|226Ra [--sampled-by S] [--received T]
//              [--received-by U] [--condition T] [--volume L] [--container C]
//              [--reference R] [--note T]  the sample object
//   sample list [--state S] [--customer ID] [--text T]  {"Samples": [...]}
//   sample show ID | sample reject ID --reason T | sample cancel ID --reason T
//   sample label ID -o FILE.pdf|FILE.png  {"Id": ..., "File": ...}; its label as
//              the windows print it (sample_label_command_ui.h: it draws, so
//              main() runs it with a display-free GUI application)
//   person add --name N --user LOGIN... --role R... [--function F]
//              [--certificate FILE.pem|FILE.p12] [--from DATE] [--to DATE]
//              [--password-file F] [--passphrase-file F]
//              The service password is asked for on the terminal (or read
//              from standard input, or from the file), as the windows ask.
//   person list                         {"Personnel": [...]}

#include "core/result.h"
#include "samples/sample_label.h"

#include <QString>
#include <QStringList>

#include <istream>
#include <ostream>

namespace rad {

int runCustomerCommand(const QString& home, const QStringList& arguments, std::ostream& out,
                       std::ostream& err);
int runSampleCommand(const QString& home, const QStringList& arguments, std::ostream& out,
                     std::ostream& err);
// What the label of sample `id` carries, from the records of `home`: the
// sample and its customer. An unknown sample or customer, or records that
// cannot be read, is an Error with the reason (notices of the records go to `err`).
Result<samples::LabelContent> sampleLabelContent(const QString& home, const QString& id,
                                                 std::ostream& err);

int runPersonCommand(const QString& home, const QStringList& arguments, std::istream& in,
                     std::ostream& out, std::ostream& err);

}  // namespace rad

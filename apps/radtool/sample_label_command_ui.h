#pragma once

// radtool [--home DIR] sample label ID -o FILE.pdf|FILE.png
// The label of a received sample as the windows print it: a PDF page of
// 70 x 37 mm, or a PNG at 300 dpi. Prints {"Id": ID, "File": path} on one
// line; exit 1 when the sample (or its customer) is unknown, the suffix is
// neither .pdf nor .png or the label cannot be made or written, 2 for a bad
// command line. Needs a QGuiApplication (radtool's main() makes one on the
// offscreen platform).

#include <QString>
#include <QStringList>

#include <ostream>

namespace rad {

// `arguments`: what follows "sample label".
int runSampleLabelCommand(const QString& home, const QStringList& arguments, std::ostream& out,
                          std::ostream& err);

}  // namespace rad

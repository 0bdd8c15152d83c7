#pragma once

// radtool [--home DIR] print FILE.rad --program zelvan|morvik [--routes 1,2] -o OUT.pdf
// The pages "Tlač výsledkov" prints after loading FILE, as a PDF: A4
// landscape with 10 mm margins, the caption the program shows after loading
// the file, and the header of column 17 from the settings of DIR. Needs a
// QGuiApplication (radtool's main() makes one on the offscreen platform).

#include "cli.h"

#include <ostream>

namespace rad {

class Operator;

int runPrintCommand(const CommandLine& line, Operator& op, std::ostream& out, std::ostream& err);

// The commands that draw pages: `print`, and `sample label`
// (sample_label_command_ui.h).
int runPageCommand(const CommandLine& line, Operator& op, std::ostream& out, std::ostream& err);

// radtool's main() for `print` and `sample label`: a QGuiApplication on the
// offscreen platform, so no display is needed, then the command line run with
// both available.
int runWithPages(int& argc, char** argv);

}  // namespace rad

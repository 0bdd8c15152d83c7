#pragma once

// A results file put into both route tables as the program shows them after
// loading it: the settings of the program folder (they decide the header of
// column 17), the tables set up, the file read.

#include "core/result.h"

#include <QString>

namespace rad {

struct Context;

// Returns the main window's caption after loading `file` through the program's
// "Načítať": the program's title, two blanks and the path in capitals in brackets.
Result<QString> loadResultsTables(Context& ctx, const QString& file);

}  // namespace rad

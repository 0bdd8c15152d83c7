#pragma once

// A results file (*.rad) as JSON.

#include "core/result.h"
#include "json_value.h"

#include <QByteArray>

namespace rad {

// "Layout" ("NEW" or "old"), "RowCount", and "Route1"/"Route2": R + 1 rows of
// the 25 cells of columns 1..25, row 0 being the header line, every row placed
// as the reader of its layout places it. A damaged file is an error.
Result<JsonValue> dumpResultsFile(const QByteArray& data);

}  // namespace rad

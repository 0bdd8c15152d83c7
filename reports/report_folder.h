#pragma once

// What the report book takes from a program folder: laboratorium.cfg,
// iso11929.cfg, and each program's setting whether a result below its
// decision threshold reads as "< detection limit". The renderer is the
// caller's (it draws).

#include "core/result.h"
#include "core/variant.h"
#include "reports/report_book.h"

#include <QString>

namespace rad::reports {

// The folder's `ResultsAsNda` of `program` (its settings file); false when
// the file or the field is not there.
bool resultsAsNdaIn(const QString& folder, ProgramKind program);

// An error names the file and line that cannot be read.
Result<ReportSetup> folderReportSetup(const QString& folder);

}  // namespace rad::reports

#pragma once

// What the report book takes from a program folder: laboratorium.cfg,
// iso11929.cfg, and each program's setting whether a result below its
// decision threshold reads as "< detection limit". The renderer is the
// caller's (it draws).

#include "core/result.h"
#include "core/variant.h"
#include "reports/report_book.h"

#include <QString>

#include <vector>

namespace rad::records {
class Records;
}
namespace rad::samples {
class SampleBook;
}

namespace rad::reports {

// The folder's `ResultsAsNda` of `program` (its settings file); false when
// the file or the field is not there.
bool resultsAsNdaIn(const QString& folder, ProgramKind program);

// An error names the file and line that cannot be read.
Result<ReportSetup> folderReportSetup(const QString& folder);

// What a report file is verified against: the journal's report entries and
// the personnel list of every station of the server, when the records go to
// one and it answers (a report issued at another station verifies too);
// else the folder's own.
struct VerificationSources {
    std::vector<records::JournalRow> journal;
    std::vector<samples::Person> personnel;
    bool offline = false;  // the server is away: the folder's own were read
};
Result<VerificationSources> verificationSources(records::Records& records,
                                                samples::SampleBook& book);

}  // namespace rad::reports

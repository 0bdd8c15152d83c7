#pragma once

// A results file in the technical records: its cells for the journal's
// comparisons, its rows for the register, and what a load, a save and an
// import of it write there.

#include "core/result.h"
#include "output/results_file.h"
#include "records/cell_diff.h"
#include "records/records.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace rad {

// Both tables of a results file, keyed by route (1, 2); row 0 is the header
// line and each row's cells stand at their table column (column 0 is empty).
records::FileCells resultsFileCells(const ResultsFileContents& contents);

// The register rows of a results file: every data row that holds any text.
std::vector<records::RegisterRow> resultsRegisterRows(const QString& file,
                                                      const ResultsFileContents& contents);

// How the records name a results file: its absolute, cleaned path.
QString recordsFileKey(const QString& path);

// A date cell of a row that holds a date the calendar does not have
// ("29.02.2025 08:30"): the register keeps the row, but with no day, so no
// date search finds it.
struct ImpossibleDate {
    QString file;
    int route = 0;
    int row = 0;
    int column = 0;
    QString header;           // the column's header in the file
    QString text;             // the cell
    QString english() const;  // "a.rad: route 1, row 3, Odber: 29.02.2025 08:30"
};

// The date cells (sampling, circulation, start) that hold digits but no date.
std::vector<ImpossibleDate> impossibleDates(const QString& file,
                                            const ResultsFileContents& contents);

// The status line's words for them, naming the first few; empty when none.
QString impossibleDatesNotice(const std::vector<ImpossibleDate>& dates);

struct RecordsNote {
    std::int64_t seq = 0;  // the entry written; 0 when none
    records::CellDifference difference;
    records::RegisterCounts counts;
    std::vector<ImpossibleDate> impossibleDates;  // rows the register holds with no day
};

// A results file as loaded: compared with the last state the records know.
// Any difference (also a file the records have never seen) becomes one
// `outside-change` entry listing the cells; the known state and the register
// then follow the file.
Result<RecordsNote> noteLoadedResultsFile(records::Records& records, const QString& path,
                                          const QByteArray& bytes);

// A results file just saved: its changed cells against the last known state
// become one `save` entry; the known state and the register follow. A save
// that left the bytes as they were journals nothing.
Result<RecordsNote> noteSavedResultsFile(records::Records& records, const QString& path,
                                         const QByteArray& bytes);

// Back-fills the register from a results file and journals nothing. A file
// the records never knew becomes known as it is; a known one keeps its known
// state, so that a difference is still journaled at its next load.
Result<RecordsNote> importResultsFile(records::Records& records, const QString& path,
                                      const QByteArray& bytes);

}  // namespace rad

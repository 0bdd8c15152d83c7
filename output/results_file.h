#pragma once

// The results file (*.rad): the complete contents of both route tables as
// text, columns 1 to 25 of every row, headers included. Code page 1250, CR LF
// line ends:
//   "NEW"
//   " R "                      the row count, a blank on either side
//   R + 1 lines of route 1     header row first
//   R + 1 lines of route 2
// A row line is 25 cells, each followed by one tab. A file whose first line
// is not "NEW" comes from the layout before the sample-number column: its
// cells stand one column further left from the kind on.

#include "core/result.h"
#include "core/variant.h"
#include "tables/route_table.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace rad {

struct Context;

// The cells of one data row as the table takes them, indexed by column;
// column 0 (the row number) is left empty.
using ResultsRow = std::array<QString, RouteTable::kColumns>;

// A results file read whole and checked, ready to be put into the tables.
struct ResultsFileContents {
    bool newLayout = true;
    int rowCount = 0;
    // Data rows 1..rowCount of route 1 (index 0) and route 2 (index 1).
    std::array<std::vector<ResultsRow>, 2> routes;
    // The header line of each route as stored, its cells placed like those of
    // a data row (a short header line leaves the missing cells empty). The
    // tables keep their own headers; the file's are for inspection.
    std::array<ResultsRow, 2> headers;
};

// The largest row count a results file may hold (the tables' limit).
inline constexpr int kMaxResultsRows = 20;

// Reads the bytes of a results file. Refuses, with the reason in words, a file
// that ends early, whose row count is not a whole number of rows from 1 to 20,
// or whose row lines hold fewer cells than the layout stores.
Result<ResultsFileContents> parseResultsFile(const QByteArray& bytes);

// The bytes of a results file holding both tables, rows 0 to the tables' row
// count. A tab or line break inside a cell would split the row, so it is
// written as a blank.
QByteArray formatResultsFile(const RouteTable& route1, const RouteTable& route2);

// The program a results file belongs to, by the header of column 7 of its
// route-1 header line: "Čas odberu" is zelvan's, "Uzavretie vzorky v
// Em.nádobe" morvik's; any other header names none.
std::optional<ProgramKind> resultsFileProgram(const ResultsFileContents& contents);

// The question before a file of the other program is loaded, naming the
// program whose file it is (title "Pozor", Yes and No).
QString otherProgramQuestion(const Variant& fileProgram);

// Whether a read failed because the operator declined to load a file of
// the other program (the question already said everything).
bool isDeclinedLoad(const Error& error);

// Puts a checked results file into both tables: `RowCount`, the rows and
// their kind marks. The tables keep their own headers.
void putIntoTables(Context& ctx, const ResultsFileContents& contents);

enum class ResultsFileMode : std::int16_t { Write = 0, Read = 1 };

// `ResultsFile`(path, 0) writes both tables to `path`, replacing the file
// atomically; `ResultsFile`(path, 1) reads both tables and `RowCount` from it
// and marks the rows by their kinds. A file of the other program is loaded
// only when the operator agrees. A file that cannot be read or is damaged
// changes nothing; every failure is shown in a "Pozor" box and returned. On
// success the caption names the file.
Status ResultsFile(Context& ctx, const QString& path, ResultsFileMode mode);

}  // namespace rad

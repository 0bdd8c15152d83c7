#pragma once

// The spreadsheet export ("&Export do MS Excel", toolbar "xls"): the visible
// columns of the chosen route tables, side by side, numbers as numbers and
// everything else as text. An .xlsx workbook holds one sheet per route
// ("TRASA 1", "TRASA 2"); CSV writes one file per route (NAME_1.csv,
// NAME_2.csv), UTF-8 with a byte order mark, ";" between fields, CR LF between
// lines, quoted as RFC 4180 asks, numbers with the locale's decimal separator,
// and a text a spreadsheet would run as a formula written as text (with a
// leading apostrophe: see core/csv_field.h). The workbook stores texts as
// strings, which a spreadsheet never runs.
// No spreadsheet program is needed to write either.

#include "core/result.h"
#include "tables/route_table.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

namespace rad {

struct Context;

struct SheetCell {
    enum class Type { Empty, Text, Number };
    Type type = Type::Empty;
    QString text;          // Text: the cell's text; Number: its trimmed text
    double number = 0;     // Number
    QString numberFormat;  // Number: like the cell's, "0.0000E+00", "0.0000", "0"
    friend bool operator==(const SheetCell&, const SheetCell&) = default;
};

// How one cell of a table goes to the sheet. The header row, the sample
// number, the chamber and the description (columns 2, 3, 4) are always text;
// any other cell is a number when its whole trimmed text, commas read as
// dots, is one decimal number, and text otherwise.
SheetCell exportCell(int tableRow, int tableColumn, const QString& text);

struct ExportSheet {
    QString name;  // "TRASA 1"
    // Per sheet column: the width in characters of the spreadsheet's default font.
    std::vector<double> columnWidths;
    // [sheet row][sheet column], both from 0: table row r is sheet row r.
    std::vector<std::vector<SheetCell>> rows;
};

// The columns wider than 1 twip of a table, side by side, with all its rows.
ExportSheet exportSheet(const RouteTable& table);

// A spreadsheet column width in characters for a table width in twips.
double sheetColumnWidth(int twips);

// Writes the workbook to a temporary file beside `path` and renames it over
// `path`, so a failure leaves no half-written file. The workbook gets the
// permissions of any other save (fileio::writeAtomically), and leftovers of
// killed exports are removed like a save's.
Status writeXlsx(const QString& path, const std::vector<ExportSheet>& sheets);

// One sheet as CSV text.
QByteArray formatCsv(const ExportSheet& sheet, QChar decimalSeparator);

enum class ExportFormat { Xlsx, Csv };

struct ExportRequest {
    QString path;  // the name chosen in the save dialog
    ExportFormat format = ExportFormat::Xlsx;
    bool route1 = false;
    bool route2 = false;
};

namespace spreadsheet {
QString saveTitle();   // the save dialog's title
QString saveFilter();  // "...(*.xlsx)|*.xlsx|CSV (*.csv)|*.csv", the program's filter form
QString failureText(const QString& path, const QString& reason);
// Status line after an export: "Exportované do FOLDER: NAME_1.csv, NAME_2.csv".
QString writtenText(const QStringList& paths);
// Added to it when the desktop has no program that opens the written files.
QString noLauncherText(qsizetype files);
}  // namespace spreadsheet

// The save dialog's start: the folder "DATA" with the results file's name
// (`ResultsFileName`) and the extension .xlsx; only the folder when there is
// no results file.
QString exportDefaultPath(const Context& ctx);

// The format a save-dialog answer asks for: CSV when its filter was chosen or
// the name ends in .csv; an .xlsx name gets its extension when it has none.
ExportRequest exportRequestFor(QString path, bool csvFilterChosen, bool route1, bool route2);

// The files a request writes: the .xlsx itself, or NAME_1.csv / NAME_2.csv
// for the chosen routes.
QStringList exportPaths(const ExportRequest& request);

// When a file the request writes exists already, asks whether to replace it;
// true when nothing is in the way or the operator answers Yes.
bool confirmExportOverwrite(Context& ctx, const ExportRequest& request);

// Writes the chosen routes of `ctx`. A failure is shown once, with the file's
// name and the reason, and ends the export. Returns the files written, which
// the status line names.
Result<QStringList> ExportResults(Context& ctx, const ExportRequest& request);

}  // namespace rad

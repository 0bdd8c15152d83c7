/*
 * Turns the route tables into spreadsheet output. exportSheet reads a table's visible columns into
 * an ExportSheet of typed cells, with exportCell deciding for each cell whether it is a number.
 * The sheets then go either to one .xlsx workbook through libxlsxwriter or to one CSV file per
 * route. ExportResults drives an export: it builds a sheet per chosen route, takes the file names
 * from exportPaths in the same route order, and writes them while the operator sees the busy
 * state. The workbook is written into a reserved temporary file beside the target and is renamed
 * over the target only after it closed without error.
 */
#include "output/spreadsheet_export.h"

#include "core/context.h"
#include "core/csv_field.h"
#include "core/file_io.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace rad {

namespace {

// A whole decimal number: sign, digits with at most one point, an optional
// exponent. Capture 1: the decimals; capture 2: the exponent.
const QRegularExpression& numberPattern() {
    // As the code numbers them, capture 1 is the decimals after a point that follows digits,
    // capture 2 the digits of a number that begins with its point (".5"), and capture 3 the
    // exponent; at most one of 1 and 2 is filled. "1." matches with an empty capture 1. The
    // pattern is built once, on first use.
    static const QRegularExpression re(
        QStringLiteral("^[+-]?(?:\\d+(?:\\.(\\d*))?|\\.(\\d+))([eE][+-]?\\d+)?$"));
    return re;
}

QString zeros(qsizetype n) { return QString(n, QLatin1Char('0')); }

// "0.0000E+00" for 3.4567E-01, "0.00" for 1,25, "0" for 120.
QString numberFormatOf(const QRegularExpressionMatch& m) {
    // Only one of the two decimal captures can hold digits, so the max picks that one: "1.25"
    // gives 2, ".5" gives 1 and "120" gives 0.
    const qsizetype decimals = std::max(m.captured(1).size(), m.captured(2).size());
    QString format = decimals > 0 ? QStringLiteral("0.") + zeros(decimals) : QStringLiteral("0");
    // The exponent's own sign and digits don't shape the format: any exponent adds the same
    // "E+00".
    if (!m.captured(3).isEmpty()) format += QStringLiteral("E+00");
    return format;
}

// These columns stay text even when they look numeric, so a sample number such as "007" is not
// turned into the number 7.
bool alwaysText(int column) {
    return column == SampleNo || column == ChamberName || column == Description;
}

// A new empty file beside `path`, closed, for a writer that wants a name. It
// is created with the permissions a save gives (those of the file it
// replaces, or what the umask leaves of rw-rw-rw-), since the writer keeps them.
Result<QString> reserveTemporaryBeside(const QString& path) {
    const QFileInfo target(path);
    // A new file gets rw for everyone here and the umask narrows it, as for a save; a replaced
    // file passes its own permissions on to the workbook.
    const QFileDevice::Permissions permissions =
        target.exists()
            ? target.permissions()
            : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                  QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    QString error;
    // NewOnly makes the open fail rather than reuse an existing file, so each attempt either
    // creates a fresh file or tells why not.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QFile file(fileio::temporaryNameBeside(path));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions)) {
            // Setting the permissions again after creation gives the new file the replaced file's
            // exact bits, which the umask may have narrowed at creation.
            if (target.exists()) file.setPermissions(permissions);
            return file.fileName();
        }
        error = file.errorString();
        // A failed open while the name exists means another file holds that name. Any other
        // failure, such as a folder without write access, ends the search at once with its reason.
        // After 100 taken names, the last reason is returned.
        if (file.exists()) continue;  // the name was taken: try another
        break;
    }
    return Error{error};
}

Status writeWorkbook(const QString& path, const std::vector<ExportSheet>& sheets) {
    // encodeName gives the path in the file system's encoding, which the C library expects.
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook* book = workbook_new(name.constData());
    if (!book) return Error{QStringLiteral("workbook could not be created")};
    // There is one format per distinct number-format string, shared by all the sheets of the
    // workbook. The reference taken below lets a newly added format be stored in the map in place.
    std::map<QString, lxw_format*> formats;
    for (const ExportSheet& sheet : sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(book, sheet.name.toUtf8().constData());
        if (!ws) {
            workbook_close(book);
            return Error{QStringLiteral("sheet %1 could not be added").arg(sheet.name)};
        }
        // Widths are indexed by sheet column, in the same order as the cells of each row.
        for (size_t c = 0; c < sheet.columnWidths.size(); ++c)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), sheet.columnWidths[c], nullptr);
        for (size_t r = 0; r < sheet.rows.size(); ++r) {
            for (size_t c = 0; c < sheet.rows[r].size(); ++c) {
                const SheetCell& cell = sheet.rows[r][c];
                lxw_error e = LXW_NO_ERROR;
                if (cell.type == SheetCell::Type::Number) {
                    lxw_format*& f = formats[cell.numberFormat];
                    if (!f) {
                        f = workbook_add_format(book);
                        format_set_num_format(f, cell.numberFormat.toUtf8().constData());
                    }
                    e = worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), cell.number, f);
                } else if (cell.type == SheetCell::Type::Text) {
                    e = worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c),
                                               cell.text.toUtf8().constData(), nullptr);
                }
                // Empty cells are skipped and leave e at no error. On an error the workbook is
                // still closed, which releases it; writeXlsx then removes the file it left behind.
                if (e != LXW_NO_ERROR) {
                    workbook_close(book);
                    return Error{QString::fromUtf8(lxw_strerror(e))};
                }
            }
        }
    }
    // libxlsxwriter assembles and writes the file on close, so errors of the write itself surface
    // here.
    if (const lxw_error e = workbook_close(book); e != LXW_NO_ERROR)
        return Error{QString::fromUtf8(lxw_strerror(e))};
    return Ok{};
}

}  // namespace

// Example: " 1,25 " becomes the candidate "1.25", which matches, giving the number 1.25 with text
// "1,25" and format "0.00". "1,234.5" becomes "1.234.5", which has two points and stays text.
SheetCell exportCell(int tableRow, int tableColumn, const QString& text) {
    // Empty text gives an Empty cell, which the workbook leaves blank and CSV writes as an empty
    // text field.
    if (text.isEmpty()) return {};
    SheetCell cell{.type = SheetCell::Type::Text, .text = text};
    if (tableRow == 0 || alwaysText(tableColumn)) return cell;
    QString candidate = text.trimmed();
    candidate.replace(QLatin1Char(','), QLatin1Char('.'));
    const QRegularExpressionMatch m = numberPattern().match(candidate);
    if (!m.hasMatch()) return cell;
    bool ok = false;
    const double value = candidate.toDouble(&ok);
    if (!ok) return cell;
    return {.type = SheetCell::Type::Number,
            .text = text.trimmed(),
            .number = value,
            .numberFormat = numberFormatOf(m)};
}

double sheetColumnWidth(int twips) {
    // 15 twips a pixel on a 96 dpi screen; a character of the default font is
    // 7 pixels wide, and a column has 5 pixels of padding.
    return std::max(0.0, (twips / 15.0 - 5.0) / 7.0);
}

ExportSheet exportSheet(const RouteTable& table) {
    ExportSheet sheet;
    sheet.name = QStringLiteral("TRASA %1").arg(table.route());  // export text, not translated
    std::vector<int> columns;
    for (int c = 0; c < RouteTable::kColumns; ++c) {
        // Columns of 0 or 1 twip are left out. Cells are taken through the same column list, so
        // each row lines up with columnWidths.
        if (table.columnWidth(c) > 1) {
            columns.push_back(c);
            sheet.columnWidths.push_back(sheetColumnWidth(table.columnWidth(c)));
        }
    }
    // The bound is inclusive because row 0 is the header: a table of n data rows gives n + 1 sheet
    // rows.
    for (int r = 0; r <= table.rowCount(); ++r) {
        std::vector<SheetCell> row;
        for (const int c : columns) row.push_back(exportCell(r, c, table.cell(r, c)));
        sheet.rows.push_back(std::move(row));
    }
    return sheet;
}

Status writeXlsx(const QString& path, const std::vector<ExportSheet>& sheets) {
    const Result<QString> temporary = reserveTemporaryBeside(path);
    // Without a reserved name nothing is written, and the target stays as it was.
    if (!temporary) return temporary.error();
    if (const Status written = writeWorkbook(*temporary, sheets); !written) {
        // The half-written temporary file is removed, so a failure leaves the target untouched.
        QFile::remove(*temporary);
        return written;
    }
    // rename() replaces an existing file in one step.
    if (std::rename(QFile::encodeName(*temporary).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        // The reason is read from errno before QFile::remove, which could change errno.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(*temporary);
        return Error{reason};
    }
    fileio::removeLeftovers(path);
    return Ok{};
}

QByteArray formatCsv(const ExportSheet& sheet, QChar decimalSeparator) {
    QString text;
    for (const std::vector<SheetCell>& row : sheet.rows) {
        QStringList fields;
        for (const SheetCell& cell : row) {
            if (cell.type != SheetCell::Type::Number) {
                fields.append(csv::textField(cell.text));
                continue;
            }
            QString number = cell.text;
            // A number's text holds at most one point or comma, since the pattern allows one.
            // Replacing both therefore yields exactly one separator: "1,25" becomes "1.25" for a
            // '.' locale. Numbers are quoted; all other cells, empty ones included, go through
            // csv::textField.
            number.replace(QLatin1Char(','), decimalSeparator);
            number.replace(QLatin1Char('.'), decimalSeparator);
            fields.append(csv::quoted(number));
        }
        text += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    // The UTF-8 byte order mark goes ahead of the text.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

namespace spreadsheet {

QString saveTitle() { return QCoreApplication::translate("Output", "Export výsledkov meraní"); }

QString saveFilter() {
    return QCoreApplication::translate("Output",
                                       "Zošit programu Excel (*.xlsx)|*.xlsx|CSV (*.csv)|*.csv");
}

QString failureText(const QString& path, const QString& reason) {
    return QCoreApplication::translate("Output",
                                       "Nastala chyba pri transporte dát do MS Excel.\n(%1: %2)")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString writtenText(const QStringList& paths) {
    if (paths.isEmpty()) return QString();
    QStringList names;
    for (const QString& p : paths) names.append(QFileInfo(p).fileName());
    // The folder is taken from the first path only. That holds for all of them, because
    // exportPaths puts both CSV files in one folder and an xlsx export is a single path.
    return QCoreApplication::translate("Output", "Exportované do %1: %2")
        .arg(QDir::toNativeSeparators(QFileInfo(paths.constFirst()).absolutePath()),
             names.join(QStringLiteral(", ")));
}

QString noLauncherText(qsizetype files) {
    // The singular is used for exactly one file, and the plural for any other count.
    return (files == 1 ? QCoreApplication::translate("Output", "Súbor sa nedá otvoriť")
                       : QCoreApplication::translate("Output", "Súbory sa nedajú otvoriť")) +
           QCoreApplication::translate(
               "Output", ": v systéme nie je predvolený program pre tento typ súboru.");
}

}  // namespace spreadsheet

QString exportDefaultPath(const Context& ctx) {
    const QString folder = ctx.path(QStringLiteral("DATA"));
    const QString results = ctx.state.ResultsFileName.trimmed();
    if (results.isEmpty()) return folder;
    // completeBaseName drops only the last suffix: "run.final.res" gives "run.final.xlsx" in the
    // DATA folder.
    return QDir(folder).filePath(QFileInfo(results).completeBaseName() + QStringLiteral(".xlsx"));
}

ExportRequest exportRequestFor(QString path, bool csvFilterChosen, bool route1, bool route2) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    // "a.csv" is CSV whatever the filter, and "a.xlsx" stays a workbook even under the CSV filter.
    // With the CSV filter, "a" becomes "a.csv" and "a.txt" becomes "a.txt.csv"; without it they
    // become "a.xlsx" and "a.txt.xlsx". The suffix is lowercased, so "A.CSV" gets no second
    // extension.
    const bool csv = suffix == QLatin1String("csv") || (csvFilterChosen && suffix != "xlsx");
    if (csv && suffix != QLatin1String("csv")) path += QStringLiteral(".csv");
    if (!csv && suffix != QLatin1String("xlsx")) path += QStringLiteral(".xlsx");
    return {path, csv ? ExportFormat::Csv : ExportFormat::Xlsx, route1, route2};
}

QStringList exportPaths(const ExportRequest& request) {
    // The xlsx path is returned even when no route is chosen.
    if (request.format == ExportFormat::Xlsx) return {request.path};
    const QFileInfo info(request.path);
    QStringList paths;
    // Route 1 comes before route 2, the order in which ExportResults builds its sheets, so
    // paths[i] is the file of sheets[i]. For example, "out.csv" gives "out_1.csv" and "out_2.csv".
    for (int route = 1; route <= 2; ++route) {
        if (!(route == 1 ? request.route1 : request.route2)) continue;
        paths.append(info.dir().filePath(
            QStringLiteral("%1_%2.%3").arg(info.completeBaseName()).arg(route).arg(info.suffix())));
    }
    return paths;
}

bool confirmExportOverwrite(Context& ctx, const ExportRequest& request) {
    const QStringList paths = exportPaths(request);
    // One question covers all the files of the request, whichever of them exist.
    if (std::none_of(paths.begin(), paths.end(),
                     [](const QString& p) { return QFileInfo::exists(p); }))
        return true;
    return ctx.op.message({.text = QCoreApplication::translate(
                               "Output", "Súbor s týmto menom už existuje. Chcete ho prepísať?"),
                           .title = QCoreApplication::translate("Output", "Pozor ..."),
                           .icon = Icon::Question,
                           .buttons = Buttons::YesNo}) == Answer::Yes;
}

Result<QStringList> ExportResults(Context& ctx, const ExportRequest& request) {
    std::vector<ExportSheet> sheets;
    if (request.route1) sheets.push_back(exportSheet(ctx.table1));
    if (request.route2) sheets.push_back(exportSheet(ctx.table2));
    // With no route chosen, nothing is written, no message appears and the list is empty.
    if (sheets.empty()) return QStringList{};

    const QStringList paths = exportPaths(request);
    const auto fail = [&](const QString& path, const Error& error) -> Result<QStringList> {
        ctx.op.message({.text = spreadsheet::failureText(path, error.message),
                        .title = QCoreApplication::translate("Output", "Pozor"),
                        .icon = Icon::Exclamation});
        return error;
    };
    // Every path below clears the busy state before it shows a message or sets the status line.
    ctx.op.setBusy(true);
    if (request.format == ExportFormat::Xlsx) {
        const Status written = writeXlsx(paths.at(0), sheets);
        ctx.op.setBusy(false);
        if (!written) return fail(paths.at(0), written.error());
        ctx.op.setStatus(1, spreadsheet::writtenText(paths));
        return paths;
    }
    // The CSV files are written one at a time. A failure stops the loop, and files already written
    // stay in place.
    for (size_t i = 0; i < sheets.size(); ++i) {
        const QString& path = paths.at(qsizetype(i));
        const Status written =
            fileio::writeAtomically(path, formatCsv(sheets[i], ctx.decimalSeparator));
        if (!written) {
            ctx.op.setBusy(false);
            return fail(path, written.error());
        }
    }
    ctx.op.setBusy(false);
    ctx.op.setStatus(1, spreadsheet::writtenText(paths));
    return paths;
}

}  // namespace rad

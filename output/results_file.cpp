#include "output/results_file.h"

#include <QCoreApplication>

#include "core/context.h"
#include "core/cp1250.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "output/results_records.h"
#include "output/unsaved_tables.h"
#include "records/context_records.h"
#include "tables/route_row_kinds.h"
#include "tables/route_table_setup.h"

#include <cmath>

namespace rad {

namespace {

constexpr int kStoredColumns = 25;  // columns 1..25; the row number is not stored
const QString kNewMarker = QStringLiteral("NEW");

QString kTitle() { return QCoreApplication::translate("Output", "Pozor"); }

QString unreadableMessage(const QString& path, const QString& reason) {
    return QCoreApplication::translate("Output",
                                       "Súbor %1 nie je čitateľný súbor výsledkov: %2. "
                                       "Tabuľky trás zostali bez zmeny.")
        .arg(path, reason);
}

QString unopenableMessage(const QString& path, const QString& reason) {
    return QCoreApplication::translate("Output",
                                       "Súbor výsledkov %1 sa nepodarilo otvoriť (%2). "
                                       "Tabuľky trás zostali bez zmeny.")
        .arg(path, reason);
}

QString unwritableMessage(const QString& path, const QString& reason) {
    return QCoreApplication::translate("Output",
                                       "Súbor výsledkov %1 sa nepodarilo uložiť (%2). "
                                       "Údaje v tabuľkách trás zostávajú.")
        .arg(path, reason);
}

// The lines of the text; a line ends at CR LF, CR or LF, and the last line
// may lack its end.
QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.append(text.mid(start));
    return lines;
}

// A cell text as a row line can hold it.
QString storable(const QString& cell) {
    QString out = cell;
    for (QChar& c : out) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return out;
}

void showFailure(Context& ctx, const QString& text) {
    ctx.op.message({.text = text, .title = kTitle(), .icon = Icon::Exclamation});
}

QString kDeclined() {
    return QCoreApplication::translate("Output", "súbor iného programu sa nenačítal");
}

}  // namespace

std::optional<ProgramKind> resultsFileProgram(const ResultsFileContents& contents) {
    const QString& header = contents.headers[0][SamplingTime];
    // The headers as the file holds them.
    const QString zelvanHeader = QStringLiteral("Čas odberu");                    // not translated
    const QString morvikHeader = QStringLiteral("Uzavretie vzorky v Em.nádobe");  // not translated
    if (header == zelvanHeader) return ProgramKind::Zelvan;
    if (header == morvikHeader) return ProgramKind::Morvik;
    return std::nullopt;
}

QString otherProgramQuestion(const Variant& fileProgram) {
    return QCoreApplication::translate(
               "Output", "Súbor výsledkov patrí programu %1. Chcete ho napriek tomu načítať ?")
        .arg(fileProgram.title);
}

bool isDeclinedLoad(const Error& error) { return error.message == kDeclined(); }

Result<ResultsFileContents> parseResultsFile(const QByteArray& bytes) {
    const QStringList lines = splitLines(cp1250::decode(bytes));
    const auto endsEarly = [](qsizetype lineNo) {
        return Error{QCoreApplication::translate("Output", "súbor končí predčasne, chýba riadok %1")
                         .arg(lineNo)};
    };

    ResultsFileContents contents;
    if (lines.size() < 2) return endsEarly(lines.size() + 1);
    contents.newLayout = lines.at(0) == kNewMarker;

    const double count = num::readNumber(lines.at(1));
    const double rounded = std::isfinite(count) ? num::roundHalfEven(count) : 0.0;
    if (rounded < 1 || rounded > kMaxResultsRows) {
        return Error{
            QCoreApplication::translate("Output", "počet riadkov „%1“ nie je číslo od 1 do %2")
                .arg(lines.at(1).trimmed())
                .arg(kMaxResultsRows)};
    }
    contents.rowCount = int(rounded);

    // The old layout stores one cell less: its last cell would fall beyond column 25.
    const int shift = contents.newLayout ? 0 : 1;
    const int cellsNeeded = kStoredColumns - shift;
    // A cell is the text before a tab; text after the last tab is no cell.
    const auto place = [shift](const QStringList& parts) {
        ResultsRow row;
        const qsizetype cells = parts.size() - 1;
        if (cells >= 1) row[Kind] = parts.at(0);
        for (int c = 2; c <= kStoredColumns && c <= cells; ++c) {
            const int column = c + shift;
            if (column <= kStoredColumns) row[size_t(column)] = parts.at(c - 1);
        }
        return row;
    };
    qsizetype next = 2;
    for (size_t route = 0; route < contents.routes.size(); ++route) {
        if (next >= lines.size()) return endsEarly(next + 1);
        contents.headers[route] = place(lines.at(next).split(QLatin1Char('\t')));
        ++next;
        for (int r = 1; r <= contents.rowCount; ++r, ++next) {
            if (next >= lines.size()) return endsEarly(next + 1);
            const QStringList parts = lines.at(next).split(QLatin1Char('\t'));
            const qsizetype cells = parts.size() - 1;
            if (cells < cellsNeeded) {
                return Error{
                    QCoreApplication::translate("Output", "riadok %1 má %2 buniek namiesto %3")
                        .arg(next + 1)
                        .arg(cells)
                        .arg(cellsNeeded)};
            }
            contents.routes[route].push_back(place(parts));
        }
    }
    return contents;
}

QByteArray formatResultsFile(const RouteTable& route1, const RouteTable& route2) {
    const int rows = route1.rowCount();
    QString text;
    const QString lineEnd = QStringLiteral("\r\n");
    text += kNewMarker + lineEnd;
    text += QLatin1Char(' ') + QString::number(rows) + QLatin1Char(' ') + lineEnd;
    for (const RouteTable* table : {&route1, &route2}) {
        for (int r = 0; r <= rows; ++r) {
            for (int c = 1; c <= kStoredColumns; ++c)
                text += storable(table->cell(r, c)) + QLatin1Char('\t');
            text += lineEnd;
        }
    }
    return cp1250::encode(text);
}

void putIntoTables(Context& ctx, const ResultsFileContents& contents) {
    ctx.state.RowCount = std::int16_t(contents.rowCount);
    ResizeRouteTables(ctx, contents.rowCount);
    for (int route = 1; route <= 2; ++route) {
        RouteTable& table = ctx.table(route);
        const auto& rows = contents.routes[size_t(route - 1)];
        for (int r = 1; r <= contents.rowCount; ++r) {
            const ResultsRow& cells = rows[size_t(r - 1)];
            table.setCell(r, RowNo, QString::number(r));
            table.setCell(r, Kind, cells[Kind]);
            if (const int code = KindCode(cells[Kind])) MarkRowForKind(ctx, table, code, r);
            for (int c = 2; c <= kStoredColumns; ++c) table.setCell(r, c, cells[size_t(c)]);
        }
    }
}

Status ResultsFile(Context& ctx, const QString& path, ResultsFileMode mode) {
    ctx.op.setBusy(true);
    const auto done = [&ctx](Status status) {
        ctx.op.setBusy(false);
        return status;
    };

    if (mode == ResultsFileMode::Write) {
        const QByteArray bytes = formatResultsFile(ctx.table1, ctx.table2);
        if (const Status written = fileio::writeAtomically(path, bytes); !written) {
            ctx.op.setBusy(false);
            showFailure(ctx, unwritableMessage(path, written.error().message));
            return written;
        }
        // The file first, then its entry: a kill between the two is found as
        // an outside change at the next load.
        if (ctx.records) {
            // A date the calendar does not have leaves its row without a day in the register.
            const Result<RecordsNote> noted = noteSavedResultsFile(*ctx.records, path, bytes);
            if (noted && !noted->impossibleDates.empty())
                ctx.op.setStatus(1, impossibleDatesNotice(noted->impossibleDates));
        }
        setTablesFile(ctx, path);
        noteTablesSaved(ctx, path, bytes);
        ctx.setResultsCaption(ctx.variant.title + QStringLiteral("  [") + path + QLatin1Char(']'));
        return done(Ok{});
    }

    // Read the whole file and check it before the tables are touched.
    const Result<QByteArray> bytes = fileio::readAll(path);
    if (!bytes) {
        ctx.op.setBusy(false);
        showFailure(ctx, unopenableMessage(path, bytes.error().message));
        return bytes.error();
    }
    const Result<ResultsFileContents> parsed = parseResultsFile(*bytes);
    if (!parsed) {
        ctx.op.setBusy(false);
        showFailure(ctx, unreadableMessage(path, parsed.error().message));
        return parsed.error();
    }

    const ResultsFileContents& contents = *parsed;
    const std::optional<ProgramKind> program = resultsFileProgram(contents);
    if (program && *program != ctx.variant.kind) {
        const Variant& other = *program == ProgramKind::Zelvan ? zelvanVariant() : morvikVariant();
        ctx.op.setBusy(false);
        if (ctx.op.message({otherProgramQuestion(other), kTitle(), Icon::Question,
                            Buttons::YesNo}) != Answer::Yes)
            return Error{kDeclined()};
        ctx.op.setBusy(true);
    }
    putIntoTables(ctx, contents);

    // morvik names the loaded file after one blank; both in its real case.
    ctx.setResultsCaption(ctx.variant.title +
                          (ctx.variant.isZelvan() ? QStringLiteral("  [") : QStringLiteral(" [")) +
                          path + QLatin1Char(']'));
    // What differs from the state the records know (an edit by another tool,
    // an old copy put back, a save whose entry was never written) is journaled.
    if (ctx.records) (void)noteLoadedResultsFile(*ctx.records, path, *bytes);
    setTablesFile(ctx, path);
    // The tables as they now stand: their own headers, and an older layout
    // already moved to its columns.
    noteTablesSaved(ctx, path, formatResultsFile(ctx.table1, ctx.table2));
    return done(Ok{});
}

}  // namespace rad

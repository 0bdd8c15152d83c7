/*
 * Feeds a results file into the technical records. The bytes are parsed again with
 * parseResultsFile, and from the contents come the cell tables the journal compares, the register
 * rows and the date cells that hold no calendar date. The three public note functions share one
 * path, note. It reads the store's known state of the file under its cleaned absolute path, writes
 * a journal entry only when the SHA-256 of the bytes differs from that state, and sets the known
 * state and register rows in the same write call. An import passes no entry at all.
 */
#include "output/results_records.h"

#include "core/date_text.h"
#include "core/numbers.h"
#include "samples/sample_book.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace rad {

namespace {

QStringList cellsOf(const ResultsRow& row) {
    QStringList cells;
    cells.reserve(static_cast<qsizetype>(row.size()));
    for (const QString& cell : row) cells.append(cell);
    return cells;
}

// A value cell: null when empty, a double when it is a number, else its text.
QVariant valueOf(const QString& cell) {
    // Trimmed first, so a cell of blanks is null; readPlainNumber with the Decimal kind decides
    // what counts as a number, and anything else stays as the trimmed text.
    const QString text = cell.trimmed();
    if (text.isEmpty()) return {};
    const num::PlainNumber number = num::readPlainNumber(text, num::NumberKind::Decimal);
    if (number) return number.value;
    return text;
}

// A "counts / time" cell split into its two values.
std::pair<QVariant, QVariant> pairOf(const QString& cell) {
    const num::PairText pair = num::splitPair(cell);
    // Without a slash the whole cell is the first value and the second is null; for example "120"
    // gives 120 and null.
    if (!pair.hasSlash) return {valueOf(cell), QVariant()};
    return {valueOf(pair.first), valueOf(pair.second)};
}

QDate dayOf(const QString& cell) {
    const std::optional<QDateTime> when = dates::parse(cell);
    // A cell that does not parse gives an invalid date, which the register rows treat as no day.
    return when ? when->date() : QDate();
}

// Cells holding only whitespace count as empty, so such a row is left out of the register.
bool blank(const ResultsRow& row) {
    for (const QString& cell : row) {
        if (!cell.trimmed().isEmpty()) return false;
    }
    return true;
}

QByteArray sha256Of(const QByteArray& bytes) {
    // Hex text, so the hash can go into the entry details as a string and be compared with the
    // stored one.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

enum class Event { Load, Save, Import };

Result<RecordsNote> note(records::Records& records, const QString& path, const QByteArray& bytes,
                         Event event) {
    // A file that does not parse writes nothing to the records and returns the parse error.
    const Result<ResultsFileContents> parsed = parseResultsFile(bytes);
    if (!parsed) return parsed.error();
    const QString key = recordsFileKey(path);
    const records::FileCells cells = resultsFileCells(*parsed);
    const QByteArray sha = sha256Of(bytes);
    records::RecordsStore* store = records.store();
    std::optional<records::KnownFile> known;
    if (store) {
        // An unreadable known state counts as none: the entry then lists every cell.
        if (auto read = store->knownFile(key)) known = read.value();
    }
    // The state the records hold after this call: the key, the hash and the cells as JSON.
    const records::KnownFile now{key, sha, records::cellsToJson(cells)};
    const records::RegisterUpdate rows{key, resultsRegisterRows(key, *parsed)};
    RecordsNote outcome;
    // Found for every event, including an unchanged file and an import.
    outcome.impossibleDates = impossibleDates(key, *parsed);
    if (event == Event::Import) {
        // Passing no entry writes nothing to the journal; the known state is passed only when none
        // was read, so an existing known state is left as it was.
        auto written = records.write(std::nullopt, known ? std::nullopt : std::optional(now), rows);
        if (!written) return written.error();
        outcome.counts = written->counts;
        return outcome;
    }
    // Identical bytes by hash write nothing: seq stays 0 and the difference stays empty, while
    // impossibleDates is still returned.
    if (known && known->sha256 == sha) return outcome;
    records::FileCells before;
    // Without a known state, or with stored cells that no longer read as JSON, the diff runs
    // against empty tables, so every cell is listed.
    if (known) before = records::cellsFromJson(known->cells).value_or(records::FileCells{});
    outcome.difference = records::diffCells(before, cells);
    records::Entry entry;
    entry.kind =
        event == Event::Save ? records::EntryKind::Save : records::EntryKind::OutsideChange;
    entry.subject.file = key;
    entry.details = records::toJson(outcome.difference);
    entry.details.insert(QLatin1String("sha256"), QString::fromLatin1(sha));
    if (known)
        entry.details.insert(QLatin1String("sha256Before"), QString::fromLatin1(known->sha256));
    // Only a load records whether the file was known before; for a file never seen it is false.
    if (event == Event::Load) entry.details.insert(QLatin1String("known"), known.has_value());
    auto written = records.write(entry, now, rows);
    if (!written) return written.error();
    // The samples the saved rows name move on with the work. The save
    // stands whatever happens to them; a failure here is the store's, and
    // the next save tries again.
    if (event == Event::Save) (void)samples::SampleBook(records).followSavedRows(rows.rows);
    outcome.seq = written->seq;
    outcome.counts = written->counts;
    return outcome;
}

}  // namespace

// Route 1 goes under key 1 and route 2 under key 2, and each table's first row is the file's
// header line.
records::FileCells resultsFileCells(const ResultsFileContents& contents) {
    records::FileCells cells;
    for (int route = 1; route <= 2; ++route) {
        const std::size_t r = static_cast<std::size_t>(route - 1);
        records::CellTable table;
        table.rows.push_back(cellsOf(contents.headers[r]));
        for (const ResultsRow& row : contents.routes[r]) table.rows.push_back(cellsOf(row));
        cells.routes[route] = std::move(table);
    }
    return cells;
}

std::vector<records::RegisterRow> resultsRegisterRows(const QString& file,
                                                      const ResultsFileContents& contents) {
    std::vector<records::RegisterRow> rows;
    for (int route = 1; route <= 2; ++route) {
        const auto& data = contents.routes[static_cast<std::size_t>(route - 1)];
        for (std::size_t i = 0; i < data.size(); ++i) {
            const ResultsRow& cells = data[i];
            if (blank(cells)) continue;
            records::RegisterRow r;
            r.file = file;
            r.route = route;
            // Numbers count from 1 by position in the file, blank rows included, so a skipped
            // blank row still uses up its number.
            r.row = static_cast<int>(i) + 1;
            r.kind = cells[Kind].trimmed();
            r.sampleCode = cells[SampleNo].trimmed();
            r.description = cells[Description].trimmed();
            r.chamber = cells[ChamberName].trimmed();
            r.sampling = cells[SamplingTime].trimmed();
            r.circulation = cells[CirculationStart].trimmed();
            r.start = cells[StartTime].trimmed();
            // The day comes from the sampling time, or from the start time when that fails; if
            // neither parses, the day stays invalid.
            r.day = dayOf(r.sampling);
            if (!r.day.isValid()) r.day = dayOf(r.start);
            std::tie(r.backgroundCounts, r.backgroundTime) = pairOf(cells[BackgroundCountsTime]);
            std::tie(r.sampleCounts, r.sampleTime) = pairOf(cells[SampleCountsTime]);
            r.activity = valueOf(cells[Activity]);
            r.uncertainty = valueOf(cells[Uncertainty]);
            r.nva = valueOf(cells[Nva]);
            r.nda = valueOf(cells[Nda]);
            r.efficiency = valueOf(cells[RowEfficiency]);
            rows.push_back(std::move(r));
        }
    }
    return rows;
}

std::vector<ImpossibleDate> impossibleDates(const QString& file,
                                            const ResultsFileContents& contents) {
    std::vector<ImpossibleDate> found;
    for (int route = 1; route <= 2; ++route) {
        const std::size_t r = static_cast<std::size_t>(route - 1);
        const auto& data = contents.routes[r];
        for (std::size_t i = 0; i < data.size(); ++i) {
            // Only the sampling, circulation and start columns are checked.
            for (const int column : {int(SamplingTime), int(CirculationStart), int(StartTime)}) {
                const QString cell = data[i][static_cast<std::size_t>(column)].trimmed();
                bool digits = false;
                for (const QChar c : cell) digits = digits || c.isDigit();
                // A cell without a digit is no attempt at a date ("", "-").
                if (!digits || dates::parse(cell)) continue;
                // The row number counts from 1 and the header is taken from the same column of the
                // route's header line.
                found.push_back({file, route, static_cast<int>(i) + 1, column,
                                 contents.headers[r][static_cast<std::size_t>(column)].trimmed(),
                                 cell});
            }
        }
    }
    return found;
}

QString ImpossibleDate::english() const {
    // When the header cell is empty, the column number names the column instead.
    return QStringLiteral("%1: route %2, row %3, %4: %5 is not a date of the calendar")
        .arg(file)
        .arg(route)
        .arg(row)
        .arg(header.isEmpty() ? QStringLiteral("column %1").arg(column) : header, text);
}

QString impossibleDatesNotice(const std::vector<ImpossibleDate>& dates) {
    if (dates.empty()) return {};
    // At most three are named; for example, five found gives three named followed by " (a ďalšie:
    // 2)".
    constexpr std::size_t kNamed = 3;
    QStringList named;
    for (std::size_t i = 0; i < dates.size() && i < kNamed; ++i) {
        const ImpossibleDate& d = dates[i];
        // Only the file name is shown, not its folder.
        named << QCoreApplication::translate("Output", "%1, trasa %2, riadok %3, %4: %5")
                     .arg(QFileInfo(d.file).fileName())
                     .arg(d.route)
                     .arg(d.row)
                     .arg(d.header, d.text);
    }
    QString text =
        QCoreApplication::translate("Output",
                                    "Záznamy: dátum, ktorý kalendár nemá, riadok je v registri bez "
                                    "dátumu: %1")
            .arg(named.join(QStringLiteral("; ")));
    if (dates.size() > kNamed)
        text += QCoreApplication::translate("Output", " (a ďalšie: %1)").arg(dates.size() - kNamed);
    return text;
}

QString recordsFileKey(const QString& path) {
    // A relative path is resolved against the current directory, and cleanPath removes "." and
    // ".." parts and doubled separators, so different spellings of one path give one key.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

Result<RecordsNote> noteLoadedResultsFile(records::Records& records, const QString& path,
                                          const QByteArray& bytes) {
    return note(records, path, bytes, Event::Load);
}

Result<RecordsNote> noteSavedResultsFile(records::Records& records, const QString& path,
                                         const QByteArray& bytes) {
    return note(records, path, bytes, Event::Save);
}

Result<RecordsNote> importResultsFile(records::Records& records, const QString& path,
                                      const QByteArray& bytes) {
    return note(records, path, bytes, Event::Import);
}

}  // namespace rad

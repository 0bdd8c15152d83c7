/*
 * Implements radtool register. import records results files in the records store of the home
 * folder; search queries the register and prints the matching rows. import refuses a lost store
 * and checks that the SQLite store opens. It then reads each named file, or every .rad file below
 * a named folder, printing a JSON line for each skipped file and a final line of totals. search
 * turns its options into a RegisterQuery, opens the folder for reading and prints all rows as one
 * JSON line.
 */
#include "register_command.h"

#include "cli.h"
#include "core/file_io.h"
#include "output/results_records.h"
#include "records/folder_reading.h"
#include "records/records.h"
#include "records/sqlite_records_store.h"
#include "records/store_loss.h"
#include "records_options.h"
#include "samples/sample_book.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace rad {

namespace {

void writeError(std::ostream& err, const QString& text) {
    writeTextLine(err, QStringLiteral("radtool: ") + text);
}

// The store file sits directly in the home folder.
QString storePath(const QString& home) { return QDir(home).filePath(records::storeFileName()); }

// The results files a path stands for: the file itself, or every *.rad below a folder.
QStringList resultsFilesOf(const QString& path) {
    // A path that is not a folder is returned as it is, whatever its suffix; the caller has
    // already checked that it exists.
    if (!QFileInfo(path).isDir()) return {path};
    QStringList files;
    QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The suffix match ignores case, so a file ending in .RAD counts too.
        if (QFileInfo(file).suffix().compare(QLatin1String("rad"), Qt::CaseInsensitive) == 0)
            files.append(file);
    }
    // Sorted, so files are imported in path order and not in the order the directory iteration
    // gives.
    std::sort(files.begin(), files.end());
    return files;
}

int import(const QString& home, const QStringList& arguments, std::ostream& out,
           std::ostream& err) {
    // An empty allowed list makes every "--" option an error, while "--" itself still lets words
    // that begin with "--" through.
    const auto split = splitRecordsArguments(arguments, {});
    if (!split) {
        writeError(err, split.error().message);
        return kExitError;
    }
    if (split->words.isEmpty()) {
        writeError(err, QStringLiteral("register import needs files or folders"));
        return kExitError;
    }
    // Refused here, the store is left alone: an import has nothing to spool.
    if (const std::optional<records::StoreLoss> lost = records::lostStore(home)) {
        writeError(err, lost->text());
        return kExitError;
    }
    // The opened store serves only as a check and is released at the end of the if.
    if (auto check = records::SqliteRecordsStore::open(storePath(home)); !check) {
        writeError(err, check.error().message);
        return kExitError;
    }
    records::Records records(home, records::systemSeams(QStringLiteral("radtool"), home),
                             [&err](const QString& text) { writeError(err, text); });
    samples::nameEntriesByPerson(records);
    int files = 0, imported = 0, skipped = 0;
    records::RegisterCounts total;
    for (const QString& word : split->words) {
        // A relative word is taken against the home folder, while an absolute one stands as given.
        const QString path = QDir(home).filePath(word);
        // A missing path counts as one file and one skip, and the import goes on with the next
        // word.
        if (!QFileInfo::exists(path)) {
            ++files;
            ++skipped;
            writeJsonLine(out, {{QLatin1String("File"), path},
                                {QLatin1String("Skipped"), QStringLiteral("does not exist")}});
            continue;
        }
        for (const QString& file : resultsFilesOf(path)) {
            ++files;
            const Result<QByteArray> bytes = fileio::readAll(file);
            // A read failure becomes the same kind of skip as an import failure, carrying the read
            // error's message.
            Result<RecordsNote> noted = bytes ? importResultsFile(records, file, bytes.value())
                                              : Result<RecordsNote>(bytes.error());
            if (!noted) {
                ++skipped;
                writeJsonLine(out, {{QLatin1String("File"), file},
                                    {QLatin1String("Skipped"), noted.error().message}});
                continue;
            }
            ++imported;
            // Impossible dates do not skip the file; each one only prints a warning line.
            for (const ImpossibleDate& date : noted->impossibleDates)
                writeError(err, date.english() + QStringLiteral("; the register holds the row "
                                                                "without a date"));
            // The totals add up the register counts of every imported file.
            total.added += noted->counts.added;
            total.changed += noted->counts.changed;
            total.removed += noted->counts.removed;
            total.unchanged += noted->counts.unchanged;
        }
    }
    writeJsonLine(out, {{QLatin1String("Files"), files},
                        {QLatin1String("Imported"), imported},
                        {QLatin1String("Skipped"), skipped},
                        {QLatin1String("Added"), total.added},
                        {QLatin1String("Changed"), total.changed},
                        {QLatin1String("Removed"), total.removed},
                        {QLatin1String("Unchanged"), total.unchanged}});
    // Returns 1 when any file was skipped, even though the other files were imported and the
    // totals printed.
    return skipped == 0 ? kExitOk : 1;
}

// Invalid or null values become JSON null and doubles stay numbers; any other type is written as
// its text, so an integer 42 becomes "42".
QJsonValue jsonOf(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QJsonValue::Null;
    if (value.typeId() == QMetaType::Double) return value.toDouble();
    return value.toString();
}

QJsonObject jsonOf(const records::RegisterRow& r) {
    return {{QLatin1String("File"), r.file},
            {QLatin1String("Route"), r.route},
            {QLatin1String("Row"), r.row},
            {QLatin1String("Kind"), r.kind},
            {QLatin1String("SampleCode"), r.sampleCode},
            {QLatin1String("Description"), r.description},
            {QLatin1String("Chamber"), r.chamber},
            {QLatin1String("Sampling"), r.sampling},
            {QLatin1String("Circulation"), r.circulation},
            {QLatin1String("Start"), r.start},
            {QLatin1String("Day"),
             r.day.isValid() ? QJsonValue(r.day.toString(Qt::ISODate)) : QJsonValue::Null},
            {QLatin1String("BackgroundCounts"), jsonOf(r.backgroundCounts)},
            {QLatin1String("BackgroundTime"), jsonOf(r.backgroundTime)},
            {QLatin1String("SampleCounts"), jsonOf(r.sampleCounts)},
            {QLatin1String("SampleTime"), jsonOf(r.sampleTime)},
            {QLatin1String("Activity"), jsonOf(r.activity)},
            {QLatin1String("Uncertainty"), jsonOf(r.uncertainty)},
            {QLatin1String("Nva"), jsonOf(r.nva)},
            {QLatin1String("Nda"), jsonOf(r.nda)},
            {QLatin1String("Efficiency"), jsonOf(r.efficiency)}};
}

int search(const QString& home, const QStringList& arguments, std::ostream& out,
           std::ostream& err) {
    const auto split = splitRecordsArguments(
        arguments, {QStringLiteral("--text"), QStringLiteral("--kind"), QStringLiteral("--chamber"),
                    QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--sample")});
    // search takes no words, so a leftover word stops it just like a split error does.
    if (!split || !split->words.isEmpty()) {
        writeError(err, split ? QStringLiteral("register search takes options only")
                              : split.error().message);
        return kExitError;
    }
    records::RegisterQuery query;
    const auto& options = split->options;
    if (options.contains(QStringLiteral("--text")))
        query.text = options.value(QStringLiteral("--text"));
    if (options.contains(QStringLiteral("--kind")))
        query.kind = options.value(QStringLiteral("--kind"));
    if (options.contains(QStringLiteral("--chamber")))
        query.chamber = options.value(QStringLiteral("--chamber"));
    if (options.contains(QStringLiteral("--sample")))
        query.sample = options.value(QStringLiteral("--sample"));
    // --from and --to share the parsing: the first bad date stops the command, and the ternary
    // picks the query field that the date fills.
    for (const QString& option : {QStringLiteral("--from"), QStringLiteral("--to")}) {
        if (!options.contains(option)) continue;
        const Result<QDate> date = parseCommandDate(option, options.value(option));
        if (!date) {
            writeError(err, date.error().message);
            return kExitError;
        }
        (option == QLatin1String("--from") ? query.from : query.to) = date.value();
    }
    const Result<records::FolderReading> reading = records::openFolderReading(home);
    if (!reading) {
        writeError(err, reading.error().message);
        return kExitError;
    }
    // Notes from opening the folder go to the error stream but do not stop the search.
    for (const QString& note : reading->notes) writeError(err, note);
    const auto rows = reading->reader->searchRegister(query);
    if (!rows) {
        writeError(err, rows.error().message);
        return kExitError;
    }
    QJsonArray array;
    // Rows are printed in the order searchRegister returns them, all within one JSON line.
    for (const records::RegisterRow& r : rows.value()) array.append(jsonOf(r));
    writeJsonLine(out, {{QLatin1String("Rows"), array}});
    return kExitOk;
}

}  // namespace

int runRegisterCommand(const QString& home, const QStringList& arguments, std::ostream& out,
                       std::ostream& err) {
    // A missing first argument matches neither verb and falls through to the usage text.
    const QString verb = arguments.value(0);
    if (verb == QLatin1String("import")) return import(home, arguments.mid(1), out, err);
    if (verb == QLatin1String("search")) return search(home, arguments.mid(1), out, err);
    writeTextLine(err, QStringLiteral("usage: radtool [--home DIR] register import PATH... | "
                                      "register search [--text T] [--kind K] [--chamber C] "
                                      "[--from DATE] [--to DATE] [--sample ID]"));
    return kExitError;
}

}  // namespace rad

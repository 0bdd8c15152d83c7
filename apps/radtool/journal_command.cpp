/*
 * Runs the journal verbs verify, anchor, sync and show over a folder's records, reporting JSON or
 * text lines on out and messages prefixed "radtool: " on err. Verify and show read through a
 * folder reading that may be the local store or a server; anchor opens the local store directly;
 * sync sends spooled entries to the configured server. Verify, anchor and sync check for a lost
 * store. Exit 1 means a journal that is not whole or not fully sent; kExitError means bad
 * arguments or unreadable data.
 */
#include "journal_command.h"

#include "cli.h"
#include "records/folder_reading.h"
#include "records/journal.h"
#include "records/journal_anchor.h"
#include "records/journal_list.h"
#include "records/records.h"
#include "records/records_config.h"
#include "records/spool_send.h"
#include "records/sqlite_records_store.h"
#include "records/store_loss.h"
#include "records_options.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <sstream>

namespace rad {

namespace {

void writeError(std::ostream& err, const QString& text) {
    writeTextLine(err, QStringLiteral("radtool: ") + text);
}

QString storePath(const QString& home) { return QDir(home).filePath(records::storeFileName()); }

// Spool files beside the store hold entries written while it could not be
// used; nothing brings them into the store, so each one that holds any is named.
void mentionSpools(const QString& home, std::ostream& err) {
    // Only regular files matching the spool pattern, sorted by name, so the messages come in a
    // stable order.
    const QStringList spools =
        QDir(home).entryList({QStringLiteral("zaznamy-spool-*.sqlite")}, QDir::Files, QDir::Name);
    for (const QString& spool : spools) {
        const QString path = QDir(home).filePath(spool);
        // ExistingOnly opens a spool without creating one; a failure to open takes the same path
        // as a failure to read its rows.
        auto opened = records::SqliteRecordsStore::open(
            path, records::SqliteRecordsStore::Open::ExistingOnly);
        const auto rows = opened ? opened.value()->journalRows({})
                                 : Result<std::vector<records::JournalRow>>(opened.error());
        // An unreadable spool is reported as possibly holding entries; one that reads with no rows
        // is passed over in silence.
        if (!rows) {
            writeError(err, QStringLiteral("%1 may hold entries not in the store, but cannot be "
                                           "read (%2)")
                                .arg(path, rows.error().message));
        } else if (!rows->empty()) {
            writeError(err, QStringLiteral("%1 holds %2 entries not in the store, written while "
                                           "it could not be used")
                                .arg(path)
                                .arg(rows->size()));
        }
    }
}

// The store of a folder that kept records is missing or empty: said as the
// verdict, with the spools that hold what was written since.
int lostStoreVerdict(const QString& home, const records::StoreLoss& lost, std::ostream& out,
                     std::ostream& err) {
    // Whole is false and Entries 0 whatever the store once held; Store names the kind of loss.
    // Returns 1, not kExitError.
    writeJsonLine(out, {{QLatin1String("Whole"), false},
                        {QLatin1String("Entries"), 0},
                        {QLatin1String("Store"), lost.kindName()}});
    writeError(err, lost.text());
    mentionSpools(home, err);
    return 1;
}

// The checks against what was kept outside the folder's store: the head a
// person copied from paper (--anchor) and, with a server, the server's copy
// of this station. Each failure is said on `err`; false when any failed.
bool checkAnchors(const QString& home, const records::FolderReading& reading,
                  const std::vector<records::JournalRow>& readRows,
                  const std::optional<records::Anchor>& anchor, QJsonObject& report,
                  std::ostream& err) {
    // The station is empty when the records settings name no server.
    const records::RecordsSettingsRead settings = records::readRecordsSettings(home);
    const QString station =
        settings.settings.server ? settings.settings.server->station : QString();
    std::vector<records::JournalRow> theirs;  // the server's rows of this station
    // The reading's rows count as the server's only when they came from a server that was reached.
    if (reading.server && !reading.offline) {
        for (const records::JournalRow& row : readRows)
            if (row.station == station) theirs.push_back(row);
    }
    // This folder's own chain, when it has a store.
    std::vector<records::JournalRow> mine;
    records::JournalHead head;
    std::int64_t sent = 0;
    bool local = false;
    // The local chain is used only when the store file exists and its rows, head and first unsent
    // entry all read; any failure leaves local false.
    if (QFileInfo(storePath(home)).isFile()) {
        auto opened = records::SqliteRecordsStore::open(
            storePath(home), records::SqliteRecordsStore::Open::ExistingOnly);
        if (opened) {
            const auto rows = opened.value()->journalRows({});
            const auto h = opened.value()->journalHead();
            const auto unsent = opened.value()->unsentEntries(1);
            if (rows && h && unsent) {
                local = true;
                mine = rows.value();
                head = h.value();
                // The last sent seq is the head when nothing is unsent, else the one before the
                // first unsent entry: head 40, first unsent 37 gives 36.
                sent = unsent->empty() ? head.seq : unsent->front().seq - 1;
            }
        }
    }
    // Without a store and without a server, the reading's own rows are this folder's chain; with a
    // server they stay empty.
    if (!local && !reading.server) mine = readRows;
    bool ok = true;
    // The comparison needs both sides: a readable local store and a server that answered.
    if (local && reading.server && !reading.offline) {
        const std::optional<records::ServerDifference> difference =
            records::compareWithServer(mine, head, sent, theirs);
        // ServerMatches is written only when the comparison ran; a difference adds its first seq,
        // and OtherFolder when flagged.
        report.insert(QLatin1String("ServerMatches"), !difference.has_value());
        if (difference) {
            ok = false;
            report.insert(QLatin1String("ServerFirstDifference"),
                          static_cast<qint64>(difference->seq));
            if (difference->otherFolder) report.insert(QLatin1String("OtherFolder"), true);
            writeError(err, QStringLiteral("station %1: %2").arg(station, difference->text));
        }
    }
    if (anchor) {
        // An entry from before this folder's chain began is on the server only.
        const bool onServer = (!local || anchor->seq <= head.baseSeq) && !theirs.empty();
        const std::optional<QString> problem =
            records::anchorProblem(onServer ? theirs : mine, *anchor);
        report.insert(QLatin1String("AnchorHolds"), !problem.has_value());
        if (problem) {
            ok = false;
            writeError(err, QStringLiteral("anchor %1:%2: %3")
                                .arg(anchor->seq)
                                .arg(QString::fromLatin1(anchor->hash), *problem));
        }
    }
    return ok;
}

// Reads the folder's records, telling the person where from when it is not
// the place they expect.
Result<records::FolderReading> openReading(const QString& home, std::ostream& err) {
    // Notes on where the records came from are printed only when the reading opened; the caller
    // reports a failure.
    Result<records::FolderReading> reading = records::openFolderReading(home);
    if (reading)
        for (const QString& note : reading->notes) writeError(err, note);
    return reading;
}

// Where a chain first breaks, and how; `Column` names the stored column
// that differs from the payload when that is the change.
void addFault(QJsonObject& report, const records::ChainCheck& check) {
    // Callers call this only when check.firstBad holds a value.
    report.insert(QLatin1String("FirstBad"), static_cast<qint64>(*check.firstBad));
    report.insert(QLatin1String("Fault"), records::describe(check.fault));
    if (!check.column.isEmpty()) report.insert(QLatin1String("Column"), check.column);
}

int verify(const QString& home, const QStringList& arguments, std::ostream& out,
           std::ostream& err) {
    // --anchor is the only option; a split failure shows its own message, and any leftover word is
    // refused.
    const auto split = splitRecordsArguments(arguments, {QStringLiteral("--anchor")});
    if (!split || !split->words.isEmpty()) {
        writeError(err, split ? QStringLiteral("journal verify takes no file names")
                              : split.error().message);
        return kExitError;
    }
    std::optional<records::Anchor> anchor;
    if (split->options.contains(QStringLiteral("--anchor"))) {
        const Result<records::Anchor> parsed =
            records::parseAnchor(split->options.value(QStringLiteral("--anchor")));
        if (!parsed) {
            writeError(err, parsed.error().message);
            return kExitError;
        }
        anchor = parsed.value();
    }
    // A lost store ends verification before anything is read, with its own verdict.
    if (const std::optional<records::StoreLoss> lost = records::lostStore(home))
        return lostStoreVerdict(home, *lost, out, err);
    const Result<records::FolderReading> reading = openReading(home, err);
    if (!reading) {
        writeError(err, reading.error().message);
        mentionSpools(home, err);
        return kExitError;
    }
    records::RecordsReader& store = *reading->reader;
    const auto rows = store.journalRows({});
    const auto heads = store.journalHeads();
    // When both reads fail, the rows' error is the one shown.
    if (!rows || !heads) {
        writeError(err, (rows ? heads.error() : rows.error()).message);
        return kExitError;
    }
    const std::vector<records::StationCheck> checks =
        records::verifyStations(rows.value(), heads.value());
    bool whole = true;
    QJsonArray stations;
    // Every station gets its own object; whole falls to false at the first station with a bad
    // entry.
    for (const records::StationCheck& c : checks) {
        whole = whole && !c.check.firstBad;
        QJsonObject station{{QLatin1String("Station"), c.station},
                            {QLatin1String("Whole"), !c.check.firstBad.has_value()}};
        if (c.check.firstBad) addFault(station, c.check);
        stations.append(station);
    }
    QJsonObject report{{QLatin1String("Whole"), whole},
                       {QLatin1String("Entries"), static_cast<qint64>(rows->size())}};
    // A folder's own store has one chain: its fault is the report's.
    if (!reading->server && checks.size() == 1 && checks.front().check.firstBad)
        addFault(report, checks.front().check);
    // Per-station results appear only for a reached server; a local store's single chain is folded
    // into the top level above.
    if (reading->server && !reading->offline) report.insert(QLatin1String("Stations"), stations);
    // Anchor and server failures are held back and written to err only after the JSON line is on
    // out.
    std::ostringstream anchorErrors;
    if (!checkAnchors(home, reading.value(), rows.value(), anchor, report, anchorErrors)) {
        whole = false;
        report.insert(QLatin1String("Whole"), false);
    }
    writeJsonLine(out, report);
    err << anchorErrors.str();
    mentionSpools(home, err);
    // Chain faults come last, one line per broken station, prefixed with the station when it has a
    // name.
    for (const records::StationCheck& c : checks) {
        if (!c.check.firstBad) continue;
        writeError(err, c.station.isEmpty()
                            ? c.check.message()
                            : QStringLiteral("station %1: %2").arg(c.station, c.check.message()));
    }
    // 1 rather than kExitError: the journal was read but is not whole.
    return whole ? kExitOk : 1;
}

// The head of this folder's chain, whole, for a person to keep elsewhere.
int anchorOf(const QString& home, std::ostream& out, std::ostream& err) {
    // A lost store gives 1 with no JSON, unlike verify, which still prints a verdict.
    if (const std::optional<records::StoreLoss> lost = records::lostStore(home)) {
        writeError(err, lost->text());
        return 1;
    }
    // Opened directly, not through a folder reading: the head is this folder's own store even when
    // a server is configured.
    auto opened = records::SqliteRecordsStore::open(
        storePath(home), records::SqliteRecordsStore::Open::ExistingOnly);
    if (!opened) {
        writeError(err, opened.error().message);
        return kExitError;
    }
    const Result<records::JournalHead> head = opened.value()->journalHead();
    if (!head) {
        writeError(err, head.error().message);
        return kExitError;
    }
    const records::RecordsSettingsRead settings = records::readRecordsSettings(home);
    // Station is empty without a server in the settings; Hash is the head hash read as Latin-1.
    writeJsonLine(out, {{QLatin1String("Station"),
                         settings.settings.server ? settings.settings.server->station : QString()},
                        {QLatin1String("Seq"), static_cast<qint64>(head->seq)},
                        {QLatin1String("Hash"), QString::fromLatin1(head->hash)}});
    return kExitOk;
}

// Sends the spool of a station that writes to a server.
int sync(const QString& home, std::ostream& out, std::ostream& err) {
    // A settings problem ends sync first; a missing server is not an error and exits 0.
    const records::RecordsSettingsRead settings = records::readRecordsSettings(home);
    if (settings.problem) {
        writeError(err, settings.problem->message());
        return kExitError;
    }
    if (!settings.settings.server) {
        writeError(err, QStringLiteral("%1 names no server: the records stay in this folder")
                            .arg(records::recordsSettingsFileName()));
        return kExitOk;
    }
    if (const std::optional<records::StoreLoss> lost = records::lostStore(home)) {
        writeError(err, lost->text());
        return 1;
    }
    // No store file means nothing was written yet: all counts are zero and the exit is 0.
    if (!QFileInfo(storePath(home)).isFile()) {
        writeJsonLine(
            out,
            {{QLatin1String("Sent"), 0}, {QLatin1String("Files"), 0}, {QLatin1String("Left"), 0}});
        return kExitOk;
    }
    // Left adds the leftover entries and leftover files into one count.
    const records::SyncReport report = records::syncFolder(home, *settings.settings.server);
    const records::SpoolCount& left = report.outcome.left;
    writeJsonLine(out, {{QLatin1String("Sent"), static_cast<qint64>(report.outcome.entries)},
                        {QLatin1String("Files"), static_cast<qint64>(report.outcome.files)},
                        {QLatin1String("Left"), static_cast<qint64>(left.entries + left.files)}});
    if (!report.problem.isEmpty()) writeError(err, report.problem);
    // An unreachable server gives 1 even with a problem text; another problem gives kExitError;
    // otherwise 1 when anything is left.
    if (report.serverAway) return 1;
    if (!report.problem.isEmpty()) return kExitError;
    return left.empty() ? kExitOk : 1;
}

int show(const QString& home, const QStringList& arguments, std::ostream& out, std::ostream& err) {
    const auto split =
        splitRecordsArguments(arguments, {QStringLiteral("--since"), QStringLiteral("--until"),
                                          QStringLiteral("--file"), QStringLiteral("--kind")});
    if (!split || !split->words.isEmpty()) {
        writeError(err, split ? QStringLiteral("journal show takes no file names")
                              : split.error().message);
        return kExitError;
    }
    records::JournalQuery query;
    // Each date option is parsed on its own; the first bad one ends the command. An absent option
    // leaves that bound unset.
    for (const QString& option : {QStringLiteral("--since"), QStringLiteral("--until")}) {
        if (!split->options.contains(option)) continue;
        const Result<QDate> date = parseCommandDate(option, split->options.value(option));
        if (!date) {
            writeError(err, date.error().message);
            return kExitError;
        }
        (option == QLatin1String("--since") ? query.since : query.until) = date.value();
    }
    if (split->options.contains(QStringLiteral("--kind"))) {
        const QString kind = split->options.value(QStringLiteral("--kind"));
        // kindFromName only checks the name; the query keeps the text as given.
        if (!records::kindFromName(kind)) {
            writeError(err, QStringLiteral("--kind must be save, evaluation, run, calibration, "
                                           "chambers, settings, plateau or outside-change"));
            return kExitError;
        }
        query.kind = kind;
    }
    if (split->options.contains(QStringLiteral("--file"))) {
        // A bare name matches the file in any folder; a path names one file.
        query.file =
            records::journalFileFilter(home, split->options.value(QStringLiteral("--file")));
    }
    // Every option is checked before the records are opened, so a bad option never touches the
    // store.
    const Result<records::FolderReading> reading = openReading(home, err);
    if (!reading) {
        writeError(err, reading.error().message);
        return kExitError;
    }
    const auto rows = reading->reader->journalRows(query);
    if (!rows) {
        writeError(err, rows.error().message);
        return kExitError;
    }
    // Each matching row's stored payload is printed as UTF-8 text, one per line.
    for (const records::JournalRow& row : rows.value())
        writeTextLine(out, QString::fromUtf8(row.payload));
    return kExitOk;
}

}  // namespace

int runJournalCommand(const QString& home, const QStringList& arguments, std::ostream& out,
                      std::ostream& err) {
    const QString verb = arguments.value(0);
    if (verb == QLatin1String("verify")) return verify(home, arguments.mid(1), out, err);
    // anchor and sync take no further words; verify and show pass the rest to their own checks.
    if (verb == QLatin1String("anchor") && arguments.size() == 1) return anchorOf(home, out, err);
    if (verb == QLatin1String("sync") && arguments.size() == 1) return sync(home, out, err);
    if (verb == QLatin1String("show")) return show(home, arguments.mid(1), out, err);
    // Any other verb, or extra words after anchor or sync, prints the usage and exits with
    // kExitError.
    writeTextLine(err,
                  QStringLiteral("usage: radtool [--home DIR] journal verify [--anchor SEQ:HASH] | "
                                 "journal anchor | journal sync | "
                                 "journal show [--since DATE] [--until DATE] [--file NAME] "
                                 "[--kind KIND]"));
    return kExitError;
}

}  // namespace rad

/*
 * Sends a station's unsent journal entries to the server in batches of kBatch, then the register
 * rows of every file the spool still lists, and finally reads how much is left. A batch is marked
 * sent locally only after `sendEntries` has returned, so a failure leaves the marker where it was
 * and the next call sends that batch again. `continueServerChain` lets a local chain that has not
 * begun pick up where the server's chain for the station ends. `syncFolder` opens both stores for
 * one folder, runs one send and turns every failure into a `SyncReport` rather than an error.
 */
#include "records/spool_send.h"

#include "records/postgres_records_store.h"
#include "records/records.h"
#include "records/sqlite_records_store.h"

#include <QDir>

namespace rad::records {

namespace {

// Entries per server transaction: a commit each, and a spool of thousands
// sent in a few seconds.
constexpr int kBatch = 1000;

}  // namespace

// The entry loop ends only when a read returns nothing: 2500 unsent entries go as batches of 1000,
// 1000 and 500, and a fourth, empty read ends the loop. `outcome.entries` adds up what the server
// reports as added, not what was sent.
Result<SendOutcome> sendSpool(SqliteRecordsStore& local, PostgresRecordsStore& server,
                              const QString& station) {
    SendOutcome outcome;
    for (;;) {
        const Result<std::vector<SpoolEntry>> batch = local.unsentEntries(kBatch);
        if (!batch) return batch.error();
        if (batch->empty()) break;
        const Result<int> added = server.sendEntries(station, batch.value());
        if (!added) return added.error();
        outcome.entries += added.value();
        // Entries come ordered by seq, so `back()` is the highest in the batch, and marking up to
        // it covers the whole batch.
        if (Status s = local.markSent(batch->back().seq); !s) return s.error();
    }
    const Result<std::vector<SpoolFile>> files = local.unsentFiles();
    if (!files) return files.error();
    for (const SpoolFile& file : files.value()) {
        // The rows are read only now. A file written after `unsentFiles` carries a higher version,
        // so `markFileSent` leaves it listed for the next send.
        const Result<std::vector<RegisterRow>> rows = local.registerRowsOf(file.file);
        if (!rows) return rows.error();
        if (Status s = server.replaceRegisterRows(station, file.file, rows.value()); !s)
            return s.error();
        if (Status s = local.markFileSent(file); !s) return s.error();
        ++outcome.files;
    }
    // This is read after sending, so writes made during the send show up here as left.
    const Result<SpoolCount> left = local.unsent();
    if (!left) return left.error();
    outcome.left = left.value();
    return outcome;
}

// Changes nothing when the local head's seq is not 0 (a chain begun or a base already adopted) or
// when the server's head for the station is at seq 0. The bool from `adoptChain` is not passed on.
Status continueServerChain(SqliteRecordsStore& local, PostgresRecordsStore& server,
                           const QString& station) {
    const Result<JournalHead> mine = local.journalHead();
    if (!mine) return mine.error();
    if (mine->seq != 0) return Ok{};
    const Result<JournalHead> held = server.stationHead(station);
    if (!held) return held.error();
    if (held->seq == 0) return Ok{};
    const Result<bool> adopted = local.adoptChain(held->seq, held->hash);
    if (!adopted) return adopted.error();
    return Ok{};
}

// Only an existing store is opened. `left` is filled before the server is tried, so a report with
// `serverAway` set still tells what is waiting. After a failed send, `serverAway` is set only when
// the connection is found dead.
SyncReport syncFolder(const QString& folder, const ServerSettings& settings) {
    SyncReport report;
    auto local = SqliteRecordsStore::open(QDir(folder).filePath(storeFileName()),
                                          SqliteRecordsStore::Open::ExistingOnly);
    if (!local) {
        report.problem = local.error().message;
        return report;
    }
    const Result<SpoolCount> before = local.value()->unsent();
    if (!before) {
        report.problem = before.error().message;
        return report;
    }
    report.outcome.left = before.value();
    auto server = PostgresRecordsStore::open(settings);
    if (!server) {
        report.serverAway = true;
        report.problem = server.error().message;
        return report;
    }
    const Result<SendOutcome> sent = sendSpool(*local.value(), *server.value(), settings.station);
    if (!sent) {
        report.problem = sent.error().message;
        if (!server.value()->alive()) report.serverAway = true;
        return report;
    }
    report.outcome = sent.value();
    return report;
}

}  // namespace rad::records

#pragma once

// The store of the technical records: the journal of every change, the
// register of every result row, and the last known state of each results
// file. One interface, so that a window or radtool never knows which store it
// has (an SQLite file in the program folder, or a shared server).

#include "core/result.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QSqlDatabase;

namespace rad::records {

// ------------------------------------------------------------------ journal
// The entries `journalRows` returns; every filter that is set must hold.
struct JournalQuery {
    std::optional<QDate> since;  // the local date of the entry, inclusive
    std::optional<QDate> until;  // inclusive
    // The full path of the file an entry concerns, or its name alone.
    std::optional<QString> file;
    std::optional<QString> kind;
    // The entry's route and row (with `file`): a row's history.
    std::optional<int> route;
    std::optional<int> row;
};

// The columns of a journal row that queries filter on; the payload holds
// them too and is what the hash covers.
struct JournalIndex {
    QString kind;
    QString file;
    int route = 0;
    int row = 0;
    QString utc;    // ISO 8601 with "Z"
    QString local;  // ISO 8601, naive
};

// One row of the journal as stored: the canonical payload and the chain hash.
// Sequence numbers and chains are kept per station; a store of one folder
// has one station, named "" unless the folder writes to a server.
struct JournalRow {
    QString station;
    std::int64_t seq = 0;
    QByteArray payload;
    QByteArray hash;  // SHA-256, lower-case hex
    // The columns the searches read, as stored beside the payload; verify
    // holds them against it, so that a row cannot be hidden from a search.
    JournalIndex columns;
    bool stationStored = false;  // the store keeps `station` in a column (the server)
};

// One row of a results file as the register keeps it. A value cell is a
// double when the cell is a number, its text when it is not, and null when
// it is empty.
struct RegisterRow {
    QString station;  // the station whose file it is; "" in a folder's own store
    QString file;
    int route = 0;
    int row = 0;
    QString kind;
    QString sampleCode;
    QString description;
    QString chamber;
    QString sampling;     // the sampling (or vessel closing) date cell as written
    QString circulation;  // the circulation start (or deemanation end) cell
    QString start;        // the measurement start cell
    QDate day;            // the sampling date, else the start date: what date searches use
    QVariant backgroundCounts;
    QVariant backgroundTime;
    QVariant sampleCounts;
    QVariant sampleTime;
    QVariant activity;
    QVariant uncertainty;
    QVariant nva;
    QVariant nda;
    QVariant efficiency;
    friend bool operator==(const RegisterRow&, const RegisterRow&) = default;
};

struct RegisterQuery {
    // Any part of the sample code or the description, ignoring case.
    std::optional<QString> text;
    std::optional<QString> kind;
    std::optional<QString> chamber;
    std::optional<QDate> from;  // inclusive, on RegisterRow::day
    std::optional<QDate> to;
    // The laboratory sample ID in the "č. vzorky" cell: the whole cell, ignoring case.
    std::optional<QString> sample;
};

// The rows of one file, replacing what the register held for it.
struct RegisterUpdate {
    QString file;
    std::vector<RegisterRow> rows;
};

struct RegisterCounts {
    int added = 0;
    int changed = 0;
    int removed = 0;
    int unchanged = 0;
};

// The last state the records know of a results file.
struct KnownFile {
    QString file;
    QByteArray sha256;  // lower-case hex of the file's bytes
    QByteArray cells;   // the file's cells as JSON (see cell_diff.h)
};

// Everything one event writes, all of it or nothing.
struct RecordsWrite {
    // The payload of a new journal entry for the sequence number the store
    // gives it; none when the event journals nothing.
    std::function<QByteArray(std::int64_t seq)> entry;
    JournalIndex index;
    std::optional<KnownFile> known;
    std::optional<RegisterUpdate> rows;
    // Work of a layer above the records on tables of its own, done first
    // inside the same transaction of the folder's SQLite store; its error
    // rolls back everything. The records know nothing of what it writes.
    std::function<Status(QSqlDatabase& db)> within;
};

struct WriteOutcome {
    std::int64_t seq = 0;  // of the entry written; 0 when none
    RegisterCounts counts;
};

// The highest sequence number of a station and its hash, as the store last
// wrote them; an entry removed from the end of the journal shows against it.
// A chain may start after entries kept elsewhere (a station's spool that
// began when the server already held its first entries): `baseSeq` and
// `baseHash` are where it starts.
struct JournalHead {
    QString station;
    std::int64_t seq = 0;
    QByteArray hash;
    std::int64_t baseSeq = 0;
    QByteArray baseHash;  // empty: the chain start
};

// An entry of a station's spool, as it is sent to a server.
struct SpoolEntry {
    std::int64_t seq = 0;
    JournalIndex index;
    QByteArray payload;
    QByteArray hash;
};

// A results file whose register rows the server does not have as they are.
struct SpoolFile {
    QString file;
    std::int64_t version = 0;
};

// What a spool holds that the server does not.
struct SpoolCount {
    std::int64_t entries = 0;
    std::int64_t files = 0;
    bool empty() const { return entries == 0 && files == 0; }
};

// What the journal window, the register window and radtool read.
class RecordsReader {
public:
    virtual ~RecordsReader() = default;

    // Where the records are, for messages.
    virtual QString location() const = 0;

    // Every row, by station and sequence number, when the query is empty.
    virtual Result<std::vector<JournalRow>> journalRows(const JournalQuery& query) = 0;
    // One head per station that has written.
    virtual Result<std::vector<JournalHead>> journalHeads() = 0;

    virtual Result<std::vector<RegisterRow>> searchRegister(const RegisterQuery& query) = 0;
};

// A store the program writes to.
class RecordsStore : public RecordsReader {
public:
    virtual Result<WriteOutcome> write(const RecordsWrite& write) = 0;
    virtual Result<std::optional<KnownFile>> knownFile(const QString& file) = 0;
};

}  // namespace rad::records

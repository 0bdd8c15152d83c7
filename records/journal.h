#pragma once

// The journal: an append-only chain of entries. Each entry's payload is a
// canonical JSON object (keys sorted, compact, UTF-8) and its hash is the
// SHA-256 of the previous entry's hash followed by the payload, so that a
// changed, removed or inserted entry breaks the chain from there on.

#include "records/records_store.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace rad::records {

// The kinds of entry, by their names in the journal.
enum class EntryKind {
    Save,
    Evaluation,
    Run,
    Calibration,
    Chambers,
    Settings,
    Plateau,
    OutsideChange,
    // The laboratory's samples, customers and personnel (samples/).
    Sample,
    Customer,
    Personnel,
    // The test reports (reports/): each step from draft to withdrawn.
    Report
};
QString kindName(EntryKind kind);
std::optional<EntryKind> kindFromName(const QString& name);

// Who wrote an entry, with what and where.
struct Origin {
    QString user;
    QString host;
    QString program;
    QString version;
    QString folder;
    QString station;  // empty unless the records go to a server
    // The person of the personnel list who logs in as `user`; empty when
    // the list names none, and then the payload leaves it out.
    QString person;
};

// What an entry concerns; route and row are 0 when it is the whole file (or no file).
struct Subject {
    QString file;
    int route = 0;
    int row = 0;
};

struct EntryStamp {
    QDateTime utc;
    QDateTime local;  // naive
};

struct Entry {
    EntryKind kind = EntryKind::Save;
    Subject subject;
    QJsonObject details;
};

// A file as the journal names it: absolute and cleaned; empty stays empty.
QString journalPath(const QString& path);

// The hash the first entry chains from.
QByteArray chainStart();
// SHA-256 (hex) over the previous hash and the payload.
QByteArray chainHash(const QByteArray& previous, const QByteArray& payload);

// The canonical payload of an entry with its sequence number.
QByteArray entryPayload(std::int64_t seq, const Entry& entry, const Origin& origin,
                        const EntryStamp& stamp);
// The columns a store indexes an entry by.
JournalIndex entryIndex(const Entry& entry, const EntryStamp& stamp);

// An entry read back from its payload; nothing when the payload is not an object.
std::optional<QJsonObject> readPayload(const QByteArray& payload);

// How a chain is not as written:
//   Changed    an entry's payload, hash or one of its columns
//   Removed    an entry is gone (also from the end, against the head)
//   Inserted   an entry is there that was never written (also at the end)
//   Reordered  entries are all there, but not in the order they were written
//   Head       the head names the entry's number with another hash
//   Base       the first entry does not continue the chain from the base
enum class ChainFault { Changed, Removed, Inserted, Reordered, Head, Base };
QString describe(ChainFault fault);

struct ChainCheck {
    std::int64_t entries = 0;  // rows walked
    // The first entry that is not as written, and how.
    std::optional<std::int64_t> firstBad;
    ChainFault fault = ChainFault::Changed;
    // With Changed: the stored column that differs from the payload, if that is the change.
    QString column;
    QString message() const;
};

// Walks the rows (ordered by seq) from the chain start, or from the base.
// `head` is what the store last wrote; an entry removed from the end shows
// only against it. Every column a search reads (kind, file, route, row,
// utc, local and, where it is stored, station) must say what the payload says.
ChainCheck verifyChain(const std::vector<JournalRow>& rows, const JournalHead& head);

struct StationCheck {
    QString station;
    ChainCheck check;
};
// Every station's chain on its own, by station name.
std::vector<StationCheck> verifyStations(const std::vector<JournalRow>& rows,
                                         const std::vector<JournalHead>& heads);

}  // namespace rad::records

#pragma once

// Anchors of a station's chain kept outside its folder. A chain can be
// rebuilt by anyone who can write the store's file: an entry changed, every
// later entry chained again and journal_head set to the new last hash passes
// the chain's own check. What was written elsewhere at the time cannot be
// rebuilt with it: the server's copy of the station's entries, and the head
// printed on every results printout ("Záznamy: č. 123 · 9f2c41e0").

#include "core/result.h"
#include "records/records_store.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace rad::records {

// The hash digits a printout shows of an entry.
inline constexpr int kAnchorDigits = 8;

// "Záznamy: č. 123 · 9f2c41e0": the head's number and the first 8 hex digits
// of its hash; empty when the journal has no entry yet.
QString anchorLine(const JournalHead& head);

// An entry as a person copies it from paper or a report: "SEQ:HASH", the
// whole hash or a prefix of 8 or more hex digits.
struct Anchor {
    std::int64_t seq = 0;
    QByteArray hash;  // lower case; a prefix of the entry's hash
};
Result<Anchor> parseAnchor(const QString& text);

// Why the chain (one station's rows) no longer passes through the anchor; none when it does.
std::optional<QString> anchorProblem(const std::vector<JournalRow>& chain, const Anchor& anchor);

// How this folder's chain of a station stands against the server's copy.
struct ServerDifference {
    std::int64_t seq = 0;  // the first entry that differs or is missing on one side
    // The server holds entries this folder did not send it: a second folder
    // writes under the station's name (or the store is an older copy).
    bool otherFolder = false;
    QString text;  // in English
};

// `local`: the folder's rows; `head`: its head (the base tells where its
// chain starts, what lies before is kept on the server only); `sent`: the
// entries up to this number reached the server (later ones are still in
// the spool). `server`: the server's rows of the station. Nothing when they agree.
std::optional<ServerDifference> compareWithServer(const std::vector<JournalRow>& local,
                                                  const JournalHead& head, std::int64_t sent,
                                                  const std::vector<JournalRow>& server);

}  // namespace rad::records

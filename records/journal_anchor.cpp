/*
 * Checks a station's chain against what was written down outside it. anchorLine prints the head's
 * number and hash prefix, and parseAnchor reads such an anchor back from typed text. anchorProblem
 * looks the anchor up in the chain, and compareWithServer walks the union of local and server
 * sequence numbers to find the first disagreement. Rows are matched by their seq, not by their
 * position.
 */
#include "records/journal_anchor.h"

#include <QCoreApplication>

#include <map>

namespace rad::records {

namespace {

// Only lower-case hex digits count, which is why parseAnchor lowers the text before calling this.
// An empty text passes here, but parseAnchor has already required at least kAnchorDigits digits.
bool isHex(const QByteArray& text) {
    for (const char c : text) {
        const bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (!digit) return false;
    }
    return true;
}

// Indexes rows by seq; emplace keeps the first row of a duplicated seq. The pointers point into
// `rows`, which must outlive the returned map.
std::map<std::int64_t, const JournalRow*> bySeq(const std::vector<JournalRow>& rows) {
    std::map<std::int64_t, const JournalRow*> map;
    for (const JournalRow& row : rows) map.emplace(row.seq, &row);
    return map;
}

}  // namespace

QString anchorLine(const JournalHead& head) {
    if (head.seq <= 0) return {};
    return QCoreApplication::translate("Records", "Záznamy: č. %1 · %2")
        .arg(head.seq)
        .arg(QString::fromLatin1(head.hash.left(kAnchorDigits)));
}

Result<Anchor> parseAnchor(const QString& text) {
    const Error bad{QStringLiteral("--anchor must be SEQ:HASH, the entry's number and its hash "
                                   "or at least its first %1 hex digits, not \"%2\"")
                        .arg(kAnchorDigits)
                        .arg(text)};
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // colon <= 0 rejects both a missing colon (-1) and a colon with no number before it.
    if (colon <= 0) return bad;
    bool ok = false;
    const qlonglong seq = text.left(colon).trimmed().toLongLong(&ok);
    const QByteArray hash = text.mid(colon + 1).trimmed().toLower().toLatin1();
    // The hash must hold 8 to 64 hex digits, 64 being the length of a hex SHA-256. For example,
    // "123:9F2C41E0" gives seq 123 and hash "9f2c41e0".
    if (!ok || seq < 1 || hash.size() < kAnchorDigits || hash.size() > 64 || !isHex(hash))
        return bad;
    return Anchor{seq, hash};
}

std::optional<QString> anchorProblem(const std::vector<JournalRow>& chain, const Anchor& anchor) {
    for (const JournalRow& row : chain) {
        if (row.seq != anchor.seq) continue;
        // A prefix match, since an anchor may hold only the first digits of the hash; the first
        // row carrying the anchor's seq decides the result.
        if (row.hash.startsWith(anchor.hash)) return std::nullopt;
        return QStringLiteral(
                   "entry %1 has the hash %2, not %3: the journal was rewritten since "
                   "the anchor was taken")
            .arg(anchor.seq)
            .arg(QString::fromLatin1(row.hash), QString::fromLatin1(anchor.hash));
    }
    return QStringLiteral(
               "the journal holds no entry %1: it was removed since the anchor was taken")
        .arg(anchor.seq);
}

std::optional<ServerDifference> compareWithServer(const std::vector<JournalRow>& local,
                                                  const JournalHead& head, std::int64_t sent,
                                                  const std::vector<JournalRow>& server) {
    const auto mine = bySeq(local);
    const auto theirs = bySeq(server);
    // Used as an ordered set, so the walk goes upward and the difference returned is the one at
    // the lowest seq.
    std::map<std::int64_t, bool> seqs;
    for (const auto& [seq, row] : mine) seqs[seq] = true;
    for (const auto& [seq, row] : theirs) {
        // Before the folder's chain began: kept on the server only.
        if (seq > head.baseSeq) seqs[seq] = true;
    }
    for (const auto& [seq, ignored] : seqs) {
        const auto m = mine.find(seq);
        const auto t = theirs.find(seq);
        if (m != mine.end() && t != theirs.end()) {
            if (m->second->payload == t->second->payload && m->second->hash == t->second->hash)
                continue;
            // A differing entry past `sent` was never sent from here, so the server's copy came
            // from another writer.
            if (seq > sent)
                return ServerDifference{
                    seq, true,
                    QStringLiteral("the server holds another entry %1 of this station than this "
                                   "folder's spool: another program folder writes under the "
                                   "same station name, and this folder's entries from %1 on "
                                   "can never reach the server")
                        .arg(seq)};
            return ServerDifference{
                seq, false,
                QStringLiteral("entry %1 differs between this folder's store and the server: "
                               "one of them was rewritten after it was sent")
                    .arg(seq)};
        }
        // Held only here: within `sent` it should already be on the server.
        if (m != mine.end()) {
            // Still in the spool: the server has yet to get it.
            if (seq > sent) continue;
            return ServerDifference{seq, false,
                                    QStringLiteral("entry %1 was sent, but the server does not "
                                                   "hold it")
                                        .arg(seq)};
        }
        // Held only by the server: up to the local head it was deleted here; beyond the head, the
        // server is ahead of this store.
        if (seq <= head.seq)
            return ServerDifference{seq, false,
                                    QStringLiteral("the server holds entry %1, but this folder's "
                                                   "store does not: it was removed here")
                                        .arg(seq)};
        return ServerDifference{
            seq, true,
            QStringLiteral("the server holds entries of this station from %1 on that this "
                           "folder's store does not: the store is an older copy, or another "
                           "program folder writes under the same station name")
                .arg(seq)};
    }
    // Every seq matched, or is still waiting in the spool.
    return std::nullopt;
}

}  // namespace rad::records

/*
 * Checks the hash chain of the records journal. Entries written through Records land in the SQLite
 * store as rows, and each row's hash must be the hex SHA-256 of the previous row's hash followed
 * by its canonical payload. verifyChain takes every row plus the head the store keeps apart from
 * the rows. It reports how many entries it checked and, on a break, the first bad sequence number
 * and whether that entry was changed, removed or inserted. Stores are edited with raw SQL through
 * outsideSql to model changes made outside the program.
 */
#include "records/journal.h"
#include "core/clock.h"
#include "records/records.h"
#include "records/sqlite_records_store.h"
#include "records_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace rad::records {
namespace {

using test::fixedSeams;
using test::outsideSql;

// Same file name Records uses inside its folder, so a test can reopen or edit by SQL the store
// that writeFiveEntries filled.
QString storeIn(const QTemporaryDir& dir) { return QDir(dir.path()).filePath(storeFileName()); }

// Five run entries, the third on chamber K1, the others on K2.
void writeFiveEntries(const QString& folder) {
    // Each call builds its own Records with fixed seams, so host, user and times in the payloads
    // do not vary; a second call on the same folder appends to the existing store.
    Records records(folder, fixedSeams(folder));
    for (int i = 1; i <= 5; ++i) {
        // Route 1, row i: on a fresh store this gives seq 1 to 5, and the edit cases below depend
        // on seq 3 being the only entry whose details hold K1.
        Entry e{EntryKind::Run,
                {QStringLiteral("/lab/DATA/den.rad"), 1, i},
                QJsonObject{{QLatin1String("chamber"), i == 3 ? "K1" : "K2"}}};
        // The index is streamed so that a failed write names which of the five entries it was.
        ASSERT_TRUE(records.journal(e)) << i;
    }
}

// Opens only an existing store, so a wrong path fails instead of creating an empty file that would
// verify. If the store cannot be opened, a failure is recorded and a default ChainCheck is
// returned.
ChainCheck verifyStore(const QString& path) {
    auto store = SqliteRecordsStore::open(path, SqliteRecordsStore::Open::ExistingOnly);
    EXPECT_TRUE(store);
    if (!store) return {};
    // An empty query returns every row of the journal, as the five-row count in the first test
    // shows.
    const auto rows = store.value()->journalRows({});
    // The head is read apart from the rows; it is what lets verification see an entry removed at
    // the end or appended after the last one written.
    const auto head = store.value()->journalHead();
    EXPECT_TRUE(rows && head);
    return verifyChain(rows.value(), head.value());
}

TEST(Journal, EntriesChainFromZeroOverTheirCanonicalPayload) {
    QTemporaryDir dir;
    writeFiveEntries(dir.path());
    auto store = SqliteRecordsStore::open(storeIn(dir));
    ASSERT_TRUE(store);
    const auto rows = store.value()->journalRows({});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 5u);
    // Entry 1 is chained onto 64 '0' characters, the width of a hex SHA-256.
    QByteArray previous(64, '0');
    for (const JournalRow& row : rows.value()) {
        // Worked chain: hash(1) = sha256("000…0" + payload1), hash(2) = sha256(hash(1) +
        // payload2), and so on. Editing any payload therefore changes the expected hash of every
        // later row.
        const QByteArray expected =
            QCryptographicHash::hash(previous + row.payload, QCryptographicHash::Sha256).toHex();
        EXPECT_EQ(row.hash, expected) << row.seq;
        previous = row.hash;
    }
    // Keys sorted, no blanks: the same entry gives the same bytes anywhere.
    EXPECT_EQ(rows->at(2).payload,
              QByteArray(R"({"details":{"chamber":"K1"},"file":"/lab/DATA/den.rad","folder":")") +
                  dir.path().toUtf8() +
                  R"(","host":"stanica-1","kind":"run","local":"2024-03-01T10:15:30.000",)"
                  R"("program":"zelvan","route":1,"row":3,"seq":3,"user":"laborant",)"
                  R"("utc":"2024-03-01T09:15:30.000Z","version":"7.2.0"})");
    // A sound chain leaves firstBad empty and counts all five entries.
    const ChainCheck check = verifyChain(rows.value(), store.value()->journalHead().value());
    EXPECT_FALSE(check.firstBad);
    EXPECT_EQ(check.entries, 5);
}

// The programs and radtool stamp entries through their clock: the local
// time keeps the milliseconds the UTC time has, so it is never behind it.
TEST(Journal, TheLocalTimeOfAnEntryCarriesItsMilliseconds) {
    QTemporaryDir dir;
    const SystemClock clock;
    const RecordsSeams seams = systemSeams(QStringLiteral("radtool"), dir.path(), &clock);
    // Within a second, not at its start, so that a local time cut to the
    // second would be behind it.
    QDateTime utc;
    // Spin until the UTC reading has nonzero milliseconds; a local time cut to whole seconds would
    // then compare below it and fail the check.
    do {
        utc = seams.utcNow();
    } while (utc.time().msec() == 0);
    const QDateTime local = seams.localNow();
    const QDateTime utcAsLocal = utc.toLocalTime();
    // Both readings are rebuilt as UTC from their wall-clock date and time, so the comparison is
    // of the fields shown and not of instants, whatever the machine's zone.
    const QDateTime utcNaive(utcAsLocal.date(), utcAsLocal.time(), Qt::UTC);
    const QDateTime localNaive(local.date(), local.time(), Qt::UTC);
    EXPECT_GE(localNaive, utcNaive) << local.toString(Qt::ISODateWithMs).toStdString() << " "
                                    << utcAsLocal.toString(Qt::ISODateWithMs).toStdString();
    // localNow is read after utcNow, so it may be later, but by less than a minute.
    EXPECT_LT(utcNaive.msecsTo(localNaive), 60'000);
}

// One outside edit: the SQL statements run in order on a fresh five-entry store, then the seq and
// kind of break that verification must report.
struct TamperCase {
    const char* name;
    QStringList sql;
    std::int64_t firstBad;
    ChainFault fault;
};

// Hex SHA-256 as a QString, ready to splice into an SQL literal.
QString sha256Sql(const QByteArray& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

TEST(Journal, VerifyNamesTheFirstEntryChangedRemovedOrInserted) {
    // 64 'a' characters are well-formed hex of the right length, but they match no payload.
    const QString forgedHash(64, u'a');
    // Renumbering after a delete makes the seqs contiguous again, yet the break is still expected
    // at 3 as a removal. For the middle insert, seqs 3 to 5 move to 103 to 105 and then to 4 to 6,
    // a net +1 done in two steps so that no step lands on a seq still held. A copy of entry 2 then
    // takes seq 3.
    const std::vector<TamperCase> cases = {
        {"payload changed",
         {QStringLiteral(
             "UPDATE journal SET payload = replace(payload, 'K1', 'K7') WHERE seq = 3")},
         3,
         ChainFault::Changed},
        {"hash changed",
         {QStringLiteral("UPDATE journal SET hash = '%1' WHERE seq = 2").arg(forgedHash)},
         2,
         ChainFault::Changed},
        {"removed in the middle",
         {QStringLiteral("DELETE FROM journal WHERE seq = 3")},
         3,
         ChainFault::Removed},
        {"removed and the rest renumbered",
         {QStringLiteral("DELETE FROM journal WHERE seq = 3"),
          QStringLiteral("UPDATE journal SET seq = seq - 1 WHERE seq > 3")},
         3,
         ChainFault::Removed},
        {"removed at the end",
         {QStringLiteral("DELETE FROM journal WHERE seq = 5")},
         5,
         ChainFault::Removed},
        {"inserted in the middle",
         {QStringLiteral("UPDATE journal SET seq = seq + 100 WHERE seq >= 3"),
          QStringLiteral("UPDATE journal SET seq = seq - 99 WHERE seq >= 100"),
          QStringLiteral("INSERT INTO journal SELECT 3, utc, local, kind, file, route, row, "
                         "replace(payload, 'K2', 'K5'), '%1' FROM journal WHERE seq = 2")
              .arg(forgedHash)},
         3,
         ChainFault::Inserted},
        {"inserted at the end",
         {QStringLiteral("INSERT INTO journal SELECT 6, utc, local, kind, file, route, row, "
                         "replace(payload, '\"seq\":5', '\"seq\":6'), hash FROM journal "
                         "WHERE seq = 5")},
         6,
         ChainFault::Inserted},
    };
    // Each case gets its own temporary folder and store, so edits never carry over from one case
    // to the next.
    for (const TamperCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        writeFiveEntries(dir.path());
        // Runs the SQL against the store file directly, bypassing Records.
        outsideSql(storeIn(dir), c.sql);
        const ChainCheck check = verifyStore(storeIn(dir));
        // Asserted first, so the dereference below only happens when a break was reported.
        ASSERT_TRUE(check.firstBad);
        EXPECT_EQ(*check.firstBad, c.firstBad);
        EXPECT_EQ(check.fault, c.fault);
    }
}

// An entry added at the end with a hash that does chain still stands out:
// the store knows the last entry it wrote.
TEST(Journal, AnEntryAppendedOutsideTheProgramIsFoundEvenWhenItChains) {
    QTemporaryDir dir;
    writeFiveEntries(dir.path());
    QByteArray lastHash, lastPayload;
    {
        auto store = SqliteRecordsStore::open(storeIn(dir));
        ASSERT_TRUE(store);
        const auto rows = store.value()->journalRows({});
        // The last row is entry 5, whose hash and payload the forged entry builds on.
        lastHash = rows->back().hash;
        lastPayload = rows->back().payload;
    }
    QByteArray forged = lastPayload;
    // The payload's own seq is bumped too, so the row's column and its payload agree.
    forged.replace("\"seq\":5", "\"seq\":6");
    // The hash is made exactly as the chain demands, sha256(hash5 + forged payload), so the rows
    // alone verify. Only the head, still at entry 5, shows that entry 6 was never written by the
    // store.
    outsideSql(
        storeIn(dir),
        {QStringLiteral("INSERT INTO journal VALUES (6, '', '', 'run', '', 0, 0, '%1', '%2')")
             .arg(QString::fromUtf8(forged), sha256Sql(lastHash + forged))});
    const ChainCheck check = verifyStore(storeIn(dir));
    ASSERT_TRUE(check.firstBad);
    EXPECT_EQ(*check.firstBad, 6);
    EXPECT_EQ(check.fault, ChainFault::Inserted);
    // The message has the form "journal broken: entry N was inserted".
    EXPECT_EQ(check.message(), QStringLiteral("journal broken: entry 6 was inserted"));
}

TEST(Journal, EntriesGoOnFromTheLastOneAfterReopening) {
    QTemporaryDir dir;
    writeFiveEntries(dir.path());
    // The second pass reopens the store and its entries take seq 6 to 10, chaining from entry 5's
    // hash.
    writeFiveEntries(dir.path());
    const ChainCheck check = verifyStore(storeIn(dir));
    EXPECT_FALSE(check.firstBad) << check.message().toStdString();
    EXPECT_EQ(check.entries, 10);
}

}  // namespace
}  // namespace rad::records

// radtool's verify against what was kept outside the folder's store: a lost
// store in a folder that kept records, a chain rewritten and chained again
// (caught by a printed anchor and by the server's copy), and two folders
// writing under one station name.

#include "radtool/cli.h"

#include "records/journal.h"
#include "records/postgres_records_store.h"
#include "records/records.h"
#include "records/records_config.h"
#include "records/records_fixture.h"
#include "support/postgres_server.h"
#include "support/test_context.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

namespace rad {
namespace {

using test::fixedSeams;

// Holds the exit code, the JSON summary taken from the first line of output, and standard error as
// text for the message checks.
struct Outcome {
    int code;
    QJsonObject json;  // the first line of standard output
    QString err;
};

// Puts --home in front of every call, so each command acts on the given folder; output lines after
// the first are dropped.
Outcome radtool(const QString& home, const QStringList& arguments) {
    std::ostringstream out, err;
    const int code = runRadtool(QStringList{"--home", home} + arguments, out, err);
    const QByteArray first = QByteArray::fromStdString(out.str()).split('\n').value(0);
    return {code, QJsonDocument::fromJson(first).object(), QString::fromStdString(err.str())};
}

// Every entry is a Save of the same file, and only its cell value K<n> differs; forgeStore's
// K-to-X replacement depends on that value starting with K.
records::Entry saveEntry(int n) {
    return {records::EntryKind::Save,
            {QStringLiteral("/lab/DATA/a.rad"), 0, 0},
            QJsonObject{{"cell", QStringLiteral("K%1").arg(n)}}};
}

// Journals entries from..to in order through a Records on the folder; an ASSERT failure leaves
// only this helper, so the test goes on with fewer entries.
void writeEntries(const QString& folder, int from, int to) {
    records::Records records(folder, fixedSeams(folder));
    for (int n = from; n <= to; ++n) ASSERT_TRUE(records.journal(saveEntry(n)));
}

// What someone who can write the store's file does: entry `from` changed,
// every later one chained again with SHA-256 as anyone can compute it, and
// journal_head set to the new last hash (or `keep` entries kept and the rest removed).
void forgeStore(const QString& path, std::int64_t from, std::int64_t keep = 0) {
    // One connection name for addDatabase and removeDatabase, so the forged connection is taken
    // down again after each call.
    const QString name = QStringLiteral("forger");
    {
        // The database and query objects live only inside this block, so none of them still holds
        // the connection when removeDatabase runs.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // Truncation: entries after keep are deleted, and the head's seq and hash are set to entry
        // keep's, so the shorter chain still ends at its head.
        if (keep > 0) {
            ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM journal WHERE seq > %1").arg(keep)));
            ASSERT_TRUE(q.exec(QStringLiteral("UPDATE journal_head SET seq = %1, hash = (SELECT "
                                              "hash FROM journal WHERE seq = %1)")
                                   .arg(keep)));
        } else {
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT seq, payload FROM journal ORDER BY seq")));
            std::vector<std::pair<qint64, QByteArray>> rows;
            while (q.next()) rows.push_back({q.value(0).toLongLong(), q.value(1).toByteArray()});
            // Each hash is the hex SHA-256 of the previous hash text followed by the payload,
            // starting from the same start value that the anchor test uses.
            QByteArray previous(64, '0');
            for (auto& [seq, payload] : rows) {
                // Only entry `from` changes; every later hash is recomputed from it, so the
                // rewritten chain is consistent with itself.
                if (seq == from) payload.replace("\"K", "\"X");
                const QByteArray hash =
                    QCryptographicHash::hash(previous + payload, QCryptographicHash::Sha256)
                        .toHex();
                QSqlQuery u(db);
                u.prepare(QStringLiteral("UPDATE journal SET payload = ?, hash = ? WHERE seq = ?"));
                u.addBindValue(QString::fromUtf8(payload));
                u.addBindValue(QString::fromLatin1(hash));
                u.addBindValue(seq);
                ASSERT_TRUE(u.exec());
                previous = hash;
            }
            QSqlQuery h(db);
            // Only the head's hash is replaced; its seq stays, since no entry was added or
            // removed.
            h.prepare(QStringLiteral("UPDATE journal_head SET hash = ?"));
            h.addBindValue(QString::fromLatin1(previous));
            ASSERT_TRUE(h.exec());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

TEST(JournalAnchors, AnchorPrintsTheWholeHeadAndVerifyHoldsTheChainToIt) {
    QTemporaryDir dir;
    writeEntries(dir.path(), 1, 5);
    const Outcome anchor = radtool(dir.path(), {"journal", "anchor"});
    ASSERT_EQ(anchor.code, 0) << anchor.err.toStdString();
    // Five journaled entries put the head at seq 5; with no server settings the station is empty.
    EXPECT_EQ(anchor.json.value("Seq").toInteger(), 5);
    EXPECT_EQ(anchor.json.value("Station").toString(), QString());
    const QString hash = anchor.json.value("Hash").toString();
    EXPECT_EQ(hash.size(), 64);
    // --anchor takes SEQ:HASH, here the head's full 64-character hash.
    const Outcome whole = radtool(dir.path(), {"journal", "verify", "--anchor", "5:" + hash});
    EXPECT_EQ(whole.code, 0) << whole.err.toStdString();
    EXPECT_TRUE(whole.json.value("AnchorHolds").toBool());
    // A bare seq and "5:abc" are each refused with exit 2 and a message that names the SEQ:HASH
    // form.
    for (const QString& bad : {QStringLiteral("5"), QStringLiteral("5:abc")}) {
        const Outcome r = radtool(dir.path(), {"journal", "verify", "--anchor", bad});
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.contains(QLatin1String("SEQ:HASH"))) << r.err.toStdString();
    }
}

// Each tampering of a folder's own store, with what verify (and the anchor
// taken before it, whole and as printed) says.
TEST(JournalAnchors, TamperingsOfTheFolderStore) {
    enum class Tamper { Emptied, Removed, Rechained, TailRemoved };
    struct Case {
        const char* name;
        Tamper tamper;
        int plain;     // verify's exit without an anchor
        int anchored;  // with --anchor 4:<hash of 4>
        const char* says;
    };
    // Rechaining and tail removal both pass a plain verify; only the anchor to entry 4 catches
    // them, while a lost store fails either way.
    const std::vector<Case> cases = {
        {"0-byte store", Tamper::Emptied, 1, 1, "is empty (0 bytes)"},
        {"store deleted", Tamper::Removed, 1, 1, "is missing"},
        {"entry 3 changed, 3..5 re-chained, journal_head updated", Tamper::Rechained, 0, 1,
         "entry 4 has the hash"},
        {"entries 4 and 5 removed, journal_head set back", Tamper::TailRemoved, 0, 1, "no entry 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        writeEntries(dir.path(), 1, 5);
        const QString store = QDir(dir.path()).filePath(records::storeFileName());
        QString hash4;
        {
            std::ostringstream out, err;
            // journal show prints one entry per line; hashing the first four lines in the order of
            // the chain gives entry 4's hash, so those lines must be the stored payloads byte for
            // byte.
            ASSERT_EQ(runRadtool({"--home", dir.path(), "journal", "show"}, out, err), 0);
            const QList<QByteArray> lines = QByteArray::fromStdString(out.str()).split('\n');
            ASSERT_GE(lines.size(), 5);
            // The hash of entry 4 as the chain had it: what a printout of that moment shows.
            QByteArray previous(64, '0');
            for (int i = 0; i < 4; ++i)
                previous = QCryptographicHash::hash(previous + lines[i], QCryptographicHash::Sha256)
                               .toHex();
            hash4 = QString::fromLatin1(previous);
        }
        switch (c.tamper) {
            case Tamper::Emptied: {
                QFile f(store);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                break;
            }
            case Tamper::Removed:
                ASSERT_TRUE(QFile::remove(store));
                break;
            case Tamper::Rechained:
                forgeStore(store, 3);
                break;
            case Tamper::TailRemoved:
                // from is 0, so no entry is changed: entries after 3 are removed and the head is
                // set to entry 3.
                forgeStore(store, 0, 3);
                break;
        }
        const Outcome plain = radtool(dir.path(), {"journal", "verify"});
        EXPECT_EQ(plain.code, c.plain) << plain.err.toStdString();
        // Whole is true exactly when plain verify exits 0.
        EXPECT_EQ(plain.json.value("Whole").toBool(), c.plain == 0);
        // The anchor is tried in full and as its first 8 characters; both must give the same exit
        // and the same message.
        for (const QString& anchor : {hash4, hash4.left(8)}) {
            const Outcome r = radtool(dir.path(), {"journal", "verify", "--anchor", "4:" + anchor});
            EXPECT_EQ(r.code, c.anchored) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << r.err.toStdString();
        }
        // For a lost store: verify reports empty or missing, anchor exits 1, register import exits
        // 2, and none of these creates a new store.
        if (c.tamper == Tamper::Emptied || c.tamper == Tamper::Removed) {
            EXPECT_EQ(plain.json.value("Store").toString(),
                      c.tamper == Tamper::Emptied ? "empty" : "missing");
            EXPECT_EQ(radtool(dir.path(), {"journal", "anchor"}).code, 1);
            EXPECT_EQ(radtool(dir.path(), {"register", "import", "DATA"}).code, 2);
            // Still lost: nothing above made a new store of it.
            EXPECT_EQ(QFileInfo(store).exists() ? QFileInfo(store).size() : -1,
                      c.tamper == Tamper::Emptied ? 0 : -1);
        }
    }
}

// ------------------------------------------------------------------ server

void writeConfig(const QString& folder, const QByteArray& text) {
    // Writes the server settings under the records settings file name into the folder.
    test::writeFile(QDir(folder).filePath(records::recordsSettingsFileName()), text);
}

TEST(JournalAnchors, TheServerCatchesARechainedRewriteOfEntriesItHolds) {
    RAD_NEED_POSTGRESQL(server);
    QTemporaryDir dir;
    const records::ServerSettings settings = server->newDatabase(QStringLiteral("stanica-x"));
    writeConfig(dir.path(), test::recordsConfig(settings));
    {
        records::Records records(dir.path(), fixedSeams(dir.path()));
        // Entries 1..4 reach the server; entry 5 is only journaled and waits in the spool.
        for (int n = 1; n <= 4; ++n) ASSERT_TRUE(records.journal(saveEntry(n)));
        ASSERT_TRUE(records.sendNow());
        // Not sent yet: in the spool, which is no difference.
        ASSERT_TRUE(records.journal(saveEntry(5)));
    }
    // An entry still in the spool does not count as a difference from the server's copy.
    const Outcome before = radtool(dir.path(), {"journal", "verify"});
    EXPECT_EQ(before.code, 0) << before.err.toStdString();
    EXPECT_TRUE(before.json.value("ServerMatches").toBool());

    // Entry 2 is altered and 2..5 rechained; the local chain agrees with itself, but not with what
    // the server holds.
    forgeStore(QDir(dir.path()).filePath(records::storeFileName()), 2);
    const Outcome after = radtool(dir.path(), {"journal", "verify"});
    EXPECT_EQ(after.code, 1);
    EXPECT_FALSE(after.json.value("Whole").toBool());
    EXPECT_FALSE(after.json.value("ServerMatches").toBool());
    // The server's copy holds entries 1..4, so the first difference reported is the altered entry
    // 2.
    EXPECT_EQ(after.json.value("ServerFirstDifference").toInteger(), 2);
    EXPECT_TRUE(after.err.contains(QLatin1String("entry 2 differs"))) << after.err.toStdString();
}

TEST(JournalAnchors, TwoFoldersUnderOneStationAreSaidOnceAndFailVerify) {
    RAD_NEED_POSTGRESQL(server);
    const records::ServerSettings settings = server->newDatabase(QStringLiteral("k1"));
    QTemporaryDir original, second;
    for (const QTemporaryDir* dir : {&original, &second})
        writeConfig(dir->path(), test::recordsConfig(settings));
    QStringList notices;
    // Collects every notice this Records gives, so their number can be checked.
    records::Records k1(original.path(), fixedSeams(original.path()),
                        [&notices](const QString& text) { notices << text; });
    for (int n = 1; n <= 2; ++n) ASSERT_TRUE(k1.journal(saveEntry(n)));
    ASSERT_TRUE(k1.sendNow());
    {
        // A second folder set up under the same name continues the station's chain.
        records::Records copy(second.path(), fixedSeams(second.path()));
        // The copy's first entry goes onto the station's chain at seq 3, after k1's two.
        ASSERT_TRUE(copy.journal(saveEntry(30)));
        ASSERT_TRUE(copy.sendNow());
    }
    // The original goes on saving; its entry 3 can never reach the server.
    for (int n = 3; n <= 4; ++n) {
        ASSERT_TRUE(k1.journal(saveEntry(n))) << "a save never waits on the server";
        // k1's entries 3 and 4 are kept locally, but each send fails, since the server's seq 3 is
        // already the copy's.
        EXPECT_FALSE(k1.sendNow());
    }
    // Two failed sends, but only one notice: the station-taken notice is given once.
    ASSERT_EQ(notices.size(), 1) << notices.join(u'\n').toStdString();
    EXPECT_EQ(notices[0], records::stationTakenNotice(QStringLiteral("k1")));

    const Outcome r = radtool(original.path(), {"journal", "verify"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.json.value("OtherFolder").toBool());
    // Seq 3 is where k1's entry and the server's entry, the copy's, first differ.
    EXPECT_EQ(r.json.value("ServerFirstDifference").toInteger(), 3);
    EXPECT_TRUE(r.err.contains(QLatin1String("another program folder"))) << r.err.toStdString();
    // The second folder is the one the server follows.
    EXPECT_EQ(radtool(second.path(), {"journal", "verify"}).code, 0);
}

}  // namespace
}  // namespace rad

// The anchors of a chain kept outside the folder's store (a printed head,
// the server's copy) and the store that is lost in a folder that kept records.

#include "records/journal_anchor.h"
#include "records/journal.h"
#include "records/records.h"
#include "records/records_config.h"
#include "records/store_loss.h"
#include "records_fixture.h"
#include "support/test_context.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace rad::records {
namespace {

using test::fixedSeams;

// A chain of `count` entries built here, with SHA-256 over the previous
// hash's hex and the payload, so the fixture does not come from the code it checks.
std::vector<JournalRow> chainOf(int count, const QString& station = {}) {
    // The chain starts from 64 '0' characters, the width of a hex SHA-256. Each hash is taken over
    // the previous hex hash followed by the payload.
    std::vector<JournalRow> rows;
    QByteArray previous(64, '0');
    for (int seq = 1; seq <= count; ++seq) {
        // The searched columns are stored empty, and the payload says so.
        const QByteArray payload =
            QStringLiteral(
                "{\"file\":\"\",\"kind\":\"\",\"local\":\"\",\"n\":\"%1\",\"route\":0,"
                "\"row\":0,\"seq\":%2,\"utc\":\"\"}")
                .arg(station)
                .arg(seq)
                .toUtf8();
        const QByteArray hash =
            QCryptographicHash::hash(previous + payload, QCryptographicHash::Sha256).toHex();
        rows.push_back({station, seq, payload, hash});
        previous = hash;
    }
    return rows;
}

// Entry `from` changed and every later one chained again: the chain is
// whole, but no longer the one written.
std::vector<JournalRow> rechained(std::vector<JournalRow> rows, std::int64_t from) {
    // For from = 3 the new hashes continue from rows[1].hash, the unchanged hash of entry 2; for
    // from = 1 they start again from the zeros.
    QByteArray previous = from > 1 ? rows[size_t(from - 2)].hash : QByteArray(64, '0');
    for (JournalRow& row : rows) {
        if (row.seq < from) continue;
        // Renaming the key "n" to "N" changes the payload of entry `from` and of no other entry.
        if (row.seq == from) row.payload.replace("\"n\"", "\"N\"");
        // Every entry from `from` on is hashed again, so the forged chain links up from start to
        // end.
        row.hash =
            QCryptographicHash::hash(previous + row.payload, QCryptographicHash::Sha256).toHex();
        previous = row.hash;
    }
    return rows;
}

// An empty chain gives the default head.
JournalHead headOf(const std::vector<JournalRow>& rows) {
    JournalHead head;
    if (!rows.empty()) {
        head.seq = rows.back().seq;
        head.hash = rows.back().hash;
    }
    return head;
}

TEST(JournalAnchor, ARechainedRewritePassesTheChainButNotAnAnchorTakenBefore) {
    const std::vector<JournalRow> written = chainOf(6);
    const std::vector<JournalRow> forged = rechained(written, 3);
    // The forgery links up end to end, so checking the chain alone cannot tell it from the written
    // one.
    ASSERT_FALSE(verifyChain(forged, headOf(forged)).firstBad) << "the forgery is whole";

    // written[3] is entry 4, whose hash the rewrite from entry 3 has changed.
    const QByteArray hash4 = written[3].hash;
    struct Case {
        QString text;
        bool parses;
        bool holdsOnWritten;
        bool holdsOnForged;
    };
    // Prefixes of 8 and 12 hex digits, in either case, and the full 64 digits are accepted. 7 or
    // 65 digits, non-hex digits, entry 0, a missing number and a non-digit number are refused. An
    // anchor on entry 4 holds only on the written chain. One on entry 2 holds on both, since the
    // rewrite began at 3. Entry 9 lies beyond the 6 written and holds on neither.
    const std::vector<Case> cases = {
        {QStringLiteral("4:") + QString::fromLatin1(hash4), true, true, false},
        {QStringLiteral("4:") + QString::fromLatin1(hash4.left(8)), true, true, false},
        {QStringLiteral("4:") + QString::fromLatin1(hash4.left(12).toUpper()), true, true, false},
        // Before the rewrite: the chain still passes through it.
        {QStringLiteral("2:") + QString::fromLatin1(written[1].hash.left(8)), true, true, true},
        {QStringLiteral("9:") + QString::fromLatin1(hash4.left(8)), true, false, false},
        {QStringLiteral("4:") + QString::fromLatin1(hash4.left(7)), false, false, false},
        {QStringLiteral("4:") + QString::fromLatin1(hash4) + QStringLiteral("0"), false, false,
         false},
        {QStringLiteral("4:9f2c41zz"), false, false, false},
        {QStringLiteral("0:") + QString::fromLatin1(hash4), false, false, false},
        {QString::fromLatin1(hash4), false, false, false},
        {QStringLiteral("čtyři:9f2c41e0"), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Result<Anchor> anchor = parseAnchor(c.text);
        ASSERT_EQ(anchor.ok(), c.parses);
        if (!anchor) {
            // Every refusal names the expected SEQ:HASH form.
            EXPECT_TRUE(anchor.error().message.contains(QLatin1String("SEQ:HASH")));
            continue;
        }
        // anchorProblem gives no value when the anchor holds and a message when it does not.
        EXPECT_EQ(!anchorProblem(written, anchor.value()).has_value(), c.holdsOnWritten);
        EXPECT_EQ(!anchorProblem(forged, anchor.value()).has_value(), c.holdsOnForged);
    }
    const std::optional<QString> said =
        anchorProblem(forged, parseAnchor(QStringLiteral("4:") + hash4.left(8)).value());
    ASSERT_TRUE(said);
    // The message for a failed anchor names the entry the anchor was taken on.
    EXPECT_TRUE(said->contains(QLatin1String("entry 4"))) << said->toStdString();
}

TEST(JournalAnchor, ThePrintedLineIsTheHeadsNumberAndEightHexDigits) {
    JournalHead head;
    EXPECT_EQ(anchorLine(head), QString()) << "nothing journaled yet, nothing to anchor";
    head.seq = 123;
    head.hash = "9f2c41e0d3b1aa0c5e6f00112233445566778899aabbccddeeff001122334455";
    // The line shows the number of the head and the first 8 hex digits of its hash.
    EXPECT_EQ(anchorLine(head), QStringLiteral("Záznamy: č. 123 · 9f2c41e0"));
}

// compareWithServer gets the local chain, its head, how many entries were sent and the copy on the
// server, and it reports the first entry where they differ.
TEST(JournalAnchor, TheServersCopyShowsTheFirstDifferenceBeyondTheSpool) {
    const std::vector<JournalRow> written = chainOf(6, QStringLiteral("k1"));
    const std::vector<JournalRow> four(written.begin(), written.begin() + 4);
    const std::vector<JournalRow> otherFolder = chainOf(6, QStringLiteral("k1-copy"));
    struct Case {
        const char* name;
        std::vector<JournalRow> local;
        std::int64_t sent;
        std::vector<JournalRow> server;
        std::int64_t first;  // 0: they agree
        bool otherFolder;
    };
    std::vector<JournalRow> withoutThird = written;
    // Dropping index 2 removes entry 3, so the local chain reads 1, 2, 4, 5, 6.
    withoutThird.erase(withoutThird.begin() + 2);
    // The server got 1 and 2 from this folder, then 3 from the other one.
    std::vector<JournalRow> takenAtThree(written.begin(), written.begin() + 2);
    takenAtThree.push_back(otherFolder[2]);
    // Entries after the sent count are still only in the spool. A rewrite of 5 and 6 with 4 sent
    // is therefore not reported, while a rewrite from 3 after all 6 were sent is caught at 3. A
    // missing local entry 3 differs at 3, and a server lacking the sent entries 5 and 6 differs at
    // 5. The last two cases expect the other-folder flag: an older store whose server copy runs
    // past it, and entry 3 taken from another chain.
    const std::vector<Case> cases = {
        {"the same", written, 6, written, 0, false},
        {"entries 5 and 6 still in the spool", written, 4, four, 0, false},
        {"re-chained from 3 after sending", rechained(written, 3), 6, written, 3, false},
        {"re-chained from 5, still in the spool", rechained(written, 5), 4, four, 0, false},
        {"sent, but not on the server", written, 6, four, 5, false},
        {"removed here after sending", withoutThird, 6, written, 3, false},
        {"an older copy of the store", four, 4, written, 5, true},
        {"another folder under the station's name", written, 2, takenAtThree, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ServerDifference> d =
            compareWithServer(c.local, headOf(c.local), c.sent, c.server);
        if (c.first == 0) {
            EXPECT_FALSE(d) << d->text.toStdString();
            continue;
        }
        ASSERT_TRUE(d);
        EXPECT_EQ(d->seq, c.first) << d->text.toStdString();
        EXPECT_EQ(d->otherFolder, c.otherFolder) << d->text.toStdString();
        EXPECT_TRUE(d->text.contains(QString::number(c.first))) << d->text.toStdString();
    }
    // Entries before the folder's chain began are kept on the server only.
    JournalHead adopted = headOf(written);
    // baseSeq 2 marks entries 1 and 2 as older than the chain of this folder, so a local chain
    // starting at entry 3 still agrees with the six on the server.
    adopted.baseSeq = 2;
    const std::vector<JournalRow> fromThree(written.begin() + 2, written.end());
    EXPECT_FALSE(compareWithServer(fromThree, adopted, 6, written));
}

// ------------------------------------------------------------- a lost store

Entry saveEntry(int n) {
    // A save entry for one file at route 0, row 0, with n in its payload so each entry differs.
    return {EntryKind::Save, {QStringLiteral("/lab/a.rad"), 0, 0}, QJsonObject{{"n", n}}};
}

TEST(LostStore, AFolderThatKeptRecordsRefusesAnEmptiedOrMissingStore) {
    enum class Loss { Emptied, Removed };
    for (const Loss loss : {Loss::Emptied, Loss::Removed}) {
        SCOPED_TRACE(loss == Loss::Emptied ? "emptied" : "removed");
        QTemporaryDir dir;
        const QString store = QDir(dir.path()).filePath(storeFileName());
        // A person's own line stays as it was.
        test::writeFile(QDir(dir.path()).filePath(recordsSettingsFileName()),
                        "store = sqlite # mine");
        {
            // The block closes these records before the settings file and the store are read and
            // changed.
            Records records(dir.path(), fixedSeams(dir.path()));
            ASSERT_TRUE(records.journal(saveEntry(1)));
            ASSERT_TRUE(records.journal(saveEntry(2)));
        }
        const QByteArray settings =
            test::readFile(QDir(dir.path()).filePath(recordsSettingsFileName()));
        // Journaling adds its own lines after the line written by hand and leaves that line as it
        // was.
        EXPECT_TRUE(settings.startsWith("store = sqlite # mine\n")) << settings.toStdString();
        // The first entries have marked the folder as one that keeps a journal, which is what
        // makes a later empty or missing store count as lost.
        EXPECT_TRUE(journalKeptMarked(dir.path()));
        EXPECT_FALSE(parseRecordsSettings(settings).problem);
        EXPECT_FALSE(lostStore(dir.path()));

        if (loss == Loss::Emptied) {
            QFile f(store);
            // Opening with Truncate leaves a zero-byte store.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        } else {
            ASSERT_TRUE(QFile::remove(store));
        }
        const std::optional<StoreLoss> lost = lostStore(dir.path());
        ASSERT_TRUE(lost);
        EXPECT_EQ(lost->kindName(), loss == Loss::Emptied ? "empty" : "missing");

        QStringList notices;
        Records records(dir.path(), fixedSeams(dir.path()),
                        [&notices](const QString& text) { notices << text; });
        // Journaling goes on after the loss, but into a spool whose path the notice must name.
        const auto written = records.journal(saveEntry(3));
        ASSERT_TRUE(written);
        ASSERT_TRUE(records.spoolPath());
        ASSERT_TRUE(records.journal(saveEntry(4)));
        // Two entries after the loss give only one notice.
        ASSERT_EQ(notices.size(), 1) << "said once";
        EXPECT_TRUE(notices[0].contains(records.spoolPath().value())) << notices[0].toStdString();
        EXPECT_TRUE(notices[0].contains(QStringLiteral("záznamy viedli")))
            << notices[0].toStdString();
        // The lost store is not made again, nor written to.
        EXPECT_EQ(QFileInfo::exists(store), loss == Loss::Emptied);
        if (loss == Loss::Emptied) {
            EXPECT_EQ(QFileInfo(store).size(), 0);
        }
    }
}

TEST(LostStore, AFolderThatNeverKeptRecordsStartsANewStore) {
    QTemporaryDir dir;
    const QString store = QDir(dir.path()).filePath(storeFileName());
    // An empty store in a folder without the mark is not lost: the first entry opens a new store,
    // starts at 1 and needs no spool.
    test::writeFile(store, QByteArray());
    EXPECT_FALSE(lostStore(dir.path()));
    Records records(dir.path(), fixedSeams(dir.path()));
    const auto written = records.journal(saveEntry(1));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->seq, 1);
    EXPECT_FALSE(records.spoolPath());
    EXPECT_TRUE(journalKeptMarked(dir.path())) << "from its first entry on";
    // A person's own word counts as well, and a bad value is named.
    EXPECT_TRUE(journalKeptMarked(QByteArray("host = x\n  journal =  kept  # restored\n")));
    EXPECT_FALSE(journalKeptMarked(QByteArray("# journal = kept\n")));
    // A journal value other than kept is a problem, reported at its line.
    const RecordsSettingsRead bad = parseRecordsSettings("journal = yes\n");
    ASSERT_TRUE(bad.problem);
    EXPECT_EQ(bad.problem->line, 1);
}

}  // namespace
}  // namespace rad::records

/*
 * Checks how results files reach the records. Saves and loads of a file's bytes are compared with
 * the state the records last knew for that path. Only differing cells and added rows are
 * journaled, and that known state then follows the file. Imports fill the register and set a first
 * known state without journaling. resultsRegisterRows turns parsed rows into typed register rows.
 * Folder gives each test a temporary records store with a fixed origin and fixed clocks, and
 * entries reads the journal payloads back in order.
 */
#include "output/results_records.h"

#include "records/journal.h"
#include "support/results_fixture.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::FixtureRow;
using test::resultsFixture;

records::RecordsSeams seams(const QString& folder) {
    records::RecordsSeams s;
    s.origin = {QStringLiteral("laborant"), QStringLiteral("stanica-1"), QStringLiteral("zelvan"),
                QStringLiteral("7.2.0"), folder};
    // Fixed clocks keep every journal entry the same from run to run: 09:00 UTC and 10:00 local on
    // the same day.
    s.utcNow = [] { return QDateTime(QDate(2024, 3, 1), QTime(9, 0), QTimeZone::utc()); };
    s.localNow = [] { return QDateTime(QDate(2024, 3, 1), QTime(10, 0)); };
    return s;
}

// A VZO row. "120/600" and "4520/600" hold counts and time, "1,234E+01" uses a decimal comma, and
// "chyba" is an uncertainty that is no number.
FixtureRow sample(const QString& code, const QString& chamber) {
    return {{Kind, QStringLiteral("VZO")},
            {SampleNo, code},
            {ChamberName, chamber},
            {Description, QStringLiteral("Studňa pri škole")},
            {SamplingTime, QStringLiteral("01.03.2024 08:30")},
            {BackgroundCountsTime, QStringLiteral("120/600")},
            {RowEfficiency, QStringLiteral("0,0123")},
            {SampleCountsTime, QStringLiteral("4520/600")},
            {StartTime, QStringLiteral("02.03.2024 10:00")},
            {Activity, QStringLiteral("1,234E+01")},
            {Nva, QStringLiteral("0,52")},
            {Nda, QStringLiteral("1,04")},
            {Uncertainty, QStringLiteral("chyba")}};
}

struct Folder {
    QTemporaryDir dir;
    // Declared after dir, and records after that, because members are built in declaration order
    // and both use dir.path().
    QString rad = QDir(dir.path()).filePath(QStringLiteral("DATA/den.rad"));
    records::Records records{dir.path(), seams(dir.path())};

    std::vector<QJsonObject> entries() {
        std::vector<QJsonObject> list;
        // An empty filter reads every journal row. value() and the dereference assume the read and
        // each payload succeed.
        const auto rows = records.store()->journalRows({});
        for (const records::JournalRow& row : rows.value())
            list.push_back(*records::readPayload(row.payload));
        return list;
    }
};

TEST(ResultsRecords, ALoadJournalsTheCellsThatDifferFromTheKnownState) {
    Folder f;
    const QByteArray saved = resultsFixture({sample("V-1", "K1"), sample("V-2", "K1")});
    ASSERT_TRUE(noteSavedResultsFile(f.records, f.rad, saved));

    // As saved: nothing to journal.
    const auto same = noteLoadedResultsFile(f.records, f.rad, saved);
    ASSERT_TRUE(same);
    // seq 0 means no entry was written. The save above wrote entry 1, which is why entries still
    // holds one.
    EXPECT_EQ(same->seq, 0);
    EXPECT_EQ(f.entries().size(), 1u);

    // Edited by another tool: a chamber retyped, a row added.
    const QByteArray edited =
        resultsFixture({sample("V-1", "K1"), sample("V-2", "K3"), sample("V-3", "K1")});
    const auto noted = noteLoadedResultsFile(f.records, f.rad, edited);
    ASSERT_TRUE(noted);
    // The second journal entry, so seq 2. It lists route 1 row 2's chamber change and row 3 added
    // in both routes, while counts.added is 1.
    EXPECT_EQ(noted->seq, 2);
    const QJsonObject entry = f.entries().back();
    EXPECT_EQ(entry.value(QLatin1String("kind")).toString(), QStringLiteral("outside-change"));
    EXPECT_EQ(entry.value(QLatin1String("file")).toString(), recordsFileKey(f.rad));
    const QJsonObject details = entry.value(QLatin1String("details")).toObject();
    const QJsonArray cells = details.value(QLatin1String("cells")).toArray();
    ASSERT_FALSE(cells.isEmpty());
    const QJsonObject first = cells.first().toObject();
    EXPECT_EQ(first.value(QLatin1String("route")).toInt(), 1);
    EXPECT_EQ(first.value(QLatin1String("row")).toInt(), 2);
    EXPECT_EQ(first.value(QLatin1String("header")).toString(), QStringLiteral("Komora"));
    EXPECT_EQ(first.value(QLatin1String("old")).toString(), QStringLiteral("K1"));
    EXPECT_EQ(first.value(QLatin1String("new")).toString(), QStringLiteral("K3"));
    EXPECT_EQ(details.value(QLatin1String("rowsAdded")).toArray(),
              (QJsonArray{QJsonObject{{QLatin1String("route"), 1}, {QLatin1String("row"), 3}},
                          QJsonObject{{QLatin1String("route"), 2}, {QLatin1String("row"), 3}}}));
    EXPECT_EQ(noted->counts.added, 1);
    EXPECT_EQ(noted->counts.changed, 1);

    // The known state now follows the file: loading it again journals nothing.
    EXPECT_EQ(noteLoadedResultsFile(f.records, f.rad, edited)->seq, 0);
}

TEST(ResultsRecords, ASaveJournalsItsChangedCellsOnly) {
    Folder f;
    ASSERT_TRUE(noteSavedResultsFile(f.records, f.rad, resultsFixture({sample("V-1", "K1")})));
    FixtureRow retyped = sample("V-1", "K1");
    retyped[Activity] = QStringLiteral("1,3E+01");
    const QByteArray second = resultsFixture({retyped});
    const auto saved = noteSavedResultsFile(f.records, f.rad, second);
    ASSERT_TRUE(saved);
    // The first save wrote entry 1 and this one entry 2. Only the Activity cell differs, given
    // with its route, row, column, header, old and new text.
    EXPECT_EQ(saved->seq, 2);
    ASSERT_EQ(saved->difference.cells.size(), 1u);
    EXPECT_EQ(saved->difference.cells[0],
              (records::CellChange{1, 1, Activity, QStringLiteral("Aktivita 222Rn [Bq/l]"),
                                   QStringLiteral("1,234E+01"), QStringLiteral("1,3E+01")}));
    const QJsonObject entry = f.entries().back();
    EXPECT_EQ(entry.value(QLatin1String("kind")).toString(), QStringLiteral("save"));
    EXPECT_EQ(entry.value(QLatin1String("details"))
                  .toObject()
                  .value(QLatin1String("cells"))
                  .toArray()
                  .size(),
              1);
    // Saved again as it is: no change, no entry.
    EXPECT_EQ(noteSavedResultsFile(f.records, f.rad, second)->seq, 0);
    // The unchanged save added nothing, so the journal still holds the two save entries.
    EXPECT_EQ(f.entries().size(), 2u);
}

TEST(ResultsRecords, AFileTheRecordsNeverSawIsJournaledOnItsFirstLoad) {
    Folder f;
    const auto noted =
        noteLoadedResultsFile(f.records, f.rad, resultsFixture({sample("V-1", "K1")}));
    ASSERT_TRUE(noted);
    // With nothing known for the path, the first load writes entry 1 and marks it as not known.
    EXPECT_EQ(noted->seq, 1);
    const QJsonObject details = f.entries().back().value(QLatin1String("details")).toObject();
    EXPECT_FALSE(details.value(QLatin1String("known")).toBool());
}

TEST(ResultsRecords, ImportingTwiceAddsNothingAndKeepsAKnownStateForTheNextLoad) {
    Folder f;
    const QByteArray bytes = resultsFixture({sample("V-1", "K1")}, {sample("V-9", "K2")});
    const auto first = importResultsFile(f.records, f.rad, bytes);
    ASSERT_TRUE(first);
    // One sample in each route gives 2 added register rows. The same bytes again find both
    // unchanged, and neither import journals anything.
    EXPECT_EQ(first->counts.added, 2);
    const auto second = importResultsFile(f.records, f.rad, bytes);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->counts.added, 0);
    EXPECT_EQ(second->counts.unchanged, 2);
    EXPECT_TRUE(f.entries().empty());
    // The import took the file as the records' first known state.
    EXPECT_EQ(noteLoadedResultsFile(f.records, f.rad, bytes)->seq, 0);

    // A file changed since: the import updates the register only, and the
    // next load still journals the change.
    const QByteArray changed = resultsFixture({sample("V-1", "K2")}, {sample("V-9", "K2")});
    ASSERT_TRUE(importResultsFile(f.records, f.rad, changed));
    EXPECT_TRUE(f.entries().empty());
    // seq 1: the first journal entry in this store is the load that finds the change the import
    // did not take as known.
    EXPECT_EQ(noteLoadedResultsFile(f.records, f.rad, changed)->seq, 1);
}

TEST(ResultsRecords, RegisterRowsHoldNumbersWhereTheCellsAreNumbers) {
    const auto parsed = parseResultsFile(resultsFixture({sample("V-1", "K1"), {}}));
    ASSERT_TRUE(parsed);
    const auto rows = resultsRegisterRows(QStringLiteral("/lab/den.rad"), *parsed);
    // The second fixture row is empty and gives no register row.
    ASSERT_EQ(rows.size(), 1u);  // the empty row is no result
    const records::RegisterRow& r = rows.front();
    EXPECT_EQ(r.kind, QStringLiteral("VZO"));
    EXPECT_EQ(r.description, QStringLiteral("Studňa pri škole"));
    // The day comes from the date in SamplingTime. Counts and times split at the slash, "120/600"
    // into 120 and 600, and decimal commas read as points, "1,234E+01" as 12.34.
    EXPECT_EQ(r.day, QDate(2024, 3, 1));
    EXPECT_EQ(r.backgroundCounts, QVariant(120.0));
    EXPECT_EQ(r.backgroundTime, QVariant(600.0));
    EXPECT_EQ(r.sampleCounts, QVariant(4520.0));
    EXPECT_EQ(r.efficiency, QVariant(0.0123));
    EXPECT_EQ(r.activity, QVariant(12.34));
    EXPECT_EQ(r.nva, QVariant(0.52));
    EXPECT_EQ(r.uncertainty, QVariant(QStringLiteral("chyba")));
}

TEST(ResultsRecords, ADamagedResultsFileIsRefusedAndNothingIsWritten) {
    Folder f;
    // The count says 9 rows but none follow, so the file is refused before anything reaches the
    // journal.
    EXPECT_FALSE(noteLoadedResultsFile(f.records, f.rad, QByteArray("NEW\r\n 9 \r\n")));
    EXPECT_TRUE(f.entries().empty());
}

}  // namespace
}  // namespace rad

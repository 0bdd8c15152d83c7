/*
 * Tests the SQLite-backed records store and the Records front end over it. A fixture writes four
 * register rows of one file, then checks text, kind, chamber and date search, the types values
 * come back with, and the counts a re-save reports. Other tests write damaged, foreign or
 * half-migrated files, or damage a live store with outside SQL. They check that the file keeps its
 * bytes while journal entries go to a spool file with its own sequence. The last test opens two
 * Records on one folder and checks that their sequence numbers form one chain.
 */
#include "records/records.h"
#include "records/sqlite_records_store.h"
#include "records_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace rad::records {
namespace {

using test::fixedSeams;

// Fixes route 1, activity 12.5 and a text nva, so tests vary only the searched fields; activity as
// a double and nva as a string let the type test check that each keeps its own type.
RegisterRow registerRow(const QString& file, int row, const QString& kind, const QString& code,
                        const QString& description, const QString& chamber, QDate day) {
    RegisterRow r;
    r.file = file;
    r.route = 1;
    r.row = row;
    r.kind = kind;
    r.sampleCode = code;
    r.description = description;
    r.chamber = chamber;
    r.day = day;
    r.activity = 12.5;
    r.nva = QStringLiteral("n/a");
    return r;
}

// Keeps the store's order; a failed search gives an empty list, which compares equal to an
// expected "nothing found".
QStringList codesOf(const Result<std::vector<RegisterRow>>& rows) {
    QStringList codes;
    if (rows) {
        for (const RegisterRow& r : rows.value()) codes.append(r.sampleCode);
    }
    return codes;
}

// Each test gets a fresh folder and four rows of /lab/a.rad: V-1 (K1, 1 March), V-2 (K2, 15
// March), RA_1 (K1, 2 April), RAX1 (K2, no date).
class RegisterSearch : public ::testing::Test {
protected:
    void SetUp() override {
        // A failing ASSERT in SetUp stops the test before its body runs, so no test uses a null
        // store.
        auto opened = SqliteRecordsStore::open(QDir(dir.path()).filePath(storeFileName()));
        ASSERT_TRUE(opened) << opened.error().message.toStdString();
        store = std::move(opened).value();
        RegisterUpdate update{QStringLiteral("/lab/a.rad"), {}};
        update.rows = {
            registerRow(update.file, 1, "VZO", "V-1", QStringLiteral("Studňa ŠKOLA"), "K1",
                        QDate(2024, 3, 1)),
            registerRow(update.file, 2, "VZO", "V-2", QStringLiteral("vodovod 100%"), "K2",
                        QDate(2024, 3, 15)),
            registerRow(update.file, 3, "UCI", "RA_1", QStringLiteral("štandard"), "K1",
                        QDate(2024, 4, 2)),
            registerRow(update.file, 4, "POZ", "RAX1", QStringLiteral("pozadie"), "K2", QDate()),
        };
        // The update takes the fourth place of the write; the three empty braces leave the other
        // parts empty.
        const auto written = store->write({{}, {}, {}, update});
        ASSERT_TRUE(written) << written.error().message.toStdString();
    }

    QStringList search(const RegisterQuery& query) { return codesOf(store->searchRegister(query)); }

    QTemporaryDir dir;
    std::unique_ptr<SqliteRecordsStore> store;
};

TEST_F(RegisterSearch, TextMatchesAnyPartOfCodeOrDescriptionIgnoringCase) {
    struct Case {
        QString text;
        QStringList codes;
    };
    // "%" and "A_" match only where those characters literally occur, so the store must not treat
    // them as LIKE wildcards; "A_" would otherwise also match RAX1.
    const std::vector<Case> cases = {
        {QStringLiteral("škola"), {"V-1"}},   // a Slovak capital folded
        {QStringLiteral("ŠTAND"), {"RA_1"}},  // and a small one
        {QStringLiteral("v-"), {"V-1", "V-2"}}, {QStringLiteral("100%"), {"V-2"}},
        {QStringLiteral("%"), {"V-2"}},  // wildcards are letters here
        {QStringLiteral("A_"), {"RA_1"}},       {QStringLiteral("nothing"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        RegisterQuery q;
        q.text = c.text;
        QStringList found = search(q);
        // Sorted because this test checks which rows match, not their order.
        found.sort();
        EXPECT_EQ(found, c.codes);
    }
}

TEST_F(RegisterSearch, FiltersByKindChamberAndDates) {
    RegisterQuery kind;
    kind.kind = QStringLiteral("VZO");
    // Unsorted here, so the expected lists also fix the order: by date, as V-1 (1 March) before
    // RA_1 (2 April).
    EXPECT_EQ(search(kind), (QStringList{"V-1", "V-2"}));
    RegisterQuery chamber;
    chamber.chamber = QStringLiteral("K1");
    EXPECT_EQ(search(chamber), (QStringList{"V-1", "RA_1"}));
    // As a person types them: in small letters too.
    RegisterQuery smallKind;
    smallKind.kind = QStringLiteral("vzo");
    EXPECT_EQ(search(smallKind), (QStringList{"V-1", "V-2"}));
    RegisterQuery smallChamber;
    smallChamber.chamber = QStringLiteral("k2");
    EXPECT_EQ(search(smallChamber), (QStringList{"RAX1", "V-2"}));  // no date first
    RegisterQuery dates;
    // Both bounds count: the rows of 15 March and 2 April match, while V-1 on 1 March and the
    // undated RAX1 do not.
    dates.from = QDate(2024, 3, 15);
    dates.to = QDate(2024, 4, 2);
    EXPECT_EQ(search(dates), (QStringList{"V-2", "RA_1"}));
    RegisterQuery all;
    // Filters combine: K1 gives V-1 and RA_1, the lower date drops V-1, and RA_1 contains an "a".
    all.chamber = QStringLiteral("K1");
    all.from = QDate(2024, 3, 2);
    all.text = QStringLiteral("a");
    EXPECT_EQ(search(all), (QStringList{"RA_1"}));
}

// Activity must stay a double, nva a string, and an unset nda an invalid QVariant rather than
// empty text or zero.
TEST_F(RegisterSearch, NumbersComeBackAsNumbersAndTextsAsTexts) {
    RegisterQuery q;
    q.text = QStringLiteral("V-1");
    const auto rows = store->searchRegister(q);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    const RegisterRow& r = rows->front();
    EXPECT_EQ(r.activity.typeId(), QMetaType::Double);
    EXPECT_EQ(r.activity.toDouble(), 12.5);
    EXPECT_EQ(r.nva, QVariant(QStringLiteral("n/a")));
    EXPECT_FALSE(r.nda.isValid());
    EXPECT_EQ(r.day, QDate(2024, 3, 1));
}

// Row 1 is the same, row 2 changes, row 5 is new, and rows 3 and 4 are left out. Row 2 changes its
// code from V-2 to V-2b, yet it counts as one change, not one removal plus one addition, so rows
// pair up by their row number.
TEST_F(RegisterSearch, ASaveReplacesTheRowsOfItsFileAndCountsThem) {
    RegisterUpdate again{QStringLiteral("/lab/a.rad"), {}};
    again.rows = {
        registerRow(again.file, 1, "VZO", "V-1", QStringLiteral("Studňa ŠKOLA"), "K1",
                    QDate(2024, 3, 1)),
        registerRow(again.file, 2, "VZO", "V-2b", QStringLiteral("vodovod"), "K2", QDate()),
        registerRow(again.file, 5, "VZO", "V-5", QString(), "K2", QDate()),
    };
    const auto written = store->write({{}, {}, {}, again});
    ASSERT_TRUE(written);
    EXPECT_EQ(written->counts.unchanged, 1);
    EXPECT_EQ(written->counts.changed, 1);
    EXPECT_EQ(written->counts.added, 1);
    EXPECT_EQ(written->counts.removed, 2);
    QStringList all = search({});
    all.sort();
    EXPECT_EQ(all, (QStringList{"V-1", "V-2b", "V-5"}));
    // Writing the same rows a second time finds all three unchanged.
    const auto twice = store->write({{}, {}, {}, again});
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->counts.unchanged, 3);
    EXPECT_EQ(twice->counts.added + twice->counts.changed + twice->counts.removed, 0);
}

// The same Run entry about /lab/den.rad is journaled again and again, since the tests check only
// sequence numbers.
Entry runEntry() { return {EntryKind::Run, {QStringLiteral("/lab/den.rad"), 1, 1}, {}}; }

// Gives an empty array when the file cannot be opened.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(RecordsStore, ADamagedStoreIsLeftAsItIsAndEntriesGoToANewSpool) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(storeFileName());
    // A repeatable byte pattern that fails to open as a store, so the file can be compared byte
    // for byte afterwards.
    QByteArray garbage(8192, '\0');
    for (int i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 131 + 7) % 251);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(garbage);
    }
    QStringList notices;
    {
        Records records(dir.path(), fixedSeams(dir.path()),
                        [&notices](const QString& text) { notices.append(text); });
        for (int i = 0; i < 3; ++i) {
            const auto written = records.journal(runEntry());
            ASSERT_TRUE(written) << written.error().message.toStdString();
            // The spool starts its own sequence at 1.
            EXPECT_EQ(written->seq, i + 1);
        }
        ASSERT_TRUE(records.spoolPath());
        EXPECT_EQ(
            *records.spoolPath(),
            QDir(dir.path()).filePath(QStringLiteral("zaznamy-spool-20240301T091530Z.sqlite")));
    }
    // Three entries but one notice: the damaged store is reported once, not on each journal call.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("Záznamy: úložisko ")));
    EXPECT_TRUE(notices[0].contains(QStringLiteral("záznamy idú do náhradného súboru")));
    // Same bytes and no -wal file beside it, so nothing wrote to the damaged store.
    EXPECT_EQ(readAll(path), garbage);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));

    // The next start spools again, beside the first spool, which it keeps.
    Records again(dir.path(), fixedSeams(dir.path()));
    ASSERT_TRUE(again.journal(runEntry()));
    EXPECT_EQ(*again.spoolPath(),
              QDir(dir.path()).filePath(QStringLiteral("zaznamy-spool-20240301T091530Z-2.sqlite")));
    EXPECT_EQ(readAll(path), garbage);
    auto spool = SqliteRecordsStore::open(
        QDir(dir.path()).filePath(QStringLiteral("zaznamy-spool-20240301T091530Z.sqlite")));
    ASSERT_TRUE(spool);
    // The first spool still holds its three entries and opens as a store of its own.
    EXPECT_EQ(spool.value()->journalRows({})->size(), 3u);
}

// A store of an older schema that a later step of the migration refuses (a
// table of it damaged or changed by another tool): nothing of the migration
// stays, the file keeps its bytes, and the entries go to a spool.
TEST(RecordsStore, AMigrationALaterStepRefusesLeavesTheStoreAsItWas) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(storeFileName());
    // The open result is a temporary, so the store is released before the outside SQL changes the
    // file.
    ASSERT_TRUE(SqliteRecordsStore::open(path));
    // Back to the first schema, but with the register's sample column renamed:
    // the second step would succeed, the third cannot index that column.
    test::outsideSql(path, {QStringLiteral("DROP INDEX register_sample"),
                            QStringLiteral("DROP INDEX samples_state"),
                            QStringLiteral("DROP TABLE personnel_users"),
                            QStringLiteral("DROP TABLE personnel"),
                            QStringLiteral("DROP TABLE samples"),
                            QStringLiteral("DROP TABLE customers"),
                            QStringLiteral("DROP TABLE spool_files"),
                            QStringLiteral("DROP TABLE spool_sent"),
                            QStringLiteral("DROP TABLE journal_base"),
                            QStringLiteral("ALTER TABLE register RENAME COLUMN sample_code TO "
                                           "sample_kod"),
                            QStringLiteral("PRAGMA user_version=1")});
    // Snapshot of the edited file, compared after the failed open.
    const QByteArray before = readAll(path);
    ASSERT_FALSE(before.isEmpty());
    const auto refused = SqliteRecordsStore::open(path, SqliteRecordsStore::Open::ExistingOnly);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().message.contains(QStringLiteral("cannot migrate")))
        << refused.error().message.toStdString();
    // Matching bytes mean the migration steps that ran were undone.
    EXPECT_EQ(readAll(path), before);
    Records records(dir.path(), fixedSeams(dir.path()));
    // Records falls back to a spool and still leaves the file untouched.
    ASSERT_TRUE(records.journal(runEntry()));
    EXPECT_TRUE(records.spoolPath());
    EXPECT_EQ(readAll(path), before);
}

TEST(RecordsStore, AStoreThatFailsLaterMovesTheEntriesToASpoolOnce) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(storeFileName());
    QStringList notices;
    Records records(dir.path(), fixedSeams(dir.path()),
                    [&notices](const QString& text) { notices.append(text); });
    ASSERT_EQ(records.journal(runEntry())->seq, 1);
    // Damaged behind the program's back while it runs.
    test::outsideSql(path, {QStringLiteral("DROP TABLE journal_head")});
    for (int i = 1; i <= 2; ++i) {
        const auto written = records.journal(runEntry());
        ASSERT_TRUE(written) << written.error().message.toStdString();
        EXPECT_EQ(written->seq, i);  // the spool's own chain
    }
    EXPECT_TRUE(records.spoolPath());
    // One notice, although two entries went to the spool.
    EXPECT_EQ(notices.size(), 1);
    // The store keeps what it held, and nothing more.
    auto store = SqliteRecordsStore::open(path);
    ASSERT_TRUE(store);
    // The store still opens with one table gone, and holds only the entry written before the
    // damage.
    EXPECT_EQ(store.value()->journalRows({})->size(), 1u);
}

TEST(RecordsStore, RefusesFilesThatAreNotItsOwnAndLeavesThemAlone) {
    struct Case {
        const char* name;
        QStringList sql;
    };
    // A version above the code's schema, a negative version, and a version-0 file that already
    // holds a foreign table; each must be refused with its bytes kept.
    const std::vector<Case> cases = {
        {"a newer schema", {QStringLiteral("PRAGMA user_version = 99")}},
        {"a schema version below zero", {QStringLiteral("PRAGMA user_version = -1")}},
        {"another program's database", {QStringLiteral("CREATE TABLE t (x)")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(storeFileName());
        test::outsideSql(path, c.sql);
        const QByteArray before = readAll(path);
        EXPECT_FALSE(SqliteRecordsStore::open(path));
        EXPECT_EQ(readAll(path), before);
    }
}

// Sequence numbers alternate between the two Records as 1, 2, 3, so neither keeps a count of its
// own apart from the file.
TEST(RecordsStore, TwoStoresOnOneFileShareTheJournal) {
    QTemporaryDir dir;
    Records first(dir.path(), fixedSeams(dir.path()));
    Records second(dir.path(), fixedSeams(dir.path()));
    EXPECT_EQ(first.journal(runEntry())->seq, 1);
    EXPECT_EQ(second.journal(runEntry())->seq, 2);
    EXPECT_EQ(first.journal(runEntry())->seq, 3);
    // An entry about no file (a setting, the chamber list) has its place too.
    EXPECT_EQ(second.journal({EntryKind::Settings, {}, {}})->seq, 4);
    // Sharing one file sent neither Records to a spool.
    EXPECT_FALSE(first.spoolPath() || second.spoolPath());
}

}  // namespace
}  // namespace rad::records

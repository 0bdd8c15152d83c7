/*
 * Tests the chamber registry: parsing the binary komory.cfg into records, loading it into the
 * context, saving it back in place, and looking chambers up by their padded name. The file holds a
 * 2-byte count followed by 36-byte records: a 10-character name, background, efficiency, a
 * 16-character date and 2-byte seconds. The records sit 40 bytes apart, so record i starts at 2 +
 * 40*i. Each test builds a fresh TestContext whose temporary folder holds komory.cfg and the UCI
 * folder of per-chamber record files, then reads the files back to check which bytes changed. The
 * messages and splash closes recorded in t.op show what the user is told.
 */
#include "chambers/chamber_registry.h"

#include "core/path_builder.h"
#include "support/test_context.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::bytes;
using test::readFile;
using test::TestContext;
using test::writeFile;

// Builds raw bytes from a C string without its terminating zero, so padded names and date texts
// keep exactly their written length.
QByteArray ascii(const char* text) { return QByteArray(text); }

// Chamber "K1", background 250 counts in 3600 s, efficiency 0.125, dated.
QByteArray recordK1() {
    // The 36 bytes of one record as they lie in the file; k1() is the same record as the parser
    // has to return it.
    return ascii("K1        ") + bytes({0x00, 0x00, 0x7A, 0x43})  // 250.0f
           + bytes({0x00, 0x00, 0x00, 0x3E})                      // 0.125f
           + ascii("01.02.2023 10:30") + bytes({0x10, 0x0E});     // 3600
}

// Chamber "Č-2" (Č is 0xC8 in code page 1250), 12.5 counts, time -1, no date.
QByteArray recordC2() {
    // The single leading byte has to come back as one character of the name, which checks the
    // code-page conversion and keeps the name at 10 characters.
    return bytes({0xC8}) + ascii("-2       ") + bytes({0x00, 0x00, 0x48, 0x41})  // 12.5f
           + bytes({0x00, 0x00, 0xC0, 0x3F})                                     // 1.5f
           + ascii("                ") + bytes({0xFF, 0xFF});                    // -1
}

ChamberRecord k1() {
    return {QStringLiteral("K1        "), 250.0f, 0.125f, QStringLiteral("01.02.2023 10:30"), 3600};
}

ChamberRecord c2() {
    return {QStringLiteral("Č-2       "), 12.5f, 1.5f, QString(16, QLatin1Char(' ')), -1};
}

// Compares each field separately so a failure names the field; the floats are compared exactly,
// because they have to match the stored values bit for bit.
void expectChamber(const ChamberRecord& actual, const ChamberRecord& expected) {
    EXPECT_EQ(actual.Name, expected.Name);
    EXPECT_EQ(actual.Background, expected.Background);
    EXPECT_EQ(actual.Efficiency, expected.Efficiency);
    EXPECT_EQ(actual.DateText, expected.DateText);
    EXPECT_EQ(actual.BackgroundSeconds, expected.BackgroundSeconds);
}

QString cfg(const TestContext& t) { return t.path(QStringLiteral("komory.cfg")); }

// Lists the files in the UCI folder sorted by name, so they can be compared with a fixed list; a
// missing folder gives an empty list.
QStringList recordFiles(const TestContext& t) {
    return QDir(t.path(QStringLiteral("UCI"))).entryList(QDir::Files, QDir::Name);
}

// ---- parsing --------------------------------------------------------------------

TEST(ParseChamberFile, ReadsTheFieldsAtTheirOffsets) {
    // Four filler bytes separate the records and the parser skips them, so the second record is
    // found at offset 42 whatever the gap holds.
    const QByteArray data =
        bytes({0x02, 0x00}) + recordK1() + bytes({0xAA, 0xAA, 0xAA, 0xAA}) + recordC2();
    const ChamberFileContents contents = parseChamberFile(data);
    EXPECT_EQ(contents.storedCount, 2);
    ASSERT_EQ(contents.records.size(), 2u);
    expectChamber(contents.records[0], k1());
    expectChamber(contents.records[1], c2());
}

TEST(ParseChamberFile, TakesOnlyTheRecordsTheCountNamesAndTheFileHolds) {
    const QByteArray two = recordK1() + bytes({0, 0, 0, 0}) + recordC2();
    struct Case {
        const char* what;
        QByteArray data;
        std::int16_t storedCount;
        size_t records;
    };
    // The stored count is reported as read, even when it is negative or too large. The number of
    // records taken is the smaller of the count and the complete 36-byte records present, and none
    // when the count is zero or negative. A file one byte short of its second record yields only
    // the first.
    const Case cases[] = {
        {"empty file", QByteArray(), 0, 0},
        {"half a count", bytes({0x05}), 0, 0},
        {"count 0 before records", bytes({0x00, 0x00}) + two, 0, 0},
        {"negative count", bytes({0xFF, 0xFF}) + two, -1, 0},
        {"count 1 of 2 records", bytes({0x01, 0x00}) + two, 1, 1},
        {"count 3, two records", bytes({0x03, 0x00}) + two, 3, 2},
        {"last record one byte short", bytes({0x02, 0x00}) + two.chopped(1), 2, 1},
        {"largest count, one record", bytes({0xFF, 0x7F}) + recordK1(), 32767, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChamberFileContents contents = parseChamberFile(c.data);
        EXPECT_EQ(contents.storedCount, c.storedCount);
        EXPECT_EQ(contents.records.size(), c.records);
    }
}

// ---- LoadChambers ---------------------------------------------------------------

TEST(LoadChambers, WithoutChambersWarnsAndHoldsOneEmptyChamber) {
    struct Case {
        const char* what;
        std::optional<QByteArray> file;  // nothing: no file
    };
    // Each of these leaves the registry without a usable chamber, so the load closes the splash
    // once, shows one critical warning and puts a single blank chamber in place.
    const Case cases[] = {
        {"missing file", std::nullopt},
        {"zero length", QByteArray()},
        {"count 0", bytes({0x00, 0x00}) + recordK1()},
        {"negative count", bytes({0x00, 0x80}) + recordK1()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestContext t;
        if (c.file) writeFile(cfg(t), *c.file);
        LoadChambers(t.ctx);

        EXPECT_EQ(t.op.splashCloses, 1);
        ASSERT_EQ(t.op.messages.size(), 1u);
        EXPECT_EQ(t.op.messages[0].text, "Nejsou definovány žádné komory...");
        EXPECT_EQ(t.op.messages[0].title, "Pozor...");
        EXPECT_EQ(t.op.messages[0].icon, Icon::Critical);
        EXPECT_EQ(t.ctx.chambers.ChamberCount, 1);
        ASSERT_EQ(t.ctx.chambers.Chambers.size(), 1u);
        expectChamber(t.ctx.chambers.Chambers[0], emptyChamber());
        // The empty chamber keeps the fixed widths: 10 blanks for the name and 16 for the date.
        EXPECT_EQ(emptyChamber().Name, QString(10, QLatin1Char(' ')));
        EXPECT_EQ(emptyChamber().DateText, QString(16, QLatin1Char(' ')));
        // The file is created when missing but never written.
        ASSERT_TRUE(QFile::exists(cfg(t)));
        EXPECT_EQ(readFile(cfg(t)), c.file.value_or(QByteArray()));
    }
}

TEST(LoadChambers, ReadsTheCountedRecordsAndFillsMissingOnesEmpty) {
    TestContext t;
    // The count names three chambers, but the file ends two bytes into the third record. That
    // third chamber is therefore filled with the empty chamber, not partial data. No warning is
    // given because the count is positive.
    const QByteArray data = bytes({0x03, 0x00}) + recordK1() + bytes({0, 0, 0, 0}) + recordC2() +
                            bytes({0, 0, 0, 0}) + ascii("K3");
    writeFile(cfg(t), data);
    LoadChambers(t.ctx);

    EXPECT_TRUE(t.op.messages.empty());
    EXPECT_EQ(t.op.splashCloses, 0);
    EXPECT_EQ(t.ctx.chambers.ChamberCount, 3);
    ASSERT_EQ(t.ctx.chambers.Chambers.size(), 3u);
    expectChamber(t.ctx.chambers.Chambers[0], k1());
    expectChamber(t.ctx.chambers.Chambers[1], c2());
    expectChamber(t.ctx.chambers.Chambers[2], emptyChamber());
    // Loading leaves an existing file byte for byte as it was.
    EXPECT_EQ(readFile(cfg(t)), data);
}

// ---- SaveChambers ---------------------------------------------------------------

TEST(SaveChambers, WritesANewFileRecordByRecord) {
    TestContext t;
    t.ctx.chambers.Chambers = {k1(), c2()};
    t.ctx.chambers.ChamberCount = 2;

    ASSERT_TRUE(SaveChambers(t.ctx).ok());
    // With no file yet, the gap is written as zeros and the file ends right after the last record:
    // 2 + 36 + 4 + 36 = 78 bytes, that is 40 * 2 - 2.
    const QByteArray expected =
        bytes({0x02, 0x00}) + recordK1() + bytes({0x00, 0x00, 0x00, 0x00}) + recordC2();
    EXPECT_EQ(readFile(cfg(t)), expected);
    EXPECT_EQ(expected.size(), 40 * 2 - 2);
    EXPECT_TRUE(t.op.messages.empty());
    // Each chamber's efficiency record file exists, named with the whole 10-character name.
    EXPECT_EQ(recordFiles(t), (QStringList{"K1        .UCI", "Č-2       .UCI"}));
    // A new record file is created empty; saving the registry writes no entries into it.
    EXPECT_TRUE(readFile(t.path(QStringLiteral("UCI/K1        .UCI"))).isEmpty());
}

TEST(SaveChambers, KeepsTheBytesItDoesNotOwn) {
    TestContext t;
    // Five records of filler: reserved bytes and the former records 4 and 5 must stay.
    QByteArray old = bytes({0x05, 0x00}) + QByteArray(40 * 5 - 2, char(0x55));
    writeFile(cfg(t), old);
    ChamberRecord k3 = emptyChamber();
    k3.Name = QStringLiteral("K3        ");
    t.ctx.chambers.Chambers = {k1(), c2(), k3};
    t.ctx.chambers.ChamberCount = 3;

    ASSERT_TRUE(SaveChambers(t.ctx).ok());

    // Only the count and the three 36-byte windows at offsets 2, 42 and 82 change. The 4-byte gaps
    // and every byte from offset 118 on keep their filler.
    QByteArray expected = old;
    expected.replace(0, 2, bytes({0x03, 0x00}));
    expected.replace(2, 36, recordK1());
    expected.replace(42, 36, recordC2());
    // A chamber made from emptyChamber() is written with zero background, efficiency and seconds
    // and a blank date.
    expected.replace(82, 36,
                     ascii("K3        ") + bytes({0, 0, 0, 0, 0, 0, 0, 0}) +
                         ascii("                ") + bytes({0, 0}));
    EXPECT_EQ(readFile(cfg(t)), expected);

    // Loading the saved bytes reads the new count and only that many records, so the old filler
    // past the third record is ignored.
    TestContext reloaded;
    writeFile(cfg(reloaded), readFile(cfg(t)));
    LoadChambers(reloaded.ctx);
    EXPECT_EQ(reloaded.ctx.chambers.ChamberCount, 3);
    expectChamber(reloaded.ctx.chambers.Chambers[1], c2());
}

TEST(SaveChambers, MakesSureOfRecordFilesNamedWithUnderscoresForDots) {
    TestContext t;
    ASSERT_TRUE(QDir(t.dir.path()).mkpath(QStringLiteral("UCI")));
    // A record file that already exists keeps its content; saving only makes sure each file is
    // there.
    writeFile(t.path(QStringLiteral("UCI/K1        .UCI")), "kept");
    ChamberRecord dotted = emptyChamber();
    dotted.Name = QStringLiteral("A.1       ");
    t.ctx.chambers.Chambers = {k1(), dotted};
    t.ctx.chambers.ChamberCount = 2;

    ASSERT_TRUE(SaveChambers(t.ctx).ok());
    // Dots become underscores in the file name, and the list is sorted by name, so A_1 comes
    // before K1.
    EXPECT_EQ(recordFiles(t), (QStringList{"A_1       .UCI", "K1        .UCI"}));
    EXPECT_EQ(readFile(t.path(QStringLiteral("UCI/K1        .UCI"))), "kept");
    // The registry keeps the dot: only the record file's name changes.
    EXPECT_EQ(t.ctx.chambers.Chambers[1].Name, "A.1       ");
}

// No path writes a chamber without a name. The registry can still hold one:
// the single empty chamber of a start without chambers, a blank record in a
// file from elsewhere, or a count larger than the list. Saving another
// chamber's values then refuses the whole save and leaves every file as it was.
TEST(SaveChambers, RefusesAChamberWithoutANameAndWritesNothing) {
    struct Case {
        const char* what;
        std::vector<ChamberRecord> chambers;
        std::int16_t count;
        int blankNumber;
    };
    // A name of ten blanks and an empty name both count as no name.
    ChamberRecord spaces = k1();
    spaces.Name = QString(10, QLatin1Char(' '));
    ChamberRecord empty = k1();
    empty.Name.clear();
    // blankNumber is the 1-based position reported to the user; a count of 3 over two records
    // reports the missing third chamber as number 3.
    const Case cases[] = {
        {"the empty chamber of a start without chambers", {emptyChamber()}, 1, 1},
        {"a blank name after a named one", {k1(), spaces}, 2, 2},
        {"an empty name before a named one", {empty, c2()}, 2, 1},
        {"a count beyond the records", {k1(), c2()}, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestContext t;
        // One existing record lets each case check that a refused save leaves the file untouched.
        const QByteArray old = bytes({0x01, 0x00}) + recordC2();
        writeFile(cfg(t), old);
        t.ctx.chambers.Chambers = c.chambers;
        t.ctx.chambers.ChamberCount = c.count;

        EXPECT_FALSE(SaveChambers(t.ctx).ok());
        ASSERT_EQ(t.op.messages.size(), 1u);
        EXPECT_EQ(t.op.messages[0].text,
                  QStringLiteral("Komora č. %1 nemá číslo. Doplňte ho alebo komoru zrušte v okne "
                                 "\"Zoznam používaných komôr\". Nič nebolo uložené.")
                      .arg(c.blankNumber));
        EXPECT_EQ(t.op.messages[0].title, "Pozor");
        EXPECT_EQ(t.op.messages[0].icon, Icon::Exclamation);
        // Each refusal adds exactly one to failedSaves.
        EXPECT_EQ(t.ctx.failedSaves, 1);
        EXPECT_EQ(readFile(cfg(t)), old);
        EXPECT_TRUE(recordFiles(t).isEmpty());
    }
}

TEST(SaveChambers, RefusesANameThatIsNoFileNameBeforeWritingAnything) {
    // Slash, backslash and tab cannot stand in a record file's name. The whole save is refused
    // before komory.cfg or any record file is touched, even though the first chamber is valid.
    for (const char* bad : {"a/b", "c\\d", "e\tf"}) {
        SCOPED_TRACE(bad);
        TestContext t;
        const QByteArray old = bytes({0x01, 0x00}) + recordC2();
        writeFile(cfg(t), old);
        ChamberRecord refused = emptyChamber();
        refused.Name = QString::fromUtf8(bad).leftJustified(10);
        t.ctx.chambers.Chambers = {k1(), refused};
        t.ctx.chambers.ChamberCount = 2;

        const Status saved = SaveChambers(t.ctx);
        EXPECT_FALSE(saved.ok());
        ASSERT_EQ(t.op.messages.size(), 1u);
        EXPECT_EQ(t.op.messages[0].text, paths::refusedMessage(refused.Name));
        EXPECT_EQ(t.op.messages[0].title, "Pozor");
        EXPECT_EQ(t.op.messages[0].icon, Icon::Exclamation);
        EXPECT_EQ(readFile(cfg(t)), old);
        EXPECT_TRUE(recordFiles(t).isEmpty());
    }
}

TEST(SaveChambers, ReportsAFileThatCannotBeWritten) {
    struct Case {
        const char* what;
        void (*block)(const QString& cfgPath);
    };
    // Both cases make the komory.cfg path unwritable: a folder of that name, or a symbolic link
    // pointing into a folder that does not exist.
    const Case cases[] = {
        {"komory.cfg is a folder", [](const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); }},
        {"komory.cfg leads into a missing folder",
         [](const QString& p) { ASSERT_TRUE(QFile::link(p + "-missing/komory.cfg", p)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestContext t;
        c.block(cfg(t));
        t.ctx.chambers.Chambers = {k1()};
        t.ctx.chambers.ChamberCount = 1;

        const Status saved = SaveChambers(t.ctx);
        EXPECT_FALSE(saved.ok());
        ASSERT_EQ(t.op.messages.size(), 1u);
        // The message has to contain the full path of komory.cfg, and no record file is created
        // when that file cannot be written.
        EXPECT_TRUE(t.op.messages[0].text.contains(cfg(t))) << t.op.messages[0].text.toStdString();
        EXPECT_EQ(t.op.messages[0].title, "Pozor");
        EXPECT_EQ(t.op.messages[0].icon, Icon::Exclamation);
        EXPECT_TRUE(recordFiles(t).isEmpty());
    }
}

// ---- lookups --------------------------------------------------------------------

TEST(LookupChamber, MatchesTheWholeTenCharacterName) {
    ChamberRegistry registry;
    ChamberRecord twin = k1();
    twin.Efficiency = 9;
    twin.Background = 9;
    // Two chambers share the name K1 and the lookup returns the first, so the twin's values of 9
    // never show.
    registry.Chambers = {c2(), k1(), twin};
    registry.ChamberCount = 3;

    struct Case {
        QString name;
        float efficiency;
        float background;
        std::int16_t seconds;
    };
    // Matching is exact on all ten characters and case-sensitive. When nothing matches, both
    // lookups return 0 and seconds keeps what it held, here 77.
    const Case cases[] = {
        {QStringLiteral("K1        "), 0.125f, 250.0f, 3600},  // the first of two with one name
        {QStringLiteral("Č-2       "), 1.5f, 12.5f, -1},
        {QStringLiteral("K1"), 0, 0, 77},  // without its blanks: no such chamber
        {QStringLiteral("k1        "), 0, 0, 77},
        {QString(), 0, 0, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(LookupChamberEfficiency(registry, c.name), c.efficiency);
        std::int16_t seconds = 77;
        EXPECT_EQ(LookupChamberBackground(registry, c.name, seconds), c.background);
        EXPECT_EQ(seconds, c.seconds);
    }

    // An empty registry behaves the same: 0, with seconds left at 5.
    const ChamberRegistry empty;
    std::int16_t seconds = 5;
    EXPECT_EQ(LookupChamberEfficiency(empty, QStringLiteral("K1        ")), 0);
    EXPECT_EQ(LookupChamberBackground(empty, QStringLiteral("K1        "), seconds), 0);
    EXPECT_EQ(seconds, 5);
}

// Changes the string it is given rather than returning a copy; a name without dots stays as it is.
TEST(DotToUnderscore, ReplacesEveryDotInPlace) {
    QString name = QStringLiteral("A.1.b     ");
    DotToUnderscore(name);
    EXPECT_EQ(name, "A_1_b     ");
    QString plain = QStringLiteral("K1");
    DotToUnderscore(plain);
    EXPECT_EQ(plain, "K1");
}

}  // namespace
}  // namespace rad

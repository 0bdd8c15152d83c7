/*
 * Tests appending to, reading and parsing the two chamber record files, efficiencies (.UCI) and
 * backgrounds (.POZ), and building their paths. Each kind is reached through one RecordKind table,
 * so most tests run the same checks on both layouts. efficiencyTwo and backgroundTwo are the exact
 * bytes expected after appending entries 1 and 2, and damaged files are made by laying fields over
 * copies of them with put. Refusals show up as captured critical message boxes, which
 * expectRefused checks and then clears.
 */
#include "chambers/record_files.h"

#include "chambers/chamber_list.h"
#include "support/test_context.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace rad {
namespace {

using test::bytes;
using test::readFile;
using test::TestContext;
using test::writeFile;

QByteArray blanks(int n) { return QByteArray(n, ' '); }

// `field` laid over `data` at `offset`; the data grows with zero bytes.
void put(QByteArray& data, qsizetype offset, const QByteArray& field) {
    // When the field reaches past the end, zero bytes are appended first; for example, 16 bytes
    // put at offset 256 into 128 bytes add 144 zeros.
    if (data.size() < offset + field.size()) data.append(offset + field.size() - data.size(), '\0');
    data.replace(offset, field.size(), field);
}

const QString kDate1 = QStringLiteral("01.02.2023 10:30");
const QString kDate2 = QStringLiteral("Č-2");  // stored as C8 2D 32 and 13 blanks
QByteArray date1() { return QByteArray("01.02.2023 10:30"); }
// One byte, then "-2", then 13 blanks: the 16 bytes the file holds for kDate2.
QByteArray date2() { return bytes({0xC8}) + "-2" + blanks(13); }

// Two efficiency entries, laid out by hand: count at 0; entry 1 date 256,
// value 2176; entry 2 date 2816, value 4736; the file ends with slot 38.
QByteArray efficiencyTwo() {
    // 38 × 128 = 4864 bytes; entry 2's value ends at 4740, and the rest of the last slot is zero.
    QByteArray d(38 * 128, '\0');
    put(d, 0, bytes({0x02, 0x00}));
    put(d, 256, date1());
    put(d, 2176, bytes({0x00, 0x00, 0x00, 0x3E}));  // 0.125
    put(d, 2816, date2());
    put(d, 4736, bytes({0xCD, 0xCC, 0xCC, 0xBD}));  // -0.1
    return d;
}

// Two background entries: entry 1 date 256, counts 2176, seconds 2688;
// entry 2 date 3328, counts 5248, seconds 5760; the file ends with slot 46.
QByteArray backgroundTwo() {
    // Background entries are 3072 bytes apart; within an entry the counts lie 1920 bytes after the
    // date and the seconds 2432 bytes after it, and 46 × 128 = 5888.
    QByteArray d(46 * 128, '\0');
    put(d, 0, bytes({0x02, 0x00}));
    put(d, 256, date1());
    put(d, 2176, bytes({0x00, 0x00, 0x7A, 0x43}));  // 250
    put(d, 2688, bytes({0x10, 0x0E}));              // 3600
    put(d, 3328, date2());
    put(d, 5248, bytes({0x00, 0x00, 0x48, 0x41}));  // 12.5
    // Negative seconds are stored as given; the file keeps -1.
    put(d, 5760, bytes({0xFF, 0xFF}));              // -1
    return d;
}

// Both kinds of record behind one face: append entry 1 or 2 of the fixtures,
// and read back the count and the number of entries with the problem.
struct RecordKind {
    // The file extension, also used to label assertion messages.
    const char* name;
    // Returns the file expected after appending entries 1 and 2.
    QByteArray (*fixture)();
    // Appends the fixture's entry 1 or 2 with its fixed date and values; any other number appends
    // entry 2.
    std::function<Status(Context&, const QString&, int entry)> append;
    // Returns the stored count, the number of entries read and the problem text.
    std::function<std::tuple<int, size_t, QString>(const QString&)> read;
};

const std::vector<RecordKind>& kinds() {
    // Built once; index 0 is UCI and index 1 is POZ, as ReadingStopsAtTheLastWholeEntry relies on.
    static const std::vector<RecordKind> all = {
        {"UCI", efficiencyTwo,
         [](Context& ctx, const QString& path, int entry) {
             return entry == 1 ? SaveEfficiencyRecord(ctx, path, kDate1, 0.125f)
                               : SaveEfficiencyRecord(ctx, path, kDate2, -0.1f);
         },
         [](const QString& path) {
             const EfficiencyRecord r = ReadEfficiencyRecord(path);
             return std::tuple{int(r.count), r.entries.size(), r.problem};
         }},
        {"POZ", backgroundTwo,
         [](Context& ctx, const QString& path, int entry) {
             return entry == 1 ? SaveBackgroundRecord(ctx, path, kDate1, 250.0f, 3600)
                               : SaveBackgroundRecord(ctx, path, kDate2, 12.5f, -1);
         },
         [](const QString& path) {
             const BackgroundRecord r = ReadBackgroundRecord(path);
             return std::tuple{int(r.count), r.entries.size(), r.problem};
         }},
    };
    return all;
}

class RecordFiles : public ::testing::Test {
protected:
    QString file(const RecordKind& kind) const {
        return t.path(QStringLiteral("K1        .") + QString::fromLatin1(kind.name));
    }

    void expectRefused(const QString& path, const char* kind) {
        // Exactly one message naming the path, which is then cleared so that the next check starts
        // from none.
        ASSERT_EQ(t.op.messages.size(), 1u) << kind;
        const MessageBox& m = t.op.messages.front();
        EXPECT_EQ(m.icon, Icon::Critical) << kind;
        EXPECT_EQ(m.title, QStringLiteral("ZELVAN")) << kind;
        EXPECT_TRUE(m.text.contains(path)) << kind;
        t.op.messages.clear();
    }

    TestContext t;
};

// ---- appending --------------------------------------------------------------------

TEST_F(RecordFiles, AppendsEntriesAtTheirSlotsWithZeroFiller) {
    for (const RecordKind& kind : kinds()) {
        const QString path = file(kind);
        ASSERT_TRUE(kind.append(t.ctx, path, 1).ok()) << kind.name;
        const QByteArray one = readFile(path);
        ASSERT_TRUE(kind.append(t.ctx, path, 2).ok()) << kind.name;
        EXPECT_EQ(readFile(path), kind.fixture()) << kind.name;
        // After entry 1 the file ends with its last slot, its count 1.
        QByteArray expectOne = kind.fixture().left(18 * 128 + (kind.name[0] == 'P' ? 4 * 128 : 0));
        put(expectOne, 0, bytes({0x01, 0x00}));
        EXPECT_EQ(one, expectOne) << kind.name;
    }
    EXPECT_TRUE(t.op.messages.empty());
}

TEST_F(RecordFiles, DateTextsAreCutOrFilledToSixteenCharacters) {
    const QString path = t.path(QStringLiteral("d.UCI"));
    // A 19-character date is cut to its first 16 characters, and an empty date is written as 16
    // blanks.
    ASSERT_TRUE(SaveEfficiencyRecord(t.ctx, path, QStringLiteral("01.02.2023 10:30:59"), 1).ok());
    ASSERT_TRUE(SaveEfficiencyRecord(t.ctx, path, QString(), 1).ok());
    const QByteArray d = readFile(path);
    EXPECT_EQ(d.mid(256, 16), date1());
    EXPECT_EQ(d.mid(2816, 16), blanks(16));
    // The bytes after a date are zero filler.
    EXPECT_EQ(d.mid(272, 16), QByteArray(16, '\0'));
}

TEST_F(RecordFiles, AFullFileTakesNoMoreEntries) {
    for (const RecordKind& kind : kinds()) {
        const QString path = file(kind);
        QByteArray full(128, '\0');
        // A count of 32767 is full: appending succeeds, but the file is left byte for byte as it
        // was and no message appears.
        put(full, 0, bytes({0xFF, 0x7F}));  // 32767
        writeFile(path, full);
        EXPECT_TRUE(kind.append(t.ctx, path, 1).ok()) << kind.name;
        EXPECT_EQ(readFile(path), full) << kind.name;
    }
    EXPECT_TRUE(t.op.messages.empty());
}

TEST_F(RecordFiles, DamagedFilesAreRefusedAndLeftAsTheyWere) {
    for (const RecordKind& kind : kinds()) {
        const QString path = file(kind);
        QByteArray negative = kind.fixture();
        // A negative count and a count of 3 over a file holding 2 entries are both refused: the
        // status fails with "poškodený", the file is untouched, and one critical message names the
        // path.
        put(negative, 0, bytes({0xFF, 0xFF}));  // -1
        QByteArray beyondEnd = kind.fixture();
        put(beyondEnd, 0, bytes({0x03, 0x00}));  // 3 entries named, 2 held
        for (const QByteArray& damaged : {negative, beyondEnd}) {
            writeFile(path, damaged);
            const Status s = kind.append(t.ctx, path, 1);
            ASSERT_FALSE(s.ok()) << kind.name;
            EXPECT_TRUE(s.error().message.contains(QStringLiteral("poškodený"))) << kind.name;
            EXPECT_EQ(readFile(path), damaged) << kind.name;
            expectRefused(path, kind.name);
        }
    }
}

TEST_F(RecordFiles, AFileThatCannotBeOpenedIsReported) {
    const QString folder = t.path(QStringLiteral("K1        .UCI"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString missingFolder = t.path(QStringLiteral("nowhere/K1.UCI"));
    // A folder standing where the file should be, and a file inside a folder that does not exist,
    // both fail for each kind with a message naming the path.
    for (const QString& path : {folder, missingFolder}) {
        EXPECT_FALSE(SaveEfficiencyRecord(t.ctx, path, kDate1, 0.5f).ok());
        expectRefused(path, "UCI");
        EXPECT_FALSE(SaveBackgroundRecord(t.ctx, path, kDate1, 1, 1).ok());
        expectRefused(path, "POZ");
    }
    // A failed save does not create the missing folder.
    EXPECT_FALSE(QFile::exists(missingFolder));
}

TEST_F(RecordFiles, AppendAfterAnInterruptedAppendReplacesTheUncountedEntry) {
    for (const RecordKind& kind : kinds()) {
        const QString path = file(kind);
        // Entry 2's slots reached the disk, its count did not.
        QByteArray interrupted = kind.fixture();
        // Entry 2's bytes are all present but the count says 1, so reading gives one entry and no
        // problem.
        put(interrupted, 0, bytes({0x01, 0x00}));
        writeFile(path, interrupted);
        const auto [count, entries, problem] = kind.read(path);
        EXPECT_EQ(count, 1) << kind.name;
        EXPECT_EQ(entries, 1u) << kind.name;
        EXPECT_TRUE(problem.isEmpty()) << kind.name;

        // Entry 2 again, over a half-written one: other text, junk in the filler.
        const qsizetype secondDate = kind.name[0] == 'U' ? 2816 : 3328;
        QByteArray other = interrupted;
        put(other, secondDate, QByteArray("XX"));
        // Junk 20 bytes after the date lands in the zero filler; since the result must equal the
        // fixture, the append rewrites the whole entry, filler included.
        put(other, secondDate + 20, bytes({0x55, 0x55}));
        writeFile(path, other);
        ASSERT_TRUE(kind.append(t.ctx, path, 2).ok()) << kind.name;
        EXPECT_EQ(readFile(path), kind.fixture()) << kind.name;
    }
}

TEST_F(RecordFiles, AFileTooShortForItsCountIsTakenAsEmpty) {
    // No entry fits in one byte (the first begins at byte 256): nothing is lost.
    for (const RecordKind& kind : kinds()) {
        const QString path = file(kind);
        // A one-byte file is read as holding no entries, with a "poškodený" problem, yet the two
        // appends then produce exactly the fixture, count included.
        writeFile(path, bytes({0x05}));
        const auto [count, entries, problem] = kind.read(path);
        EXPECT_EQ(entries, 0u) << kind.name;
        EXPECT_TRUE(problem.contains(QStringLiteral("poškodený"))) << kind.name;

        ASSERT_TRUE(kind.append(t.ctx, path, 1).ok()) << kind.name;
        ASSERT_TRUE(kind.append(t.ctx, path, 2).ok()) << kind.name;
        EXPECT_EQ(readFile(path), kind.fixture()) << kind.name;
    }
}

// ---- reading ----------------------------------------------------------------------

TEST_F(RecordFiles, ReadsTheStoredValues) {
    const QString uci = t.path(QStringLiteral("a.UCI"));
    writeFile(uci, efficiencyTwo());
    const EfficiencyRecord e = ReadEfficiencyRecord(uci);
    EXPECT_EQ(e.count, 2);
    ASSERT_EQ(e.entries.size(), 2u);
    EXPECT_EQ(e.entries[0].dateText, kDate1);
    EXPECT_EQ(e.entries[0].efficiency, 0.125f);
    // The date is read back with its 13 blanks; it is not trimmed.
    EXPECT_EQ(e.entries[1].dateText, kDate2 + QString(13, u' '));
    EXPECT_EQ(e.entries[1].efficiency, -0.1f);
    EXPECT_TRUE(e.problem.isEmpty());

    const QString poz = t.path(QStringLiteral("a.POZ"));
    writeFile(poz, backgroundTwo());
    const BackgroundRecord b = ReadBackgroundRecord(poz);
    EXPECT_EQ(b.count, 2);
    ASSERT_EQ(b.entries.size(), 2u);
    EXPECT_EQ(b.entries[0].dateText, kDate1);
    EXPECT_EQ(b.entries[0].counts, 250.0f);
    EXPECT_EQ(b.entries[0].seconds, 3600);
    EXPECT_EQ(b.entries[1].counts, 12.5f);
    EXPECT_EQ(b.entries[1].seconds, -1);
    EXPECT_TRUE(b.problem.isEmpty());
}

TEST_F(RecordFiles, ReadingStopsAtTheLastWholeEntry) {
    // The count names 2 entries; the file is cut at or near the end of entry
    // 2's last value (UCI 4740, POZ 5762).
    const struct {
        const char* kind;
        qsizetype size;
        size_t entries;
    } cases[] = {
        {"UCI", 4740, 2}, {"UCI", 4739, 1}, {"UCI", 2180, 1}, {"UCI", 2179, 0},
        {"POZ", 5762, 2}, {"POZ", 5761, 1}, {"POZ", 2690, 1}, {"POZ", 2689, 0},
    };
    for (const auto& c : cases) {
        const RecordKind& kind = kinds()[c.kind[0] == 'U' ? 0 : 1];
        const QString path = file(kind);
        writeFile(path, kind.fixture().left(c.size));
        const auto [count, entries, problem] = kind.read(path);
        EXPECT_EQ(count, 2) << c.kind << " " << c.size;
        EXPECT_EQ(entries, c.entries) << c.kind << " " << c.size;
        // The problem text is empty only when both entries are whole, and otherwise contains both
        // "poškodený" and the path.
        EXPECT_EQ(problem.isEmpty(), c.entries == 2) << c.kind << " " << c.size;
        if (c.entries < 2) {
            EXPECT_TRUE(problem.contains(QStringLiteral("poškodený"))) << problem.toStdString();
            EXPECT_TRUE(problem.contains(path)) << problem.toStdString();
        }
    }
}

TEST_F(RecordFiles, ACountOfZeroOrLessHoldsNoEntries) {
    const struct {
        std::initializer_list<int> count;
        int stored;
        bool damaged;
    } cases[] = {{{0x00, 0x00}, 0, false}, {{0xFF, 0xFF}, -1, true}, {{0x00, 0x80}, -32768, true}};
    for (const RecordKind& kind : kinds()) {
        for (const auto& c : cases) {
            QByteArray d = kind.fixture();
            put(d, 0, bytes(c.count));
            writeFile(file(kind), d);
            const auto [count, entries, problem] = kind.read(file(kind));
            EXPECT_EQ(count, c.stored) << kind.name;
            EXPECT_EQ(entries, 0u) << kind.name;
            EXPECT_EQ(problem.contains(QStringLiteral("poškodený")), c.damaged) << kind.name;
        }
    }
}

TEST_F(RecordFiles, MissingAndEmptyFilesHoldNoEntriesWithoutAProblem) {
    for (const RecordKind& kind : kinds()) {
        const auto [count, entries, problem] = kind.read(file(kind));
        // A missing file reads as count 0 with no problem, and reading it does not create it.
        EXPECT_EQ(count, 0);
        EXPECT_EQ(entries, 0u);
        EXPECT_TRUE(problem.isEmpty());
        EXPECT_FALSE(QFile::exists(file(kind))) << "reading must not create the file";

        // An empty file also reads as holding no entries, with no problem.
        writeFile(file(kind), QByteArray());  // as the chamber registry creates them
        const auto [count2, entries2, problem2] = kind.read(file(kind));
        EXPECT_EQ(entries2, 0u);
        EXPECT_TRUE(problem2.isEmpty());
    }
}

TEST_F(RecordFiles, AFolderInPlaceOfTheFileIsAReadProblem) {
    const QString path = t.path(QStringLiteral("K1.UCI"));
    // A folder at the file's path gives no entries and a problem naming the path.
    ASSERT_TRUE(QDir().mkpath(path));
    const EfficiencyRecord r = ReadEfficiencyRecord(path);
    EXPECT_TRUE(r.entries.empty());
    EXPECT_TRUE(r.problem.contains(path)) << r.problem.toStdString();
}

TEST_F(RecordFiles, ParsingBytesReadsAsTheFileReader) {
    QByteArray d = efficiencyTwo().left(4000);
    // The name passed to Parse* appears in the problem text; cutting at 4000 leaves out entry 2's
    // value at 4736, so one entry is read.
    const EfficiencyRecord e = ParseEfficiencyRecord(d, QStringLiteral("x.UCI"));
    EXPECT_EQ(e.count, 2);
    EXPECT_EQ(e.entries.size(), 1u);
    EXPECT_TRUE(e.problem.contains(QStringLiteral("x.UCI")));
    const BackgroundRecord b = ParseBackgroundRecord(backgroundTwo(), QStringLiteral("x.POZ"));
    EXPECT_EQ(b.entries.size(), 2u);
    EXPECT_EQ(b.entries[1].counts, 12.5f);
}

// ---- paths ------------------------------------------------------------------------

TEST_F(RecordFiles, PathsUseTheWholeNameAsItStands) {
    // The name is used with its trailing blanks, inside the context directory's UCI or POZ folder.
    const QString name = QStringLiteral("A.1       ");
    const Result<QString> uci = EfficiencyRecordPath(t.ctx, name);
    const Result<QString> poz = BackgroundRecordPath(t.ctx, name);
    ASSERT_TRUE(uci.ok());
    ASSERT_TRUE(poz.ok());
    EXPECT_EQ(uci.value(), t.dir.path() + QStringLiteral("/UCI/A.1       .UCI"));
    EXPECT_EQ(poz.value(), t.dir.path() + QStringLiteral("/POZ/A.1       .POZ"));

    // A name containing a slash, a backslash or a tab, the name "..", and the empty name are each
    // refused by both builders.
    for (const char* bad : {"a/b", "a\\b", "..", "K\t1", ""}) {
        EXPECT_FALSE(EfficiencyRecordPath(t.ctx, QString::fromUtf8(bad)).ok()) << bad;
        EXPECT_FALSE(BackgroundRecordPath(t.ctx, QString::fromUtf8(bad)).ok()) << bad;
    }
}

TEST_F(RecordFiles, PathsAreTheOnesTheChamberListOpens) {
    // One chamber whose name matches the one used for the record paths.
    t.ctx.chambers.Chambers = {{QStringLiteral("A.1       "), 0, 0, QString(16, u' '), 0}};
    t.ctx.chambers.ChamberCount = 1;
    // The UCI and POZ folders are created first, because a save does not create a missing folder.
    ASSERT_TRUE(QDir().mkpath(t.path(QStringLiteral("UCI"))));
    ASSERT_TRUE(QDir().mkpath(t.path(QStringLiteral("POZ"))));
    const QString uci = EfficiencyRecordPath(t.ctx, QStringLiteral("A.1       ")).value();
    const QString poz = BackgroundRecordPath(t.ctx, QStringLiteral("A.1       ")).value();
    ASSERT_TRUE(SaveEfficiencyRecord(t.ctx, uci, kDate1, 0.5f).ok());
    ASSERT_TRUE(SaveBackgroundRecord(t.ctx, poz, kDate1, 1, 1).ok());

    ChamberList list(t.ctx);
    // The history requests the chamber list builds point at the same files the paths name.
    const std::optional<HistoryRequest> u = list.efficiencyHistory();
    const std::optional<HistoryRequest> p = list.backgroundHistory();
    ASSERT_TRUE(u && p);
    EXPECT_EQ(u->path, uci);
    EXPECT_EQ(p->path, poz);
}

}  // namespace
}  // namespace rad

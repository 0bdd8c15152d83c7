/*
 * Tests the dump of efficiency (.UCI) and background (.POZ) record files. Each fixture lays out a
 * record's bytes at fixed offsets. DumpFolder's dumped() writes a file under the given name and
 * returns the parsed JSON, and keeps the raw text in lastText for checks on member order and
 * number formatting. The tests cover the stored values, a count shown as stored beside the entries
 * that are actually present, kind detection by extension in any letter case, and whole output for
 * cut or random input.
 */
#include "radtool/dump.h"

#include "radtool/json_writer.h"
#include "radtool/record_dump.h"
#include "support/byte_fields.h"
#include "support/dump_folder.h"
#include "support/test_context.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace rad {
namespace {

using test::bytes;
using test::put;
using test::writeFile;

// Efficiency record, two entries: "01.02.2023 10:30" 0.125 and "Č-2" -0.1.
QByteArray efficiencyTwo() {
    // 38 blocks of 128 bytes. The count sits at offset 0 as a little-endian 16-bit value. Entries
    // lie 2560 bytes apart: dates at 256 and 2816, values at 2176 and 4736.
    QByteArray d(38 * 128, '\0');
    put(d, 0, bytes({0x02, 0x00}));
    put(d, 256, "01.02.2023 10:30");
    put(d, 2176, bytes({0x00, 0x00, 0x00, 0x3E}));
    // The second date is one byte, then "-2", then 13 spaces that the dump must trim.
    put(d, 2816, bytes({0xC8}) + "-2" + QByteArray(13, ' '));
    put(d, 4736, bytes({0xCD, 0xCC, 0xCC, 0xBD}));
    return d;
}

// Background record, two entries: 250 counts in 3600 s, 12.5 counts in -1 s.
QByteArray backgroundTwo() {
    // 46 blocks of 128 bytes, with entries 3072 bytes apart: dates at 256 and 3328, counts at 2176
    // and 5248, seconds as 16-bit values at 2688 and 5760.
    QByteArray d(46 * 128, '\0');
    put(d, 0, bytes({0x02, 0x00}));
    put(d, 256, "01.02.2023 10:30");
    put(d, 2176, bytes({0x00, 0x00, 0x7A, 0x43}));
    put(d, 2688, bytes({0x10, 0x0E}));
    put(d, 3328, "02.03.2023 11:45");
    put(d, 5248, bytes({0x00, 0x00, 0x48, 0x41}));
    // 0xFFFF read as a signed 16-bit value gives the -1 seconds expected below.
    put(d, 5760, bytes({0xFF, 0xFF}));
    return d;
}

class RecordDump : public test::DumpFolder {};

TEST_F(RecordDump, EfficiencyRecordShowsTheStoredValues) {
    const QJsonObject o = dumped(QStringLiteral("K1        .UCI"), efficiencyTwo());
    // QJsonObject sorts its keys, so this checks which members exist, not their order; order is
    // checked on lastText below.
    EXPECT_EQ(o.keys(), QStringList({QStringLiteral("Count"), QStringLiteral("Entries")}));
    EXPECT_EQ(o[u"Count"].toInt(), 2);
    const QJsonArray entries = o[u"Entries"].toArray();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0][u"DateText"].toString(), QStringLiteral("01.02.2023 10:30"));
    EXPECT_EQ(entries[0][u"Efficiency"].toDouble(), 0.125);
    EXPECT_EQ(entries[1][u"DateText"].toString(), QStringLiteral("Č-2"));  // without padding
    EXPECT_FLOAT_EQ(float(entries[1][u"Efficiency"].toDouble()), -0.1f);
    // Members in the order of the file, the single as a float prints.
    EXPECT_TRUE(
        lastText.contains("\"DateText\": \"01.02.2023 10:30\",\n      \"Efficiency\": 0.125"))
        << lastText.toStdString();
    // -0.1f widened to double prints as -0.100000001, so the text shows the single's own value.
    EXPECT_TRUE(lastText.contains("-0.100000001")) << lastText.toStdString();
}

TEST_F(RecordDump, BackgroundRecordShowsTheStoredValues) {
    const QJsonObject o = dumped(QStringLiteral("k1.poz"), backgroundTwo());
    EXPECT_EQ(o[u"Count"].toInt(), 2);
    const QJsonArray entries = o[u"Entries"].toArray();
    ASSERT_EQ(entries.size(), 2);
    // Each background entry has exactly three members.
    EXPECT_EQ(entries[0].toObject().keys().size(), 3);
    EXPECT_EQ(entries[0][u"Background"].toDouble(), 250.0);
    EXPECT_EQ(entries[0][u"BackgroundSeconds"].toInt(), 3600);
    EXPECT_EQ(entries[1][u"DateText"].toString(), QStringLiteral("02.03.2023 11:45"));
    EXPECT_EQ(entries[1][u"Background"].toDouble(), 12.5);
    EXPECT_EQ(entries[1][u"BackgroundSeconds"].toInt(), -1);
    EXPECT_TRUE(lastText.contains("\"BackgroundSeconds\": 3600")) << lastText.toStdString();
}

TEST_F(RecordDump, TheCountIsShownAsStoredBesideTheEntriesPresent) {
    QByteArray negative = efficiencyTwo();
    // Count 0xFFFF is -1, so no entries are listed.
    put(negative, 0, bytes({0xFF, 0xFF}));
    const struct {
        const char* name;
        QByteArray data;
        QJsonValue count;
        int entries;
    } cases[] = {
        {"a.UCI", efficiencyTwo().left(4739), 2, 1},  // cut inside entry 2's value
        {"b.POZ", backgroundTwo().left(5761), 2, 1},  // cut inside entry 2's seconds
        {"c.UCI", negative, -1, 0},
        {"d.UCI", QByteArray(), QJsonValue::Null, 0},  // as the registry creates them
        {"e.POZ", bytes({0x05}), QJsonValue::Null, 0},
        {"f.POZ", bytes({0x00, 0x00}), 0, 0},
    };
    for (const auto& c : cases) {
        const QJsonObject o = dumped(QString::fromUtf8(c.name), c.data);
        // Comparing QJsonValue keeps a null Count apart from 0.
        EXPECT_EQ(o[u"Count"], c.count) << c.name;
        EXPECT_EQ(o[u"Entries"].toArray().size(), c.entries) << c.name;
    }
}

TEST(RecordDumpKinds, AreKnownByTheExtensionInAnyCase) {
    const struct {
        const char* path;
        const char* kind;  // "" when unknown
    } cases[] = {
        {"K1        .UCI", "*.uci"}, {"/lab/UCI/a.1.Uci", "*.uci"},
        {"x.poz", "*.poz"},          {"POZ/K1.POZ", "*.poz"},
        {"x.uci.bak", ""},           {"x.uc", ""},
        {"UCI/x.txt", ""},
    };
    for (const auto& c : cases) {
        const DumpKind* kind = dumpKindFor(QString::fromUtf8(c.path));
        EXPECT_EQ(kind ? kind->namePattern : QString(), QString::fromUtf8(c.kind)) << c.path;
    }
}

TEST(RecordDumpDamage, CutAndRandomFilesNeverCrash) {
    // A fixed seed makes the random samples the same on every run.
    std::mt19937 random(20240611);
    std::vector<QByteArray> samples;
    // Every cut of both fixtures.
    for (const QByteArray& whole : {efficiencyTwo(), backgroundTwo()}) {
        // Every seventh length, from the empty file up to the whole fixture.
        for (qsizetype n = 0; n <= whole.size(); n += 7) samples.push_back(whole.left(n));
    }
    // Random bytes, some with the largest count.
    for (int size : {1, 2, 3, 300, 2304, 4096, 70000}) {
        for (int k = 0; k < 3; ++k) {
            QByteArray garbage(size, '\0');
            for (char& c : garbage) c = char(random() & 0xFF);
            // 0xFF 0x7F, little-endian, is 32767, the largest positive 16-bit count.
            if (k == 2 && size >= 2) put(garbage, 0, bytes({0xFF, 0x7F}));
            samples.push_back(garbage);
        }
    }
    for (const QByteArray& data : samples) {
        // Every sample goes through both dumpers, whatever its kind.
        for (auto dump : {dumpEfficiencyRecord, dumpBackgroundRecord}) {
            const Result<JsonValue> out = dump(data);
            // Damaged input must still give a value, and its text must parse as JSON.
            ASSERT_TRUE(out.ok());
            const QByteArray text = json::toText(out.value());
            QJsonParseError error;
            QJsonDocument::fromJson(text, &error);
            EXPECT_EQ(error.error, QJsonParseError::NoError) << data.size();
        }
    }
}

}  // namespace
}  // namespace rad

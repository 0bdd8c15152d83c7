/*
 * Checks dumpFile, which turns the program's binary settings files (zelvan.cfg, morvik.cfg), its
 * chamber registry (komory.cfg) and its text results files into JSON. Byte images are built with
 * put at fixed offsets. The DumpFile fixture writes each image under a file name, and the tests
 * read the dumped object back. The printed text is kept in lastText for checks of order and number
 * form. The tests cover the values as stored, the key order, the Missing list for short files,
 * record counts, kind detection by name, refusals, random bytes, and both results layouts.
 */
#include "radtool/dump.h"

#include "core/cp1250.h"

#include "radtool/json_writer.h"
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

QByteArray ascii(const char* text) { return QByteArray(text); }
// Blanks pad the fixed-width texts, and the dump trims them away.
QByteArray blanks(int n) { return QByteArray(n, ' '); }

// zelvan.cfg, 150 bytes, with values the program's read checks would change.
QByteArray zelvanFixture() {
    // Every byte not set by put stays zero. That is why RoiTo(2) dumps as 0 and StandardRefDate(2)
    // as ten NUL characters.
    QByteArray d(150, '\0');
    put(d, 0, bytes({0x11, 0x00}));                           // ComPort 17
    put(d, 4, bytes({0x00, 0x00}));                           // RowCount 0
    put(d, 10, bytes({0x00, 0x00, 0x48, 0x41}));              // StandardActivity(1) 12.5
    // 1 + 4 + 15 = 20 bytes, from 14 up to 34, where StandardRefDate(1) begins.
    put(d, 14, bytes({0xC8}) + ascii("SN-1") + blanks(15));   // StandardNumber(1) "ČSN-1"
    put(d, 34, ascii("01.02.2023"));                          // StandardRefDate(1)
    put(d, 56, bytes({0x00, 0x00, 0x00, 0xC0}));              // StandardActivity(2) -2
    // Again 4 + 16 = 20 bytes, from 60 to 80. The test expects the first byte to show as U+FFFD
    // and the quote, backslash and tab to be kept.
    put(d, 60, bytes({0x81, '"', '\\', 0x09}) + blanks(16));  // StandardNumber(2)
    put(d, 112, bytes({0x00, 0x40, 0x9C, 0x44}));             // HighVoltage1 1250
    put(d, 120, bytes({0xC8, 0x00, 0x64, 0x00}));             // RoiFrom(1) 200, RoiTo(1) 100
    put(d, 128, bytes({0xFF, 0xFF}));                         // RoiFrom(2) -1
    put(d, 144, bytes({0xFF, 0xFF}));                         // ResultsAsNda -1
    put(d, 146, bytes({0xCD, 0xCC, 0xCC, 0x3D}));             // FactorS 0.1
    return d;
}

// morvik.cfg, 158 bytes: a value in the reserved field at 2 and in the four
// trailing reserved fields, none of which is a setting.
QByteArray morvikFixture() {
    // Eight bytes longer than zelvan.cfg; the extra bytes 150 to 157 are reserved.
    QByteArray d(158, '\0');
    put(d, 0, bytes({0x03, 0x00}));                // ComPort 3
    put(d, 2, bytes({0x07, 0x00}));                // reserved
    put(d, 4, bytes({0x14, 0x00}));                // RowCount 20
    put(d, 116, bytes({0x00, 0x00, 0x61, 0x44}));  // HighVoltage2 900
    put(d, 146, bytes({0x00, 0x00, 0x00, 0x3F}));  // FactorS 0.5
    // Four two-byte values that must not show up as keys.
    put(d, 150, bytes({1, 0, 2, 0, 3, 0, 4, 0}));  // reserved
    return d;
}

// Chamber "K1", background 250 counts in 3600 s, efficiency 0.125, dated.
QByteArray recordK1() {
    // 10 name bytes, a 4-byte background, a 4-byte efficiency, 16 date characters and 2 bytes of
    // seconds make 36 bytes.
    return ascii("K1        ") + bytes({0x00, 0x00, 0x7A, 0x43})  // 250
           + bytes({0x00, 0x00, 0x00, 0x3E})                      // 0.125
           + ascii("01.02.2023 10:30") + bytes({0x10, 0x0E});     // 3600
}

// Chamber "Č-2", 12.5 counts, efficiency 1.5, time -1, no date.
QByteArray recordC2() {
    // One byte and nine characters keep the name at its 10 bytes.
    return bytes({0xC8}) + ascii("-2       ") + bytes({0x00, 0x00, 0x48, 0x41})  // 12.5
           + bytes({0x00, 0x00, 0xC0, 0x3F})                                     // 1.5
           + blanks(16) + bytes({0xFF, 0xFF});                                   // -1
}

QByteArray twoChambers(std::initializer_list<int> count) {
    // The two-byte stored count comes first. With four zero bytes between the records, the second
    // record starts at 2 + 36 + 4 = 42.
    return bytes(count) + recordK1() + bytes({0, 0, 0, 0}) + recordC2();
}

class DumpFile : public test::DumpFolder {
protected:
    // The top-level keys in the order the text lists them.
    QStringList keyOrder(const QString& name, const QByteArray& data) {
        // Reads the program's own JsonValue, because QJsonObject sorts its keys and would hide the
        // order. A failed dump or a non-object gives an empty list, so the comparison fails.
        const Result<JsonValue> dump = dumpFile(file(name, data));
        QStringList keys;
        if (dump && dump->asObject()) {
            for (const auto& m : *dump->asObject()) keys.append(m.key);
        }
        return keys;
    }
};

QStringList strings(const QJsonValue& array) {
    QStringList out;
    // Elements that are not strings become empty strings.
    for (const QJsonValue& v : array.toArray()) out.append(v.toString());
    return out;
}

// ---- settings files ---------------------------------------------------------------

TEST_F(DumpFile, SettingsShowTheStoredValuesWithoutTheReadChecks) {
    const QJsonObject o = dumped(QStringLiteral("zelvan.cfg"), zelvanFixture());
    EXPECT_EQ(o[u"ComPort"].toInt(), 17);
    EXPECT_EQ(o[u"RowCount"].toInt(), 0);
    EXPECT_EQ(o[u"StandardActivity"].toArray(), QJsonArray({12.5, -2.0}));
    // Fixed texts without the blanks that pad them; other bytes stay.
    EXPECT_EQ(o[u"StandardNumber"][0].toString(), QStringLiteral("ČSN-1"));
    EXPECT_EQ(o[u"StandardNumber"][1].toString(), QStringLiteral("\uFFFD\"\\\t"));
    EXPECT_EQ(o[u"StandardRefDate"][0].toString(), QStringLiteral("01.02.2023"));
    // Zero bytes are not padding: only blanks are trimmed.
    EXPECT_EQ(o[u"StandardRefDate"][1].toString(), QString(10, QChar(0)));
    EXPECT_EQ(o[u"HighVoltage1"].toDouble(), 1250.0);
    // RoiFrom(1) 200 above RoiTo(1) 100, and -1, are shown as stored.
    EXPECT_EQ(o[u"RoiFrom"].toArray(), QJsonArray({200, -1}));
    EXPECT_EQ(o[u"RoiTo"].toArray(), QJsonArray({100, 0}));
    EXPECT_EQ(o[u"ResultsAsNda"].toInt(), -1);
    // Compared as float, because 0.1f widened to double is not 0.1.
    EXPECT_EQ(float(o[u"FactorS"].toDouble()), 0.1f);
    // Missing is there even for a whole file, as an empty array.
    EXPECT_TRUE(o[u"Missing"].isArray());
    EXPECT_TRUE(o[u"Missing"].toArray().isEmpty());
    // The number as printed: 9 significant digits of the float.
    EXPECT_TRUE(lastText.contains("\n  \"FactorS\": 0.100000001,\n")) << lastText.toStdString();
    // The text ends at the closing brace, with no newline after it.
    EXPECT_TRUE(lastText.endsWith("\n}"));
}

TEST_F(DumpFile, SettingsKeysFollowTheFileOrder) {
    const QStringList expected = {"ComPort",           "RowCount",        "StandardActivity",
                                  "StandardNumber",    "StandardRefDate", "StandardEfficiency",
                                  "PlateauLength",     "PlateauRelSlope", "RouteCoefficient1",
                                  "RouteCoefficient2", "HighVoltage1",    "HighVoltage2",
                                  "RoiFrom",           "RoiTo",           "PlateauRoiFrom",
                                  "PlateauRoiTo",      "StatConstNva",    "StatConstNda",
                                  "ResultsAsNda",      "FactorS",         "Missing"};
    EXPECT_EQ(keyOrder(QStringLiteral("zelvan.cfg"), zelvanFixture()), expected);
    // The reserved fields of morvik.cfg add no keys, so both files list the same 21.
    EXPECT_EQ(keyOrder(QStringLiteral("morvik.cfg"), morvikFixture()), expected);
}

TEST_F(DumpFile, MorvikSettingsUseTheSameFieldsAndSkipItsReservedOnes) {
    const QJsonObject o = dumped(QStringLiteral("morvik.cfg"), morvikFixture());
    EXPECT_EQ(o[u"ComPort"].toInt(), 3);
    EXPECT_EQ(o[u"RowCount"].toInt(), 20);
    EXPECT_EQ(o[u"HighVoltage2"].toDouble(), 900.0);
    EXPECT_EQ(o[u"FactorS"].toDouble(), 0.5);
    EXPECT_TRUE(o[u"Missing"].toArray().isEmpty());
}

TEST_F(DumpFile, AShortSettingsFileListsWhatItDoesNotHold) {
    // Cut inside StandardNumber(2): route 1 of the route block is there, route 2
    // is not, so the per-route fields keep route 1 and show null for route 2.
    const QJsonObject cut = dumped(QStringLiteral("zelvan.cfg"), zelvanFixture().left(66));
    EXPECT_EQ(cut[u"StandardActivity"].toArray(), QJsonArray({12.5, -2.0}));
    EXPECT_EQ(cut[u"StandardNumber"][0].toString(), QStringLiteral("ČSN-1"));
    EXPECT_TRUE(cut[u"StandardNumber"][1].isNull());
    // Route 1 reads as the zero the fixture left there.
    EXPECT_EQ(cut[u"PlateauRelSlope"].toArray(), QJsonArray({0, QJsonValue()}));
    // A single field past the end is left out, not shown as null.
    EXPECT_FALSE(cut.contains(u"RouteCoefficient1"));
    EXPECT_FALSE(cut.contains(u"FactorS"));
    EXPECT_EQ(
        strings(cut[u"Missing"]),
        QStringList({"StandardNumber", "StandardRefDate", "StandardEfficiency", "PlateauLength",
                     "PlateauRelSlope", "RouteCoefficient1", "RouteCoefficient2", "HighVoltage1",
                     "HighVoltage2", "RoiFrom", "RoiTo", "PlateauRoiFrom", "PlateauRoiTo",
                     "StatConstNva", "StatConstNda", "ResultsAsNda", "FactorS"}));

    // One byte short: only FactorS, whose last byte is gone.
    const QJsonObject short1 = dumped(QStringLiteral("zelvan.cfg"), zelvanFixture().left(149));
    EXPECT_FALSE(short1.contains(u"FactorS"));
    EXPECT_EQ(short1[u"ResultsAsNda"].toInt(), -1);
    EXPECT_EQ(strings(short1[u"Missing"]), QStringList({"FactorS"}));

    // A per-route field with neither route is left out and listed once.
    const QJsonObject three = dumped(QStringLiteral("zelvan.cfg"), zelvanFixture().left(3));
    EXPECT_EQ(three[u"ComPort"].toInt(), 17);
    EXPECT_FALSE(three.contains(u"StandardActivity"));
    EXPECT_EQ(strings(three[u"Missing"]).count(QStringLiteral("StandardActivity")), 1);
    // 21 keys, less ComPort and less Missing itself, make 19.
    EXPECT_EQ(strings(three[u"Missing"]).size(), 19);  // every field but ComPort
}

// ---- chamber registry -------------------------------------------------------------

TEST_F(DumpFile, ChamberRegistryShowsEveryRecordItHolds) {
    const QJsonObject o = dumped(QStringLiteral("komory.cfg"), twoChambers({0x02, 0x00}));
    EXPECT_EQ(o[u"ChamberCount"].toInt(), 2);
    const QJsonArray chambers = o[u"Chambers"].toArray();
    ASSERT_EQ(chambers.size(), 2);
    const QJsonObject k1 = chambers[0].toObject();
    EXPECT_EQ(k1[u"Name"].toString(), QStringLiteral("K1"));  // without its padding
    EXPECT_EQ(k1[u"Background"].toDouble(), 250.0);
    EXPECT_EQ(k1[u"Efficiency"].toDouble(), 0.125);
    EXPECT_EQ(k1[u"DateText"].toString(), QStringLiteral("01.02.2023 10:30"));
    EXPECT_EQ(k1[u"BackgroundSeconds"].toInt(), 3600);
    const QJsonObject c2 = chambers[1].toObject();
    EXPECT_EQ(c2[u"Name"].toString(), QStringLiteral("Č-2"));
    EXPECT_EQ(c2[u"Background"].toDouble(), 12.5);
    EXPECT_EQ(c2[u"Efficiency"].toDouble(), 1.5);
    // A date of sixteen blanks trims to empty.
    EXPECT_EQ(c2[u"DateText"].toString(), QString());  // all blanks: empty
    EXPECT_EQ(c2[u"BackgroundSeconds"].toInt(), -1);
    // The record keys keep file order only in the printed text, so the order is checked there.
    EXPECT_TRUE(lastText.indexOf("\"Name\"") < lastText.indexOf("\"Background\""));
    EXPECT_TRUE(lastText.indexOf("\"DateText\"") < lastText.indexOf("\"BackgroundSeconds\""));
}

TEST_F(DumpFile, ChamberCountIsShownAsStoredBesideTheRecordsPresent) {
    const struct {
        const char* what;
        QByteArray data;
        QJsonValue count;
        qsizetype records;
    } cases[] = {
        {"count 3, two records", twoChambers({0x03, 0x00}), 3, 2},
        {"count far beyond the end", twoChambers({0xFF, 0x7F}), 32767, 2},
        {"count 1 of 2 records", twoChambers({0x01, 0x00}), 1, 1},
        {"count 0", twoChambers({0x00, 0x00}), 0, 0},
        {"negative count", twoChambers({0xFE, 0xFF}), -2, 0},
        {"second record cut short", twoChambers({0x02, 0x00}).chopped(1), 2, 1},
        {"count only", bytes({0x05, 0x00}), 5, 0},
        {"half a count", bytes({0x05}), QJsonValue(), 0},
        {"empty file", QByteArray(), QJsonValue(), 0},
    };
    for (const auto& c : cases) {
        const QJsonObject o = dumped(QStringLiteral("komory.cfg"), c.data);
        // Compared as QJsonValue, so a null count is not taken for 0.
        EXPECT_EQ(o[u"ChamberCount"], c.count) << c.what;
        EXPECT_EQ(o[u"Chambers"].toArray().size(), c.records) << c.what;
    }
}

// ---- kinds and failures -----------------------------------------------------------

TEST(DumpKinds, AreKnownByTheFileNameInAnyCase) {
    const struct {
        const char* path;
        bool known;
    } cases[] = {
        {"zelvan.cfg", true},      {"/lab/ZELVAN.CFG", true},   {"Morvik.Cfg", true},
        {"data/komory.CFG", true}, {"zelvan.cfg.bak", false},   {"xkomory.cfg", false},
        {"zelvanXcfg", false},     {"komory.cfg/x.txt", false}, {"", false},
    };
    for (const auto& c : cases) {
        // dumpKindFor gives a null pointer for a name it does not know.
        EXPECT_EQ(dumpKindFor(QString::fromUtf8(c.path)) != nullptr, c.known) << c.path;
    }
}

TEST_F(DumpFile, RefusesUnknownKindsAndUnreadableFiles) {
    file(QStringLiteral("notes.txt"), ascii("text"));
    // A folder with a known name must be refused like a missing file.
    QDir(dir.path()).mkdir(QStringLiteral("komory.cfg"));
    const char* const names[] = {"notes.txt", "zelvan.cfg" /* absent */, "komory.cfg" /* folder */};
    for (const char* name : names) {
        const Result<JsonValue> dump = dumpFile(QDir(dir.path()).filePath(QString::fromUtf8(name)));
        ASSERT_FALSE(dump.ok()) << name;
        EXPECT_TRUE(dump.error().message.contains(QString::fromUtf8(name))) << name;
        // Each error names the file and stays on one line.
        EXPECT_FALSE(dump.error().message.contains(u'\n')) << name;
    }
}

TEST_F(DumpFile, DamagedFilesOfEveryKindGiveValidJson) {
    // A fixed seed makes the random bytes the same on every run.
    std::mt19937 random(20240315);
    std::vector<QByteArray> samples = {QByteArray(), bytes({0x7F}), zelvanFixture().left(149),
                                       twoChambers({0xFF, 0x7F}), QByteArray(200, '\xFF')};
    // 150 and 158 are the exact lengths of the two settings files, so random bytes also pass
    // through full reads.
    for (int size : {2, 41, 150, 158, 400, 4096}) {
        QByteArray garbage(size, '\0');
        for (char& c : garbage) c = char(random() & 0xFF);
        samples.push_back(garbage);
    }
    for (const DumpKind& kind : dumpKinds()) {
        // A damaged results or spectrum file, and a plateau file of any length
        // but 2087 bytes, are refused instead (their own tests).
        if (kind.namePattern.endsWith(QLatin1String(".rad")) ||
            kind.namePattern.endsWith(QLatin1String(".sp1")) ||
            kind.namePattern.endsWith(QLatin1String(".sp2")) ||
            kind.namePattern.endsWith(QLatin1String(".plt")))
            continue;
        for (const QByteArray& data : samples) {
            // The name pattern itself serves as the file name, which picks the kind.
            const QJsonObject o = dumped(kind.namePattern, data);
            // Each kind must give at least one key for every sample.
            EXPECT_FALSE(o.isEmpty()) << kind.namePattern.toStdString() << " " << data.size();
        }
    }
}

// Results files: the two layouts, written by hand (CP1250, tabs, CR LF).
QByteArray cellsLine(const QStringList& cells) {
    QByteArray line;
    // Each cell is CP1250 text followed by a tab, including the last cell.
    for (const QString& c : cells) line += cp1250::encode(c) + '\t';
    return line + "\r\n";
}

QStringList row(std::initializer_list<QString> first, int total) {
    QStringList cells(first);
    while (cells.size() < total) cells << QString();
    return cells;
}

TEST_F(DumpFile, ResultsFileInBothLayouts) {
    // "NEW" heads the file, and " 1 " is the row count. Each route then has a header line and one
    // data row of 25 cells.
    const QByteArray newFile = "NEW\r\n 1 \r\n" + cellsLine(row({"Kód", "č. vzorky"}, 25)) +
                               cellsLine(row({"VZO", "A1", "K1        "}, 25)) +
                               cellsLine(row({"Kód"}, 25)) + cellsLine(row({"POZ"}, 25));
    QJsonObject o = dumped("a.rad", newFile);
    EXPECT_EQ(o["Layout"].toString(), "NEW");
    EXPECT_EQ(o["RowCount"].toInt(), 1);
    const QJsonArray r1 = o["Route1"].toArray();
    ASSERT_EQ(r1.size(), 2);
    ASSERT_EQ(r1[0].toArray().size(), 25);
    EXPECT_EQ(r1[0].toArray()[1].toString(), "č. vzorky");
    EXPECT_EQ(r1[1].toArray()[0].toString(), "VZO");
    // Unlike the settings texts, result cells keep their blanks.
    EXPECT_EQ(r1[1].toArray()[2].toString(), "K1        ");
    EXPECT_EQ(o["Route2"].toArray()[1].toArray()[0].toString(), "POZ");

    // The old layout has no sample number: its cells stand one column further
    // left from the kind on, 24 cells a line.
    const QByteArray oldFile = "x\r\n 1 \r\n" + cellsLine(row({"Kód", "Komora"}, 24)) +
                               cellsLine(row({"VZO", "K1        ", "popis"}, 24)) +
                               cellsLine(row({"Kód"}, 24)) + cellsLine(row({"SPE"}, 24));
    // An upper-case extension is still a results file.
    o = dumped("B.RAD", oldFile);
    EXPECT_EQ(o["Layout"].toString(), "old");
    const QJsonArray old1 = o["Route1"].toArray();
    EXPECT_EQ(old1[0].toArray()[2].toString(), "Komora");
    EXPECT_EQ(old1[1].toArray()[0].toString(), "VZO");
    // The old layout gets an empty cell at index 1, so "Komora" and "K1" move from column 1 to 2,
    // as in NEW.
    EXPECT_EQ(old1[1].toArray()[1].toString(), "");
    EXPECT_EQ(old1[1].toArray()[2].toString(), "K1        ");
    EXPECT_EQ(old1[1].toArray()[3].toString(), "popis");
}

TEST_F(DumpFile, DamagedResultsFileIsRefused) {
    // An empty file, a count of 21 with no rows, and a route whose lines hold no full row are all
    // refused.
    for (const QByteArray& data : {QByteArray(), QByteArray("NEW\r\n 21 \r\n"),
                                   QByteArray("NEW\r\n 1 \r\n\t\r\nVZO\t\r\n")}) {
        const Result<JsonValue> dump = dumpFile(file("c.rad", data));
        EXPECT_FALSE(dump);
    }
}

}  // namespace
}  // namespace rad

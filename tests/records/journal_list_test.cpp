// The journal as the window lists it: a row's history (entries about the row
// and the saves that touched it), the old and new cells of an entry, the
// details of the other kinds, and the CSV of the list.

#include "records/journal_list.h"

#include "records/journal_entries_fixture.h"

#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rad {
namespace {

// Keeps the seq numbers in list order, so one comparison checks both which lines came and their
// order.
std::vector<std::int64_t> seqsOf(const std::vector<records::JournalLine>& lines) {
    std::vector<std::int64_t> seqs;
    for (const records::JournalLine& l : lines) seqs.push_back(l.seq);
    return seqs;
}

class JournalList : public ::testing::Test {
protected:
    // If an assertion fails inside writeSampleJournal, SetUp stops here, so no test runs on a
    // journal that was only partly written.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(f.writeSampleJournal()); }

    // A failed query counts as a non-fatal failure and gives an empty list, so the test's own
    // expectations still report what is missing; the default query selects every row.
    std::vector<records::JournalRow> rows(const records::JournalQuery& query = {}) {
        auto found = f.records.store()->journalRows(query);
        EXPECT_TRUE(found);
        return found ? found.value() : std::vector<records::JournalRow>{};
    }

    QTemporaryDir dir;
    // Declared after `dir` so the folder exists when the fixture is built; members are destroyed
    // in reverse order, so `f` goes before the folder is removed.
    test::JournalFolder f{dir.path()};
};

TEST_F(JournalList, ARowsHistoryHoldsItsEntriesAndTheSavesThatTouchedIt) {
    // Filtering on den.rad's key drops entry 4 (no file) and entry 5 (iny.rad), which leaves 1, 2
    // and 3 for the whole file.
    const records::JournalQuery ofFile{.file = recordsFileKey(f.rad)};
    struct Case {
        const char* name;
        std::optional<records::RowRef> only;
        std::vector<std::int64_t> seqs;
    } const cases[] = {
        {"whole file", std::nullopt, {1, 2, 3}},
        // The first load brought the row; the save retyped its activity; the
        // evaluation concerns it.
        {"route 1 row 2", records::RowRef{1, 2}, {1, 2, 3}},
        // The save changed nothing in row 1.
        {"route 1 row 1", records::RowRef{1, 1}, {1}},
        {"route 1 row 3 (not in the file)", records::RowRef{1, 3}, {}},
    };
    // Every case reads the same file rows, and only the row passed to journalLines changes;
    // std::nullopt keeps every line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(seqsOf(records::journalLines(rows(ofFile), c.only)), c.seqs);
    }
}

TEST_F(JournalList, ASavesLineListsItsChangedCellsWithOldAndNew) {
    // Only entry 2 is a save, so one line is expected.
    const auto lines = records::journalLines(rows({.kind = QStringLiteral("save")}));
    ASSERT_EQ(lines.size(), 1u);
    const records::JournalLine& save = lines[0];
    EXPECT_EQ(save.seq, 2);
    // This is the 10:00 that localNow gives on the second day, shown as text with seconds.
    EXPECT_EQ(save.local, QStringLiteral("2024-03-02 10:00:00"));
    EXPECT_EQ(save.user, QStringLiteral("laborant"));
    EXPECT_EQ(save.file, recordsFileKey(f.rad));
    // The count is 1 because only V-2's activity differed between the loaded bytes and the saved
    // bytes.
    EXPECT_EQ(save.summary, QStringLiteral("zmenené bunky: 1"));
    ASSERT_TRUE(records::listsCells(save.kind));
    const std::vector<records::CellChange> cells = records::entryCells(save.details);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].route, 1);
    EXPECT_EQ(cells[0].row, 2);
    EXPECT_EQ(cells[0].column, int(Activity));
    EXPECT_EQ(cells[0].oldText, QStringLiteral("1,234E+01"));
    EXPECT_EQ(cells[0].newText, QStringLiteral("1,300E+01"));
    // Only checks that the column has a header; its exact text is not fixed here.
    EXPECT_FALSE(cells[0].header.isEmpty());

    // The first load lists every cell of both rows; a row's history only its own.
    const auto first = records::journalLines(
        rows({.file = recordsFileKey(f.rad), .kind = QStringLiteral("outside-change")}),
        records::RowRef{1, 1});
    ASSERT_EQ(first.size(), 1u);
    // With a RowRef, entryCells keeps only that row's cells. The first load lists every cell of
    // both rows, so row 1 gets fewer cells than the whole entry.
    const auto row1 = records::entryCells(first[0].details, records::RowRef{1, 1});
    ASSERT_FALSE(row1.empty());
    for (const records::CellChange& c : row1) EXPECT_EQ(c.row, 1);
    EXPECT_LT(row1.size(), records::entryCells(first[0].details).size());
    // The summary of a line shown in a row's history counts that row's cells, not all cells of the
    // entry.
    EXPECT_TRUE(first[0].summary.startsWith(QStringLiteral("zmenené bunky: %1").arg(row1.size())))
        << first[0].summary.toStdString();
}

// detailLines flattens nested objects into dotted keys, writes arrays as compact JSON and sorts
// the lines by key, for example inputs.time gives "inputs.time: 600.5".
TEST(JournalDetails, OtherKindsReadAsKeyValueLines) {
    const QJsonObject details{
        {QStringLiteral("setting"), QStringLiteral("FactorS")},
        {QStringLiteral("inputs"),
         QJsonObject{{QStringLiteral("counts"), 4520}, {QStringLiteral("time"), 600.5}}},
        {QStringLiteral("written"), QJsonArray{14, 15}},
        {QStringLiteral("changed"), true}};
    EXPECT_EQ(records::detailLines(details),
              (QStringList{"changed: true", "inputs.counts: 4520", "inputs.time: 600.5",
                           "setting: FactorS", "written: [14,15]"}));
}

// Each kind's summary is a sentence about the entry, made from its details
// as the programs write them; never the details' keys.
TEST(JournalSummary, EachKindReadsAsASentence) {
    // Parses a literal from the cases; malformed JSON gives an empty object.
    const auto object = [](const char* json) {
        return QJsonDocument::fromJson(QByteArray(json)).object();
    };
    // The cases pin how each kind turns into a sentence. Padding in chamber names ("K1        ")
    // is trimmed. In a calibration only the value that changed is named. An unknown kind shows a
    // nested old/new pair as "A.b: 1 → –" (null becomes –) and otherwise lists its top-level keys.
    struct Case {
        const char* kind;
        const char* details;
        const char* summary;
    } const cases[] = {
        {"evaluation",
         R"({"kind":"VZO","inputs":{"Kód":"VZO"},"written":{"Aktivita 222Rn [Bq/l]":{"old":"","new":"1,2"},"NMP[Bq/l]":{"old":"","new":"0,3"}}})",
         "Vyhodnotený riadok VZO; zapísané: Aktivita 222Rn [Bq/l], NMP[Bq/l]"},
        {"run",
         R"({"routes":{"1":{"row":3,"kind":"VZO","counts":[10]},"2":{"row":1,"kind":"POZ","counts":[2]}},"measuringTime":600,"end":"stopped","saved":true})",
         "Trasa 1, riadok 3 (VZO); trasa 2, riadok 1 (POZ); čas merania 600 s; zastavené"},
        {"calibration",
         R"({"chamber":"K1        ","what":"efficiency","old":{"Efficiency":"0.05","Background":"0.1"},"new":{"Efficiency":"0.052","Background":"0.1"}})",
         "Komora K1: účinnosť 0.05 → 0.052"},
        {"calibration",
         R"({"chamber":"K2","what":"background","old":{"Background":"0.1"},"new":{"Background":"0.12"}})",
         "Komora K2: pozadie 0.1 → 0.12"},
        {"chambers",
         R"({"ChamberCount":{"old":2,"new":3},"added":[{"number":3,"chamber":{"Name":"K3        "}}],"renamed":[{"number":1,"old":"K1","new":"KA"}]})",
         "Počet komôr 2 → 3; pridané: K3; premenované: K1 → KA"},
        {"settings", R"({"ComPort":{"old":0,"new":3},"FactorS[1]":{"old":"1","new":"1.5"}})",
         "ComPort: 0 → 3; FactorS[1]: 1 → 1.5"},
        {"settings", R"({"password2":{"changed":true}})", "Heslo 2 zmenené"},
        {"plateau", R"({"route":1,"workingPoint":720,"highVoltage":{"old":"700","new":"720"}})",
         "Trasa 1: pracovný bod 720 V; vysoké napätie 700 → 720 V"},
        {"plateau", R"({"measuringTime":30,"highVoltage1":"700","sha256":"ab"})",
         "Súbor plató uložený; čas merania 30 s"},
        {"report", R"({"Report":"P-2026-0001","State":"reviewed","Samples":["2026-0001","2026-0002"],"Sha256":"ab","Replaces":"","Reason":""})",
         "Protokol P-2026-0001: skontrolovaný (vzorky 2026-0001, 2026-0002)"},
        {"report", R"({"Report":"P-2026-0001-Z1","State":"draft","Samples":["2026-0001"],"Replaces":"P-2026-0001","Reason":"chybná adresa"})",
         "Protokol P-2026-0001-Z1: koncept (vzorky 2026-0001); nahrádza P-2026-0001; dôvod: chybná adresa"},
        {"report", R"({"Report":"P-2026-0001","State":"withdrawn","Samples":["2026-0001"],"ReplacedBy":"P-2026-0001-Z1","Reason":"chybná adresa"})",
         "Protokol P-2026-0001: stiahnutý (vzorky 2026-0001); nahradený P-2026-0001-Z1; dôvod: chybná adresa"},
        {"something-new", R"({"a":{"b":{"old":1,"new":null}}})", "A.b: 1 → –"},
        {"something-new", R"({"a":1,"b":"x"})", "Podrobnosti: a, b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.details);
        records::JournalRow row;
        row.seq = 1;
        // Only seq and payload are set: journalLines reads kind and details from the compact JSON
        // payload, as it would from a stored row.
        row.payload = QJsonDocument(QJsonObject{{QStringLiteral("kind"), QString::fromUtf8(c.kind)},
                                                {QStringLiteral("details"), object(c.details)}})
                          .toJson(QJsonDocument::Compact);
        const auto lines = records::journalLines({row});
        ASSERT_EQ(lines.size(), 1u);
        // summarySource is the untranslated sentence; summary is the text the window shows.
        EXPECT_EQ(lines[0].summarySource, QString::fromUtf8(c.summary));
        // Without a translator the window shows the same.
        EXPECT_EQ(lines[0].summary, lines[0].summarySource);
    }
}

// valueChanges pairs the "old" and "new" objects key by key in sorted order and keeps unchanged
// keys such as Background 0.1 → 0.1; a settings entry gives the same result from one old/new
// object per key.
TEST(JournalValues, ACalibrationAndASettingsChangeListTheirOldAndNewValues) {
    const QJsonObject calibration = QJsonDocument::fromJson(R"({"chamber":"K1","what":"efficiency",
            "old":{"Background":"0.1","Efficiency":"0.05","DateText":"01.03.2024 08:00"},
            "new":{"Background":"0.1","Efficiency":"0.052","DateText":"02.03.2024 09:00"}})")
                                        .object();
    EXPECT_EQ(
        records::valueChanges(calibration),
        (std::vector<records::ValueChange>{{"Background", "0.1", "0.1"},
                                           {"DateText", "01.03.2024 08:00", "02.03.2024 09:00"},
                                           {"Efficiency", "0.05", "0.052"}}));
    const QJsonObject settings =
        QJsonDocument::fromJson(R"({"HighVoltage[2]":{"old":"700","new":"710"}})").object();
    EXPECT_EQ(records::valueChanges(settings),
              (std::vector<records::ValueChange>{{"HighVoltage[2]", "700", "710"}}));
    EXPECT_TRUE(records::listsValues(QStringLiteral("calibration")));
    EXPECT_TRUE(records::listsValues(QStringLiteral("settings")));
    // A save lists cells instead (see listsCells), so it lists no values.
    EXPECT_FALSE(records::listsValues(QStringLiteral("save")));
}

// The first argument is the folder. A bare name stays as written. A relative path is resolved
// against the folder and normalised: DATA/../DATA/den.rad becomes /lab/DATA/den.rad. An absolute
// path stays as given, and an empty filter stays empty.
TEST(JournalFileFilter, ABareNameStaysAPathBecomesTheRecordsKey) {
    EXPECT_EQ(records::journalFileFilter(QStringLiteral("/lab"), QStringLiteral("den.rad")),
              QStringLiteral("den.rad"));
    EXPECT_EQ(
        records::journalFileFilter(QStringLiteral("/lab"), QStringLiteral("DATA/../DATA/den.rad")),
        QStringLiteral("/lab/DATA/den.rad"));
    EXPECT_EQ(records::journalFileFilter(QStringLiteral("/lab"), QStringLiteral("/ine/x.rad")),
              QStringLiteral("/ine/x.rad"));
    EXPECT_EQ(records::journalFileFilter(QStringLiteral("/lab"), QString()), QString());
}

// The expected text pins the CSV format: fields separated by semicolons, a field holding ';' or
// '"' quoted with its quotes doubled, a leading '=' prefixed with an apostrophe so a spreadsheet
// shows the text and does not read it as a formula, and summarySource in the summary column in
// place of the translated summary.
TEST(JournalCsv, EveryListedEntryWithItsDetailsQuotedAndSafe) {
    records::JournalLine line;
    line.seq = 7;
    line.local = QStringLiteral("2024-03-02 10:00:00");
    line.user = QStringLiteral("=cmd|' /C calc'!A0");
    line.kind = QStringLiteral("save");
    line.file = QStringLiteral("/lab/DATA/a;b.rad");
    line.route = 1;
    line.row = 2;
    line.summary = QStringLiteral("cells changed: 1");  // as an English window shows it
    line.summarySource = QStringLiteral("zmenené bunky: 1");
    line.details = QJsonObject{{QStringLiteral("old"), QStringLiteral("1")}};
    const QByteArray csv = records::journalCsv({line});
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    // mid(3) skips the three-byte prefix checked above before the rows are split on CR LF.
    const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);  // header, the entry, and the empty rest after the last CR LF
    EXPECT_EQ(lines[0], QStringLiteral("Poradie;Miestny čas;Používateľ;Druh;Súbor;Trasa;Riadok;"
                                       "Zhrnutie;Podrobnosti"));
    EXPECT_EQ(lines[1], QStringLiteral("7;2024-03-02 10:00:00;'=cmd|' /C calc'!A0;save;"
                                       "\"/lab/DATA/a;b.rad\";1;2;zmenené bunky: 1;"
                                       "\"{\"\"old\"\":\"\"1\"\"}\""));
    EXPECT_EQ(lines[2], QString());
}

}  // namespace
}  // namespace rad

// The journal as the window lists it: a row's history (entries about the row
// and the saves that touched it), the old and new cells of an entry, the
// details of the other kinds, and the CSV of the list.

#include "records/journal_list.h"

#include "records/journal_entries_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rad {
namespace {

std::vector<std::int64_t> seqsOf(const std::vector<records::JournalLine>& lines) {
    std::vector<std::int64_t> seqs;
    for (const records::JournalLine& l : lines) seqs.push_back(l.seq);
    return seqs;
}

class JournalList : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(f.writeSampleJournal()); }

    std::vector<records::JournalRow> rows(const records::JournalQuery& query = {}) {
        auto found = f.records.store()->journalRows(query);
        EXPECT_TRUE(found);
        return found ? found.value() : std::vector<records::JournalRow>{};
    }

    QTemporaryDir dir;
    test::JournalFolder f{dir.path()};
};

TEST_F(JournalList, ARowsHistoryHoldsItsEntriesAndTheSavesThatTouchedIt) {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(seqsOf(records::journalLines(rows(ofFile), c.only)), c.seqs);
    }
}

TEST_F(JournalList, ASavesLineListsItsChangedCellsWithOldAndNew) {
    const auto lines = records::journalLines(rows({.kind = QStringLiteral("save")}));
    ASSERT_EQ(lines.size(), 1u);
    const records::JournalLine& save = lines[0];
    EXPECT_EQ(save.seq, 2);
    EXPECT_EQ(save.local, QStringLiteral("2024-03-02 10:00:00"));
    EXPECT_EQ(save.user, QStringLiteral("laborant"));
    EXPECT_EQ(save.file, recordsFileKey(f.rad));
    EXPECT_EQ(save.summary, QStringLiteral("zmenené bunky: 1"));
    ASSERT_TRUE(records::listsCells(save.kind));
    const std::vector<records::CellChange> cells = records::entryCells(save.details);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].route, 1);
    EXPECT_EQ(cells[0].row, 2);
    EXPECT_EQ(cells[0].column, int(Activity));
    EXPECT_EQ(cells[0].oldText, QStringLiteral("1,234E+01"));
    EXPECT_EQ(cells[0].newText, QStringLiteral("1,300E+01"));
    EXPECT_FALSE(cells[0].header.isEmpty());

    // The first load lists every cell of both rows; a row's history only its own.
    const auto first = records::journalLines(
        rows({.file = recordsFileKey(f.rad), .kind = QStringLiteral("outside-change")}),
        records::RowRef{1, 1});
    ASSERT_EQ(first.size(), 1u);
    const auto row1 = records::entryCells(first[0].details, records::RowRef{1, 1});
    ASSERT_FALSE(row1.empty());
    for (const records::CellChange& c : row1) EXPECT_EQ(c.row, 1);
    EXPECT_LT(row1.size(), records::entryCells(first[0].details).size());
    EXPECT_TRUE(first[0].summary.startsWith(QStringLiteral("zmenené bunky: %1").arg(row1.size())))
        << first[0].summary.toStdString();
}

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

TEST(JournalCsv, EveryListedEntryWithItsDetailsQuotedAndSafe) {
    records::JournalLine line;
    line.seq = 7;
    line.local = QStringLiteral("2024-03-02 10:00:00");
    line.user = QStringLiteral("=cmd|' /C calc'!A0");
    line.kind = QStringLiteral("save");
    line.file = QStringLiteral("/lab/DATA/a;b.rad");
    line.route = 1;
    line.row = 2;
    line.summary = QStringLiteral("zmenené bunky: 1");
    line.details = QJsonObject{{QStringLiteral("old"), QStringLiteral("1")}};
    const QByteArray csv = records::journalCsv({line});
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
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

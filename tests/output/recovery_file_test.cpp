// The tables kept at the end of a session and offered back at the next start:
// written in the results-file layout, never overwritten, restored or set
// aside as the operator answers, and journaled each way.

#include "output/recovery_file.h"

#include "output/results_file.h"
#include "output/unsaved_tables.h"
#include "records/journal.h"
#include "records/records.h"
#include "records/records_store.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::readFile;
using test::TestContext;
using test::writeFile;

// Each test starts with 3 rows and both route tables set up; the tables have no unsaved changes
// until typeSomething.
class RecoveryFile : public ::testing::Test {
protected:
    RecoveryFile() {
        t.ctx.state.RowCount = 3;
        SetupRouteTable(t.ctx, t.ctx.table1);
        SetupRouteTable(t.ctx, t.ctx.table2);
    }

    // Edits in both tables, so they count as unsaved and differ from any earlier save.
    void typeSomething() {
        t.ctx.table1.setCell(2, Kind, "VZO");
        t.ctx.table2.setCell(3, Description, "studňa č. 4");
    }

    // A recovery file as a session end of 01.03.2024 14:22:33 left it.
    void leaveRecoveryFile(const QByteArray& bytes) {
        // The file's modification time is set after writing it, because the set-aside name is
        // built from that time: 20240301_142233.
        writeFile(recovery(), bytes);
        QFile f(recovery());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 3, 1), QTime(14, 22, 33)),
                                  QFileDevice::FileModificationTime));
    }

    QString recovery() const { return t.path("zelvan_obnova.rad"); }
    QString aside() const { return t.path("zelvan_obnova_20240301_142233.rad"); }

    // (kind, details) of every journal entry about `path`.
    std::vector<std::pair<QString, QJsonObject>> journalAbout(const QString& path) {
        // Reads every journal row and keeps the entries whose file equals the cleaned path; the
        // caller passes the uncleaned one.
        std::vector<std::pair<QString, QJsonObject>> list;
        const auto rows = t.program.records->store()->journalRows({});
        // No readable rows give an empty list rather than a failure.
        if (!rows) return list;
        for (const records::JournalRow& row : rows.value()) {
            const QJsonObject e = *records::readPayload(row.payload);
            if (e.value("file").toString() == QDir::cleanPath(path))
                list.emplace_back(e.value("kind").toString(), e.value("details").toObject());
        }
        return list;
    }

    TestContext t;
};

TEST_F(RecoveryFile, TablesWithNothingUnsavedLeaveNoFile) {
    // With nothing unsaved the call still succeeds, but it writes no file and journals nothing.
    ASSERT_TRUE(keepTablesForRecovery(t.ctx));
    EXPECT_FALSE(QFile::exists(recovery()));
    EXPECT_TRUE(journalAbout(recovery()).empty());
}

TEST_F(RecoveryFile, UnsavedTablesAreWrittenInTheResultsLayoutAndJournaled) {
    QDir(t.dir.path()).mkdir("DATA");
    // Saving first links the tables to den.rad; the edits after the save are what the recovery
    // file must hold.
    ASSERT_TRUE(ResultsFile(t.ctx, t.path("DATA/den.rad"), ResultsFileMode::Write));
    typeSomething();
    ASSERT_TRUE(keepTablesForRecovery(t.ctx));
    const QByteArray kept = readFile(recovery());
    EXPECT_EQ(kept, formatResultsFile(t.ctx.table1, t.ctx.table2));
    // The tables' own file is left as it was saved.
    EXPECT_NE(readFile(t.path("DATA/den.rad")), kept);

    const auto entries = journalAbout(recovery());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "save");
    // The entry is a "save" marked as written, with the path of the file the tables belong to.
    EXPECT_EQ(entries[0].second.value("recovery").toString(), "written");
    EXPECT_EQ(entries[0].second.value("tablesFile").toString(), t.path("DATA/den.rad"));
}

TEST_F(RecoveryFile, AnEarlierRecoveryFileIsSetAsideNotOverwritten) {
    // A recovery file already present is renamed with its time, so the new file takes its place
    // and no bytes are lost.
    leaveRecoveryFile("predosle");
    typeSomething();
    ASSERT_TRUE(keepTablesForRecovery(t.ctx));
    EXPECT_EQ(readFile(aside()), "predosle");
    EXPECT_EQ(readFile(recovery()), formatResultsFile(t.ctx.table1, t.ctx.table2));
}

TEST_F(RecoveryFile, NoFileAsksNothing) {
    // Without a recovery file nothing is asked.
    EXPECT_EQ(OfferRecoveryFile(t.ctx), RecoveryOffer::None);
    EXPECT_TRUE(t.op.messages.empty());
}

TEST_F(RecoveryFile, YesRestoresTheTablesWhichThenAskToBeSaved) {
    typeSomething();
    const QByteArray bytes = formatResultsFile(t.ctx.table1, t.ctx.table2);
    leaveRecoveryFile(bytes);
    // One row before the offer, so the restored count of 3 shows that the file's rows were loaded.
    ResizeRouteTables(t.ctx, 1);
    t.op.queueAnswer(Answer::Yes);

    EXPECT_EQ(OfferRecoveryFile(t.ctx), RecoveryOffer::Restored);
    ASSERT_EQ(t.op.messages.size(), 1u);
    // The question shows the file's time, to the minute.
    EXPECT_EQ(t.op.messages[0].text, "Obnoviť neuložené tabuľky z 01.03.2024 14:22?");
    EXPECT_EQ(t.op.messages[0].title, "Dotaz");
    EXPECT_EQ(t.op.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(t.ctx.state.RowCount, 3);
    EXPECT_EQ(t.ctx.table1.cell(2, Kind), "VZO");
    EXPECT_EQ(t.ctx.table2.cell(3, Description), "studňa č. 4");
    // After a restore the recovery file is removed, so it is not offered again.
    EXPECT_FALSE(QFile::exists(recovery()));
    // They belong to no file: the exit asks, and a save proposes no name.
    EXPECT_TRUE(tablesHaveUnsavedChanges(t.ctx));
    EXPECT_EQ(proposedResultsFile(t.ctx), "");

    const auto entries = journalAbout(recovery());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "outside-change");
    EXPECT_EQ(entries[0].second.value("recovery").toString(), "restored");
}

TEST_F(RecoveryFile, NoSetsTheFileAsideWithItsTimeInTheName) {
    typeSomething();
    const QByteArray bytes = formatResultsFile(t.ctx.table1, t.ctx.table2);
    leaveRecoveryFile(bytes);
    // A name taken already is not overwritten either.
    writeFile(aside(), "iny");
    ResizeRouteTables(t.ctx, 1);
    t.op.queueAnswer(Answer::No);

    EXPECT_EQ(OfferRecoveryFile(t.ctx), RecoveryOffer::SetAside);
    const QString moved = t.path("zelvan_obnova_20240301_142233_2.rad");
    EXPECT_FALSE(QFile::exists(recovery()));
    EXPECT_EQ(readFile(moved), bytes);
    EXPECT_EQ(readFile(aside()), "iny");
    // Answering No leaves the tables as they were, here at 1 row.
    EXPECT_EQ(t.ctx.table1.rowCount(), 1);
    // The second status field names where the file went.
    EXPECT_TRUE(t.op.status[1].contains(moved));

    const auto entries = journalAbout(recovery());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "outside-change");
    EXPECT_EQ(entries[0].second.value("recovery").toString(), "set-aside");
    EXPECT_EQ(entries[0].second.value("movedTo").toString(), moved);
}

TEST_F(RecoveryFile, ADamagedFileIsSetAsideAndTheTablesStay) {
    // These bytes are not a readable file. Even after Yes it is set aside under its timed name,
    // and a second message, the warning, names that path.
    leaveRecoveryFile("NEW\r\n 3 \r\n");
    typeSomething();
    t.op.queueAnswer(Answer::Yes);
    EXPECT_EQ(OfferRecoveryFile(t.ctx), RecoveryOffer::SetAside);
    ASSERT_EQ(t.op.messages.size(), 2u);
    EXPECT_EQ(t.op.messages[1].title, "Pozor");
    EXPECT_TRUE(t.op.messages[1].text.contains(aside()));
    EXPECT_EQ(readFile(aside()), "NEW\r\n 3 \r\n");
    // The edits typed before the offer are kept.
    EXPECT_EQ(t.ctx.table1.cell(2, Kind), "VZO");
}

}  // namespace
}  // namespace rad

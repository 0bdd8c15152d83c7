// What radtool says on standard error about the records it could not keep as
// usual: a damaged store (where the entries went, and which spools hold
// them), and result rows whose dates the calendar does not have.

#include "radtool/cli.h"

#include "records/records.h"
#include "records/sqlite_records_store.h"
#include "support/radtool_folder.h"
#include "support/results_fixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace rad {
namespace {

// Counts occurrences of part in text, overlapping ones included, because each search restarts one
// character after the last hit: countOf("aaa", "aa") gives 2.
int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class RecordsNotices : public test::RadtoolFolder {
protected:
    // Fills row 1 of table1 with one complete sample row and writes it out as DATA/run.rad, which
    // the evaluate test then takes as its input file.
    void SetUp() override {
        prepareEvaluation();
        const std::pair<int, const char*> sample[] = {{Kind, "VZO"},
                                                      {BackgroundCountsTime, "100/1000"},
                                                      {SampleCountsTime, "3000/3000"},
                                                      {Volume, "0.25"},
                                                      {RowEfficiency, "1.5"},
                                                      {FactorB, "0.97759 / 3.00"},
                                                      {FactorC, "1.00315 / 0.83"},
                                                      {FactorD, "0.98501 / 2.00"}};
        for (const auto& [column, text] : sample) t.ctx.table1.setCell(1, column, text);
        file = writeResults("DATA/run.rad");
    }

    QString file;
};

TEST_F(RecordsNotices, EvaluateSaysOnceWhereTheEntriesWentAndVerifyNamesTheSpool) {
    // The fixture's own records let go of the store first, as a program that ended.
    t.ctx.records = nullptr;
    t.program.records.reset();
    const QString store = t.path(records::storeFileName());
    // "this is no database " is 20 bytes, so 300 repeats give a 6000-byte store that is not empty
    // yet holds no database.
    const QByteArray garbage = QByteArray("this is no database ").repeated(300);
    test::writeFile(store, garbage);
    // Evaluation must still finish with exit code 0 although the store cannot be used, because the
    // entries go to a spool beside it instead.
    ASSERT_EQ(run({"evaluate", file, "--program", "zelvan", "--yes"}), 0) << err.str();
    const std::string said = err.str();
    // Exactly one notice is printed, however many entries the evaluation journals.
    EXPECT_EQ(countOf(said, "the entries went to"), 1) << said;
    const QStringList spools =
        QDir(t.ctx.programFolder).entryList({QStringLiteral("zaznamy-spool-*.sqlite")});
    // The spool is found by its file name pattern in the program folder, and there must be exactly
    // one.
    ASSERT_EQ(spools.size(), 1);
    const QString spool = QDir(t.ctx.programFolder).filePath(spools[0]);
    EXPECT_NE(said.find(spool.toStdString()), std::string::npos) << said;
    // The damaged store is left byte for byte as it was and is not replaced.
    EXPECT_EQ(test::readFile(store), garbage);

    // Both streams are emptied so the checks below see only what journal verify prints.
    out.str({});
    err.str({});
    // Verify ends with exit code 2 while the spool holds entries the store lacks, and it names the
    // spool by its full path.
    EXPECT_EQ(run({"journal", "verify"}), 2);
    EXPECT_NE(err.str().find(spool.toStdString() + " holds"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("entries not in the store"), std::string::npos) << err.str();
}

// 29.02.2025 does not exist because 2025 is not a leap year, and 31.04.2024 does not exist because
// April has 30 days. The valid 28.02.2025 and the "-" of V-4 raise nothing, which gives exactly
// two notices.
TEST_F(RecordsNotices, DatesTheCalendarDoesNotHaveAreListedAndTheRowsStayInTheRegister) {
    const QString rad = t.path("DATA/dates.rad");
    test::writeFile(rad,
                    test::resultsFixture(
                        {{{Kind, "VZO"}, {SampleNo, "V-1"}, {SamplingTime, "29.02.2025 08:30"}},
                         {{Kind, "VZO"}, {SampleNo, "V-2"}, {SamplingTime, "28.02.2025 08:30"}}},
                        {{{Kind, "VZO"}, {SampleNo, "V-3"}, {StartTime, "31.04.2024 10:00"}},
                         {{Kind, "VZO"}, {SampleNo, "V-4"}, {SamplingTime, "-"}}}));
    ASSERT_EQ(run({"register", "import", "DATA/dates.rad"}), 0) << err.str();
    const std::string said = err.str();
    EXPECT_EQ(countOf(said, "is not a date of the calendar"), 2) << said;
    // Each notice gives the file path, the route and the row, with rows counted from 1 within each
    // route: V-1 is route 1, row 1 and V-3 is route 2, row 1.
    EXPECT_NE(said.find(rad.toStdString() + ": route 1, row 1, "), std::string::npos) << said;
    EXPECT_NE(said.find("29.02.2025 08:30"), std::string::npos) << said;
    EXPECT_NE(said.find(": route 2, row 1, "), std::string::npos) << said;
    EXPECT_NE(said.find("31.04.2024 10:00"), std::string::npos) << said;

    out.str({});
    ASSERT_EQ(run({"register", "search", "--text", "V-1"}), 0);
    const QJsonArray rows = QJsonDocument::fromJson(QByteArray::fromStdString(out.str()))
                                .object()
                                .value("Rows")
                                .toArray();
    ASSERT_EQ(rows.size(), 1);
    // The row stays in the register: its Day is null, but Sampling keeps the date text exactly as
    // written, so the row is still found by its sample number.
    EXPECT_TRUE(rows[0].toObject().value("Day").isNull());
    EXPECT_EQ(rows[0].toObject().value("Sampling").toString(), QStringLiteral("29.02.2025 08:30"));
}

}  // namespace
}  // namespace rad

// What the programs' own saves, evaluations, runs and settings write to the
// technical records of their folder: checked through the journal the
// records keep, as an auditor reads it.

#include "analysis/efficiency_offer.h"
#include "chambers/chamber_journal.h"
#include "chambers/chamber_registry.h"
#include "chambers/record_files.h"
#include "core/password_store.h"
#include "core/settings_file.h"
#include "device/scripted_port.h"
#include "evaluation/program_evaluation.h"
#include "measurement/sequencer.h"
#include "output/results_file.h"
#include "output/results_records.h"
#include "radtool/set_password.h"
#include "records/context_records.h"
#include "records/records.h"
#include "records/settings_records.h"
#include "records/sqlite_records_store.h"
#include "support/sequencer_fixture.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace rad {
namespace {

using test::Cells;
using test::sampleRow;

// The measuring time of a "t/n" text.
int secondsOf(const char* timeRepeats) {
    // Reads the text before the first slash, so "600/2" gives 600 and a non-number gives 0.
    return QString::fromLatin1(timeRepeats).section(u'/', 0, 0).toInt();
}

// A null store or a failed read gives an empty list. Otherwise each stored payload is parsed back
// into the object journaled, in the order the store returns the rows.
std::vector<QJsonObject> journalOf(records::RecordsStore* store) {
    std::vector<QJsonObject> list;
    if (!store) return list;
    const auto rows = store->journalRows({});
    if (!rows) return list;
    for (const records::JournalRow& row : rows.value())
        list.push_back(*records::readPayload(row.payload));
    return list;
}

// Keeps the entries whose stored kind name matches, in journal order, so callers can use front,
// back and indices.
std::vector<QJsonObject> entriesOf(const std::vector<QJsonObject>& journal, const char* kind) {
    std::vector<QJsonObject> list;
    for (const QJsonObject& e : journal) {
        if (e.value(QLatin1String("kind")).toString() == QLatin1String(kind)) list.push_back(e);
    }
    return list;
}

// An entry without details gives an empty object, so chained lookups yield null values instead of
// failing.
QJsonObject detailsOf(const QJsonObject& entry) {
    return entry.value(QLatin1String("details")).toObject();
}

// (route, row, column, old, new) of each cell an entry lists.
using CellChange = std::tuple<int, int, int, QString, QString>;
// A set, so the order in which an entry lists its cells does not matter. A cell stored without
// "old" or "new" compares as an empty string, like a cleared or newly filled cell.
std::set<CellChange> cellChanges(const QJsonObject& entry) {
    std::set<CellChange> changes;
    for (const QJsonValue& v : detailsOf(entry).value(QLatin1String("cells")).toArray()) {
        const QJsonObject c = v.toObject();
        changes.insert(
            {c.value(QLatin1String("route")).toInt(), c.value(QLatin1String("row")).toInt(),
             c.value(QLatin1String("column")).toInt(), c.value(QLatin1String("old")).toString(),
             c.value(QLatin1String("new")).toString()});
    }
    return changes;
}

// ---- results files saved and loaded by the program ----------------------------

class ProgramResultsRecords : public ::testing::Test {
protected:
    // Three rows in each route table, with both tables set up, and a DATA folder so the results
    // file below can be written.
    ProgramResultsRecords() {
        t.ctx.state.RowCount = 3;
        SetupRouteTable(t.ctx, t.ctx.table1);
        SetupRouteTable(t.ctx, t.ctx.table2);
        ResizeRouteTables(t.ctx, 3);
        QDir(t.ctx.programFolder).mkpath(QStringLiteral("DATA"));
    }
    // Reads the whole journal again on every call, so counts taken before and after an action can
    // be compared.
    std::vector<QJsonObject> journal() { return journalOf(t.ctx.records->store()); }

    test::TestContext t;
    // Initialised after t, as declared, so the path lies in t's folder.
    QString rad = t.path(QStringLiteral("DATA/den.rad"));
};

TEST_F(ProgramResultsRecords, ASaveJournalsExactlyTheCellsEditedSinceTheLastSave) {
    t.ctx.table1.setCell(1, Kind, QStringLiteral("VZO"));
    t.ctx.table1.setCell(1, SampleNo, QStringLiteral("V-1"));
    t.ctx.table2.setCell(2, Description, QStringLiteral("Studňa"));
    // The first save writes a file the records do not know yet; its entry is saves[0], and the
    // test looks only at the second.
    ASSERT_TRUE(ResultsFile(t.ctx, rad, ResultsFileMode::Write));

    // Retyped, cleared and newly filled cells; one cell set to what it was.
    t.ctx.table1.setCell(1, SampleNo, QStringLiteral("V-1a"));
    t.ctx.table2.setCell(2, Description, QString());
    t.ctx.table2.setCell(3, Volume, QStringLiteral("0,25"));
    // Kind is set to the value it already had, so it must not appear among the changed cells.
    t.ctx.table1.setCell(1, Kind, QStringLiteral("VZO"));
    ASSERT_TRUE(ResultsFile(t.ctx, rad, ResultsFileMode::Write));
    // Saved again unchanged: nothing more to journal.
    ASSERT_TRUE(ResultsFile(t.ctx, rad, ResultsFileMode::Write));

    // Two saves: the first and the edited one; the unchanged third adds none.
    const auto saves = entriesOf(journal(), "save");
    ASSERT_EQ(saves.size(), 2u);
    // Each tuple is route, row, column, old, new. Table 1 is route 1 and table 2 is route 2, and
    // the emptied Description has "" as its new value.
    const std::set<CellChange> expected{{1, 1, SampleNo, "V-1", "V-1a"},
                                        {2, 2, Description, "Studňa", ""},
                                        {2, 3, Volume, "", "0,25"}};
    EXPECT_EQ(cellChanges(saves[1]), expected);
    EXPECT_EQ(saves[1].value(QLatin1String("file")).toString(), recordsFileKey(rad));
    // The hash is of the file as it is now on disk. The unchanged third save leaves the bytes the
    // second save hashed.
    EXPECT_EQ(
        detailsOf(saves[1]).value(QLatin1String("sha256")).toString(),
        QString::fromLatin1(
            QCryptographicHash::hash(test::readFile(rad), QCryptographicHash::Sha256).toHex()));
}

TEST_F(ProgramResultsRecords, ALoadFindsTheCellsChangedOutsideTheProgram) {
    t.ctx.table1.setCell(2, Kind, QStringLiteral("VZO"));
    t.ctx.table1.setCell(2, Activity, QStringLiteral("12,5"));
    ASSERT_TRUE(ResultsFile(t.ctx, rad, ResultsFileMode::Write));
    // Another tool retypes the activity; the file stays whole.
    QByteArray bytes = test::readFile(rad);
    // Exactly one occurrence, so the replace below edits one cell and leaves the file loadable.
    ASSERT_EQ(bytes.count("12,5"), 1);
    bytes.replace("12,5", "99,9");
    test::writeFile(rad, bytes);

    // The load compares the file with what the records last knew of it and journals the difference
    // as an outside change.
    ASSERT_TRUE(ResultsFile(t.ctx, rad, ResultsFileMode::Read));
    // Loaded again as it is: no second entry.
    ASSERT_TRUE(ResultsFile(t.ctx, rad, ResultsFileMode::Read));

    const auto outside = entriesOf(journal(), "outside-change");
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(cellChanges(outside[0]), (std::set<CellChange>{{1, 2, Activity, "12,5", "99,9"}}));
    // The operator gets no message about it; the journal alone keeps the change.
    EXPECT_EQ(t.op.messages.size(), 0u);
}

// The run's results file is one file; the tables loaded or saved from the
// menu may be another. What concerns the tables' rows concerns the file the
// tables last came from or went to, not the run's.
TEST_F(ProgramResultsRecords, RowsBelongToTheFileTheTablesLastCameFromOrWentTo) {
    const QString runFile = t.path(QStringLiteral("DATA/run.rad"));
    t.ctx.state.ResultsFileName = runFile;
    // While the tables are tied to no file, the run's results file is the one rows are journaled
    // against.
    EXPECT_EQ(currentResultsFile(t.ctx), recordsFileKey(runFile));

    // Saving the tables ties them to the saved file.
    ASSERT_TRUE(ResultsFile(t.ctx, rad, ResultsFileMode::Write));
    EXPECT_EQ(currentResultsFile(t.ctx), recordsFileKey(rad));

    const QString other = t.path(QStringLiteral("DATA/other.rad"));
    ASSERT_TRUE(QFile::copy(rad, other));
    // Loading ties them to the loaded file.
    ASSERT_TRUE(ResultsFile(t.ctx, other, ResultsFileMode::Read));
    EXPECT_EQ(currentResultsFile(t.ctx), recordsFileKey(other));

    // New tables belong to no file: the run's file is named again.
    setTablesFile(t.ctx, {});
    EXPECT_EQ(currentResultsFile(t.ctx), recordsFileKey(runFile));
}

// ---- runs and evaluations -------------------------------------------------------


class RunRecords : public test::SequencerFixture {
protected:
    // A sequencer on the variant with the DATA, UCI and POZ folders that runs, efficiency records
    // and background records write into.
    RunRecords() : SequencerFixture(zelvanVariant(), {"DATA", "UCI", "POZ"}) {}
    std::vector<QJsonObject> journal() { return journalOf(t.ctx.records->store()); }
    // Trimmed, because evaluation details key inputs and written cells by the column header
    // without its padding.
    QString header(int route, int column) { return t.ctx.table(route).header(column).trimmed(); }
};

TEST_F(RunRecords, ASampleRunJournalsItsEvaluationAndTheRunAfterTheSave) {
    // 600/2 means two repetitions of 600 seconds, which is why two counts are scripted below.
    fill(1, 1, sampleRow("600/2"));
    // A row of route 2 that is not counted in this run.
    fill(2, 3, sampleRow("600/1"));
    // Route 1 row 1 only; route 2 is not counted, so its row 3 must neither be evaluated nor
    // appear under the run's routes.
    choose(1, 0);
    expectPreparation();
    expectTime(600);
    // Arguments are seconds, route 1 count and route 2 count; the second value is what route 1's
    // row records.
    expectCount(600, 3000, 1000);
    expectCount(600, 3100, 1100);
    ASSERT_EQ(RunMeasurement(t.ctx, mca).end, RunEnd::Completed);
    const QString activity = cell(1, 1, Activity);
    ASSERT_FALSE(activity.isEmpty());

    const auto all = journal();
    const auto evaluations = entriesOf(all, "evaluation");
    ASSERT_EQ(evaluations.size(), 1u) << "only the counted row is evaluated";
    const QJsonObject e = evaluations[0];
    EXPECT_EQ(e.value(QLatin1String("route")).toInt(), 1);
    EXPECT_EQ(e.value(QLatin1String("row")).toInt(), 1);
    EXPECT_EQ(e.value(QLatin1String("file")).toString(),
              recordsFileKey(t.ctx.state.ResultsFileName));
    const QJsonObject d = detailsOf(e);
    EXPECT_EQ(d.value(QLatin1String("kind")).toString(), "VZO");
    const QJsonObject inputs = d.value(QLatin1String("inputs")).toObject();
    EXPECT_EQ(inputs.value(header(1, Volume)).toString(), "0,25");
    EXPECT_EQ(inputs.value(header(1, SampleCountsTime)).toString(), cell(1, 1, SampleCountsTime));
    EXPECT_EQ(inputs.value(header(1, BackgroundCountsTime)).toString(), "100/1000");
    // "written" holds old and new for each cell the evaluation filled. The activity cell goes from
    // empty to the computed value and is not also listed as an input.
    const QJsonObject written = d.value(QLatin1String("written")).toObject();
    const QJsonObject activityCell = written.value(header(1, Activity)).toObject();
    EXPECT_EQ(activityCell.value(QLatin1String("old")).toString(), "");
    EXPECT_EQ(activityCell.value(QLatin1String("new")).toString(), activity);
    EXPECT_FALSE(inputs.contains(header(1, Activity)));
    // The constants include both statistics factors and the whole chamber record, with its padded
    // name.
    const QJsonObject constants = d.value(QLatin1String("constants")).toObject();
    EXPECT_EQ(constants.value(QLatin1String("StatConstNva")).toString(), "1.645");
    EXPECT_EQ(constants.value(QLatin1String("StatConstNda")).toString(), "1.645");
    EXPECT_EQ(constants.value(QLatin1String("chamber")).toObject().value(QLatin1String("Name")),
              QJsonValue(QStringLiteral("K1        ")));

    // The results file first, then the run that filled it.
    ASSERT_GE(all.size(), 3u);
    // The save of the results file comes second to last and the run is last, so the run entry
    // names a file already on disk.
    EXPECT_EQ(all[all.size() - 2].value(QLatin1String("kind")).toString(), "save");
    const QJsonObject run = all.back();
    EXPECT_EQ(run.value(QLatin1String("kind")).toString(), "run");
    const QJsonObject r = detailsOf(run);
    EXPECT_EQ(r.value(QLatin1String("measuringTime")).toInt(), 600);
    EXPECT_EQ(r.value(QLatin1String("highVoltage1")).toString(), "1250");
    EXPECT_EQ(r.value(QLatin1String("highVoltage2")).toString(), "1000");
    const QJsonObject route1 = r.value(QLatin1String("routes")).toObject().value("1").toObject();
    EXPECT_EQ(route1.value(QLatin1String("row")).toInt(), 1);
    // Counts are the cell texts of each repetition in order, here 3000 then 3100.
    EXPECT_EQ(route1.value(QLatin1String("counts")).toArray(),
              (QJsonArray{QStringLiteral("3000"), QStringLiteral("3100")}));
    EXPECT_FALSE(r.value(QLatin1String("routes")).toObject().contains("2"));
}

TEST_F(RunRecords, ASpectrumRunJournalsTheHashOfTheFileWritten) {
    // A spectrum row on route 2 only, 30 seconds once; choose(0, 1) counts no row on route 1.
    fill(2, 1, {{Kind, "SPE"}, {TimeRepeats, "30/1"}});
    choose(0, 1);
    expectPreparation();
    expectTime(30);
    expectTime(30);
    expectCount(30, 0, 17);
    ASSERT_EQ(RunMeasurement(t.ctx, mca).end, RunEnd::Completed);

    const auto runs = entriesOf(journal(), "run");
    ASSERT_EQ(runs.size(), 1u);
    const QJsonObject r = detailsOf(runs[0]);
    // The spectrum file is written under DATA, and the run entry carries its path and the SHA-256
    // of its bytes as left on disk.
    const QString spectrum = t.path(QStringLiteral("DATA/NONAME.sp2"));
    const QJsonArray spectra = r.value(QLatin1String("spectra")).toArray();
    ASSERT_EQ(spectra.size(), 1);
    EXPECT_EQ(spectra[0].toObject().value(QLatin1String("file")).toString(), spectrum);
    EXPECT_EQ(spectra[0].toObject().value(QLatin1String("sha256")).toString(),
              QString::fromLatin1(
                  QCryptographicHash::hash(test::readFile(spectrum), QCryptographicHash::Sha256)
                      .toHex()));
    EXPECT_EQ(r.value(QLatin1String("routes")).toObject().value("2").toObject().value("counts"),
              QJsonValue(QJsonArray{QStringLiteral("17")}));
    // A spectrum row yields no evaluation entry.
    EXPECT_TRUE(entriesOf(journal(), "evaluation").empty());
}

TEST_F(RunRecords, ADamagedStoreDoesNotStopARun) {
    const QString store = t.path(records::storeFileName());
    // 20 characters repeated 300 times: 6000 bytes that are not a SQLite file, written where the
    // store should be.
    const QByteArray garbage = QByteArray("this is no database ").repeated(300);
    test::writeFile(store, garbage);
    fill(1, 1, sampleRow("600/1"));
    fill(1, 2, sampleRow("600/1"));
    choose(1, 0);
    expectPreparation();
    expectTime(600);
    expectCount(600, 3000, 1000);
    ASSERT_EQ(RunMeasurement(t.ctx, mca).end, RunEnd::Completed);
    // A second run, so that the notice would have had a second chance.
    choose(2, 0);
    expectPreparation();
    expectTime(600);
    expectCount(600, 3200, 1000);
    const RunOutcome second = RunMeasurement(t.ctx, mca);

    EXPECT_EQ(second.end, RunEnd::Completed);
    EXPECT_TRUE(second.saved);
    EXPECT_TRUE(QFile::exists(t.ctx.state.ResultsFileName));
    EXPECT_FALSE(cell(1, 2, Activity).isEmpty());
    // The store file keeps its garbage bytes. Entries go to a spool file beside it, which
    // records.store() still reads back, so both runs and both evaluations are found.
    EXPECT_EQ(test::readFile(store), garbage) << "the damaged store is never written";
    const auto spool = t.ctx.records->spoolPath();
    ASSERT_TRUE(spool.has_value());
    EXPECT_TRUE(QFileInfo(*spool).isFile());
    const auto journal = journalOf(t.ctx.records->store());
    EXPECT_EQ(entriesOf(journal, "run").size(), 2u);
    EXPECT_EQ(entriesOf(journal, "evaluation").size(), 2u);
    EXPECT_FALSE(entriesOf(journal, "save").empty());
    int notices = 0;
    // Counts status texts starting with the records prefix. The operator sees one notice over the
    // two runs and no message box.
    for (const QString& text : t.op.statusHistory) notices += text.startsWith(u"Záznamy:");
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(t.op.messages.size(), 0u);
}

// Route 2 counted with route 1 gets its cells in the common count and again
// in its own pass; each repetition is one count, as N1..N3 of the row hold it.
TEST_F(RunRecords, EachRouteListsTheCountOfEachRepetitionOnce) {
    struct Case {
        const char* time;
        std::vector<std::pair<int, int>> counts;  // route 1, route 2 per repetition
    };
    // Each case uses the next row on both routes. Its scripted counts fill N1 onward, one cell per
    // repetition: "3/2" fills N1 and N2 on each route.
    const std::vector<Case> cases{{"600/1", {{3000, 9418}}},
                                  {"3/2", {{3000, 9418}, {3100, 9500}}},
                                  {"600/3", {{3000, 9418}, {3100, 9500}, {2900, 9388}}}};
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        ++row;
        fill(1, row, sampleRow(c.time));
        fill(2, row, sampleRow(c.time));
        choose(row, row);
        const int seconds = secondsOf(c.time);
        expectPreparation();
        // One time for the common count, the counts per repetition, then another time for route
        // 2's own pass, which adds no entry to the counts array.
        expectTime(seconds);
        for (const auto& [one, two] : c.counts) expectCount(seconds, one, two);
        expectTime(seconds);
        ASSERT_EQ(RunMeasurement(t.ctx, mca).end, RunEnd::Completed);

        const QJsonObject routes =
            detailsOf(entriesOf(journal(), "run").back()).value(QLatin1String("routes")).toObject();
        for (int route : {1, 2}) {
            QJsonArray expected;
            for (std::size_t i = 0; i < c.counts.size(); ++i) {
                const int n = route == 1 ? c.counts[i].first : c.counts[i].second;
                // The cell shows the scripted count, and the journal must list the same cell
                // texts, each repetition once.
                EXPECT_EQ(cell(route, row, Count1 + int(i)), QString::number(n));
                expected.append(cell(route, row, Count1 + int(i)));
            }
            EXPECT_EQ(routes.value(QString::number(route))
                          .toObject()
                          .value(QLatin1String("counts"))
                          .toArray(),
                      expected)
                << "route " << route;
        }
    }
}

TEST_F(RunRecords, ABackgroundAcceptedOnRoute2GoesIntoTheHistoryItsEntryNames) {
    // Saving the registry first gives the one chambers entry. Later changes to a chamber come as
    // calibrations, not as further chambers entries.
    ASSERT_TRUE(SaveChambers(t.ctx));
    fill(1, 1, sampleRow("60/1"));
    // Route 2 counts a background for K1, whose name is padded to 10 characters; the scripted 40
    // counts in 60 seconds are its result.
    fill(2, 1, {{Kind, "POZ"}, {ChamberName, "K1        "}, {TimeRepeats, "60/1"}});
    choose(1, 1);
    expectPreparation();
    expectTime(60);
    expectCount(60, 500, 40);
    expectTime(60);
    // Yes accepts the measured background into the chamber, which appends it to the POZ history
    // file.
    t.op.queueAnswer(Answer::Yes);
    ASSERT_EQ(RunMeasurement(t.ctx, mca).end, RunEnd::Completed);

    const QString poz = t.path(QStringLiteral("POZ/K1        .POZ"));
    const BackgroundRecord history = ReadBackgroundRecord(poz);
    ASSERT_EQ(history.entries.size(), 1u);
    EXPECT_EQ(history.entries[0].counts, 40.0f);
    EXPECT_EQ(history.entries[0].seconds, 60);

    const auto all = journal();
    EXPECT_EQ(entriesOf(all, "chambers").size(), 1u) << "only the first save of the list";
    const auto calibrations = entriesOf(all, "calibration");
    ASSERT_EQ(calibrations.size(), 1u);
    const QJsonObject d = detailsOf(calibrations[0]);
    EXPECT_EQ(d.value(QLatin1String("what")).toString(), "background");
    // The entry names the history file by its journal path and gives the accepted background as
    // the text "40".
    EXPECT_EQ(d.value(QLatin1String("recordFile")).toString(), records::journalPath(poz));
    EXPECT_EQ(d.value(QLatin1String("new")).toObject().value(QLatin1String("Background")),
              QJsonValue(QStringLiteral("40")));
}

// A record file that takes nothing (here a damaged one) is not named, while
// the registry that did change is still journaled.
TEST_F(RunRecords, ARecordFileIsNamedOnlyWhenItGrew) {
    ASSERT_TRUE(SaveChambers(t.ctx));
    const QString poz = t.path(QStringLiteral("POZ/K1        .POZ"));
    // A record file whose own count says -1 takes no append, so its bytes must stay as written.
    const QByteArray damaged = test::bytes({0xFF, 0xFF});  // a count of -1
    test::writeFile(poz, damaged);
    fill(1, 1, {{Kind, "POZ"}, {ChamberName, "K1        "}, {TimeRepeats, "60/1"}});
    choose(1, 0);
    expectPreparation();
    expectTime(60);
    expectCount(60, 45, 0);
    t.op.queueAnswer(Answer::Yes);
    ASSERT_EQ(RunMeasurement(t.ctx, mca).end, RunEnd::Completed);
    EXPECT_EQ(test::readFile(poz), damaged);
    // The chamber still takes the accepted background of 45 counts, so the registry changes and a
    // calibration is journaled even though no record file grew.
    EXPECT_EQ(t.ctx.chambers.Chambers[0].Background, 45.0f);

    const auto calibrations = entriesOf(journal(), "calibration");
    ASSERT_EQ(calibrations.size(), 1u);
    const QJsonObject d = detailsOf(calibrations[0]);
    EXPECT_EQ(d.value(QLatin1String("what")).toString(), "background");
    EXPECT_TRUE(d.value(QLatin1String("recordFile")).isNull());
}

// "Analýza" over rows already stored asks nothing and writes nothing; a
// value that differs from the chamber's and is accepted is a calibration,
// with the record file it was appended to.
TEST_F(RunRecords, AnalysisJournalsEveryAppendToARecordFileAsACalibration) {
    // A second chamber, so that each route's standard updates its own efficiency record.
    test::addChamber(t.ctx, QStringLiteral("K2        "));
    ASSERT_TRUE(SaveChambers(t.ctx));
    // Standard rows are complete evaluated rows, so analysis computes an efficiency from them
    // without any counting.
    auto standard = [](const char* chamber) {
        return Cells{{Kind, "UCI"},
                     {ChamberName, chamber},
                     {CirculationStart, "01.12.2026 08:15"},
                     {BackgroundCountsTime, "100/1000"},
                     {SampleCountsTime, "6100/1000"},
                     {Activity, "5"},
                     {FactorA, "0,98000 / 21,00"},
                     {FactorB, "0,97759 / 3,00"},
                     {FactorC, "1,00315 / 0,83"}};
    };
    fill(1, 1, standard("K1        "));
    fill(2, 1, standard("K2        "));
    // A background row for K1 with 50 counts in 1000 seconds; it differs from the chamber's value,
    // so accepting it is a calibration.
    fill(1, 2, {{Kind, "POZ"}, {ChamberName, "K1        "}, {BackgroundCountsTime, "50/1000"}});
    const QString uci1 = t.path(QStringLiteral("UCI/K1        .UCI"));
    const QString uci2 = t.path(QStringLiteral("UCI/K2        .UCI"));
    // Journal length before analysis, so only what EvaluateTables adds is examined below.
    const auto before = journal().size();

    // Three questions: one efficiency per chamber and the background; each answered Yes.
    for (int i = 0; i < 3; ++i) t.op.queueAnswer(Answer::Yes);
    EvaluateTables(t.ctx);
    EXPECT_TRUE(t.op.allAnswersUsed());
    ASSERT_EQ(ReadEfficiencyRecord(uci1).entries.size(), 1u);
    ASSERT_EQ(ReadEfficiencyRecord(uci2).entries.size(), 1u);
    const auto first = journal();
    // Entries appended by this evaluation alone; long() matches the iterator's signed offset type.
    const std::vector<QJsonObject> added(first.begin() + long(before), first.end());
    EXPECT_TRUE(entriesOf(added, "chambers").empty());
    const auto calibrations = entriesOf(added, "calibration");
    ASSERT_EQ(calibrations.size(), 3u);
    std::set<std::pair<QString, QString>> named;
    for (const QJsonObject& e : calibrations) {
        const QJsonObject d = detailsOf(e);
        named.insert({d.value(QLatin1String("what")).toString(),
                      d.value(QLatin1String("recordFile")).toString()});
    }
    // The background of a row evaluated again was appended when it was counted.
    const std::set<std::pair<QString, QString>> expected{{"efficiency", records::journalPath(uci1)},
                                                         {"efficiency", records::journalPath(uci2)},
                                                         {"background", QString()}};
    // Two efficiencies, each with its UCI file, and one background with no record file, compared
    // as a set so their order does not matter.
    EXPECT_EQ(named, expected);

    // Again: every value is the chamber's already.
    const std::size_t messages = t.op.messages.size();
    const QByteArray history1 = test::readFile(uci1);
    const auto count = journal().size();
    EvaluateTables(t.ctx);
    EXPECT_EQ(t.op.messages.size(), messages);
    EXPECT_EQ(test::readFile(uci1), history1);
    EXPECT_EQ(ReadEfficiencyRecord(uci2).entries.size(), 1u);
    EXPECT_EQ(journal().size(), count) << "nothing to journal";
}

// ---- the chamber registry ----------------------------------------------------------

ChamberRecord chamber(const char* name, float background, float efficiency) {
    // Name padded to 10 and date text to 16 characters, as the registry stores them; 600 is the
    // background seconds.
    return {QString::fromLatin1(name).leftJustified(10), background, efficiency,
            QStringLiteral("01.03.2024 08:00").leftJustified(16), 600};
}

// Patches the given chambers into an empty byte array, so two calls differ only in the chambers
// passed.
QByteArray registryBytes(std::vector<ChamberRecord> chambers) {
    ChamberRegistry registry;
    registry.ChamberCount = std::int16_t(chambers.size());
    registry.Chambers = std::move(chambers);
    return patchChamberFile(QByteArray(), registry);
}

TEST(ChamberRecords, ASaveIsACalibrationOnlyWhenOneValueOfAChamberMoved) {
    // Two chambers; each case below changes this list in one way.
    const std::vector<ChamberRecord> before{chamber("K1", 120, 1.5f), chamber("K2", 80, 1.25f)};
    struct Case {
        const char* what;
        std::vector<ChamberRecord> after;
        const char* calibration;  // what the calibration is; null for a `chambers` entry
        const char* key;          // the details' key of a `chambers` entry
    };
    auto recalibrated = before;
    // The efficiency moves together with its date; a single field of one chamber changing makes it
    // an efficiency calibration.
    recalibrated[1].Efficiency = 1.3f;
    recalibrated[1].DateText = QStringLiteral("02.03.2024 09:00").leftJustified(16);
    auto background = before;
    background[0].Background = 130;
    // The background moves together with its seconds, and that still counts as one calibration.
    background[0].BackgroundSeconds = 1200;
    auto renamed = before;
    renamed[0].Name = QStringLiteral("K9").leftJustified(10);
    auto both = before;
    // Two values of one chamber at once are not a calibration but a `chambers` entry with a
    // "changed" key.
    both[0].Efficiency = 1.6f;
    both[0].Background = 110;
    auto added = before;
    added.push_back(chamber("K3", 0, 0));
    const std::vector<Case> cases{
        {"efficiency", recalibrated, "efficiency", nullptr},
        {"background with its time", background, "background", nullptr},
        {"renamed", renamed, nullptr, "renamed"},
        {"efficiency and background at once", both, nullptr, "changed"},
        {"added", added, nullptr, "added"},
        {"removed", {before[0]}, nullptr, "removed"},
    };
    for (const Case& c : cases) {
        const ChamberChanges changes =
            compareChamberFiles(registryBytes(before), registryBytes(c.after));
        EXPECT_TRUE(changes.any) << c.what;
        if (c.calibration) {
            ASSERT_EQ(changes.calibrations.size(), 1u) << c.what;
            EXPECT_EQ(changes.calibrations[0].what, QLatin1String(c.calibration)) << c.what;
        } else {
            EXPECT_TRUE(changes.calibrations.empty()) << c.what;
            EXPECT_TRUE(changes.details.contains(QLatin1String(c.key))) << c.what;
        }
    }
    // Identical bytes give no change at all.
    const auto same = compareChamberFiles(registryBytes(before), registryBytes(before));
    EXPECT_FALSE(same.any);

    const ChamberChanges efficiency =
        compareChamberFiles(registryBytes(before), registryBytes(recalibrated));
    // The calibration keeps the padded name, and values are written as their shortest text, so
    // 1.25 stays "1.25" and 1.3f becomes "1.3".
    ASSERT_EQ(efficiency.calibrations.size(), 1u);
    EXPECT_EQ(efficiency.calibrations[0].chamber, QStringLiteral("K2        "));
    EXPECT_EQ(efficiency.calibrations[0].before.value(QLatin1String("Efficiency")).toString(),
              "1.25");
    EXPECT_EQ(efficiency.calibrations[0].after.value(QLatin1String("Efficiency")).toString(),
              "1.3");
}

TEST(ChamberRecords, AStoredEfficiencyIsJournaledWithItsRecordFile) {
    test::TestContext t;
    QDir(t.ctx.programFolder).mkpath(QStringLiteral("UCI"));
    t.ctx.chambers.Chambers = {chamber("K1", 120, 1.5f)};
    t.ctx.chambers.ChamberCount = 1;
    ASSERT_TRUE(SaveChambers(t.ctx));
    // Accepted after a standard was evaluated: the record file gains it.
    t.op.queueAnswer(Answer::Yes);
    // OfferEfficiency, answered Yes, stores 1.75 in the chamber and appends it to the chamber's
    // UCI file.
    OfferEfficiency(t.ctx, chamber("K1", 0, 0).Name, QStringLiteral("1,7500"), 1.75f,
                    QStringLiteral("02.03.2024 09:00").leftJustified(16),
                    {QStringLiteral("?"), QString(), Icon::Information});
    // Typed into the chamber list: no record file gains it.
    t.ctx.chambers.Chambers[0].Efficiency = 1.5f;
    ASSERT_TRUE(SaveChambers(t.ctx));
    const auto journal = journalOf(t.ctx.records->store());
    // The first SaveChambers of a new list is the only `chambers` entry; both later moves are
    // calibrations.
    ASSERT_EQ(entriesOf(journal, "chambers").size(), 1u) << "the new list";
    const auto calibrations = entriesOf(journal, "calibration");
    ASSERT_EQ(calibrations.size(), 2u);
    const QJsonObject d = detailsOf(calibrations[0]);
    EXPECT_EQ(d.value(QLatin1String("what")).toString(), "efficiency");
    EXPECT_EQ(
        d.value(QLatin1String("old")).toObject().value(QLatin1String("Efficiency")).toString(),
        "1.5");
    EXPECT_EQ(
        d.value(QLatin1String("new")).toObject().value(QLatin1String("Efficiency")).toString(),
        "1.75");
    EXPECT_EQ(d.value(QLatin1String("recordFile")).toString(),
              records::journalPath(t.path("UCI/K1        .UCI")));
    EXPECT_EQ(ReadEfficiencyRecord(t.path("UCI/K1        .UCI")).entries.size(), 1u);
    const QJsonObject typed = detailsOf(calibrations[1]);
    EXPECT_EQ(
        typed.value(QLatin1String("new")).toObject().value(QLatin1String("Efficiency")).toString(),
        "1.5");
    EXPECT_TRUE(typed.value(QLatin1String("recordFile")).isNull());
}

// One file, one name: a program folder given as a relative path (radtool's
// "--home .") still journals every file by its absolute, cleaned path, and a
// search by that path finds every entry about it.
TEST(ChamberRecords, EveryEntryNamesItsFileByOneAbsolutePath) {
    test::TestContext t;
    // A relative path with "." and ".." parts, as radtool's --home can give; every journaled path
    // must still come out absolute and cleaned.
    t.ctx.programFolder =
        QDir::current().relativeFilePath(t.dir.path()) + QStringLiteral("/./DATA/..");
    ASSERT_TRUE(QDir::isRelativePath(t.ctx.programFolder));
    for (const char* folder : {"UCI", "DATA"}) QDir(t.dir.path()).mkpath(folder);
    t.ctx.chambers.Chambers = {chamber("K1", 120, 1.5f)};
    t.ctx.chambers.ChamberCount = 1;
    ASSERT_TRUE(SaveChambers(t.ctx)) << t.op.messageTexts().back().toStdString();
    t.op.queueAnswer(Answer::Yes);
    OfferEfficiency(t.ctx, chamber("K1", 0, 0).Name, QStringLiteral("1,7500"), 1.75f,
                    QStringLiteral("02.03.2024 09:00").leftJustified(16),
                    {QStringLiteral("?"), QString(), Icon::Information});
    ASSERT_TRUE(SaveSettings(t.ctx));

    const QString folder = QDir::cleanPath(QDir(t.dir.path()).absolutePath());
    const QString registry = folder + QStringLiteral("/komory.cfg");
    const auto journal = journalOf(t.ctx.records->store());
    // Three entries: the new registry, the efficiency calibration, and the settings file.
    ASSERT_EQ(journal.size(), 3u);
    for (const QJsonObject& e : journal) {
        const QString file = e.value(QLatin1String("file")).toString();
        EXPECT_TRUE(QDir::isAbsolutePath(file)) << file.toStdString();
        EXPECT_EQ(file, QDir::cleanPath(file)) << file.toStdString();
        // The cleaned absolute folder is a prefix of every file path, so a search by one spelling
        // finds all entries about a file.
        EXPECT_TRUE(file.startsWith(folder + u'/')) << file.toStdString();
    }
    const QJsonObject d = detailsOf(entriesOf(journal, "calibration").at(0));
    EXPECT_EQ(d.value(QLatin1String("registry")).toString(), registry);
    EXPECT_EQ(d.value(QLatin1String("recordFile")).toString(),
              folder + QStringLiteral("/UCI/K1        .UCI"));

    // A query by the registry's absolute path returns the entries naming it, here the list and the
    // calibration.
    records::JournalQuery byPath;
    byPath.file = registry;
    const auto found = t.ctx.records->store()->journalRows(byPath);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->size(), 2u) << "the new list and the calibration";
}

// ---- settings ---------------------------------------------------------------------

TEST(SettingsRecords, ASaveJournalsOldAndNewOfEveryChangedField) {
    test::TestContext t;
    ProgramState& s = t.ctx.state;
    s.RowCount = 10;
    s.StatConstNva = 1.645f;
    s.StandardNumber[2] = QStringLiteral("E-17");
    // A settings file saved for the first time journals what it holds as one entry.
    ASSERT_TRUE(SaveSettings(t.ctx));
    const auto first = entriesOf(journalOf(t.ctx.records->store()), "settings");
    ASSERT_EQ(first.size(), 1u) << "a new settings file journals what it holds";

    s.StatConstNva = 2.326f;
    s.StandardNumber[2] = QStringLiteral("E-18");
    s.HighVoltage1 = 1300;
    ASSERT_TRUE(SaveSettings(t.ctx));
    // A second save with nothing changed adds no entry, so there are two in all.
    ASSERT_TRUE(SaveSettings(t.ctx));  // nothing changed: no entry

    const auto entries = entriesOf(journalOf(t.ctx.records->store()), "settings");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].value(QLatin1String("file")).toString(),
              t.path(t.ctx.variant.settingsFileName));
    // Texts as stored, blank-filled to their width; numbers as their shortest texts.
    const QJsonObject expected{
        {"StatConstNva", QJsonObject{{"old", "1.645"}, {"new", "2.326"}}},
        {"StandardNumber[2]", QJsonObject{{"old", QStringLiteral("E-17").leftJustified(20)},
                                          {"new", QStringLiteral("E-18").leftJustified(20)}}},
        {"HighVoltage1", QJsonObject{{"old", "0"}, {"new", "1300"}}}};
    EXPECT_EQ(detailsOf(entries[1]), expected);
}

TEST(SettingsRecords, APasswordChangeJournalsOnlyThatItChanged) {
    QTemporaryDir home;
    const QString password = QStringLiteral("Zq7%w");  // the longest a password can be
    std::istringstream in(password.toStdString() + "\n");
    std::ostringstream err;
    // Sets the service password for level 2 as radtool does, reading it from the given input
    // stream; errors go to err.
    ASSERT_EQ(setServicePassword(home.path(), QStringLiteral("2"), in, err), kExitOk) << err.str();

    {
        records::Records records(home.path(),
                                 records::systemSeams(QStringLiteral("radtool"), home.path()));
        // The only settings entry records that password2 changed, and nothing of its value.
        const auto entries = entriesOf(journalOf(records.store()), "settings");
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(detailsOf(entries[0]),
                  (QJsonObject{{"password2", QJsonObject{{"changed", true}}}}));
    }
    // Neither the password nor anything made from it is in the store's files.
    const QByteArray hashFile = test::readFile(QDir(home.path()).filePath(passwordFileName()));
    // Every file the store has in the folder, the spool included, is searched by its name pattern
    // for the password.
    for (const QString& name :
         QDir(home.path()).entryList({QStringLiteral("zaznamy*")}, QDir::Files)) {
        const QByteArray bytes = test::readFile(QDir(home.path()).filePath(name));
        EXPECT_FALSE(bytes.contains(password.toUtf8())) << name.toStdString();
        for (const QByteArray& line : hashFile.split('\n')) {
            for (const QByteArray& field : line.split(' ')) {
                // Only fields of 16 or more characters from the password file are looked for, so
                // short tokens that could occur in the store by chance are not checked.
                if (field.trimmed().size() >= 16)
                    EXPECT_FALSE(bytes.contains(field.trimmed())) << name.toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace rad

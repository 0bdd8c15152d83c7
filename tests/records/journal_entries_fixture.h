/*
 * Builds a program folder holding a DATA subfolder, the bytes of two results files and a Records
 * object whose clock seams read the member `day`. writeSampleJournal then writes the five entries
 * listed above, moving `day` forward one day before each entry after the first. Members are built
 * in declaration order, so `home` and `day` exist before `records` is built from seams(). seams()
 * captures `this`, so each later change to `day` reaches both clocks. The list tests select these
 * entries by seq, kind, file and row.
 */
#pragma once

// A program folder whose journal holds a few days of entries written through
// the records, as the programs write them:
//   1  01.03.2024  outside-change  DATA/den.rad  (its first load: every cell)
//   2  02.03.2024  save            DATA/den.rad  (the activity of route 1, row 2 retyped)
//   3  03.03.2024  evaluation      DATA/den.rad  route 1, row 2
//   4  04.03.2024  settings        no file
//   5  05.03.2024  outside-change  DATA/iny.rad  (its first load)
// and a register of both files.

#include "output/results_records.h"
#include "records/journal.h"
#include "records/records.h"
#include "support/results_fixture.h"
#include "tables/route_table.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace rad::test {

// One results row where every cell is fixed except the sample number and the activity, so the two
// rows of den.rad differ only in those cells; the activity is the cell the save retypes.
inline FixtureRow journalSample(const QString& code, const QString& activity) {
    return {{Kind, QStringLiteral("VZO")},
            {SampleNo, code},
            {ChamberName, QStringLiteral("K1")},
            {Description, QStringLiteral("Studňa pri škole")},
            {SamplingTime, QStringLiteral("01.03.2024 08:30")},
            {BackgroundCountsTime, QStringLiteral("120/600")},
            {SampleCountsTime, QStringLiteral("4520/600")},
            {StartTime, QStringLiteral("02.03.2024 10:00")},
            {Activity, activity},
            {Nva, QStringLiteral("0,52")}};
}

struct JournalFolder {
    explicit JournalFolder(const QString& folder) : home(folder) {
        QDir().mkpath(QDir(home).filePath(QStringLiteral("DATA")));
    }

    QString home;
    // Both clock seams read this date at every call, so entries 1 to 5 get the dates 01.03 to
    // 05.03.2024.
    QDate day{2024, 3, 1};
    QString rad = QDir(home).filePath(QStringLiteral("DATA/den.rad"));
    QString other = QDir(home).filePath(QStringLiteral("DATA/iny.rad"));
    // den.rad as it is first loaded: V-1 with activity 1,000E+01 and V-2 with 1,234E+01.
    QByteArray radBytes =
        resultsFixture({journalSample(QStringLiteral("V-1"), QStringLiteral("1,000E+01")),
                        journalSample(QStringLiteral("V-2"), QStringLiteral("1,234E+01"))});
    QByteArray otherBytes =
        resultsFixture({}, {journalSample(QStringLiteral("Vrt-7"), QStringLiteral("3,5"))});

    records::RecordsSeams seams() {
        records::RecordsSeams s;
        s.origin = {QStringLiteral("laborant"), QStringLiteral("stanica-1"),
                    QStringLiteral("zelvan"), QStringLiteral("7.2.0"), home};
        // The lambdas read `day` when called, not when built, so each entry gets 09:00 UTC and
        // 10:00 local time of the day current at that moment.
        s.utcNow = [this] { return QDateTime(day, QTime(9, 0), QTimeZone::utc()); };
        s.localNow = [this] { return QDateTime(day, QTime(10, 0)); };
        return s;
    }
    records::Records records{home, seams()};

    // ASSERT_TRUE here returns only from this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void writeSampleJournal() {
        ASSERT_TRUE(noteLoadedResultsFile(records, rad, radBytes));
        day = day.addDays(1);
        // These bytes differ from the loaded ones only in V-2's activity (1,234E+01 to 1,300E+01),
        // so the save records exactly one changed cell, route 1 row 2.
        radBytes =
            resultsFixture({journalSample(QStringLiteral("V-1"), QStringLiteral("1,000E+01")),
                            journalSample(QStringLiteral("V-2"), QStringLiteral("1,300E+01"))});
        ASSERT_TRUE(noteSavedResultsFile(records, rad, radBytes));
        day = day.addDays(1);
        ASSERT_TRUE(records.journal(
            {records::EntryKind::Evaluation,
             {recordsFileKey(rad), 1, 2},
             QJsonObject{{QStringLiteral("kind"), QStringLiteral("VZO")},
                         {QStringLiteral("inputs"), QJsonObject{{QStringLiteral("counts"), 4520}}},
                         {QStringLiteral("written"), QJsonArray{14, 15}}}}));
        day = day.addDays(1);
        // The empty reference ties this settings entry to no file, so a filter on den.rad leaves
        // it out.
        ASSERT_TRUE(
            records.journal({records::EntryKind::Settings,
                             {},
                             QJsonObject{{QStringLiteral("setting"), QStringLiteral("FactorS")},
                                         {QStringLiteral("old"), QStringLiteral("1")},
                                         {QStringLiteral("new"), QStringLiteral("2")}}}));
        day = day.addDays(1);
        // Entry 5 concerns iny.rad, so filters on den.rad also leave it out.
        ASSERT_TRUE(noteLoadedResultsFile(records, other, otherBytes));
    }
};

}  // namespace rad::test

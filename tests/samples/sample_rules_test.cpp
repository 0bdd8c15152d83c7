// The rules of the samples that need no store: the laboratory sample ID's
// format, and how a sample's state may move.

#include "records/records_config.h"
#include "samples/sample_book.h"
#include "samples/sample_id.h"
#include "samples/sample_json.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rad::samples {
namespace {

// One formatting case: the format, the station and the year and number to fill in, the expected
// ID, and a name that labels a failure.
struct IdCase {
    const char* name;
    const char* format;
    const char* station;
    int year;
    int number;
    const char* id;
};

TEST(SampleId, IsFormedFromTheFormatTheStationTheYearAndTheNumber) {
    // {nnnn} pads to four digits but never cuts, so 10000 gives 2026-10000. The last case shows
    // that placeholders inside the station text are not expanded a second time.
    const IdCase cases[] = {
        {"the first of a year", "{yyyy}-{nnnn}", "", 2026, 1, "2026-0001"},
        {"the year changes, the count starts again", "{yyyy}-{nnnn}", "", 2027, 1, "2027-0001"},
        {"four digits at most padded", "{yyyy}-{nnnn}", "", 2026, 9999, "2026-9999"},
        {"more digits when needed", "{yyyy}-{nnnn}", "", 2026, 10000, "2026-10000"},
        {"the station in front", "{station}-{yyyy}-{nnnn}", "LAB2", 2026, 42, "LAB2-2026-0042"},
        {"a format of the folder's own", "R{yyyy}/{nnnn}", "", 2026, 7, "R2026/0007"},
        {"a station name is taken as it is", "{station}-{yyyy}-{nnnn}", "x{nnnn}", 2026, 3,
         "x{nnnn}-2026-0003"},
    };
    for (const IdCase& c : cases) {
        EXPECT_EQ(formatSampleId(QString::fromUtf8(c.format), QString::fromUtf8(c.station), c.year,
                                 c.number),
                  QString::fromUtf8(c.id))
            << c.name;
    }
}

struct SourceCase {
    const char* name;
    const char* cfg;
    // The cases either expect a format and a station, or a refusal whose message names zaznamy.cfg
    // and contains the problem text.
    const char* format;  // nullptr: refused
    const char* station;
    const char* problem;  // part of the message when refused
};

TEST(SampleId, TheFormatComesFromZaznamyCfgAndABadOneIsRefusedWithItsLine) {
    const SourceCase cases[] = {
        {"no file", nullptr, "{yyyy}-{nnnn}", "", nullptr},
        {"a server: the station in front",
         "store = postgresql\nhost = /tmp\ndbname = r\n"
         "user = s\nstation = LAB2\n",
         "{station}-{yyyy}-{nnnn}", "LAB2", nullptr},
        {"a format of the folder", "sample_id = V{yyyy}.{nnnn}\n", "V{yyyy}.{nnnn}", "", nullptr},
        {"a server and a format without the station",
         "store = postgresql\nhost = /tmp\ndbname = r\nuser = s\nstation = LAB2\n"
         "sample_id = {yyyy}-{nnnn}\n",
         nullptr, "", "riadok 6"},
        {"no number", "sample_id = {yyyy}\n", nullptr, "", "riadok 1"},
        {"an unknown placeholder", "sample_id = {yy}-{nnnn}\n", nullptr, "", "riadok 1"},
        {"the station without a server", "\nsample_id = {station}-{yyyy}-{nnnn}\n", nullptr, "",
         "riadok 2"},
    };
    for (const SourceCase& c : cases) {
        // Each case gets a fresh folder, so no zaznamy.cfg is left over from the case before; with
        // no file the default {yyyy}-{nnnn} and no station apply.
        QTemporaryDir dir;
        if (c.cfg) {
            QFile file(QDir(dir.path()).filePath(QStringLiteral("zaznamy.cfg")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The QFile goes out of scope at the closing brace, which closes and flushes it before
            // sampleIdSource reads the folder.
            file.write(c.cfg);
        }
        const Result<SampleIdSource> source = sampleIdSource(dir.path());
        if (!c.format) {
            ASSERT_FALSE(source) << c.name;
            EXPECT_TRUE(source.error().message.contains(QStringLiteral("zaznamy.cfg"))) << c.name;
            EXPECT_TRUE(source.error().message.contains(QString::fromUtf8(c.problem)))
                << c.name << ": " << source.error().message.toStdString();
            continue;
        }
        ASSERT_TRUE(source) << c.name << ": " << source.error().message.toStdString();
        EXPECT_EQ(source->format, QString::fromUtf8(c.format)) << c.name;
        EXPECT_EQ(source->station, QString::fromUtf8(c.station)) << c.name;
    }
}

TEST(SampleState, MovesOnlyForwardAndNeverOutOfAClosedState) {
    using S = SampleState;
    const S all[] = {S::Received, S::InWork, S::Evaluated, S::Reported, S::Rejected, S::Cancelled};
    // Rows: from; columns: to, in the order of `all`.
    const bool allowed[6][6] = {
        /* received  */ {false, true, true, false, true, true},
        /* in work   */ {false, false, true, false, true, true},
        /* evaluated */ {false, false, false, true, false, false},
        /* reported  */ {false, false, false, false, false, false},
        /* rejected  */ {false, false, false, false, false, false},
        /* cancelled */ {false, false, false, false, false, false},
    };
    for (int from = 0; from < 6; ++from) {
        for (int to = 0; to < 6; ++to) {
            EXPECT_EQ(canMove(all[from], all[to]), allowed[from][to])
                << stateName(all[from]).toStdString() << " -> " << stateName(all[to]).toStdString();
        }
    }
}

TEST(SampleState, NamesReadBackAndUnknownOnesAreNone) {
    for (const SampleState s :
         {SampleState::Received, SampleState::InWork, SampleState::Evaluated, SampleState::Reported,
          SampleState::Rejected, SampleState::Cancelled})
        EXPECT_EQ(stateFromName(stateName(s)), s);
    EXPECT_EQ(stateName(SampleState::InWork), QStringLiteral("in work"));
    // Names are matched exactly: "Received" with a capital letter, or "222rn" for a determination
    // shown as 222Rn, reads as none.
    EXPECT_FALSE(stateFromName(QStringLiteral("Received")));
    EXPECT_FALSE(determinationFromName(QStringLiteral("222rn")));
    EXPECT_FALSE(roleFromName(QStringLiteral("boss")));
}

TEST(SampleJson, ObjectsReadBackAsTheyWere) {
    Sample s;
    s.id = QStringLiteral("2026-0001");
    s.customer = 3;
    s.point = QStringLiteral("Studňa 2");
    s.sampled = QDateTime(QDate(2026, 1, 5), QTime(8, 30));
    s.received = QDateTime(QDate(2026, 1, 5), QTime(11, 0));
    s.volume = 1.5;
    s.determination = Determination::Ra226;
    s.state = SampleState::InWork;
    const QJsonObject o = sampleJson(s);
    // The sampling time is written as dd.MM.yyyy HH:mm, and the object has 16 keys in all.
    EXPECT_EQ(o.value(QLatin1String("Sampled")).toString(), QStringLiteral("05.01.2026 08:30"));
    EXPECT_EQ(o.value(QLatin1String("Determination")).toString(), QStringLiteral("226Ra"));
    EXPECT_EQ(o.value(QLatin1String("State")).toString(), QStringLiteral("in work"));
    EXPECT_EQ(o.keys().size(), 16);
    EXPECT_EQ(sampleFromJson(o).value(), s);
    // An unset volume is written as JSON null and reads back as unset, so the round trip still
    // gives an equal sample.
    s.volume.reset();
    EXPECT_TRUE(sampleJson(s).value(QLatin1String("Volume")).isNull());
    EXPECT_EQ(sampleFromJson(sampleJson(s)).value(), s);

    Person p;
    p.id = 2;
    p.name = QStringLiteral("Ing. Eva Malá");
    p.users = {QStringLiteral("emala"), QStringLiteral("eva")};
    // Each authorisation is a role with optional from and to dates; "from" is written as an ISO
    // date. Holding Analyst is true on 2026-02-01 and false the day before 2026-01-01. A role the
    // person lacks is never held.
    p.authorisations = {{Role::Analyst, QDate(2026, 1, 1), {}}, {Role::Approver, {}, {}}};
    const QJsonObject po = personJson(p);
    EXPECT_EQ(po.value(QLatin1String("Authorisations"))
                  .toArray()
                  .at(0)
                  .toObject()
                  .value(QLatin1String("From")),
              QStringLiteral("2026-01-01"));
    EXPECT_EQ(personFromJson(po).value(), p);
    EXPECT_TRUE(p.holds(Role::Analyst, QDate(2026, 2, 1)));
    EXPECT_FALSE(p.holds(Role::Analyst, QDate(2025, 12, 31)));
    EXPECT_FALSE(p.holds(Role::Reviewer, QDate(2026, 2, 1)));
}

}  // namespace
}  // namespace rad::samples

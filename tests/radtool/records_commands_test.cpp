/*
 * Runs radtool's register, journal and dump commands against a temporary home. SetUp writes two
 * results files (one in a subfolder), a broken .rad file and a text file, and run() puts --home
 * first on every command line. Importing fills the records store zaznamy.sqlite in the home;
 * search reads that store; dump notices a file that changed since its import and journals the
 * change; and journal verify checks the journal. Every command prints one JSON object per line,
 * which jsonLines parses.
 */
#include "radtool/cli.h"

#include "records/records_fixture.h"
#include "support/results_fixture.h"
#include "support/test_context.h"
#include "tables/route_table.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

namespace rad {
namespace {

using test::FixtureRow;
using test::resultsFixture;

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// Blank lines are skipped. A line that fails to parse fails the test but still adds an empty
// object, so the counts stay aligned.
QList<QJsonObject> jsonLines(const std::string& text) {
    QList<QJsonObject> objects;
    for (const QByteArray& line : QByteArray::fromStdString(text).split('\n')) {
        if (line.isEmpty()) continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        objects.append(doc.object());
    }
    return objects;
}

// Search shows "4520/600" as SampleCounts 4520 and the decimal comma of "12,5" as 12.5, and it
// keeps Uncertainty "?" as text.
FixtureRow sample(const QString& code, const QString& chamber, const QString& day) {
    return {{Kind, QStringLiteral("VZO")},
            {SampleNo, code},
            {ChamberName, chamber},
            {Description, QStringLiteral("Prameň pod ŠKOLOU")},
            {SamplingTime, day + QStringLiteral(" 08:30")},
            {SampleCountsTime, QStringLiteral("4520/600")},
            {Activity, QStringLiteral("12,5")},
            {Uncertainty, QStringLiteral("?")}};
}

class RecordsCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        QDir(home.path()).mkpath(QStringLiteral("DATA/sub"));
        // a.rad has two rows on route 1; b.RAD has none there and one on route 2.
        test::writeFile(path("DATA/a.rad"), resultsFixture({sample("A-1", "K1", "01.03.2024"),
                                                            sample("A-2", "K2", "20.03.2024")}));
        test::writeFile(path("DATA/sub/b.RAD"),
                        resultsFixture({}, {sample("B-1", "K1", "05.04.2024")}));
        // broken.rad is not a readable results file, and notes.txt is not a .rad file at all.
        test::writeFile(path("DATA/broken.rad"), "NEW\r\n 3 \r\n");
        test::writeFile(path("DATA/notes.txt"), "not a results file");
    }

    QString path(const char* relative) const { return QDir(home.path()).filePath(relative); }

    Outcome run(QStringList arguments) {
        std::ostringstream out, err;
        const int code =
            runRadtool(QStringList{QStringLiteral("--home"), home.path()} + arguments, out, err);
        return {code, out.str(), err.str()};
    }

    // Removed with everything in it when the fixture ends.
    QTemporaryDir home;
};

TEST_F(RecordsCommands, ImportSkipsWhatItCannotReadAndAddsNothingTheSecondTime) {
    const Outcome first = run({"register", "import", "DATA", "missing.rad"});
    // Skipping any file makes the import exit with 1.
    EXPECT_EQ(first.code, 1);
    const QList<QJsonObject> lines = jsonLines(first.out);
    // Here each skipped file gets one line, followed by a summary line.
    ASSERT_EQ(lines.size(), 3) << first.out;
    EXPECT_EQ(lines[0].value("File").toString(), path("DATA/broken.rad"));
    EXPECT_FALSE(lines[0].value("Skipped").toString().isEmpty());
    EXPECT_EQ(lines[1].value("File").toString(), path("missing.rad"));
    EXPECT_EQ(lines[1].value("Skipped").toString(), QStringLiteral("does not exist"));
    // Files counts the three .rad files found under DATA plus missing.rad. Added counts two rows
    // from a.rad and one from b.RAD; notes.txt is not counted.
    EXPECT_EQ(lines[2], (QJsonObject{{"Files", 4},
                                     {"Imported", 2},
                                     {"Skipped", 2},
                                     {"Added", 3},
                                     {"Changed", 0},
                                     {"Removed", 0},
                                     {"Unchanged", 0}}));

    const Outcome second = run({"register", "import", "DATA/a.rad", "DATA/sub"});
    EXPECT_EQ(second.code, 0) << second.err;
    // A second import of the same content adds nothing and reports all three rows as Unchanged.
    EXPECT_EQ(jsonLines(second.out).last(), (QJsonObject{{"Files", 2},
                                                         {"Imported", 2},
                                                         {"Skipped", 0},
                                                         {"Added", 0},
                                                         {"Changed", 0},
                                                         {"Removed", 0},
                                                         {"Unchanged", 3}}));
    // An import journals nothing.
    const Outcome shown = run({"journal", "show"});
    EXPECT_EQ(shown.code, 0);
    EXPECT_EQ(shown.out, "");
}

TEST_F(RecordsCommands, SearchPrintsTheRowsWithNumbersAsJsonNumbers) {
    ASSERT_EQ(run({"register", "import", "DATA/a.rad", "DATA/sub"}).code, 0);
    struct Case {
        QStringList options;
        QStringList codes;
    };
    // Text matching ignores case, including "škol" against "ŠKOLOU". --from and --to accept both
    // ISO and dotted dates, and both ends are inclusive. --sample needs the whole sample number,
    // and options together must all match.
    const std::vector<Case> cases = {
        {{"--text", "škol"}, {"A-1", "A-2", "B-1"}},
        {{"--text", "a-"}, {"A-1", "A-2"}},
        {{"--chamber", "K1"}, {"A-1", "B-1"}},
        {{"--kind", "POZ"}, {}},
        {{"--from", "2024-03-02", "--to", "05.04.2024"}, {"A-2", "B-1"}},
        // The whole sample number, in any case: a laboratory sample ID.
        {{"--sample", "a-1"}, {"A-1"}},
        {{"--sample", "A-"}, {}},
        {{"--sample", "B-1", "--chamber", "K2"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        const Outcome r = run(QStringList{"register", "search"} + c.options);
        ASSERT_EQ(r.code, 0) << r.err;
        const QList<QJsonObject> lines = jsonLines(r.out);
        // Each search prints one line, with every matching row in Rows.
        ASSERT_EQ(lines.size(), 1);
        QStringList codes;
        for (const QJsonValue& row : lines[0].value("Rows").toArray())
            codes.append(row.toObject().value("SampleCode").toString());
        EXPECT_EQ(codes, c.codes);
    }
    const Outcome one = run({"register", "search", "--text", "B-1"});
    const QJsonObject row = jsonLines(one.out)[0].value("Rows").toArray()[0].toObject();
    EXPECT_EQ(row.value("File").toString(), path("DATA/sub/b.RAD"));
    // B-1 is row 1 of route 2 in b.RAD.
    EXPECT_EQ(row.value("Route").toInt(), 2);
    EXPECT_EQ(row.value("Row").toInt(), 1);
    EXPECT_TRUE(row.value("Activity").isDouble());
    EXPECT_EQ(row.value("Activity").toDouble(), 12.5);
    EXPECT_EQ(row.value("SampleCounts").toDouble(), 4520);
    EXPECT_EQ(row.value("Uncertainty").toString(), QStringLiteral("?"));
    // Nda, which the fixture row does not set, comes out as null.
    EXPECT_TRUE(row.value("Nda").isNull());
    // The day is taken from SamplingTime and written in ISO form.
    EXPECT_EQ(row.value("Day").toString(), QStringLiteral("2024-04-05"));
}

TEST_F(RecordsCommands, AChangedFileIsJournaledWhenDumpedAndVerifyFindsTampering) {
    ASSERT_EQ(run({"register", "import", "DATA/a.rad"}).code, 0);
    // Outside the tool, the chamber of A-1 changes from K1 to K3.
    test::writeFile(path("DATA/a.rad"), resultsFixture({sample("A-1", "K3", "01.03.2024"),
                                                        sample("A-2", "K2", "20.03.2024")}));
    const Outcome dumped = run({"dump", "DATA/a.rad"});
    EXPECT_EQ(dumped.code, 0);
    // The dump compares the file with the store, journals the difference, and reports it on stderr
    // while still exiting 0.
    EXPECT_NE(dumped.err.find("journaled as entry 1"), std::string::npos) << dumped.err;
    // Dumped again, the file is as the records know it.
    EXPECT_EQ(run({"dump", "DATA/a.rad"}).err, "");

    const Outcome whole = run({"journal", "verify"});
    EXPECT_EQ(whole.code, 0) << whole.err;
    // One line: the whole journal checks out, with one entry.
    EXPECT_EQ(jsonLines(whole.out), (QList<QJsonObject>{{{"Whole", true}, {"Entries", 1}}}));

    struct ShowCase {
        QStringList options;
        int entries;
    };
    // --file matches a bare file name or a path relative to the home; b.rad matches nothing. The
    // kind, the future --since and the past --until each match nothing.
    const std::vector<ShowCase> shows = {
        {{}, 1},
        {{"--kind", "outside-change", "--file", "a.rad"}, 1},
        {{"--file", "DATA/a.rad"}, 1},
        {{"--file", "b.rad"}, 0},
        {{"--kind", "save"}, 0},
        {{"--since", "2999-01-01"}, 0},
        {{"--until", "01.01.2000"}, 0},
    };
    for (const ShowCase& c : shows) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        const Outcome r = run(QStringList{"journal", "show"} + c.options);
        ASSERT_EQ(r.code, 0) << r.err;
        const QList<QJsonObject> entries = jsonLines(r.out);
        ASSERT_EQ(entries.size(), c.entries);
        if (c.entries) {
            EXPECT_EQ(entries[0].value("kind").toString(), QStringLiteral("outside-change"));
            const QJsonObject cell =
                entries[0].value("details").toObject().value("cells").toArray()[0].toObject();
            EXPECT_EQ(cell.value("old").toString(), QStringLiteral("K1"));
            EXPECT_EQ(cell.value("new").toString(), QStringLiteral("K3"));
        }
    }

    // Editing the stored payload directly turns K3 back into K1, so entry 1 no longer checks out;
    // verify exits 1 and names it as FirstBad.
    test::outsideSql(path("zaznamy.sqlite"),
                     {QStringLiteral("UPDATE journal SET payload = replace(payload, 'K3', 'K1')")});
    const Outcome broken = run({"journal", "verify"});
    EXPECT_EQ(broken.code, 1);
    EXPECT_NE(broken.err.find("entry 1 was changed"), std::string::npos) << broken.err;
    EXPECT_EQ(jsonLines(broken.out)[0].value("FirstBad").toInt(), 1);
}

TEST_F(RecordsCommands, UsageAndStoreErrorsExitWithTwo) {
    // Every case must exit 2 with an error and no output: verify before any store exists, missing
    // or unknown subcommands, import without paths, an unknown kind, month 13, an unreadable date,
    // an unknown option and an option without its value.
    const std::vector<QStringList> cases = {
        {"journal", "verify"},  // no store yet
        {"register", "search"},
        {"journal"},
        {"journal", "check"},
        {"register", "import"},
        {"journal", "show", "--kind", "bogus"},
        {"journal", "show", "--since", "2024-13-01"},
        {"register", "search", "--to", "yesterday"},
        {"register", "search", "--colour", "red"},
        {"register", "search", "--text"},
    };
    for (const QStringList& c : cases) {
        SCOPED_TRACE(c.join(' ').toStdString());
        const Outcome r = run(c);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(r.err.empty());
    }
    // None of them made a store.
    EXPECT_FALSE(QFile::exists(path("zaznamy.sqlite")));
}

}  // namespace
}  // namespace rad

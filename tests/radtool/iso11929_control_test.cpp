/*
 * Runs radtool's iso11929 and control commands in-process and reads each one's standard output as
 * a single JSON document. The iso11929 fixture builds two route tables, fills three rows and
 * writes them with formatResultsFile. Each iso11929 test then writes its own iso11929.cfg into the
 * program folder and checks the values for each row, the null members and the exit codes. The
 * control tests build a background record with kontrola.cfg, or a chamber registry, byte by byte.
 * They check the chart's points, limits, rule hits and verdict, and which names the command
 * accepts as chambers.
 */
#include "radtool/cli.h"

#include "output/results_file.h"
#include "support/byte_fields.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <bit>
#include <sstream>

namespace rad {
namespace {

// Exit code and both output streams; json is left empty when standard output does not parse as a
// JSON object, as on every failed run.
struct Outcome {
    int code;
    QJsonObject json;
    std::string out;
    std::string err;
};

// Runs the command in-process against string streams, so no process is started; the output is
// parsed even when the code is not 0.
Outcome run(const QStringList& arguments) {
    std::ostringstream out, err;
    const int code = runRadtool(arguments, out, err);
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(out.str()));
    return {code, doc.object(), out.str(), err.str()};
}

// A results file with the activity example on route 1 row 1, a background
// row on route 1 row 2 and a sample without counts on route 2 row 1.
class Iso11929Command : public ::testing::Test {
protected:
    void SetUp() override {
        SetupRouteTable(t.ctx, t.ctx.table1);
        SetupRouteTable(t.ctx, t.ctx.table2);
        ResizeRouteTables(t.ctx, 2);
        // Background 100 counts in 1000 s and sample 3000 counts in 3000 s; factors B, C and D
        // each hold a value and a second figure after a slash.
        const std::pair<int, const char*> sample[] = {{Kind, "VZO"},
                                                      {BackgroundCountsTime, "100/1000"},
                                                      {SampleCountsTime, "3000/3000"},
                                                      {Volume, "0.25"},
                                                      {RowEfficiency, "1.5"},
                                                      {FactorB, "0.97759 / 3.00"},
                                                      {FactorC, "1.00315 / 0.83"},
                                                      {FactorD, "0.98501 / 2.00"}};
        for (const auto& [column, text] : sample) t.ctx.table1.setCell(1, column, text);
        // The POZ row of route 1 is not listed in Rows, which holds only the two VZO rows.
        t.ctx.table1.setCell(2, Kind, "POZ");
        // A VZO row with no counts at all: it is listed, but with an Error member instead of
        // values.
        t.ctx.table2.setCell(1, Kind, "VZO");
        file = t.path("DATA/run.rad");
        // DATA must exist before the results file can be written into it.
        QDir(t.ctx.programFolder).mkpath("DATA");
        test::writeFile(file, formatResultsFile(t.ctx.table1, t.ctx.table2));
    }

    // --home points the command at the fixture's folder, which is where iso11929.cfg is looked
    // for; the program defaults to zelvan.
    Outcome iso(const QString& program = "zelvan") {
        return run({"--home", t.ctx.programFolder, "iso11929", file, "--program", program});
    }

    test::TestContext t;
    QString file;
};

TEST_F(Iso11929Command, EverySampleRowOfBothRoutes) {
    // Relative uncertainties of efficiency and volume; the expected numbers below hold only with
    // exactly these two settings.
    test::writeFile(t.path("iso11929.cfg"), "urel_efficiency = 0.05\nurel_volume = 0.01\n");
    const Outcome r = iso();
    ASSERT_EQ(r.code, 0) << r.err;
    const QJsonArray rows = r.json["Rows"].toArray();
    ASSERT_EQ(rows.size(), 2) << r.out;
    const QJsonObject a = rows[0].toObject();
    EXPECT_EQ(a["Route"].toInt(), 1);
    EXPECT_EQ(a["Row"].toInt(), 1);
    EXPECT_NEAR(a["Value"].toDouble(), 2.50023, 1e-5);
    EXPECT_NEAR(a["Uncertainty"].toDouble(), 0.139990, 1e-6);
    EXPECT_NEAR(a["DecisionThreshold"].toDouble(), 0.0527635, 1e-7);
    EXPECT_NEAR(a["DetectionLimit"].toDouble(), 0.108798, 1e-6);
    EXPECT_NEAR(a["Lower"].toDouble(), 2.22585, 1e-5);
    EXPECT_NEAR(a["Upper"].toDouble(), 2.77460, 1e-5);
    EXPECT_TRUE(a["Best"].isDouble());
    EXPECT_TRUE(a["UncertaintyOfBest"].isDouble());
    EXPECT_TRUE(a["Detected"].toBool());
    // No guideline is set in this cfg, so the member is present but null rather than missing.
    EXPECT_TRUE(a["BelowGuideline"].isNull());
    const QStringList keys = {
        "Route", "Row",   "Value", "Uncertainty",       "DecisionThreshold", "DetectionLimit",
        "Lower", "Upper", "Best",  "UncertaintyOfBest", "Detected",          "BelowGuideline"};
    // Exactly these twelve members, no more: a row with values never carries an Error member.
    EXPECT_EQ(a.keys().size(), keys.size());
    for (const QString& k : keys) EXPECT_TRUE(a.contains(k)) << k.toStdString();

    const QJsonObject b = rows[1].toObject();
    EXPECT_EQ(b["Route"].toInt(), 2);
    EXPECT_EQ(b["Row"].toInt(), 1);
    EXPECT_EQ(b["Error"].toString(), "no background counts / time");
    // A failed row carries only Route, Row and Error.
    EXPECT_EQ(b.keys().size(), 3);
}

TEST_F(Iso11929Command, NoDetectionLimitIsNullAndTheGuidelineIsJudged) {
    // CRLF line ends are read like LF ones; with urel_other = 0.7 no detection limit exists, and a
    // guideline turns BelowGuideline into a real boolean.
    test::writeFile(t.path("iso11929.cfg"), "urel_other = 0.7\r\nguideline = 1\r\n");
    const Outcome r = iso();
    ASSERT_EQ(r.code, 0) << r.err;
    const QJsonObject a = r.json["Rows"].toArray()[0].toObject();
    EXPECT_TRUE(a["DetectionLimit"].isNull());
    EXPECT_FALSE(a["BelowGuideline"].toBool());
    EXPECT_TRUE(a["BelowGuideline"].isBool());
}

TEST_F(Iso11929Command, UnreadableInputsExitWith2) {
    // gamma must lie strictly between 0 and 1; 1.5 fails with the file, line and allowed range
    // named, and nothing is printed to standard output.
    test::writeFile(t.path("iso11929.cfg"), "gamma = 1.5\n");
    Outcome r = iso();
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("iso11929.cfg, line 1: gamma = 1.5 is out of range (0 < gamma < 1)"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(r.out.empty());

    // The bad cfg is removed so that the missing results file is the only cause of the next exit
    // 2.
    QFile::remove(t.path("iso11929.cfg"));
    r = run({"--home", t.ctx.programFolder, "iso11929", t.path("DATA/none.rad"), "--program",
             "zelvan"});
    EXPECT_EQ(r.code, 2);
    // The program is required.
    EXPECT_EQ(run({"--home", t.ctx.programFolder, "iso11929", file}).code, 2);
}

TEST(ControlCommand, ChartPointsLimitsRulesAndVerdict) {
    test::TestContext t;
    QDir(t.ctx.programFolder).mkpath("POZ");
    // A background record by hand: entry n's date at 3072(n-1) + 256, counts
    // at 3072(n-1) + 2176 and seconds at 3072(n-1) + 2688. Rates 0.01..0.05,
    // then 0.2.
    const float counts[] = {36, 72, 108, 144, 180, 720};
    // Six entries of 3072 bytes each; the entry count 6 goes into the first two bytes,
    // little-endian.
    QByteArray data(3072 * 6, '\0');
    test::littleEndian(data, 0, 6, 2);
    for (int i = 0; i < 6; ++i) {
        data.replace(3072 * i + 256, 16, QByteArray("01.01.2025 07:00"));
        // Counts are stored as the bit pattern of a 32-bit float; over 3600 s, 36..180 give rates
        // 0.01..0.05 and 720 gives 0.2.
        test::littleEndian(data, 3072 * i + 2176, std::bit_cast<std::uint32_t>(counts[i]), 4);
        test::littleEndian(data, 3072 * i + 2688, 3600, 2);
    }
    test::writeFile(t.path("POZ/K1        .POZ"), data);
    // Chamber K1, kind background, then 1 and 5: the Entries count of 5 and the centre 0.03, which
    // is the mean of 0.01..0.05, show a baseline made of the first five entries.
    test::writeFile(t.path("kontrola.cfg"), "K1;background;1;5\r\n");

    Outcome r = run({"--home", t.ctx.programFolder, "control", "K1", "--kind", "background"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.json["Chamber"].toString(), "K1");
    EXPECT_EQ(r.json["Kind"].toString(), "background");
    EXPECT_EQ(r.json["Baseline"].toObject()["Entries"].toInt(), 5);
    EXPECT_NEAR(r.json["Limits"].toObject()["Centre"].toDouble(), 0.03, 1e-7);
    const QJsonArray points = r.json["Points"].toArray();
    ASSERT_EQ(points.size(), 6);
    // The sixth rate, 0.2, lies beyond the action limit and breaks rule 1 alone.
    EXPECT_TRUE(points[5].toObject()["BeyondAction"].toBool());
    EXPECT_EQ(points[5].toObject()["Rules"].toArray(), QJsonArray({1}));
    EXPECT_EQ(r.json["Verdict"].toString(), "mimo kontroly");

    // Without a baseline: points, no limits, no verdict.
    r = run({"--home", t.ctx.programFolder, "control", "K1", "--kind", "efficiency"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.json["Limits"].isNull());
    EXPECT_TRUE(r.json["Verdict"].isNull());
    // K1 has no efficiency record and kontrola.cfg gives no efficiency baseline, so the points,
    // limits and verdict are all empty.
    EXPECT_TRUE(r.json["Points"].toArray().isEmpty());

    // A missing --kind, an unknown kind and a name with a path in it each exit 2.
    EXPECT_EQ(run({"--home", t.ctx.programFolder, "control", "K1"}).code, 2);
    EXPECT_EQ(run({"--home", t.ctx.programFolder, "control", "K1", "--kind", "x"}).code, 2);
    EXPECT_EQ(
        run({"--home", t.ctx.programFolder, "control", "K1/../x", "--kind", "efficiency"}).code, 2);
}

// A mistyped NAME is not a chamber without points: a chamber is known by the
// registry or by a record of either kind.
TEST(ControlCommand, AChamberNobodyKnowsExitsOneWithAMessage) {
    test::TestContext t;
    // A registry that lists K2 only; K9 is neither listed nor backed by any record.
    QByteArray registry("\x01\x00K2        ", 12);
    registry.append(QByteArray(26, '\0'));
    test::writeFile(t.path("komory.cfg"), registry);

    const Outcome unknown =
        run({"--home", t.ctx.programFolder, "control", "K9", "--kind", "efficiency"});
    // An unknown chamber exits 1, not 2, and writes one line to standard error and nothing to
    // standard output.
    EXPECT_EQ(unknown.code, 1);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err,
              "radtool: no chamber K9: it is not in the registry and has no efficiency or "
              "background record\n");

    // In the registry but never calibrated: a chart without points.
    const Outcome registered =
        run({"--home", t.ctx.programFolder, "control", "K2", "--kind", "background"});
    // A listed chamber with no record still succeeds, with an empty chart.
    EXPECT_EQ(registered.code, 0) << registered.err;
    EXPECT_TRUE(registered.json["Points"].toArray().isEmpty());
}

}  // namespace
}  // namespace rad

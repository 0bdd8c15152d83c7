// radtool plateau (the evaluation of one route of a plateau file) and the
// arguments of radtool plateau-scan.

#include "radtool/cli.h"

#include "core/settings_file.h"
#include "support/test_context.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <bit>
#include <sstream>

namespace rad {
namespace {

// A single, little-endian, at `offset`.
void putSingle(QByteArray& data, qsizetype offset, float value) {
    // bit_cast keeps the float's bits unchanged; the loop then stores the lowest byte at offset
    // and the highest at offset + 3.
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) data[offset + i] = char((bits >> (8 * i)) & 0xFF);
}

// A plateau file by its layout: the 9 V scan, route 1 flat (10000 + 10 k)
// from step 20 to 50, 100 s per step.
QByteArray plateauFile() {
    // 2087 bytes, the one length a plateau file may have; every field not written below stays
    // zero.
    QByteArray d(2087, '\0');
    for (int k = 1; k <= 100; ++k) {
        // Voltages start at offset 4, one single per step. Step 20 gets 300 + 9 * 19 = 471 V and
        // step 50 gets 741 V, the start and end the first test expects.
        putSingle(d, 4 + 4 * (k - 1), float(300 + 9 * (k - 1)));
        float n = 0;
        if (k < 20)
            n = 100.0f * k;
        else if (k <= 60)
            n = 10000.0f + 10.0f * k + (k > 50 ? 5000.0f * (k - 50) : 0.0f);
        putSingle(d, 404 + 4 * (k - 1), n);
    }
    // Byte 2064 is where the dump reads MeasuringTime, so each step counts for 100 s.
    d[2064] = 100;
    return d;
}

// What one in-process run leaves: its exit code and the captured standard output and error.
struct ToolRun {
    int code;
    std::string out, err;
};

// Calls the CLI directly, with string streams standing in for the console.
ToolRun radtool(const QStringList& args) {
    std::ostringstream out, err;
    const int code = runRadtool(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(RadtoolPlateau, PrintsThePlateauAndTheWorkingPoint) {
    test::TestContext t;
    t.ctx.state.StandardActivity = {0, 1, 1};
    t.ctx.state.StandardRefDate = {QString(), "xx", "xx"};  // not a date: no decay
    // The settings go to the home folder before the run because the command reads them from the
    // folder given by --home.
    ASSERT_TRUE(SettingsFile(t.ctx, SettingsMode::Write).ok());
    test::writeFile(t.path("a.plt"), plateauFile());

    const ToolRun r = radtool({"--home", t.ctx.programFolder, "plateau", "a.plt", "--route", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object();
    EXPECT_EQ(o["Route"].toInt(), 1);
    EXPECT_EQ(o["Start"].toObject()["Step"].toInt(), 20);
    EXPECT_EQ(o["Start"].toObject()["Voltage"].toDouble(), 471);
    EXPECT_EQ(o["End"].toObject()["Step"].toInt(), 50);
    EXPECT_EQ(o["End"].toObject()["Voltage"].toDouble(), 741);
    // 741 V - 471 V = 270 V.
    EXPECT_EQ(o["PlateauLength"].toDouble(), 270);
    // Step 30 is 300 + 9 * 29 = 561 V, where route 1 holds 10000 + 10 * 30 = 10300 counts.
    EXPECT_EQ(o["WorkingPoint"].toObject()["Step"].toInt(), 30);
    EXPECT_EQ(o["WorkingPoint"].toObject()["Voltage"].toDouble(), 561);
    EXPECT_NEAR(o["StandardEfficiency"].toDouble(), 0.103, 1e-5);
    // Counts rise 10 per 9 V step, that is 10/9 per volt, taken relative to the 10300 counts at
    // the working point and multiplied by 100.
    EXPECT_NEAR(o["PlateauRelSlope"].toDouble(), 100.0 * (10.0 / 9.0) / 10300, 1e-5);
}

TEST(RadtoolPlateau, ExitCodesWithoutAWorkingPoint) {
    test::TestContext t;
    test::writeFile(t.path("a.plt"), plateauFile());
    test::writeFile(t.path("short.plt"), QByteArray(100, '\0'));
    const QString home = t.ctx.programFolder;

    // No settings: no activity of the standard.
    ToolRun r = radtool({"--home", home, "plateau", "a.plt", "--route", "1"});
    // A plateau that was found but has no working point ends with exit 1, an error text and empty
    // output.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Aktivita etalonu neni zadána !"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());

    // Route 2 of the file is all zeros.
    r = radtool({"--home", home, "plateau", "a.plt", "--route", "2"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Na trase č.2 nie sú dáta !"), std::string::npos) << r.err;

    // A file that is too short, or one that does not exist, exits with 2, not 1.
    EXPECT_EQ(radtool({"--home", home, "plateau", "short.plt", "--route", "1"}).code, 2);
    EXPECT_EQ(radtool({"--home", home, "plateau", "none.plt", "--route", "1"}).code, 2);
}

TEST(RadtoolPlateau, BadArgumentsExit2) {
    // Each case must be refused with exit 2 and nothing on stdout: no --route, route 3, --simulate
    // on plateau, plateau-scan without --simulate, without -o, with route 3, with time 0 or 10801,
    // or without --program, and measure with the rows "1,0".
    const QStringList cases[] = {
        {"plateau", "a.plt"},
        {"plateau", "a.plt", "--route", "3"},
        {"plateau", "a.plt", "--route", "1", "--simulate"},
        {"plateau-scan", "--program", "zelvan", "--simulate", "--routes", "1", "--time", "10"},
        {"plateau-scan", "--program", "zelvan", "--routes", "1", "--time", "10", "-o", "x.plt"},
        {"plateau-scan", "--program", "zelvan", "--simulate", "--routes", "3", "--time", "10", "-o",
         "x.plt"},
        {"plateau-scan", "--program", "zelvan", "--simulate", "--routes", "1", "--time", "0", "-o",
         "x.plt"},
        {"plateau-scan", "--program", "zelvan", "--simulate", "--routes", "1", "--time", "10801",
         "-o", "x.plt"},
        {"plateau-scan", "--simulate", "--routes", "1,2", "--time", "10", "-o", "x.plt"},
        {"measure", "x.rad", "--program", "zelvan", "--simulate", "--rows", "1,0", "--time", "5"},
    };
    for (const QStringList& args : cases) {
        const ToolRun r = radtool(args);
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.empty());
    }
}

}  // namespace
}  // namespace rad

// radtool dump of a plateau file: the stored values as JSON; a file of the
// wrong length is refused.

#include "radtool/cli.h"

#include "support/test_context.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <sstream>

namespace rad {
namespace {

using test::bytes;

TEST(PlateauDump, ShowsTheStoredValues) {
    test::TestContext t;
    // All zeros except the fields replaced below.
    QByteArray d(2087, '\0');
    d.replace(4, 4, bytes({0x00, 0x00, 0x96, 0x43}));             // step 1: 300 V
    d.replace(404 + 4 * 99, 4, bytes({0x00, 0x00, 0x28, 0x42}));  // route 1, step 100: 42
    d.replace(804, 4, bytes({0x00, 0x00, 0xC0, 0x3F}));           // route 2, step 1: 1.5
    // HighVoltage1 lies at 2059, an offset that is not a multiple of 4.
    d.replace(2059, 4, bytes({0x00, 0x80, 0x54, 0x44}));          // HighVoltage1 850
    d.replace(2064, 2, bytes({0xFF, 0xFF}));                      // MeasuringTime -1, as stored
    // The date is kept as 19 characters of text and shown as it is.
    d.replace(2068, 19, "13.12.2026 14.30.05");
    test::writeFile(t.path("scan.PLT"), d);

    std::ostringstream out, err;
    ASSERT_EQ(runRadtool({"--home", t.ctx.programFolder, "dump", "scan.PLT"}, out, err), 0)
        << err.str();
    const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object();
    const QJsonArray voltages = o["Voltages"].toArray();
    ASSERT_EQ(voltages.size(), 100);
    EXPECT_EQ(voltages[0].toDouble(), 300);
    // Step 2 was never written, so it reads 0.
    EXPECT_EQ(voltages[1].toDouble(), 0);
    const QJsonArray counts = o["Counts"].toArray();
    ASSERT_EQ(counts.size(), 2);
    EXPECT_EQ(counts[0].toArray().size(), 100);
    EXPECT_EQ(counts[0].toArray()[99].toDouble(), 42);
    EXPECT_EQ(counts[1].toArray()[0].toDouble(), 1.5);
    EXPECT_EQ(o["HighVoltage1"].toDouble(), 850);
    EXPECT_EQ(o["MeasuringTime"].toInt(), -1);
    EXPECT_EQ(o["DateText"].toString(), "13.12.2026 14.30.05");
}

TEST(PlateauDump, AFileOfAnotherLengthIsOneErrorLine) {
    test::TestContext t;
    // 2000 bytes is 87 short of the required length.
    test::writeFile(t.path("short.plt"), QByteArray(2000, '\0'));
    std::ostringstream out, err;
    EXPECT_EQ(runRadtool({"--home", t.ctx.programFolder, "dump", "short.plt"}, out, err), 2);
    EXPECT_TRUE(out.str().empty());
    const std::string e = err.str();
    // A single newline means exactly one error line, and it names the required length.
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    EXPECT_NE(e.find("2087"), std::string::npos) << e;
}

}  // namespace
}  // namespace rad

// The plateau file's 2087 bytes, against fixtures written from the layout.

#include "workingpoint/plateau_file_layout.h"

#include "support/byte_fields.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rad {
namespace {

using test::bytes;
using test::put;

// Steps 1 and 100 of a scan, route 1 counting 1234 at step 2 and route 2
// 150000 at step 100; HighVoltage1 850, 100 s per step, HighVoltage2 850.
QByteArray fixture() {
    QByteArray d(2087, '\0');
    put(d, 4, bytes({0x00, 0x00, 0x96, 0x43}));       // voltage step 1: 300
    put(d, 8, bytes({0x00, 0x80, 0x9A, 0x43}));       // voltage step 2: 309
    put(d, 400, bytes({0x00, 0xE0, 0x94, 0x44}));     // voltage step 100: 1191
    put(d, 408, bytes({0x00, 0x40, 0x9A, 0x44}));     // route 1, step 2: 1234
    put(d, 1200, bytes({0x00, 0x7C, 0x12, 0x48}));    // route 2, step 100: 150000
    put(d, 2059, bytes({0x00, 0x80, 0x54, 0x44}));    // HighVoltage1 850
    put(d, 2064, bytes({0x64, 0x00}));                // MeasuringTime 100
    put(d, 2066, bytes({0x00, 0x80}));                // low half of HighVoltage2 850
    put(d, 2068, QByteArray("13.12.2026 14.30.05"));  // the date covers the upper half
    return d;
}

// The first offset where two files differ, -1 when they are equal.
qsizetype firstDifference(const QByteArray& a, const QByteArray& b) {
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) return i;
    return a.size() == b.size() ? -1 : std::min(a.size(), b.size());
}

PlateauTable fixtureTable() {
    PlateauTable t;
    t.at(1, 1) = 300;
    t.at(2, 1) = 309;
    t.at(100, 1) = 1191;
    t.at(2, 2) = 1234;
    t.at(100, 3) = 150000;
    return t;
}

TEST(PlateauFileLayout, WritesEveryByteOfTheLayout) {
    const QByteArray built =
        buildPlateauFile(fixtureTable(), 850, 100, 850, QStringLiteral("13.12.2026 14.30.05"));
    ASSERT_EQ(built.size(), 2087);
    EXPECT_EQ(firstDifference(built, fixture()), -1);
}

TEST(PlateauFileLayout, ReadsTheStoredValues) {
    const Result<PlateauFileContents> file = parsePlateauFile(fixture());
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file->table.voltage(1), 300.0f);
    EXPECT_EQ(file->table.voltage(2), 309.0f);
    EXPECT_EQ(file->table.voltage(100), 1191.0f);
    EXPECT_EQ(file->table.counts(1, 2), 1234.0f);
    EXPECT_EQ(file->table.counts(2, 100), 150000.0f);
    EXPECT_EQ(file->table.counts(1, 100), 0.0f);
    EXPECT_EQ(file->highVoltage1, 850.0f);
    EXPECT_EQ(file->measuringTime, 100);
    EXPECT_EQ(file->highVoltage2Low, 0x8000);
    EXPECT_EQ(file->dateText, QStringLiteral("13.12.2026 14.30.05"));
    EXPECT_FALSE(firstNonFiniteValue(*file));
}

TEST(PlateauFileLayout, OnlyAFileOfExactly2087BytesIsRead) {
    for (const qsizetype size : {0, 4, 2086, 2088, 4174}) {
        QByteArray data = fixture();
        data.resize(size, '\0');
        EXPECT_FALSE(parsePlateauFile(data).ok()) << size;
    }
}

TEST(PlateauFileLayout, NamesTheFirstNumberThatIsNotFinite) {
    QByteArray data = fixture();
    put(data, 404 + 4 * 41, bytes({0x00, 0x00, 0xC0, 0x7F}));  // route 1, step 42: NaN
    put(data, 804, bytes({0x00, 0x00, 0x80, 0x7F}));           // route 2, step 1: +inf
    const Result<PlateauFileContents> file = parsePlateauFile(data);
    ASSERT_TRUE(file.ok());
    EXPECT_TRUE(std::isnan(file->table.counts(1, 42)));
    EXPECT_EQ(firstNonFiniteValue(*file), QStringLiteral("counts of route 2, step 1"));

    QByteArray voltage = fixture();
    put(voltage, 2059, bytes({0x00, 0x00, 0x80, 0xFF}));  // HighVoltage1 -inf
    EXPECT_EQ(firstNonFiniteValue(*parsePlateauFile(voltage)), QStringLiteral("HighVoltage1"));
}

}  // namespace
}  // namespace rad

/*
 * Tests SettingsFile, which reads the program state from the variant's settings file or writes it
 * back, as a fixed binary layout. The layout holds 16-bit integers and 32-bit floats in
 * little-endian order, and texts of one byte per character, padded with blanks. Reading repairs
 * out-of-range ports, row counts and channel windows, and derives the header of column 17 in both
 * tables. Writing keeps bytes the layout does not own and preserves floats bit for bit. A file
 * that cannot be read or written produces a message box and changes nothing.
 */
#include "core/settings_file.h"

#include "support/byte_fields.h"
#include "support/test_context.h"

#include <QDir>

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::bytes;
using test::put;
using test::readFile;
using test::TestContext;
using test::writeFile;

// The file name comes from the context's variant, so the same tests serve ZELVAN.CFG and
// MORVIK.CFG.
QString cfgPath(const TestContext& t) { return t.path(t.ctx.variant.settingsFileName); }

// A zelvan.cfg written by hand from the layout.
QByteArray handWrittenSettings() {
    // 150 bytes, the size a write produces. The fields not set here, among them 6..9, 90..103 and
    // the gaps between them, stay zero.
    QByteArray d(150, '\0');
    put(d, 0, bytes({0x03, 0x00}));                          // ComPort 3
    put(d, 2, bytes({0x77, 0x77}));                          // reserved: ignored
    put(d, 4, bytes({0x0C, 0x00}));                          // RowCount 12
    // Standard 1 takes 46 bytes from offset 10: activity 4, number 20, date 10, efficiency 4,
    // plateau length 4 and slope 4. Standard 2 therefore starts at 10 + 46 = 56.
    put(d, 10, bytes({0x00, 0x00, 0x20, 0x40}));             // StandardActivity(1) 2.5
    put(d, 14, bytes({0xC8, 'S', 'N', ' ', '1'}) + QByteArray(15, ' '));  // "ČSN 1"
    put(d, 34, QByteArray("01.02.2024"));                    // StandardRefDate(1)
    put(d, 44, bytes({0x6F, 0x12, 0x83, 0x3A}));             // StandardEfficiency(1) 0.001
    put(d, 48, bytes({0x00, 0x00, 0x96, 0x43}));             // PlateauLength(1) 300
    put(d, 52, bytes({0x00, 0x00, 0xA0, 0x40}));             // PlateauRelSlope(1) 5
    put(d, 56, bytes({0x00, 0x00, 0x40, 0x40}));             // StandardActivity(2) 3
    put(d, 60, QByteArray("STD-2") + QByteArray(15, ' '));   // StandardNumber(2)
    put(d, 80, QByteArray("15.06.2023"));                    // StandardRefDate(2)
    put(d, 104, bytes({0x00, 0x00, 0xC0, 0x3F}));            // RouteCoefficient1 1.5
    put(d, 108, bytes({0x00, 0x00, 0x00, 0xC0}));            // RouteCoefficient2 -2
    put(d, 112, bytes({0x00, 0x40, 0x9C, 0x44}));            // HighVoltage1 1250
    put(d, 116, bytes({0x00, 0x00, 0x96, 0x44}));            // HighVoltage2 1200
    // Each window is a pair of 16-bit values, the first and last channel.
    put(d, 120, bytes({0x0A, 0x00, 0xC8, 0x00}));            // RoiFrom(1) 10, RoiTo(1) 200
    put(d, 124, bytes({0x05, 0x00, 0xFA, 0x00}));            // plateau window(1) 5..250
    put(d, 128, bytes({0x0B, 0x00, 0xC9, 0x00}));            // RoiFrom(2) 11, RoiTo(2) 201
    put(d, 132, bytes({0x06, 0x00, 0xFB, 0x00}));            // plateau window(2) 6..251
    put(d, 136, bytes({0x5C, 0x8F, 0xD2, 0x3F}));            // StatConstNva 1.645
    put(d, 140, bytes({0xA4, 0x70, 0x1D, 0x40}));            // StatConstNda 2.46
    put(d, 144, bytes({0xFF, 0xFF}));                        // ResultsAsNda -1
    put(d, 146, bytes({0xCD, 0xCC, 0xCC, 0x3D}));            // FactorS 0.1
    return d;
}

TEST(SettingsFileRead, TakesEveryFieldFromItsPosition) {
    TestContext t;
    writeFile(cfgPath(t), handWrittenSettings());
    ASSERT_TRUE(SettingsFile(t.ctx, SettingsMode::Read));
    const ProgramState& s = t.ctx.state;
    EXPECT_EQ(s.ComPort, 3);
    EXPECT_EQ(s.RowCount, 12);
    EXPECT_EQ(s.StandardActivity[1], 2.5f);
    EXPECT_EQ(s.StandardNumber[1], QStringLiteral("ČSN 1               "));
    EXPECT_EQ(s.StandardRefDate[1], QStringLiteral("01.02.2024"));
    EXPECT_EQ(s.StandardEfficiency[1], 0.001f);
    EXPECT_EQ(s.PlateauLength[1], 300.0f);
    EXPECT_EQ(s.PlateauRelSlope[1], 5.0f);
    EXPECT_EQ(s.StandardActivity[2], 3.0f);
    EXPECT_EQ(s.StandardNumber[2], QStringLiteral("STD-2               "));
    EXPECT_EQ(s.StandardRefDate[2], QStringLiteral("15.06.2023"));
    EXPECT_EQ(s.RouteCoefficient1, 1.5f);
    EXPECT_EQ(s.RouteCoefficient2, -2.0f);
    EXPECT_EQ(s.HighVoltage1, 1250.0f);
    EXPECT_EQ(s.HighVoltage2, 1200.0f);
    EXPECT_EQ(s.RoiFrom[1], 10);
    EXPECT_EQ(s.RoiTo[1], 200);
    EXPECT_EQ(s.PlateauRoiFrom[1], 5);
    EXPECT_EQ(s.PlateauRoiTo[1], 250);
    EXPECT_EQ(s.RoiFrom[2], 11);
    EXPECT_EQ(s.RoiTo[2], 201);
    EXPECT_EQ(s.PlateauRoiFrom[2], 6);
    EXPECT_EQ(s.PlateauRoiTo[2], 251);
    EXPECT_EQ(s.StatConstNva, 1.645f);
    EXPECT_EQ(s.StatConstNda, 2.46f);
    EXPECT_EQ(s.ResultsAsNda, -1);
    EXPECT_EQ(s.FactorS, 0.1f);
    EXPECT_EQ(s.Column17Header, QStringLiteral("KSN [Bq/l]"));
    EXPECT_EQ(t.ctx.table1.header(17), QStringLiteral("KSN [Bq/l]"));
    EXPECT_EQ(t.ctx.table2.header(17), QStringLiteral("KSN [Bq/l]"));
    EXPECT_EQ(t.op.status[1], QStringLiteral("Nastavenie prečítané z ZELVAN.CFG"));
    EXPECT_TRUE(t.op.messages.empty());
}

TEST(SettingsFileRead, MissingFileIsCreatedEmptyAndGivesTheStartValues) {
    TestContext t;
    // A missing file is created with no bytes and the reading still succeeds. Every field then
    // holds its start value, and ResultsAsNda 0 gives the header "NMP [Bq/l]".
    ASSERT_TRUE(SettingsFile(t.ctx, SettingsMode::Read));
    EXPECT_TRUE(QFile::exists(cfgPath(t)));
    EXPECT_EQ(readFile(cfgPath(t)).size(), 0);
    const ProgramState& s = t.ctx.state;
    EXPECT_EQ(s.ComPort, 0);
    EXPECT_EQ(s.RowCount, 10);
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(s.RoiFrom[r], 1);
        EXPECT_EQ(s.RoiTo[r], 255);
        EXPECT_EQ(s.PlateauRoiFrom[r], 1);
        EXPECT_EQ(s.PlateauRoiTo[r], 255);
    }
    EXPECT_EQ(s.ResultsAsNda, 0);
    EXPECT_EQ(s.Column17Header, QStringLiteral("NMP [Bq/l]"));
    EXPECT_EQ(t.ctx.table2.header(17), QStringLiteral("NMP [Bq/l]"));
}

// field is a pointer to a member, so one case can name the 16-bit value it checks.
struct CheckCase {
    const char* what;
    qsizetype offset;
    QByteArray stored;
    std::int16_t ProgramState::*field;
    std::int16_t expected;
};

class SettingsReadChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SettingsReadChecks, RepairOutOfRangeValues) {
    const CheckCase& c = GetParam();
    TestContext t;
    QByteArray d = handWrittenSettings();
    put(d, c.offset, c.stored);
    writeFile(cfgPath(t), d);
    SettingsFile(t.ctx, SettingsMode::Read);
    EXPECT_EQ(t.ctx.state.*(c.field), c.expected) << c.what;
}

// The port must be 0..16 and is otherwise set to 1. The row count must be 1..20 and is otherwise
// set to 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsReadChecks,
    ::testing::Values(CheckCase{"port 17", 0, bytes({17, 0}), &ProgramState::ComPort, 1},
                      CheckCase{"port -1", 0, bytes({0xFF, 0xFF}), &ProgramState::ComPort, 1},
                      CheckCase{"port 0", 0, bytes({0, 0}), &ProgramState::ComPort, 0},
                      CheckCase{"port 16", 0, bytes({16, 0}), &ProgramState::ComPort, 16},
                      CheckCase{"rows 21", 4, bytes({21, 0}), &ProgramState::RowCount, 10},
                      CheckCase{"rows 0", 4, bytes({0, 0}), &ProgramState::RowCount, 10},
                      CheckCase{"rows -3", 4, bytes({0xFD, 0xFF}), &ProgramState::RowCount, 10},
                      CheckCase{"rows 20", 4, bytes({20, 0}), &ProgramState::RowCount, 20},
                      CheckCase{"rows 1", 4, bytes({1, 0}), &ProgramState::RowCount, 1}));

struct WindowCase {
    QByteArray stored;  // first, last
    std::int16_t first, last;
};

class SettingsWindowChecks : public ::testing::TestWithParam<WindowCase> {};

TEST_P(SettingsWindowChecks, BrokenWindowsBecomeOneTo255) {
    const WindowCase& c = GetParam();
    TestContext t;
    QByteArray d = handWrittenSettings();
    // The same pair is written into all four windows, both ROI windows and both plateau windows.
    for (qsizetype offset : {120, 124, 128, 132}) put(d, offset, c.stored);
    writeFile(cfgPath(t), d);
    SettingsFile(t.ctx, SettingsMode::Read);
    const ProgramState& s = t.ctx.state;
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(s.RoiFrom[r], c.first);
        EXPECT_EQ(s.RoiTo[r], c.last);
        EXPECT_EQ(s.PlateauRoiFrom[r], c.first);
        EXPECT_EQ(s.PlateauRoiTo[r], c.last);
    }
}

// A window whose first channel is below 1, whose last is below 1, or whose first lies past its
// last becomes 1..255. Equal ends are kept, and so is a last channel of 256, so no upper limit is
// applied.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsWindowChecks,
                         ::testing::Values(WindowCase{bytes({200, 0, 100, 0}), 1, 255},
                                           WindowCase{bytes({0, 0, 100, 0}), 1, 255},
                                           WindowCase{bytes({10, 0, 0, 0}), 1, 255},
                                           WindowCase{bytes({0xFB, 0xFF, 9, 0}), 1, 255},
                                           WindowCase{bytes({5, 0, 5, 0}), 5, 5},
                                           WindowCase{bytes({1, 0, 0, 1}), 1, 256}));

// A field is read only if all its bytes are in the file. A field that is cut, and everything after
// it, keeps the value it had, and no message is shown.
TEST(SettingsFileRead, ShortFileLeavesTheFieldsBeyondItsEnd) {
    TestContext t;
    // 62 bytes: up to the first two bytes of StandardNumber(2); the field is cut.
    writeFile(cfgPath(t), handWrittenSettings().left(62));
    t.ctx.state.StandardNumber[2] = QStringLiteral("before");
    t.ctx.state.HighVoltage1 = 777.0f;
    t.ctx.state.FactorS = 0.25f;
    t.ctx.state.StandardActivity[2] = 9.0f;
    ASSERT_TRUE(SettingsFile(t.ctx, SettingsMode::Read));
    EXPECT_EQ(t.ctx.state.StandardActivity[2], 3.0f);  // offset 56..59 is in the file
    EXPECT_EQ(t.ctx.state.StandardNumber[2], QStringLiteral("before"));
    EXPECT_EQ(t.ctx.state.HighVoltage1, 777.0f);
    EXPECT_EQ(t.ctx.state.FactorS, 0.25f);
    EXPECT_EQ(t.ctx.state.Column17Header, QStringLiteral("KSN [Bq/l]"));
    EXPECT_TRUE(t.op.messages.empty());
}

// The existing file is 200 bytes of 0xAB, so any byte the write leaves alone still shows 0xAB.
TEST(SettingsFileWrite, PutsEveryFieldAtItsPositionAndKeepsForeignBytes) {
    TestContext t;
    // An existing longer file: bytes the format does not own must survive.
    QByteArray before(200, char(0xAB));
    writeFile(cfgPath(t), before);
    ProgramState& s = t.ctx.state;
    s.ComPort = 2;
    s.RowCount = 7;
    s.StandardNumber[1] = QStringLiteral("Ra-226 standard number that is too long");
    s.StandardRefDate[2] = QStringLiteral("1.1.2020");
    s.HighVoltage1 = 1250.0f;
    s.FactorS = 0.1f;
    s.ResultsAsNda = -1;
    s.RoiFrom[2] = 11;
    s.RoiTo[2] = 201;
    ASSERT_TRUE(SettingsFile(t.ctx, SettingsMode::Write));
    const QByteArray d = readFile(cfgPath(t));
    ASSERT_EQ(d.size(), 200);
    EXPECT_EQ(d.mid(0, 2), bytes({2, 0}));
    // The reserved field at 2 is written as 0 in this variant, even though the read file held
    // 0x7777.
    EXPECT_EQ(d.mid(2, 2), bytes({0, 0}));  // reserved, written as 0
    EXPECT_EQ(d.mid(4, 2), bytes({7, 0}));
    EXPECT_EQ(d.mid(6, 4), QByteArray(4, char(0xAB)));  // unused: never written
    // Texts longer than their field are cut to its width: 20 bytes for a standard number, and 10
    // for a date, which is padded with blanks.
    EXPECT_EQ(d.mid(14, 20), QByteArray("Ra-226 standard numb"));
    EXPECT_EQ(d.mid(80, 10), QByteArray("1.1.2020  "));
    EXPECT_EQ(d.mid(102, 2), QByteArray(2, char(0xAB)));  // unused
    EXPECT_EQ(d.mid(112, 4), bytes({0x00, 0x40, 0x9C, 0x44}));
    EXPECT_EQ(d.mid(128, 4), bytes({11, 0, 201, 0}));
    EXPECT_EQ(d.mid(144, 2), bytes({0xFF, 0xFF}));
    EXPECT_EQ(d.mid(146, 4), bytes({0xCD, 0xCC, 0xCC, 0x3D}));
    // The file keeps its length and the bytes past 150 survive, so a write replaces the owned
    // fields rather than the whole file.
    EXPECT_EQ(d.mid(150), QByteArray(50, char(0xAB)));
    EXPECT_EQ(t.op.status[1], QStringLiteral("Nastavenie uložené do ZELVAN.CFG"));
}

TEST(SettingsFileWrite, RoundTripIsBitForBit) {
    TestContext t;
    writeFile(cfgPath(t), handWrittenSettings());
    ASSERT_TRUE(SettingsFile(t.ctx, SettingsMode::Read));
    // A NaN with a payload and a negative zero must come back unchanged.
    const std::uint32_t nanBits = 0x7FC01234u;
    float nan;
    std::memcpy(&nan, &nanBits, 4);
    t.ctx.state.PlateauRelSlope[2] = nan;
    t.ctx.state.RouteCoefficient1 = -0.0f;
    ASSERT_TRUE(SettingsFile(t.ctx, SettingsMode::Write));
    QByteArray expected = handWrittenSettings();
    put(expected, 2, bytes({0, 0}));
    put(expected, 98, bytes({0x34, 0x12, 0xC0, 0x7F}));
    // -0.0f at RouteCoefficient1 is written with its sign bit set, as 00 00 00 80, not as zero.
    put(expected, 104, bytes({0x00, 0x00, 0x00, 0x80}));
    EXPECT_EQ(readFile(cfgPath(t)), expected);

    TestContext again;
    writeFile(cfgPath(again), readFile(cfgPath(t)));
    ASSERT_TRUE(SettingsFile(again.ctx, SettingsMode::Read));
    // The file written above is read into a fresh context and compared field by field. The floats
    // are compared with memcmp because a NaN never compares equal with ==.
    for (const SettingsField& f : settingsLayout()) {
        const SettingsValue a = settingsFieldValue(t.ctx.state, f);
        const SettingsValue b = settingsFieldValue(again.ctx.state, f);
        EXPECT_EQ(a.i16, b.i16) << f.name.toStdString();
        EXPECT_EQ(std::memcmp(&a.f32, &b.f32, 4), 0) << f.name.toStdString();
        EXPECT_EQ(a.text, b.text) << f.name.toStdString();
    }
}

TEST(SettingsFileWrite, ShortTextsArePaddedWithBlanks) {
    TestContext t;
    t.ctx.state.StandardNumber[2] = QStringLiteral("Č7");
    ASSERT_TRUE(SettingsFile(t.ctx, SettingsMode::Write));
    const QByteArray d = readFile(cfgPath(t));
    // With no earlier file the write produces exactly 150 bytes.
    EXPECT_EQ(d.size(), 150);
    EXPECT_EQ(d.mid(60, 20), bytes({0xC8, '7'}) + QByteArray(18, ' '));
    // An empty date is written as ten blanks.
    EXPECT_EQ(d.mid(34, 10), QByteArray(10, ' '));
    SettingsFile(t.ctx, SettingsMode::Read);
    // Reading does not trim the padding, so the text comes back with 18 blanks after "Č7".
    EXPECT_EQ(t.ctx.state.StandardNumber[2], QStringLiteral("Č7") + QString(18, QLatin1Char(' ')));
}

// The MORVIK variant reads its reserved field into Reserved and writes it back unchanged. Its file
// is 158 bytes: the layout's 150 plus an 8-byte trailer, which is always written as zeros, even
// when the file is first created.
TEST(SettingsFileMorvik, KeepsItsReservedFieldAndZeroesTheTrailer) {
    TestContext t(morvikVariant());
    QByteArray d = handWrittenSettings() + bytes({1, 2, 3, 4, 5, 6, 7, 8});
    put(d, 2, bytes({0x34, 0x12}));
    writeFile(cfgPath(t), d);
    ASSERT_TRUE(SettingsFile(t.ctx, SettingsMode::Read));
    EXPECT_EQ(t.ctx.state.Reserved, 0x1234);
    EXPECT_EQ(t.op.status[1], QStringLiteral("Nastavenie prečítané z MORVIK.CFG"));
    ASSERT_TRUE(SettingsFile(t.ctx, SettingsMode::Write));
    const QByteArray written = readFile(cfgPath(t));
    ASSERT_EQ(written.size(), 158);
    EXPECT_EQ(written.mid(2, 2), bytes({0x34, 0x12}));
    EXPECT_EQ(written.mid(150), QByteArray(8, '\0'));
    EXPECT_EQ(t.op.status[1], QStringLiteral("Nastavenie uložené do MORVIK.CFG"));

    TestContext fresh(morvikVariant());
    ASSERT_TRUE(SettingsFile(fresh.ctx, SettingsMode::Write));
    EXPECT_EQ(readFile(cfgPath(fresh)).size(), 158);
}

TEST(SettingsFileFailure, ShowsTheMessageAndChangesNothing) {
    for (const Variant* v : {&zelvanVariant(), &morvikVariant()}) {
        TestContext t(*v);
        // A folder where the file should be: it can be neither read nor replaced.
        ASSERT_TRUE(QDir(t.dir.path()).mkdir(v->settingsFileName));
        t.ctx.state.RowCount = 0;
        for (SettingsMode mode : {SettingsMode::Read, SettingsMode::Write}) {
            EXPECT_FALSE(SettingsFile(t.ctx, mode));
        }
        // One message box for each failed call, and no status line.
        ASSERT_EQ(t.op.messages.size(), 2u);
        const MessageBox& m = t.op.messages[0];
        EXPECT_EQ(m.text, QStringLiteral("Nastala chyba pri čítaní/zápise do súboru ") +
                              v->settingsFileName.toUpper());
        EXPECT_EQ(m.title, QStringLiteral("Chyba"));
        EXPECT_EQ(m.icon, Icon::Exclamation);
        // RowCount 0 would be repaired to 10 by a read, so its survival shows the failed read
        // stopped before the checks.
        EXPECT_EQ(t.ctx.state.RowCount, 0);  // the read checks did not run
        EXPECT_TRUE(t.op.status.empty());
    }
}

TEST(SettingsFileFailure, MissingProgramFolderIsReportedNotIgnored) {
    TestContext t;
    // The program folder does not exist, and the write reports this rather than creating the
    // folder or passing silently.
    t.ctx.programFolder = t.dir.path() + QStringLiteral("/gone");
    EXPECT_FALSE(SettingsFile(t.ctx, SettingsMode::Write));
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].title, QStringLiteral("Chyba"));
}

}  // namespace
}  // namespace rad

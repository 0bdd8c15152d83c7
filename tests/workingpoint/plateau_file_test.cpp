// Saving the working-point window's grid to a plateau file and loading one
// back into the table, the grid and the charts.

#include "workingpoint/plateau_file.h"

#include "core/date_text.h"
#include "support/test_context.h"
#include "workingpoint/plateau_display.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::bytes;

// Each test gets a fresh context, grid and table, and the fixed local clock makes every save stamp
// the same, known time.
class PlateauFileTest : public ::testing::Test {
protected:
    // A save writes this moment as "13.12.2026 14.30.05", the 19 bytes at offset 2068 that end the
    // 2087-byte file (2068 + 19 = 2087).
    PlateauFileTest() { t.clock.setLocalNow(dates::naive(2026, 12, 13, 14, 30, 5)); }

    test::TestContext t;
    PlateauView view;
    PlateauTable table;
};

TEST_F(PlateauFileTest, TheGridAsEditedBecomesTheTableAndTheFile) {
    view.setCell(1, 1, "300");
    // The save must read the comma as a decimal point, so the table gets 1.5.
    view.setCell(1, 2, "1,5");  // a decimal comma typed by hand
    // Only the leading number is taken, so "77 imp" is stored as 77.
    view.setCell(2, 3, "77 imp");
    t.ctx.state.HighVoltage1 = 600;
    t.ctx.state.HighVoltage2 = 850;
    const QString path = t.path("a.plt");
    // Saving parses the grid into the table before writing, which the next two checks confirm.
    ASSERT_TRUE(SavePlateauFile(t.ctx, view, table, path, 100).ok());

    EXPECT_EQ(table.at(1, 2), 1.5f);
    EXPECT_EQ(table.at(2, 3), 77.0f);
    const QByteArray d = test::readFile(path);
    // Layout seen here: step k's voltage at 4k, route 1's counts from 404 and route 2's from 804,
    // four bytes a step, the time as a 16-bit value at 2064 and the date from 2068.
    ASSERT_EQ(d.size(), 2087);
    EXPECT_EQ(d.mid(4, 4), bytes({0x00, 0x00, 0x96, 0x43}));        // 300
    EXPECT_EQ(d.mid(404, 4), bytes({0x00, 0x00, 0xC0, 0x3F}));      // 1.5
    EXPECT_EQ(d.mid(2064, 2), bytes({0x64, 0x00}));                 // 100 s
    // The second high voltage starts at 2066, so the date written after it overwrites its upper
    // two bytes.
    EXPECT_EQ(d.mid(2066, 2), bytes({0x00, 0x80}));                 // low half of 850.0
    EXPECT_EQ(d.mid(2068, 19), QByteArray("13.12.2026 14.30.05"));  // covering its upper half
    EXPECT_TRUE(t.op.messages.empty());
}

TEST_F(PlateauFileTest, LoadingFillsTableGridAndChartsButNotTheHighVoltages) {
    // A zero-filled file of exactly the right length: every value not set below reads as 0.
    QByteArray d(2087, '\0');
    d.replace(4, 4, bytes({0x00, 0x80, 0x9A, 0x43}));    // step 1: 309 V
    d.replace(804, 4, bytes({0x00, 0x40, 0x9A, 0x44}));  // route 2, step 1: 1234
    d.replace(2059, 4, bytes({0x00, 0x80, 0x54, 0x44}));
    d.replace(2068, 19, "01.02.2025 10.11.12");  // time 0 at 2064
    test::writeFile(t.path("b.plt"), d);
    t.ctx.state.HighVoltage1 = 700;

    const Result<std::int16_t> time = LoadPlateauFile(t.ctx, view, table, t.path("b.plt"));
    ASSERT_TRUE(time.ok());
    // A stored time of 0 comes back as 1.
    EXPECT_EQ(*time, 1);  // a time of 0 loads as 1
    EXPECT_EQ(table.voltage(1), 309.0f);
    EXPECT_EQ(view.cell(1, 1), "309");
    EXPECT_EQ(view.cell(1, 3), "1234");
    // A voltage that was never set still shows in the grid, as "0".
    EXPECT_EQ(view.cell(2, 1), "0");
    EXPECT_EQ(view.chart(2).series[1][1], 1234.0f);
    EXPECT_EQ(view.chart(1).labels[2], "309");
    EXPECT_EQ(view.chart(1).title, "01.02.2025 10.11.12");
    // The file's bytes at 2059 do not reach the program state, so HighVoltage1 keeps its 700.
    EXPECT_EQ(t.ctx.state.HighVoltage1, 700.0f);
}

TEST_F(PlateauFileTest, ADamagedFileIsRefusedAndChangesNothing) {
    QByteArray nan(2087, '\0');
    // A float that is not a number, at route 1, step 10: 404 + 4 × 9 = 440.
    nan.replace(404 + 4 * 9, 4, bytes({0x00, 0x00, 0xC0, 0x7F}));  // route 1, step 10
    const struct {
        const char* name;
        QByteArray data;
        const char* reason;
    } cases[] = {
        {"short", QByteArray(2086, '\0'), "súbor nemá dĺžku 2087 bajtov"},
        {"long", QByteArray(2088, '\0'), "súbor nemá dĺžku 2087 bajtov"},
        {"empty", QByteArray(), "súbor nemá dĺžku 2087 bajtov"},
        {"not a number", nan, "neplatné číslo v súbore: counts of route 1, step 10"},
    };
    // The grid, table and chart title get markers before each case, so a refused file that changed
    // anything would show.
    for (const auto& c : cases) {
        t.op.messages.clear();
        view.setCell(5, 2, "4321");
        table.at(5, 2) = 4321;
        view.chart(1).title = "kept";
        const QString path = t.path(QString::fromLatin1(c.name) + ".plt");
        test::writeFile(path, c.data);
        EXPECT_FALSE(LoadPlateauFile(t.ctx, view, table, path).ok()) << c.name;
        ASSERT_EQ(t.op.messages.size(), 1u) << c.name;
        // The expected text is built by the same helper from the path and the reason.
        EXPECT_EQ(t.op.messages[0].text, plateauFileErrorText(path, QString::fromUtf8(c.reason)));
        EXPECT_EQ(t.op.messages[0].title, "Chyba");
        EXPECT_EQ(t.op.messages[0].icon, Icon::Critical);
        EXPECT_EQ(view.cell(5, 2), "4321") << c.name;
        EXPECT_EQ(table.at(5, 2), 4321.0f) << c.name;
        EXPECT_EQ(view.chart(1).title, "kept") << c.name;
    }
    // A missing file gives the system's reason.
    t.op.messages.clear();
    EXPECT_FALSE(LoadPlateauFile(t.ctx, view, table, t.path("none.plt")).ok());
    ASSERT_EQ(t.op.messages.size(), 1u);
    // The system's own reason follows the path in parentheses, after "\r(".
    EXPECT_TRUE(t.op.messages[0].text.startsWith("Nastala chyba pri čítaní/zápise súboru" +
                                                 t.path("none.plt") + "\r("));
}

TEST_F(PlateauFileTest, AFailedSaveIsReported) {
    // A folder where the file should be: nothing can replace it.
    const QString path = t.path("taken.plt");
    // A directory at the file's path makes opening it for writing fail.
    ASSERT_TRUE(QDir(t.ctx.programFolder).mkpath("taken.plt"));
    EXPECT_FALSE(SavePlateauFile(t.ctx, view, table, path, 10).ok());
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].title, "Chyba");
    EXPECT_TRUE(
        t.op.messages[0].text.startsWith("Nastala chyba pri čítaní/zápise súboru" + path + "\r("));
    // The failed save leaves the directory in place.
    EXPECT_TRUE(QFileInfo(path).isDir());
}

}  // namespace
}  // namespace rad

/*
 * Checks the results file at three levels: formatResultsFile turns two route tables into bytes,
 * parseResultsFile reads bytes back into rows by column or refuses them with a reason, and
 * ResultsFile writes or loads the tables of a test context at a path. ResultsFile reports through
 * the messages and caption the test context records. The fixture builds three-row tables and a
 * DATA folder, and its snapshot captures every cell and background of both tables. That lets a
 * failed load or save be shown to change nothing at all. Round trips, growth to more rows, the
 * layout without the sample-number column, and damaged, missing or unwritable files are each
 * covered.
 */
#include "output/results_file.h"

#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::bytes;
using test::readFile;
using test::TestContext;
using test::writeFile;

const QByteArray kCrLf("\r\n");

// Each cell ends in a tab, so tabs(n) stands for n empty cells.
QByteArray tabs(int n) { return QByteArray(n, '\t'); }

// ---- the bytes of a file ---------------------------------------------------------

TEST(ResultsFileFormat, WritesMarkerCountAndTabTerminatedCellsInCp1250) {
    RouteTable t1(1), t2(2);
    t1.setRowCount(1);
    t2.setRowCount(1);
    t1.setHeader(Kind, QStringLiteral("Kód"));
    t1.setHeader(Count3, QStringLiteral("N3"));
    t1.setCell(1, RowNo, QStringLiteral("1"));  // the row number is not stored
    t1.setCell(1, Kind, QStringLiteral("VZO"));
    t1.setCell(1, Description, QStringLiteral("vzorka č.1"));
    t1.setCell(1, Activity, QStringLiteral("1,2340E+01"));
    t2.setCell(1, Count3, QStringLiteral("17"));

    // Hand-written: "Kód" is K, 0xF3, d; "č" is 0xE8.
    const QByteArray expected = "NEW" + kCrLf +  //
                                " 1 " + kCrLf +  //
                                "K" + bytes({0xF3}) + "d\t" + tabs(23) + "N3\t" +
                                kCrLf +  // route 1 header
                                "VZO\t\t\tvzorka " + bytes({0xE8}) + ".1\t" + tabs(9) +
                                "1,2340E+01\t" + tabs(11) + kCrLf +  // route 1 row 1
                                tabs(25) + kCrLf +                   // route 2 header
                                tabs(24) + "17\t" + kCrLf;           // route 2 row 1
    // Each route's header line and row hold 25 tab-terminated cells, with Kind the first stored
    // cell and Count3 the last, so route 2's 17 stands after 24 empty cells.
    EXPECT_EQ(formatResultsFile(t1, t2), expected);
}

// With three rows there are 2 opening lines plus 2 routes of one header and 3 rows each, which
// gives 10 lines.
TEST(ResultsFileFormat, ThreeRowsGiveTenLinesOfTwentyFiveTabs) {
    RouteTable t1(1), t2(2);
    t1.setRowCount(3);
    t2.setRowCount(3);
    t1.setCell(2, Kind, QStringLiteral("POZ"));
    // Splitting on LF leaves CR at the end of each piece and an empty piece after the final CR LF,
    // hence 11 pieces.
    const QList<QByteArray> lines = formatResultsFile(t1, t2).split('\n');
    ASSERT_EQ(lines.size(), 11);  // 10 lines, each ending in CR LF
    EXPECT_TRUE(lines.last().isEmpty());
    EXPECT_EQ(lines[0], "NEW\r");
    EXPECT_EQ(lines[1], " 3 \r");
    for (int i = 2; i < 10; ++i) {
        EXPECT_EQ(lines[i].count('\t'), 25) << i;
        EXPECT_TRUE(lines[i].endsWith("\t\r")) << i;
    }
    // Index 4 is route 1's second row: marker, count, header, row 1, row 2.
    EXPECT_EQ(lines[4], "POZ" + tabs(25) + "\r");
}

TEST(ResultsFileFormat, ATabOrLineBreakInACellIsWrittenAsABlank) {
    RouteTable t1(1), t2(2);
    // The tables keep their own row count here, one row per route, so the file is six lines and
    // seven pieces.
    t1.setCell(1, Description, QStringLiteral("a\tb\r\nc"));
    const QList<QByteArray> lines = formatResultsFile(t1, t2).split('\n');
    ASSERT_EQ(lines.size(), 7);
    // Tab, CR and LF each become one blank, so CR LF turns into two. Description is the fourth
    // stored cell, so three empty cells precede it and 21 follow.
    EXPECT_EQ(lines[3], "\t\t\ta b  c\t" + tabs(21) + "\r");
}

// ---- reading bytes ---------------------------------------------------------------

TEST(ResultsFileParse, TakesCellsByColumnFromTheNewLayout) {
    // Twenty-five cells: kind, sample number, chamber, description and time/repeats, then five
    // empty cells, the efficiency as the eleventh, eleven empty cells, and 5, 6, 7 as the last
    // three.
    QByteArray row1 = "UCI\t12\tK1        \tstandard " + bytes({0xE8}) + "\t600/2\t" + tabs(5) +
                      "0,1234\t" + tabs(11) + "5\t6\t7\t";
    // The header lines hold one cell each and are not counted, the blank-padded count " 1 " is
    // accepted, and route 2's single row is all empty before its trailing text.
    const QByteArray file =
        "NEW\r\n 1 \r\nheader\t\r\n" + row1 + "\r\nh2\r\n" + tabs(25) + "trailing text\r\n";
    const auto parsed = parseResultsFile(file);
    ASSERT_TRUE(parsed) << parsed.error().message.toStdString();
    EXPECT_TRUE(parsed->newLayout);
    EXPECT_EQ(parsed->rowCount, 1);
    ASSERT_EQ(parsed->routes[0].size(), 1u);
    ASSERT_EQ(parsed->routes[1].size(), 1u);
    const ResultsRow& r = parsed->routes[0][0];
    // The row number is never read from the file, so it stays empty in a parsed row.
    EXPECT_EQ(r[RowNo], "");
    EXPECT_EQ(r[Kind], "UCI");
    EXPECT_EQ(r[SampleNo], "12");
    EXPECT_EQ(r[ChamberName], "K1        ");
    EXPECT_EQ(r[Description], "standard č");
    EXPECT_EQ(r[TimeRepeats], "600/2");
    EXPECT_EQ(r[RowEfficiency], "0,1234");
    EXPECT_EQ(r[Count1], "5");
    EXPECT_EQ(r[Count3], "7");
    // Text after the last tab is no cell.
    for (const QString& cell : parsed->routes[1][0]) EXPECT_EQ(cell, "");
}

TEST(ResultsFileParse, TheOldLayoutStandsOneColumnLeftFromTheKindOn) {
    // No "NEW": the second cell is the chamber, the last stored cell is N3.
    const QByteArray row = "VZO\tK2        \tpopis\t" + tabs(20) + "99\t";  // 24 cells
    // Any first line other than NEW reads as the old layout. The header lines may be empty and the
    // row count needs no blanks around it.
    const QByteArray file = "OLD\r\n1\r\n\r\n" + row + "\r\n\r\n" + row + "\r\n";
    const auto parsed = parseResultsFile(file);
    ASSERT_TRUE(parsed) << parsed.error().message.toStdString();
    EXPECT_FALSE(parsed->newLayout);
    for (const auto& rows : parsed->routes) {
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][Kind], "VZO");
        EXPECT_EQ(rows[0][SampleNo], "");
        EXPECT_EQ(rows[0][ChamberName], "K2        ");
        EXPECT_EQ(rows[0][Description], "popis");
        EXPECT_EQ(rows[0][Count3], "99");
    }
}

TEST(ResultsFileParse, AcceptsBareLineFeedsAndAMissingLastLineEnd) {
    // Count 2 with an empty header for each route. Route 1's second row starts with SPE, and route
    // 2's last row has no line end at all.
    const QByteArray file =
        "NEW\n2\n\n" + tabs(25) + "\nSPE" + tabs(25) + "\n\n" + tabs(25) + "\n" + tabs(25);
    const auto parsed = parseResultsFile(file);
    ASSERT_TRUE(parsed) << parsed.error().message.toStdString();
    EXPECT_EQ(parsed->rowCount, 2);
    EXPECT_EQ(parsed->routes[0][1][Kind], "SPE");
}

// Each damaged file is refused with its reason.
TEST(ResultsFileParse, RefusesDamagedFiles) {
    // An empty row of 25 cells; a route is a header line plus one such row.
    const QByteArray row = tabs(25) + kCrLf;
    const QByteArray route = "h" + kCrLf + row;  // header and one row
    const struct {
        const char* name;
        QByteArray data;
        const char* reason;
    } cases[] = {
        {"empty", "", "chýba riadok 1"},
        {"no row count", "NEW\r\n", "chýba riadok 2"},
        {"row count 0", "NEW\r\n 0 \r\n" + route + route, "počet riadkov „0“"},
        {"row count 21", "NEW\r\n 21 \r\n" + route + route, "počet riadkov „21“"},
        {"row count negative", "NEW\r\n-1\r\n" + route + route, "nie je číslo od 1 do 20"},
        {"row count text", "NEW\r\nabc\r\n" + route + route, "„abc“"},
        {"route 2 missing", "NEW\r\n 1 \r\n" + route, "chýba riadok 5"},
        {"route 2 row missing", "NEW\r\n 1 \r\n" + route + "h\r\n", "chýba riadok 6"},
        {"short row", "NEW\r\n 1 \r\nh\r\n" + tabs(24) + "x\r\n" + route, "riadok 4 má 24 buniek"},
        {"short old row", "OLD\r\n 1 \r\n" + route + "h\r\n" + tabs(23) + kCrLf,
         "riadok 6 má 23 buniek namiesto 24"},
    };
    // The reasons count file lines from 1. With one row, route 2's header is the fifth line and
    // its row the sixth. Text after the last tab is no cell, so 24 tabs and an x make 24 cells.
    for (const auto& c : cases) {
        const auto parsed = parseResultsFile(c.data);
        ASSERT_FALSE(parsed) << c.name;
        EXPECT_TRUE(parsed.error().message.contains(QString::fromUtf8(c.reason)))
            << c.name << ": " << parsed.error().message.toStdString();
    }
}

// ---- ResultsFile on the tables -----------------------------------------------------

class ResultsFileTest : public ::testing::Test {
protected:
    // The tables start at three rows, and saves go into the DATA folder made here.
    ResultsFileTest() {
        t.ctx.state.RowCount = 3;
        SetupRouteTable(t.ctx, t.ctx.table1);
        SetupRouteTable(t.ctx, t.ctx.table2);
        ResizeRouteTables(t.ctx, 3);
        QDir(t.dir.path()).mkdir("DATA");
    }

    // Gives the VZO row of route 1 and the POZ row of route 2 the backgrounds MarkRowForKind sets,
    // and leaves the PRB row unmarked. The round trip expects a load to bring back exactly these
    // backgrounds.
    void fillTables() {
        RouteTable& a = t.ctx.table1;
        a.setCell(1, Kind, "VZO");
        MarkRowForKind(t.ctx, a, 3, 1);
        a.setCell(1, SampleNo, "S-1");
        a.setCell(1, ChamberName, "K1        ");
        a.setCell(1, Description, "voda č.1");
        a.setCell(1, TimeRepeats, "600/3");
        a.setCell(1, SamplingTime, "01.02.2024 08:00");
        a.setCell(1, Activity, "1,2340E+01");
        a.setCell(1, RelUncertainty, "12,5");
        a.setCell(1, FactorB, "0,98765 / 1,50");
        a.setCell(2, Kind, "PRB");
        a.setCell(2, SampleCountsTime, "1000/60");
        RouteTable& b = t.ctx.table2;
        b.setCell(3, Kind, "POZ");
        MarkRowForKind(t.ctx, b, 1, 3);
        b.setCell(3, BackgroundCountsTime, "120/3600");
        b.setCell(3, Count3, "40");
    }

    // The defaulted comparison covers both tables' row counts, the shared RowCount, and every cell
    // and background in order.
    struct Snapshot {
        int rows1, rows2, rowCount;
        std::vector<QString> cells;
        std::vector<int> colours;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const {
        Snapshot s{t.ctx.table1.rowCount(), t.ctx.table2.rowCount(), t.ctx.state.RowCount, {}, {}};
        for (const RouteTable* table : {&t.ctx.table1, &t.ctx.table2}) {
            // Row 0 is included, so the headers are compared too.
            for (int r = 0; r <= table->rowCount(); ++r) {
                for (int c = 0; c < RouteTable::kColumns; ++c) {
                    s.cells.push_back(table->cell(r, c));
                    const Rgb bg = table->background(r, c);
                    // Each background is packed as one int 0xRRGGBB. For example, r 0x12, g 0x34,
                    // b 0x56 gives 0x123456.
                    s.colours.push_back(bg.r << 16 | bg.g << 8 | bg.b);
                }
            }
        }
        return s;
    }

    // Paths inside the DATA folder the constructor made.
    QString dataPath(const QString& name) const { return t.path("DATA/" + name); }

    TestContext t;
};

TEST_F(ResultsFileTest, SavingAndLoadingGivesBackEveryCellRowNumberAndMark) {
    fillTables();
    const Snapshot saved = snapshot();
    const QString path = dataPath("serie.rad");
    ASSERT_TRUE(ResultsFile(t.ctx, path, ResultsFileMode::Write));
    // After a save the caption is the program name, two blanks and the path in brackets. The
    // Morvik test below shows a load leaving one blank instead.
    EXPECT_EQ(t.op.caption, "ZELVAN  [" + path + "]");

    // Load over tables of a different size and content.
    t.ctx.state.RowCount = 7;
    // Tables grown to seven rows, with an extra cell in row 5. The snapshot equality after the
    // load shows they shrink back to three rows and lose that cell.
    ResizeRouteTables(t.ctx, 7);
    t.ctx.table1.setCell(5, Kind, "UCI");
    ASSERT_TRUE(ResultsFile(t.ctx, path, ResultsFileMode::Read));
    EXPECT_EQ(snapshot(), saved);
    EXPECT_EQ(t.ctx.state.RowCount, 3);
    // The row number is not in the file, so the load writes it back.
    EXPECT_EQ(t.ctx.table1.cell(2, RowNo), "2");
    // The sample row has its marks; the check row has its cells but none.
    EXPECT_NE(t.ctx.table1.background(1, Volume), kWhite);
    EXPECT_EQ(t.ctx.table1.background(2, TimeRepeats), kWhite);
    EXPECT_EQ(t.ctx.table1.cell(2, SampleCountsTime), "1000/60");
    EXPECT_NE(t.ctx.table2.background(3, TimeRepeats), kWhite);
    EXPECT_TRUE(t.op.messages.empty());
}

TEST_F(ResultsFileTest, LoadingFifteenRowsGrowsBothTables) {
    // Each row is its number followed by 25 more tabs, which is 26 cells, one more than the
    // layout. The number lands in Kind because the row number column is not stored.
    QByteArray file = "NEW\r\n 15 \r\n";
    for (int route = 0; route < 2; ++route) {
        file += "hlavička\t\r\n";
        for (int r = 1; r <= 15; ++r) file += QByteArray::number(r) + "\t" + tabs(25) + kCrLf;
    }
    writeFile(dataPath("a.rad"), file);
    // Loading fifteen rows into three-row tables grows both of them. The header line "hlavička" is
    // read past.
    ASSERT_TRUE(ResultsFile(t.ctx, dataPath("a.rad"), ResultsFileMode::Read));
    EXPECT_EQ(t.ctx.state.RowCount, 15);
    for (const RouteTable* table : {&t.ctx.table1, &t.ctx.table2}) {
        EXPECT_EQ(table->rowCount(), 15);
        EXPECT_EQ(table->cell(15, Kind), "15");
        EXPECT_EQ(table->cell(15, RowNo), "15");
        // The tables keep their own headers.
        EXPECT_EQ(table->header(Kind), "Kód");
    }
}

TEST_F(ResultsFileTest, AnOldLayoutFileLeavesTheSampleNumberEmpty) {
    const QByteArray row = "VZO\tK1        \t" + tabs(22) + kCrLf;
    const QByteArray empty = tabs(24) + kCrLf;
    // "STARE" is not NEW, so each row is read as 24 cells. The first cell is the kind and the
    // second the chamber.
    writeFile(dataPath("old.rad"), "STARE\r\n 2 \r\nh\r\n" + row + empty + "h\r\n" + empty + empty);
    ASSERT_TRUE(ResultsFile(t.ctx, dataPath("old.rad"), ResultsFileMode::Read));
    EXPECT_EQ(t.ctx.table1.cell(1, Kind), "VZO");
    EXPECT_EQ(t.ctx.table1.cell(1, SampleNo), "");
    EXPECT_EQ(t.ctx.table1.cell(1, ChamberName), "K1        ");
}

TEST_F(ResultsFileTest, ADamagedOrMissingFileChangesNothingAndSaysSo) {
    fillTables();
    const QByteArray route = "h\r\n" + tabs(25) + kCrLf;
    const struct {
        const char* name;
        std::optional<QByteArray> data;  // nothing: no file at all
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", QByteArray()},
        {"ends early", "NEW\r\n 2 \r\n" + route + route},
        {"row count 0", "NEW\r\n 0 \r\n" + route + route},
        {"row count 30", "NEW\r\n 30 \r\n" + route + route},
        {"short row", "NEW\r\n 1 \r\n" + route + "h\r\nVZO" + tabs(20) + kCrLf},
    };
    // Taken once; every case must leave the tables exactly like this.
    const Snapshot before = snapshot();
    for (const auto& c : cases) {
        const QString path = dataPath(QString::fromUtf8(c.name) + ".rad");
        // The "missing" case writes nothing, so the path does not exist.
        if (c.data) writeFile(path, *c.data);
        // Reset for each case, so each case has to produce its own single warning and leave the
        // caption as set here.
        t.op.messages.clear();
        t.op.caption = "ZELVAN";
        EXPECT_FALSE(ResultsFile(t.ctx, path, ResultsFileMode::Read)) << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
        ASSERT_EQ(t.op.messages.size(), 1u) << c.name;
        EXPECT_EQ(t.op.messages[0].title, "Pozor");
        EXPECT_EQ(t.op.messages[0].icon, Icon::Exclamation);
        EXPECT_TRUE(t.op.messages[0].text.contains(path)) << c.name;
        EXPECT_EQ(t.op.caption, "ZELVAN") << c.name;
    }
}

TEST_F(ResultsFileTest, AFailedSaveIsReportedAndKeepsTheTables) {
    fillTables();
    const Snapshot before = snapshot();
    // Writing fails because the folder does not exist. The tables, the caption and the file system
    // must stay as they were, apart from one warning.
    const QString path = t.path("chyba/serie.rad");  // no such folder
    t.op.caption = "ZELVAN";
    EXPECT_FALSE(ResultsFile(t.ctx, path, ResultsFileMode::Write));
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].title, "Pozor");
    EXPECT_EQ(t.op.messages[0].icon, Icon::Exclamation);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(t.op.caption, "ZELVAN");
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ResultsFileTest, SavingReplacesAnExistingFileWhole) {
    const QString path = dataPath("serie.rad");
    // 5000 bytes of x, longer than the three-row file, so any leftover tail would show.
    writeFile(path, QByteArray(5000, 'x'));
    ASSERT_TRUE(ResultsFile(t.ctx, path, ResultsFileMode::Write));
    const QByteArray written = readFile(path);
    EXPECT_TRUE(written.startsWith("NEW\r\n 3 \r\n"));
    // Three rows give 2 opening lines and 2 routes of 4 lines each, which is 10 line feeds.
    EXPECT_EQ(written.count('\n'), 10);
    EXPECT_FALSE(written.contains('x'));
}

TEST(ResultsFileMorvik, LoadingNamesTheFileInItsRealCaseAfterOneBlank) {
    TestContext t(morvikVariant());
    t.ctx.state.RowCount = 1;
    SetupRouteTable(t.ctx, t.ctx.table1);
    SetupRouteTable(t.ctx, t.ctx.table2);
    const QString path = t.path("vysledky.rad");
    ASSERT_TRUE(ResultsFile(t.ctx, path, ResultsFileMode::Write));
    EXPECT_EQ(t.op.caption, "MORVIK  [" + path + "]");
    ASSERT_TRUE(ResultsFile(t.ctx, path, ResultsFileMode::Read));
    // After a load the caption has one blank before the bracket, where after the save above it had
    // two.
    EXPECT_EQ(t.op.caption, "MORVIK [" + path + "]");
}

}  // namespace
}  // namespace rad

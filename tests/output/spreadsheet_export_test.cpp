// The spreadsheet export: which cells become numbers, the compacted columns,
// a workbook read back from its XML, the CSV files, and failures that leave
// nothing half-written.

#include "output/spreadsheet_export.h"

#include "tables/route_table_fixture.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QXmlStreamReader>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <map>

namespace rad {
namespace {

using Type = SheetCell::Type;

// Table-driven check of exportCell. A cell becomes a number only when its whole text, spaces
// around it aside, is one number, with either a comma or a point as the decimal mark. The expected
// format keeps the text's own notation: "0,1250" gives "0.0000", "1.5E-06" gives "0.0E+00", and
// "1234" gives "0". Slashes, units, a second comma, "inf", the text columns and row 0 all stay
// text, even where the text would parse, as "1" in the header does.
TEST(SpreadsheetCell, NumbersOnlyWhereTheWholeTextIsOne) {
    // Row 0 is the header row. `number` and `format` are read only in the Number cases, and the
    // Text and Empty cases leave them at 0 and "".
    struct Case {
        int row, column;
        const char* text;
        Type type;
        double number;
        const char* format;
    };
    const Case cases[] = {
        {1, Volume, "1,25", Type::Number, 1.25, "0.00"},
        {1, Volume, " 1,25 ", Type::Number, 1.25, "0.00"},
        {1, Activity, "3.4567E-01", Type::Number, 0.34567, "0.0000E+00"},
        {1, Activity, "3,4567E-01", Type::Number, 0.34567, "0.0000E+00"},
        {1, Nda, "-2,5000E+00", Type::Number, -2.5, "0.0000E+00"},
        {1, RowEfficiency, "0,1250", Type::Number, 0.125, "0.0000"},
        {1, RowEfficiency, "1.5E-06", Type::Number, 1.5e-6, "0.0E+00"},
        {1, Count1, "1234", Type::Number, 1234, "0"},
        {1, RowNo, "3", Type::Number, 3, "0"},
        {1, CirculationMinutes, "1e5", Type::Number, 1e5, "0E+00"},
        {1, Activity, " < NDA", Type::Text, 0, ""},
        {1, Activity, "< NDA", Type::Text, 0, ""},
        {1, StartTime, "05.03.2024 08:07", Type::Text, 0, ""},
        {1, FactorB, "0,97759 / 3,00", Type::Text, 0, ""},
        {1, BackgroundCountsTime, "1200/3600", Type::Text, 0, ""},
        {1, TimeRepeats, "600/3", Type::Text, 0, ""},
        {1, Volume, "1,2,3", Type::Text, 0, ""},
        {1, Volume, "inf", Type::Text, 0, ""},
        {1, Volume, "12 l", Type::Text, 0, ""},
        // The sample number, the chamber and the description stay text.
        {1, SampleNo, "1,25", Type::Text, 0, ""},
        {1, SampleNo, "007", Type::Text, 0, ""},
        {1, SampleNo, "ABE1", Type::Text, 0, ""},
        {1, ChamberName, "2E5       ", Type::Text, 0, ""},
        {1, Description, "Voda, Brno", Type::Text, 0, ""},
        {1, Description, "12", Type::Text, 0, ""},
        {1, Kind, "VZO", Type::Text, 0, ""},
        // The header row is text.
        {0, Volume, "V[l]", Type::Text, 0, ""},
        {0, Count1, "1", Type::Text, 0, ""},
        {1, Volume, "", Type::Empty, 0, ""},
        {0, Volume, "", Type::Empty, 0, ""},
    };
    // SCOPED_TRACE names the text and the column, so a failure inside the loop shows which case it
    // came from.
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const SheetCell cell = exportCell(c.row, c.column, text);
        SCOPED_TRACE(std::string(c.text) + " in column " + std::to_string(c.column));
        EXPECT_EQ(cell.type, c.type);
        // Only Number cases have their value and format compared. Text cells must come back
        // exactly as given, leading space of " < NDA" included. Empty cells are checked for their
        // type alone.
        if (c.type == Type::Number) {
            EXPECT_DOUBLE_EQ(cell.number, c.number);
            EXPECT_EQ(cell.numberFormat, QString::fromUtf8(c.format));
        }
        if (c.type == Type::Text) EXPECT_EQ(cell.text, text);
    }
}

// Fixture with two data rows in both route tables. Route 1 covers a code, a sample number with
// leading zeros, a description holding a semicolon and quotes (for CSV quoting), comma-decimal and
// scientific numbers, a marker text "hidden", and a factor pair. Its row 2 holds " < NDA" and a
// count. Route 2 gets only its kind, so its sheet can be told apart from route 1's.
class SpreadsheetExport : public test::RouteTableFixture {
protected:
    SpreadsheetExport() {
        // RowCount and the table size are both 2, so an exported sheet has the header row 0 plus
        // rows 1 and 2, three rows in all.
        t.ctx.state.RowCount = 2;
        ResizeRouteTables(t.ctx, 2);
        RouteTable& r1 = table1();
        r1.setCell(1, Kind, QStringLiteral("VZO"));
        r1.setCell(1, SampleNo, QStringLiteral("007"));
        r1.setCell(1, Description, QStringLiteral("Voda; \"Brno\""));
        r1.setCell(1, Volume, QStringLiteral("1,25"));
        r1.setCell(1, Activity, QStringLiteral("3,4567E-01"));
        // The workbook test checks that this marker appears in no cell, which shows that the
        // left-out column's text never reaches the sheet.
        r1.setCell(1, RelUncertainty, QStringLiteral("hidden"));
        r1.setCell(1, FactorA, QStringLiteral("0,97759 / 3,00"));
        r1.setCell(2, Activity, QStringLiteral(" < NDA"));
        r1.setCell(2, Count1, QStringLiteral("1234"));
        table2().setCell(1, Kind, QStringLiteral("POZ"));
    }

    // mkpath does nothing when DATA already exists, so this can be called for every file name.
    // Keeping all outputs in DATA lets the tests list the folder to see exactly what an export
    // left behind.
    QString dataPath(const QString& name) {
        QDir().mkpath(t.path(QStringLiteral("DATA")));
        return t.path(QStringLiteral("DATA/") + name);
    }
};

// morvik's hidden columns 9, 18 and 22 sit between visible ones.
TEST_F(SpreadsheetExport, HiddenColumnsAreLeftOutWithoutGaps) {
    // Width 0 hides a column. The default table exports 25 columns; hiding 9 and 22 as well leaves
    // 23 (18 is already hidden), which the size checks below expect.
    for (const int c : {9, 18, 22}) table1().setColumnWidth(c, 0);
    table1().setCell(1, CirculationMinutes, QStringLiteral("30"));
    table1().setCell(1, BackgroundCountsTime, QStringLiteral("12/600"));
    table1().setCell(1, FactorA, QStringLiteral("0,97338 / 20,00"));
    const ExportSheet sheet = exportSheet(table1());
    EXPECT_EQ(sheet.name, QStringLiteral("TRASA 1"));
    ASSERT_EQ(sheet.rows.size(), 3u);
    EXPECT_EQ(sheet.rows[0].size(), 23u);
    EXPECT_EQ(sheet.columnWidths.size(), 23u);
    // Table column 10 lands in sheet column 10 and table column 19 in sheet
    // column 18 (counted from 1), the header row as well.
    EXPECT_EQ(sheet.rows[1][9].text, QStringLiteral("12/600"));
    // Worked mapping: table column 9 is hidden, so table column 10 moves to index 9. Table column
    // 19 has both 9 and 18 before it, so it moves to index 17. The header cells shift in the same
    // way.
    EXPECT_EQ(sheet.rows[0][9].text, QStringLiteral("Np[Imp] / t[s]"));
    EXPECT_EQ(sheet.rows[1][17].text, QStringLiteral("0,97338 / 20,00"));
    EXPECT_EQ(sheet.rows[0][17].text, QStringLiteral("A / t1 [den] "));
    // No hidden column comes before table column 4, so it keeps index 4. Its 3550 twips become
    // about 33.1 sheet width units, and 0 twips become 0.
    EXPECT_NEAR(sheet.columnWidths[4], sheetColumnWidth(3550), 1e-9);
    EXPECT_NEAR(sheetColumnWidth(3550), 33.1, 0.1);
    EXPECT_EQ(sheetColumnWidth(0), 0);

    // 1 twip is not wider than 1.
    table1().setColumnWidth(5, 1);
    // Giving column 5 a width of 1 takes the count from 23 to 22, so width 1 counts as hidden.
    // Width 2 brings the count back to 23.
    EXPECT_EQ(exportSheet(table1()).rows[0].size(), 22u);
    table1().setColumnWidth(5, 2);
    EXPECT_EQ(exportSheet(table1()).rows[0].size(), 23u);
}

// The entry `name` of the zip file `path`.
QByteArray zipEntry(const QString& path, const QString& name) {
    QProcess unzip;
    // `unzip -p` writes the entry to standard output, so the test needs unzip on the PATH. A
    // timeout or a missing entry only fails an EXPECT, and the empty output then shows up as later
    // parse or lookup failures.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    EXPECT_TRUE(unzip.waitForFinished(10000));
    return unzip.readAllStandardOutput();
}

// The raw attribute and value strings of one <c> element, read without interpretation.
struct XlsxCell {
    QString type;   // attribute t: "s" for a shared string, absent for a number
    QString style;  // attribute s
    QString value;  // element v
};

// Maps each cell reference, such as "B2", to its attributes. `ref` carries the reference of the
// last <c> to the <v> that follows inside it. A cell without a <v> keeps an empty value, and a
// repeated reference overwrites the earlier one. An XML error fails the test, but whatever was
// parsed up to that point is still returned.
std::map<QString, XlsxCell> sheetCells(const QByteArray& xml) {
    std::map<QString, XlsxCell> cells;
    QXmlStreamReader r(xml);
    QString ref;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("c")) {
            ref = r.attributes().value(QLatin1String("r")).toString();
            cells[ref] = {r.attributes().value(QLatin1String("t")).toString(),
                          r.attributes().value(QLatin1String("s")).toString(),
                          {}};
        } else if (r.isStartElement() && r.name() == QLatin1String("v")) {
            cells[ref].value = r.readElementText();
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return cells;
}

// The texts come back in document order. For sharedStrings.xml the workbook test uses that
// position as the shared-string index that a cell's value refers to.
QStringList elementTexts(const QByteArray& xml, const QString& element) {
    QStringList out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == element) out.append(r.readElementText());
    }
    return out;
}

// Gives one entry for each matching element, in document order, and an empty string where the
// attribute is absent.
QStringList attributeValues(const QByteArray& xml, const QString& element, const QString& name) {
    QStringList out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == element)
            out.append(r.attributes().value(name).toString());
    }
    return out;
}

// Exports both routes of the fixture as one workbook, then reads workbook.xml, sharedStrings.xml,
// both sheets and styles.xml back from the zip. It checks the sheet names, text and number cells,
// number formats and column widths.
TEST_F(SpreadsheetExport, WorkbookReadBackHoldsOneSheetPerRouteWithTypedCells) {
    const QString path = dataPath(QStringLiteral("seria.xlsx"));
    const Result<QStringList> written =
        ExportResults(t.ctx, {path, ExportFormat::Xlsx, true, true});
    ASSERT_TRUE(written) << written.error().message.toStdString();
    EXPECT_EQ(*written, QStringList{path});
    // A successful export adds no message to op.messages.
    EXPECT_TRUE(t.op.messages.empty());
    // Nothing but the workbook is left in the folder.
    EXPECT_EQ(QDir(t.path(QStringLiteral("DATA"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("seria.xlsx")});

    EXPECT_EQ(attributeValues(zipEntry(path, QStringLiteral("xl/workbook.xml")),
                              QStringLiteral("sheet"), QStringLiteral("name")),
              (QStringList{QStringLiteral("TRASA 1"), QStringLiteral("TRASA 2")}));
    const QStringList strings =
        elementTexts(zipEntry(path, QStringLiteral("xl/sharedStrings.xml")), QStringLiteral("t"));
    // Fails unless the cell is a shared-string cell. An index outside the list yields an empty
    // QString through QStringList::value, so a wrong index fails the comparison without crashing
    // the test.
    const auto sharedString = [&](const XlsxCell& c) {
        EXPECT_EQ(c.type, QStringLiteral("s"));
        return strings.value(c.value.toInt());
    };
    const std::map<QString, XlsxCell> cells =
        sheetCells(zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    // Row 1 is the header row; columns A..R are table columns 0..17, S is 19.
    EXPECT_EQ(sharedString(cells.at(QStringLiteral("E1"))), QStringLiteral("Popis"));
    EXPECT_EQ(sharedString(cells.at(QStringLiteral("S1"))), QStringLiteral("A / t1 [den] "));
    EXPECT_EQ(sharedString(cells.at(QStringLiteral("B2"))), QStringLiteral("VZO"));
    EXPECT_EQ(sharedString(cells.at(QStringLiteral("C2"))), QStringLiteral("007"));
    EXPECT_EQ(sharedString(cells.at(QStringLiteral("E2"))), QStringLiteral("Voda; \"Brno\""));
    EXPECT_EQ(sharedString(cells.at(QStringLiteral("S2"))), QStringLiteral("0,97759 / 3,00"));
    // O3 is Activity in row 2. Its " < NDA" stays a string, leading space included.
    EXPECT_EQ(sharedString(cells.at(QStringLiteral("O3"))), QStringLiteral(" < NDA"));
    // Numbers: no type attribute, the value in the file's own notation.
    EXPECT_EQ(cells.at(QStringLiteral("A2")).type, QString());
    // The row number in column A is written as a number.
    EXPECT_EQ(cells.at(QStringLiteral("A2")).value, QStringLiteral("1"));
    EXPECT_EQ(cells.at(QStringLiteral("G2")).type, QString());
    // "1,25" from the table is stored as a number with a point, which is what the XML notation
    // uses.
    EXPECT_DOUBLE_EQ(cells.at(QStringLiteral("G2")).value.toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(cells.at(QStringLiteral("O2")).value.toDouble(), 0.34567);
    EXPECT_DOUBLE_EQ(cells.at(QStringLiteral("W3")).value.toDouble(), 1234);
    // Hidden column 18 is not written; empty cells are not either.
    for (const auto& [ref, cell] : cells) EXPECT_NE(cell.value, QStringLiteral("hidden"));
    // Column D is empty in the fixture, and empty cells get no <c> element at all. The test uses
    // count, because cells.at would throw on a missing key.
    EXPECT_EQ(cells.count(QStringLiteral("D2")), 0u);

    // The number formats follow the cells: scientific and two places.
    const QByteArray styles = zipEntry(path, QStringLiteral("xl/styles.xml"));
    const QStringList formats =
        attributeValues(styles, QStringLiteral("numFmt"), QStringLiteral("formatCode"));
    EXPECT_TRUE(formats.contains(QStringLiteral("0.0000E+00")));
    EXPECT_TRUE(formats.contains(QStringLiteral("0.00")));
    // The scientific and two-place cells need different style indexes, because each style carries
    // one number format.
    EXPECT_NE(cells.at(QStringLiteral("O2")).style, cells.at(QStringLiteral("G2")).style);

    // Column widths follow the table's.
    const QByteArray sheetXml = zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QStringList widths =
        attributeValues(sheetXml, QStringLiteral("col"), QStringLiteral("width"));
    // The guard keeps the index 4 read below inside the list.
    ASSERT_GE(widths.size(), 5);
    EXPECT_GT(widths[4].toDouble(), 30);  // "Popis", 3550 twips
    EXPECT_LT(widths[0].toDouble(), 5);   // "č", 350 twips

    const std::map<QString, XlsxCell> second =
        sheetCells(zipEntry(path, QStringLiteral("xl/worksheets/sheet2.xml")));
    // The second sheet holds route 2, whose only text is its kind "POZ" in row 1.
    EXPECT_EQ(sharedString(second.at(QStringLiteral("B2"))), QStringLiteral("POZ"));
}

TEST_F(SpreadsheetExport, CsvWritesOneFilePerChosenRoute) {
    // With the CSV filter and only route 2 chosen, the base name "seria" gets the CSV format and
    // the file name "seria_2.csv". No file is made for route 1.
    const ExportRequest request =
        exportRequestFor(dataPath(QStringLiteral("seria")), true, false, true);
    EXPECT_EQ(request.format, ExportFormat::Csv);
    const Result<QStringList> only2 = ExportResults(t.ctx, request);
    ASSERT_TRUE(only2);
    EXPECT_EQ(*only2, QStringList{dataPath(QStringLiteral("seria_2.csv"))});
    EXPECT_FALSE(QFile::exists(dataPath(QStringLiteral("seria_1.csv"))));

    // With a point as separator, "1,25" is written as 1.25 and "3,4567E-01" as 3.4567E-01. The
    // factor pair is not a number and keeps its comma.
    t.ctx.decimalSeparator = QLatin1Char('.');
    const Result<QStringList> both = ExportResults(
        t.ctx, {dataPath(QStringLiteral("seria.csv")), ExportFormat::Csv, true, true});
    ASSERT_TRUE(both);
    EXPECT_EQ(both->size(), 2);
    const QByteArray csv = test::readFile(dataPath(QStringLiteral("seria_1.csv")));
    // The file starts with the 3-byte UTF-8 byte order mark, which mid(3) skips.
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    const QList<QByteArray> lines = csv.mid(3).split('\n');
    ASSERT_EQ(lines.size(), 4);  // three rows and the empty text after the last CR LF
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(lines[i].endsWith('\r')) << i;
    // chopped(1) drops the CR that ends every line.
    const QString row1 = QString::fromUtf8(lines[1].chopped(1));
    // 25 visible columns, the description quoted with its quotes doubled,
    // numbers with the locale's point, a factor pair left as it stands.
    EXPECT_EQ(row1, QStringLiteral("1;VZO;007;;\"Voda; \"\"Brno\"\"\";;1.25;;;;;;;;3.4567E-01;;;;"
                                   "0,97759 / 3,00;;;;;;"));
    // The header row comes first, and its fields are texts such as "č".
    EXPECT_EQ(QString::fromUtf8(lines[0]).section(u';', 0, 2), QStringLiteral("č;Kód;č. vzorky"));
    EXPECT_EQ(QString::fromUtf8(lines[2]).section(u';', 14, 14), QStringLiteral(" < NDA"));

    // The separator passed to formatCsv decides the output here: with ',' the value 1.25 comes out
    // as "1,25" again.
    t.ctx.decimalSeparator = QLatin1Char(',');
    const ExportSheet sheet = exportSheet(table1());
    EXPECT_TRUE(
        QString::fromUtf8(formatCsv(sheet, QLatin1Char(','))).contains(QStringLiteral(";1,25;")));
}

// A results file from elsewhere can carry a formula in any text cell; the
// CSV shows it as text, while negative results stay numbers.
TEST_F(SpreadsheetExport, CsvWritesFormulaLikeTextsAsTextAndNegativeNumbersAsNumbers) {
    // Worked rules: a text starting with '=', '@', '+' or '-' that is not a number gets a leading
    // apostrophe, so "-x" becomes "'-x". Numbers such as "-1,5", "-2,7780E-01" and the sample
    // number "-5" are written unchanged. A field is quoted only when it holds ';' or '"', and its
    // quotes are then doubled, as the HYPERLINK text shows.
    RouteTable& r1 = table1();
    r1.setCell(1, SampleNo, QStringLiteral("=HYPERLINK(\"http://x\";\"y\")"));
    r1.setCell(1, Description, QStringLiteral("@SUM(A1:A9)"));
    r1.setCell(1, Volume, QStringLiteral("-1,5"));
    r1.setCell(1, Activity, QStringLiteral("-2,7780E-01"));
    r1.setCell(1, FactorA, QStringLiteral("+cmd|' /C calc'!A0"));
    r1.setCell(2, SampleNo, QStringLiteral("-5"));
    r1.setCell(2, Description, QStringLiteral("-x"));
    // mid(3) skips the byte order mark, and the rows are split at CR LF.
    const QStringList rows = QString::fromUtf8(formatCsv(exportSheet(r1), QLatin1Char(',')).mid(3))
                                 .split(QStringLiteral("\r\n"));
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(
        rows[1],
        QStringLiteral("1;VZO;\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\";;'@SUM(A1:A9);;-1,5;;;"
                       ";;;;;-2,7780E-01;;;;'+cmd|' /C calc'!A0;;;;;;"));
    EXPECT_EQ(rows[2].section(u';', 2, 2), QStringLiteral("-5"));
    EXPECT_EQ(rows[2].section(u';', 4, 4), QStringLiteral("'-x"));
}

// The workbook is created as every other file the programs save: what the
// umask leaves of rw-rw-rw-, or the mode of the file it replaces. Leftovers
// of a killed export are removed as a save's are.
TEST_F(SpreadsheetExport, WorkbookGetsThePermissionsOfAnyOtherSave) {
    // Returns the permission bits, or 0 when stat fails, so a missing file never matches an
    // expected mode.
    const auto modeOf = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0u;
    };
    const QString xlsx = dataPath(QStringLiteral("seria.xlsx"));
    // The leftover is named after the workbook path plus a suffix and dated an hour back. The
    // export must remove it, as checked below.
    const QString leftover = xlsx + QStringLiteral(".kPVnxZ");
    test::writeFile(leftover, "killed");
    {
        QFile old(leftover);
        ASSERT_TRUE(old.open(QIODevice::ReadWrite));
        ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600),
                                    QFileDevice::FileModificationTime));
    }
    // Worked mode: 0666 with umask 027 masks to 0640 for both the workbook and the CSV file. The
    // old umask is restored before the ASSERTs, so a failure cannot leave it changed for later
    // tests.
    const mode_t previous = ::umask(027);
    const Result<QStringList> book = ExportResults(t.ctx, {xlsx, ExportFormat::Xlsx, true, true});
    const Result<QStringList> csv = ExportResults(
        t.ctx, {dataPath(QStringLiteral("seria.csv")), ExportFormat::Csv, true, false});
    ::umask(previous);
    ASSERT_TRUE(book);
    ASSERT_TRUE(csv);
    EXPECT_EQ(modeOf(xlsx), 0640u);
    EXPECT_EQ(modeOf(dataPath(QStringLiteral("seria_1.csv"))), 0640u);
    EXPECT_FALSE(QFile::exists(leftover));

    // The umask is back to its old value now, so a mode of 0600 after the export can only come
    // from the file it replaced.
    ASSERT_TRUE(QFile::setPermissions(xlsx, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(ExportResults(t.ctx, {xlsx, ExportFormat::Xlsx, true, false}));
    EXPECT_EQ(modeOf(xlsx), 0600u);
    // The status line names the folder in native separators, followed by the file name.
    EXPECT_EQ(t.op.status[1], QStringLiteral("Exportované do %1: seria.xlsx")
                                  .arg(QDir::toNativeSeparators(t.path(QStringLiteral("DATA")))));
    // Only the two exports are left: the leftover is gone and no temporary file remains.
    EXPECT_EQ(QDir(t.path(QStringLiteral("DATA"))).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("seria.xlsx"), QStringLiteral("seria_1.csv")}));
}

// A missing folder makes the export fail with exactly one message. The message has a fixed opening
// and a parenthesised detail naming the file, shows the exclamation icon, and no file is created.
TEST_F(SpreadsheetExport, FailureIsReportedWithTheFileAndLeavesNothingBehind) {
    const QString missing = t.path(QStringLiteral("NOFOLDER/seria.xlsx"));
    const Result<QStringList> xlsx =
        ExportResults(t.ctx, {missing, ExportFormat::Xlsx, true, true});
    ASSERT_FALSE(xlsx);
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_TRUE(t.op.messages[0].text.startsWith(
        QStringLiteral("Nastala chyba pri transporte dát do MS Excel.\n(")));
    EXPECT_TRUE(t.op.messages[0].text.contains(QStringLiteral("seria.xlsx")));
    EXPECT_EQ(t.op.messages[0].icon, Icon::Exclamation);
    EXPECT_FALSE(QFile::exists(missing));

    // An existing workbook stays as it was when the new one cannot be made:
    // here the name is taken by a folder.
    const QString taken = dataPath(QStringLiteral("taken.xlsx"));
    // A folder takes the workbook's name, so the new file cannot replace it. The listing then
    // shows that only that folder remains, with no temporary file beside it.
    QDir().mkpath(taken);
    EXPECT_FALSE(ExportResults(t.ctx, {taken, ExportFormat::Xlsx, true, false}));
    EXPECT_EQ(QDir(t.path(QStringLiteral("DATA")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("taken.xlsx")});

    const Result<QStringList> csv = ExportResults(
        t.ctx, {t.path(QStringLiteral("NOFOLDER/seria.csv")), ExportFormat::Csv, true, false});
    ASSERT_FALSE(csv);
    // The failure with the taken name added the second message, and this CSV failure adds the
    // third. It names the per-route file "seria_1.csv", not the "seria.csv" that was asked for.
    ASSERT_EQ(t.op.messages.size(), 3u);
    EXPECT_TRUE(t.op.messages[2].text.contains(QStringLiteral("seria_1.csv")));
}

TEST_F(SpreadsheetExport, SaveDialogStartsInDataWithTheResultsName) {
    // With no results file the dialog starts in DATA. Once there is one, the dialog proposes its
    // name with ".rad" replaced by ".xlsx".
    EXPECT_EQ(exportDefaultPath(t.ctx), t.path(QStringLiteral("DATA")));
    t.ctx.state.ResultsFileName = t.path(QStringLiteral("DATA/SERIA 12.rad"));
    EXPECT_EQ(exportDefaultPath(t.ctx), t.path(QStringLiteral("DATA/SERIA 12.xlsx")));

    struct Case {
        const char* chosen;
        bool csvFilter;
        const char* path;
        ExportFormat format;
    };
    // An extension of .xlsx or .csv, in any case, wins over the chosen filter. A path without an
    // extension gets the filter's extension. Any other extension, such as ".rad", is kept and gets
    // ".xlsx" appended.
    for (const Case c : {Case{"/d/a.xlsx", false, "/d/a.xlsx", ExportFormat::Xlsx},
                         Case{"/d/a", false, "/d/a.xlsx", ExportFormat::Xlsx},
                         Case{"/d/a", true, "/d/a.csv", ExportFormat::Csv},
                         Case{"/d/a.CSV", false, "/d/a.CSV", ExportFormat::Csv},
                         Case{"/d/a.xlsx", true, "/d/a.xlsx", ExportFormat::Xlsx},
                         Case{"/d/a.rad", false, "/d/a.rad.xlsx", ExportFormat::Xlsx}}) {
        const ExportRequest r =
            exportRequestFor(QString::fromUtf8(c.chosen), c.csvFilter, true, true);
        EXPECT_EQ(r.path, QString::fromUtf8(c.path));
        EXPECT_EQ(r.format, c.format) << c.chosen;
    }
    // The CSV of each chosen route gets "_1" or "_2" inserted before the extension.
    EXPECT_EQ(exportPaths({QStringLiteral("/d/a.csv"), ExportFormat::Csv, true, true}),
              (QStringList{QStringLiteral("/d/a_1.csv"), QStringLiteral("/d/a_2.csv")}));
}

}  // namespace
}  // namespace rad

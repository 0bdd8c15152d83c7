// The register as the window lists it and writes it to CSV: each value as the
// store gives it, numbers as numbers with the decimal separator asked for.

#include "records/register_list.h"

#include "records/journal_entries_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rad {
namespace {

// Uses the row of sample V-2 from the sample journal written by JournalFolder.
TEST(RegisterList, ValuesAreShownAsTheStoreGivesThem) {
    QTemporaryDir dir;
    test::JournalFolder f(dir.path());
    ASSERT_NO_FATAL_FAILURE(f.writeSampleJournal());
    const auto found = f.records.store()->searchRegister({.text = QStringLiteral("v-2")});
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 1u);
    const records::RegisterRow& row = found->front();

    using T = records::RegisterValue::Type;
    struct Case {
        records::RegisterColumn column;
        T type;
        const char* text;
    } const cases[] = {
        {records::RegisterColumn::Route, T::Number, "1"},
        {records::RegisterColumn::Row, T::Number, "2"},
        {records::RegisterColumn::SampleCode, T::Text, "V-2"},
        {records::RegisterColumn::Description, T::Text, "Studňa pri škole"},
        {records::RegisterColumn::Sampling, T::Text, "01.03.2024 08:30"},
        {records::RegisterColumn::SampleCounts, T::Number, "4520"},
        {records::RegisterColumn::SampleTime, T::Number, "600"},
        // The value as saved last, "1,300E+01".
        {records::RegisterColumn::Activity, T::Number, "13"},
        {records::RegisterColumn::Nva, T::Number, "0.52"},
        {records::RegisterColumn::Uncertainty, T::Empty, ""},
    };
    for (const Case& c : cases) {
        // The header of the column names each failing case, so headers must be indexable by the
        // column's number.
        SCOPED_TRACE(records::registerHeaders().value(int(c.column)).toStdString());
        const records::RegisterValue v = records::registerValue(row, c.column);
        EXPECT_EQ(v.type, c.type);
        EXPECT_EQ(v.text, QString::fromUtf8(c.text));
    }
    // One header per column; Count is the number of columns.
    EXPECT_EQ(records::registerHeaders().size(), int(records::RegisterColumn::Count));
}

// A row with no station shows its plain path, and a row with a station shows "station: path". An
// empty station is always the program's own; a named one is own only when it equals the given
// station.
TEST(RegisterList, RowsOfOtherStationsNameTheirStationAndAreNotOpenedHere) {
    records::RegisterRow own;
    own.file = QStringLiteral("/lab/DATA/a.rad");
    records::RegisterRow mine = own;
    mine.station = QStringLiteral("k1");
    records::RegisterRow theirs = own;
    theirs.station = QStringLiteral("k2");
    EXPECT_EQ(records::registerValue(own, records::RegisterColumn::File).text, own.file);
    EXPECT_EQ(records::registerValue(theirs, records::RegisterColumn::File).text,
              QStringLiteral("k2: /lab/DATA/a.rad"));
    EXPECT_TRUE(records::isOwnRow(own, QString()));
    EXPECT_TRUE(records::isOwnRow(mine, QStringLiteral("k1")));
    EXPECT_FALSE(records::isOwnRow(theirs, QStringLiteral("k1")));
    // Without a server of its own the program opens no station's file.
    EXPECT_FALSE(records::isOwnRow(theirs, QString()));
}

TEST(RegisterList, CsvWritesNumbersWithTheSeparatorAndTextsSafely) {
    records::RegisterRow r;
    r.file = QStringLiteral("/lab/DATA/den.rad");
    r.route = 2;
    r.row = 3;
    r.kind = QStringLiteral("VZO");
    r.sampleCode = QStringLiteral("-V1");  // a text a spreadsheet would run
    r.description = QStringLiteral("studňa; pri škole");
    r.activity = 12.5;
    r.nva = QStringLiteral("<NVA");
    const QByteArray comma = records::registerCsv({r}, QLatin1Char(','));
    // The CSV starts with the UTF-8 byte order mark.
    ASSERT_TRUE(comma.startsWith("\xEF\xBB\xBF"));
    // Splitting on CRLF gives three parts, since the data row ends with its own CRLF and leaves an
    // empty last part.
    const QStringList lines = QString::fromUtf8(comma.mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], records::registerHeaders().join(u';'));
    // Fields are always split by ';', whatever the decimal separator. The leading '-' gets an
    // apostrophe, the description with ';' is quoted, and with ',' as separator the activity is
    // written as 12,5.
    EXPECT_EQ(lines[1], QStringLiteral("/lab/DATA/den.rad;2;3;VZO;'-V1;\"studňa; pri škole\";;;;;"
                                       ";;;;12,5;;<NVA;;"));
    // With '.' the same activity is written as 12.5.
    EXPECT_TRUE(QString::fromUtf8(records::registerCsv({r}, QLatin1Char('.')))
                    .contains(QStringLiteral(";12.5;")));
}

}  // namespace
}  // namespace rad

// "Register výsledkov" driven through its widgets: the search by text
// (ignoring case), kind and chamber (pick lists, ignoring case), the list
// following the records while it is open, the double-click that asks for a
// row's file, and the list as CSV and as an .xlsx workbook.

#include "records/register_window.h"

#include "output/register_export.h"
#include "records/journal_entries_fixture.h"
#include "records/register_list.h"
#include "support/test_context.h"
#include "support/window_language_ui.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QXmlStreamReader>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace rad {
namespace {

class RegisterWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(f.writeSampleJournal());
        t.ctx.records = &f.records;
        window.resize(1000, 500);
        window.show();
    }
    void TearDown() override { t.ctx.records = nullptr; }

    QLineEdit* field(const char* name) {
        auto* w = window.findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QPushButton* button(const char* name) {
        auto* w = window.findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QStringList listedCodes() {
        QStringList codes;
        const int column = int(records::RegisterColumn::SampleCode);
        for (int r = 0; r < window.model()->rowCount(); ++r)
            codes << window.model()->item(r, column)->text();
        return codes;
    }

    test::TestContext t;
    test::JournalFolder f{t.dir.path()};
    RegisterWindow window{t.ctx, writeRegisterXlsx};
};

TEST_F(RegisterWindowTest, SearchesByTextKindAndChamberIgnoringCase) {
    struct Case {
        const char* name;
        const char* text;
        const char* kind;
        const char* chamber;
        QStringList codes;
    } const cases[] = {
        {"everything", "", "", "", {"V-1", "V-2", "Vrt-7"}},
        {"description in capitals", "ŠKOLE", "", "", {"V-1", "V-2", "Vrt-7"}},
        {"part of a sample code", "v-2", "", "", {"V-2"}},
        {"text and kind", "vrt", "VZO", "", {"Vrt-7"}},
        {"another kind", "", "POZ", "", {}},
        {"chamber", "", "", "K1", {"V-1", "V-2", "Vrt-7"}},
        {"another chamber", "", "", "K2", {}},
        {"kind in small letters", "", "vzo", "", {"V-1", "V-2", "Vrt-7"}},
        {"chamber in small letters", "v-1", "", "k1", {"V-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field("text")->setText(QString::fromUtf8(c.text));
        window.kindBox()->setEditText(QString::fromUtf8(c.kind));
        window.chamberBox()->setEditText(QString::fromUtf8(c.chamber));
        button("search")->click();
        EXPECT_EQ(listedCodes(), c.codes);
        EXPECT_EQ(window.status()->text(), QStringLiteral("Riadkov: %1").arg(c.codes.size()));
    }
    // Typing alone does not search; Enter does, in a pick list too.
    window.kindBox()->setEditText(QString());
    window.chamberBox()->setEditText(QStringLiteral("k1"));
    field("text")->clear();
    QTest::keyClick(window.chamberBox()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(listedCodes(), (QStringList{"V-1", "V-2", "Vrt-7"}));
    window.chamberBox()->setEditText(QString());
    button("search")->click();
    window.model()->removeRows(0, window.model()->rowCount());
    field("text")->setText(QStringLiteral("V-1"));
    EXPECT_EQ(listedCodes().size(), 0);
    QTest::keyClick(field("text"), Qt::Key_Return);
    EXPECT_EQ(listedCodes(), QStringList{"V-1"});
}

TEST_F(RegisterWindowTest, ThePickListsOfferTheKindsAndTheChambersKnown) {
    window.setChamberNames([] { return QStringList{"K1        ", "K7", "k7", ""}; });
    button("search")->click();
    const auto entries = [](const QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    };
    // The first entry sets no filter.
    EXPECT_EQ(entries(window.kindBox()), (QStringList{"", "POZ", "PRB", "SPE", "UCI", "VZO"}));
    // The registry's names and the listed rows' chambers, each once.
    EXPECT_EQ(entries(window.chamberBox()), (QStringList{"", "K1", "K7"}));
    // Picking an entry is searching by it.
    window.kindBox()->setCurrentIndex(window.kindBox()->findText(QStringLiteral("POZ")));
    button("search")->click();
    EXPECT_EQ(listedCodes(), QStringList{});
    // A refill keeps what the field holds.
    EXPECT_EQ(window.kindBox()->currentText(), QStringLiteral("POZ"));
}

TEST_F(RegisterWindowTest, TheListFollowsASaveWhileItIsOpen) {
    field("text")->setText(QStringLiteral("v-"));
    button("search")->click();
    ASSERT_EQ(listedCodes(), (QStringList{"V-1", "V-2"}));
    window.list()->setCurrentIndex(window.model()->index(1, 0));
    // Typed but not searched: the window follows its last search, not this.
    field("text")->setText(QStringLiteral("Vrt"));

    // Another window saves the file with a third sample.
    f.day = f.day.addDays(1);
    f.radBytes =
        test::resultsFixture({test::journalSample(QStringLiteral("V-1"), QStringLiteral("1,0")),
                              test::journalSample(QStringLiteral("V-2"), QStringLiteral("1,3")),
                              test::journalSample(QStringLiteral("V-3"), QStringLiteral("2,0"))});
    ASSERT_TRUE(noteSavedResultsFile(f.records, f.rad, f.radBytes));
    EXPECT_EQ(listedCodes(), (QStringList{"V-1", "V-2"}));  // not before it is looked at again

    // Coming back to the window: it is activated.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window, &activate);
    QCoreApplication::processEvents();
    EXPECT_EQ(listedCodes(), (QStringList{"V-1", "V-2", "V-3"}));
    EXPECT_EQ(window.list()->currentIndex().row(), 1);  // still on V-2
    EXPECT_EQ(window.status()->text(), QStringLiteral("Riadkov: 3"));

    // Activated again with nothing written since: the list is not searched again.
    window.model()->item(0, int(records::RegisterColumn::SampleCode))->setText("untouched");
    QCoreApplication::sendEvent(&window, &activate);
    QCoreApplication::processEvents();
    EXPECT_EQ(listedCodes().value(0), QStringLiteral("untouched"));
}

TEST_F(RegisterWindowTest, TheHeadersCarryTheirUnitsAndTheDesignedSizeShowsEveryColumn) {
    const auto header = [this](records::RegisterColumn c) {
        return window.model()->horizontalHeaderItem(int(c))->text();
    };
    // The unit on a line of its own.
    EXPECT_EQ(header(records::RegisterColumn::Activity), QStringLiteral("Aktivita\n[Bq/l]"));
    EXPECT_EQ(header(records::RegisterColumn::Efficiency), QStringLiteral("Účinnosť\n[1/(Bq·s)]"));
    EXPECT_EQ(header(records::RegisterColumn::SampleTime), QStringLiteral("Čas vzorky\n[s]"));
    // The exports keep their headers.
    EXPECT_EQ(records::registerHeaders().value(int(records::RegisterColumn::Activity)),
              QStringLiteral("Aktivita"));

    button("search")->click();
    window.resize(window.designedSize());
    QCoreApplication::processEvents();
    int columns = 0;
    for (int c = 0; c < window.model()->columnCount(); ++c)
        columns += window.list()->horizontalHeader()->sectionSize(c);
    EXPECT_GE(window.list()->viewport()->width(), columns);
    EXPECT_GE(window.list()->viewport()->height(),
              15 * window.list()->verticalHeader()->defaultSectionSize());
}

TEST_F(RegisterWindowTest, ADoubleClickAsksForTheRowsFile) {
    button("search")->click();
    ASSERT_EQ(listedCodes(), (QStringList{"V-1", "V-2", "Vrt-7"}));
    QSignalSpy asked(&window, &RegisterWindow::openRequested);
    // The view's own double-click signal: a synthetic pair of clicks would
    // depend on the double-click interval.
    emit window.list()->doubleClicked(window.model()->index(2, 5));
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked[0][0].toString(), recordsFileKey(f.other));
    EXPECT_EQ(asked[0][1].toInt(), 2);
    EXPECT_EQ(asked[0][2].toInt(), 1);
}

// The entry `name` of the zip file `path`.
QByteArray zipEntry(const QString& path, const QString& name) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    EXPECT_TRUE(unzip.waitForFinished(10000));
    return unzip.readAllStandardOutput();
}

// Cell reference -> (type attribute, value) of a sheet's XML.
std::map<QString, std::pair<QString, QString>> sheetCells(const QByteArray& xml) {
    std::map<QString, std::pair<QString, QString>> cells;
    QXmlStreamReader r(xml);
    QString ref;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("c")) {
            ref = r.attributes().value(QLatin1String("r")).toString();
            cells[ref].first = r.attributes().value(QLatin1String("t")).toString();
        } else if (r.isStartElement() && r.name() == QLatin1String("v")) {
            cells[ref].second = r.readElementText();
        }
    }
    return cells;
}

TEST_F(RegisterWindowTest, TheListExportsToCsvAndXlsx) {
    field("text")->setText(QStringLiteral("v-"));
    button("search")->click();
    ASSERT_EQ(listedCodes(), (QStringList{"V-1", "V-2"}));

    const QString csv = t.path(QStringLiteral("DATA/register.csv"));
    t.op.queueFile(csv);
    button("exportCsv")->click();
    const QStringList lines =
        QString::fromUtf8(test::readFile(csv).mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], records::registerHeaders().join(u';'));
    // Numbers with the program's decimal separator; the activity as saved last.
    EXPECT_EQ(lines[2], recordsFileKey(f.rad) +
                            QStringLiteral(";1;2;VZO;V-2;Studňa pri škole;K1;01.03.2024 08:30;;"
                                           "02.03.2024 10:00;120;600;4520;600;13;;0,52;;"));

    const QString xlsx = t.path(QStringLiteral("DATA/register.xlsx"));
    t.op.queueFile(xlsx);
    button("exportXlsx")->click();
    EXPECT_EQ(t.op.fileDialogs.back().filter, QStringLiteral("Zošit Excel (*.xlsx)|*.xlsx"));
    const auto cells = sheetCells(zipEntry(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    // Row 3 is V-2: route and row, counts and activity are numbers (no type
    // attribute); the sample code is a shared string.
    const std::pair<const char*, const char*> numbers[] = {
        {"B3", "1"}, {"C3", "2"}, {"M3", "4520"}, {"O3", "13"}, {"Q3", "0.52"}};
    for (const auto& [ref, value] : numbers) {
        SCOPED_TRACE(ref);
        ASSERT_TRUE(cells.count(QString::fromLatin1(ref)));
        EXPECT_EQ(cells.at(QString::fromLatin1(ref)).first, QString());
        EXPECT_EQ(cells.at(QString::fromLatin1(ref)).second, QString::fromLatin1(value));
    }
    EXPECT_EQ(cells.at(QStringLiteral("E3")).first, QStringLiteral("s"));
    EXPECT_FALSE(cells.count(QStringLiteral("P3")));  // no uncertainty: an empty cell
    const QByteArray strings = zipEntry(xlsx, QStringLiteral("xl/sharedStrings.xml"));
    EXPECT_TRUE(strings.contains("V-2"));
    EXPECT_TRUE(strings.contains(QStringLiteral("Kód vzorky").toUtf8()));
    EXPECT_TRUE(zipEntry(xlsx, QStringLiteral("xl/workbook.xml")).contains("name=\"Register\""));
}

// Before the first search, in both languages, every header is as wide as
// its longest line: the empty list gives its columns no width of their own.
TEST(RegisterWindowHeaders, EveryHeaderIsWholeBeforeTheFirstSearch) {
    for (const UiLanguage language : {UiLanguage::Slovak, UiLanguage::English}) {
        test::WindowLanguage shown(language);
        test::TestContext t;
        RegisterWindow window{t.ctx, writeRegisterXlsx};
        window.show();
        const QHeaderView* header = window.list()->horizontalHeader();
        const QFontMetrics metrics(header->font());
        ASSERT_EQ(window.model()->rowCount(), 0);
        for (int c = 0; c < window.model()->columnCount(); ++c) {
            const QString text = window.model()->headerData(c, Qt::Horizontal).toString();
            for (const QString& line : text.split(QLatin1Char('\n')))
                EXPECT_GE(header->sectionSize(c), metrics.horizontalAdvance(line))
                    << line.toStdString();
        }
    }
}

}  // namespace
}  // namespace rad

// "Denník zmien" driven through its widgets: each filter, the old and new
// values of the selected entry, the CSV of the list, a folder without
// records, and the window in the language it speaks.

#include "records/journal_window.h"

#include "records/journal_entries_fixture.h"
#include "records/journal_list.h"
#include "shell/qt_translations.h"
#include "support/test_context.h"
#include "support/window_language_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTranslator>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace rad {
namespace {

// Members are built in declaration order: t's temporary folder, then f's records in that folder,
// then the window on t's context. SetUp writes the sample journal and only then points the context
// at f's records, so the tests search after that.
class JournalWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // writeSampleJournal asserts internally; wrapping it stops SetUp at its first failure.
        ASSERT_NO_FATAL_FAILURE(f.writeSampleJournal());
        t.ctx.records = &f.records;
    }
    // Cleared before the members are destroyed, so the context never points into f's records once
    // they are gone.
    void TearDown() override { t.ctx.records = nullptr; }

    // Looks a widget up by its object name; a missing one is reported by name but still returned
    // as null.
    template <typename W>
    W* child(const char* name) {
        W* w = window.findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }

    // Column 0 of the list model holds each entry's seq as text, so this reads back the listed
    // entries in display order.
    std::vector<qint64> listedSeqs() {
        std::vector<qint64> seqs;
        for (int r = 0; r < window.model()->rowCount(); ++r)
            seqs.push_back(window.model()->item(r, 0)->text().toLongLong());
        return seqs;
    }

    test::TestContext t;
    test::JournalFolder f{t.dir.path()};
    JournalWindow window{t.ctx};
};

// Each case sets every control, so nothing from the previous case leaks in. The kind column holds
// displayed kind names, while the first combo item lists every kind. A bare file name matches
// entries 1 to 3, and a path relative to the program folder matches only entry 5.
TEST_F(JournalWindowTest, EachFilterListsItsEntries) {
    struct Case {
        const char* name;
        std::optional<QDate> since, until;
        const char* file;
        const char* kind;
        std::vector<qint64> seqs;
    } const cases[] = {
        {"no filter", {}, {}, "", "všetky", {1, 2, 3, 4, 5}},
        {"since", QDate(2024, 3, 3), {}, "", "všetky", {3, 4, 5}},
        {"until", {}, QDate(2024, 3, 2), "", "všetky", {1, 2}},
        {"since and until", QDate(2024, 3, 2), QDate(2024, 3, 3), "", "všetky", {2, 3}},
        {"a bare file name", {}, {}, "den.rad", "všetky", {1, 2, 3}},
        {"a path in the program folder", {}, {}, "DATA/iny.rad", "všetky", {5}},
        {"kind", {}, {}, "", "Uloženie", {2}},
        {"kind and file", {}, {}, "den.rad", "Zmena mimo programu", {1}},
        {"nothing found", {}, {}, "ziadny.rad", "všetky", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        child<QCheckBox>("sinceOn")->setChecked(c.since.has_value());
        // The date is set only for an enabled bound; an unchecked box means no bound, even if a
        // date from an earlier case is still in the editor.
        if (c.since) child<QDateEdit>("since")->setDate(*c.since);
        child<QCheckBox>("untilOn")->setChecked(c.until.has_value());
        if (c.until) child<QDateEdit>("until")->setDate(*c.until);
        child<QLineEdit>("file")->setText(QString::fromUtf8(c.file));
        QComboBox* kind = child<QComboBox>("kind");
        // findText gives -1 for text the combo does not offer, and the assert below catches a
        // misspelled kind before it silently selects nothing.
        kind->setCurrentIndex(kind->findText(QString::fromUtf8(c.kind)));
        ASSERT_GE(kind->currentIndex(), 0);
        child<QPushButton>("search")->click();
        EXPECT_EQ(listedSeqs(), c.seqs);
        // The status line counts the listed entries, zero included for the case that finds
        // nothing.
        EXPECT_EQ(window.status()->text(), QStringLiteral("Záznamov: %1").arg(c.seqs.size()));
    }
    // Enter in the file field searches too.
    child<QComboBox>("kind")->setCurrentText(QStringLiteral("všetky"));
    child<QLineEdit>("file")->setText(QStringLiteral("iny.rad"));
    // Return in the file field runs the search without the button; only entry 5 names that file.
    QTest::keyClick(child<QLineEdit>("file"), Qt::Key_Return);
    EXPECT_EQ(listedSeqs(), (std::vector<qint64>{5}));
}

TEST_F(JournalWindowTest, TheSelectedEntryShowsItsOldAndNewValues) {
    child<QPushButton>("search")->click();
    ASSERT_EQ(window.model()->rowCount(), 5);
    // The list's own columns; a save concerns the whole file, so it names
    // no route and no row.
    QStringList save;
    // Columns are seq, time, user, kind, file, route, row and summary. Route and row stay blank
    // for the save in model row 1 (seq 2).
    for (int c = 0; c < window.model()->columnCount(); ++c)
        save << window.model()->item(1, c)->text();
    EXPECT_EQ(save, (QStringList{"2", "2024-03-02 10:00:00", "laborant", "Uloženie",
                                 recordsFileKey(f.rad), "", "", "zmenené bunky: 1"}));

    // Any column of the row selects the entry; column 3 is used here, column 0 below.
    window.list()->setCurrentIndex(window.model()->index(1, 3));
    QTableWidget* cells = window.cells();
    ASSERT_TRUE(cells->isVisibleTo(&window));
    ASSERT_EQ(cells->rowCount(), 1);
    QStringList cell;
    // The cells table lists route, row, column header, old and new, so {"1","2"} means route 1,
    // row 2. Values keep the file's decimal comma and exponent form.
    for (int c = 0; c < cells->columnCount(); ++c) cell << cells->item(0, c)->text();
    EXPECT_EQ(cell.mid(0, 2), (QStringList{"1", "2"}));
    EXPECT_FALSE(cell[2].isEmpty());  // the column's header
    EXPECT_EQ(cell.mid(3), (QStringList{"1,234E+01", "1,300E+01"}));

    // A settings entry: its old and new value.
    window.list()->setCurrentIndex(window.model()->index(3, 0));
    ASSERT_TRUE(window.values()->isVisibleTo(&window));
    ASSERT_EQ(window.values()->rowCount(), 1);
    EXPECT_EQ(window.values()->item(0, 0)->text(), QStringLiteral("FactorS"));
    EXPECT_EQ(window.values()->item(0, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(window.values()->item(0, 2)->text(), QStringLiteral("2"));
    EXPECT_EQ(window.summary()->text(), QStringLiteral("FactorS: 1 → 2"));

    // An evaluation: its details as lines.
    window.list()->setCurrentIndex(window.model()->index(2, 0));
    EXPECT_TRUE(window.details()->isVisibleTo(&window));
    EXPECT_TRUE(window.details()->toPlainText().contains(QStringLiteral("inputs.counts: 4520")));
}

TEST_F(JournalWindowTest, TheListExportsToCsv) {
    child<QComboBox>("kind")->setCurrentIndex(
        child<QComboBox>("kind")->findText(QStringLiteral("Uloženie")));
    child<QPushButton>("search")->click();
    const QString path = t.path(QStringLiteral("DATA/dennik.csv"));
    // The queued path answers the save dialog that exportCsv opens.
    t.op.queueFile(path);
    child<QPushButton>("exportCsv")->click();
    ASSERT_EQ(t.op.fileDialogs.size(), 1u);
    // The filter passes to the operator layer as "description|pattern".
    EXPECT_EQ(t.op.fileDialogs[0].filter, QStringLiteral("CSV (*.csv)|*.csv"));
    // The first three bytes are dropped before decoding, and lines end in CR LF.
    const QStringList lines =
        QString::fromUtf8(test::readFile(path).mid(3)).split(QStringLiteral("\r\n"));
    // Header, the one save line, and an empty piece after the final CR LF: splitting "h\r\nl\r\n"
    // gives three parts.
    ASSERT_EQ(lines.size(), 3);
    // The CSV separates fields with semicolons and writes the stored kind name rather than the
    // shown one. It also writes 0 for the route and row the list leaves blank.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2;2024-03-02 10:00:00;laborant;save;") +
                                    recordsFileKey(f.rad) + QStringLiteral(";0;0;")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("1,234E+01"))) << lines[1].toStdString();

    // An existing file is replaced only when the operator agrees.
    t.op.queueFile(path);
    t.op.queueAnswer(Answer::No);
    EXPECT_FALSE(window.exportCsv());
    EXPECT_TRUE(t.op.allAnswersUsed());
}

// A calibration as the chamber list journals it: old and new fields of the chamber.
void journalCalibration(test::JournalFolder& f) {
    // The chamber name is blank-padded to 10 characters, as the registry stores it; the window is
    // expected to show it trimmed.
    const QJsonObject before{{QStringLiteral("Name"), QStringLiteral("K1        ")},
                             {QStringLiteral("Background"), QStringLiteral("0.1")},
                             {QStringLiteral("Efficiency"), QStringLiteral("0.05")},
                             {QStringLiteral("DateText"), QStringLiteral("01.03.2024 08:00")}};
    QJsonObject after = before;
    after.insert(QStringLiteral("Efficiency"), QStringLiteral("0.052"));
    after.insert(QStringLiteral("DateText"), QStringLiteral("06.03.2024 09:00"));
    f.day = f.day.addDays(1);
    // Route 0 and row 0 tie the entry to the registry file as a whole rather than to a table cell.
    ASSERT_TRUE(
        f.records.journal({records::EntryKind::Calibration,
                           {QDir(f.home).filePath(QStringLiteral("komory.cfg")), 0, 0},
                           QJsonObject{{QStringLiteral("chamber"), QStringLiteral("K1        ")},
                                       {QStringLiteral("what"), QStringLiteral("efficiency")},
                                       {QStringLiteral("old"), before},
                                       {QStringLiteral("new"), after},
                                       // A long path: the summary must not lose its end to it.
                                       {QStringLiteral("recordFile"), QString(300, u'x')}}}));
}

// Row 5 is the only calibration, after the five sample entries. Its summary column must show the
// whole sentence, with the chamber name trimmed, and repeat it as the tooltip.
TEST_F(JournalWindowTest, ACalibrationShowsItsFieldsOldAndNewAndItsWholeSummary) {
    ASSERT_NO_FATAL_FAILURE(journalCalibration(f));
    // The window is sized and shown, so that visibility and word wrap are checked on a laid-out
    // window.
    window.resize(1100, 620);
    window.show();
    window.search();
    ASSERT_EQ(window.model()->rowCount(), 6);
    EXPECT_EQ(window.model()->item(5, 3)->text(), QStringLiteral("Kalibrácia"));
    const QString sentence = QStringLiteral("Komora K1: účinnosť 0.05 → 0.052");
    EXPECT_EQ(window.model()->item(5, 7)->text(), sentence);
    EXPECT_EQ(window.model()->item(5, 7)->toolTip(), sentence);

    window.list()->setCurrentIndex(window.model()->index(5, 0));
    ASSERT_TRUE(window.values()->isVisibleTo(&window));
    QStringList rows;
    // Each value line is joined as key|old|new. They come out in key order, and the padded name
    // shows trimmed as K1.
    for (int r = 0; r < window.values()->rowCount(); ++r)
        rows << window.values()->item(r, 0)->text() + '|' + window.values()->item(r, 1)->text() +
                    '|' + window.values()->item(r, 2)->text();
    EXPECT_EQ(rows, (QStringList{"Background|0.1|0.1", "DateText|01.03.2024 08:00|06.03.2024 09:00",
                                 "Efficiency|0.05|0.052", "Name|K1|K1"}));
    // The whole sentence is shown above the values, wrapped, never cut.
    EXPECT_EQ(window.summary()->text(), sentence);
    EXPECT_TRUE(window.summary()->isVisibleTo(&window));
    EXPECT_TRUE(window.summary()->wordWrap());
}

TEST(JournalWindowInEnglish, KindsSummariesAndColumnsAreEnglishWhileTheCsvKeepsItsTexts) {
    // Loads the English translations for the window while this object lives; the test stops if
    // they are missing.
    test::WindowLanguage english(UiLanguage::English);
    ASSERT_TRUE(english.loaded());
    test::TestContext t;
    test::JournalFolder f{t.dir.path()};
    ASSERT_NO_FATAL_FAILURE(f.writeSampleJournal());
    ASSERT_NO_FATAL_FAILURE(journalCalibration(f));
    t.ctx.records = &f.records;
    JournalWindow window(t.ctx);
    window.search();
    ASSERT_EQ(window.model()->rowCount(), 6);
    QStringList kinds;
    for (int r = 0; r < 6; ++r) kinds << window.model()->item(r, 3)->text();
    // Kinds are translated per row, so the first and fifth entries, both outside changes, read the
    // same.
    EXPECT_EQ(kinds, (QStringList{"Outside change", "Save", "Evaluation", "Settings",
                                  "Outside change", "Calibration"}));
    QComboBox* kind = window.findChild<QComboBox*>(QStringLiteral("kind"));
    QStringList offered;
    for (int i = 0; i < kind->count(); ++i) offered << kind->itemText(i);
    // The combo offers an all-kinds item followed by the twelve kinds in a fixed order.
    EXPECT_EQ(offered, (QStringList{"all", "Save", "Evaluation", "Measurement", "Calibration",
                                    "Chambers", "Settings", "Plateau", "Outside change",
                                    "Sample", "Customer", "Personnel", "Report"}));
    EXPECT_EQ(window.model()->item(1, 7)->text(), QStringLiteral("cells changed: 1"));
    EXPECT_EQ(window.model()->item(5, 7)->text(),
              QStringLiteral("Chamber K1: efficiency 0.05 → 0.052"));

    // The changed cell's column as the English tables name it.
    window.list()->setCurrentIndex(window.model()->index(1, 0));
    ASSERT_EQ(window.cells()->rowCount(), 1);
    EXPECT_EQ(window.cells()->item(0, 2)->text(), QStringLiteral("222Rn act. conc. [Bq/l]"));
    // A first load lists the header row too: shown as the English tables show it.
    window.list()->setCurrentIndex(window.model()->index(0, 0));
    QStringList headerRow;
    // Row "0" of a first load is the file's header line; column 4 holds its new text, which must
    // be shown in English.
    for (int r = 0; r < window.cells()->rowCount(); ++r)
        if (window.cells()->item(r, 1)->text() == QLatin1String("0"))
            headerRow << window.cells()->item(r, 4)->text();
    ASSERT_FALSE(headerRow.isEmpty());
    EXPECT_TRUE(headerRow.contains(QStringLiteral("Kind"))) << headerRow.join('|').toStdString();
    EXPECT_FALSE(headerRow.contains(QStringLiteral("Kód")));

    // A filter by an English word still asks the store for the kind's name.
    kind->setCurrentIndex(kind->findText(QStringLiteral("Calibration")));
    window.search();
    ASSERT_EQ(window.lines().size(), 1u);
    EXPECT_EQ(window.lines()[0].kind, QStringLiteral("calibration"));
    // The CSV keeps the stored kind name and the summary as journaled. The Slovak sentence appears
    // even though the window shows English.
    EXPECT_TRUE(records::journalCsv(window.lines()).contains("calibration;"));
    EXPECT_TRUE(records::journalCsv(window.lines())
                    .contains(QStringLiteral("Komora K1: účinnosť 0.05 → 0.052").toUtf8()));
    // Cleared before the locals are destroyed in reverse order, so the context never points at f's
    // destroyed records.
    t.ctx.records = nullptr;
}

// With no records in the context, a search lists nothing and the status line says why instead of
// failing.
TEST(JournalWindowWithoutRecords, SaysThereAreNone) {
    test::TestContext t;
    t.ctx.records = nullptr;
    JournalWindow window(t.ctx);
    window.search();
    EXPECT_EQ(window.model()->rowCount(), 0);
    EXPECT_EQ(window.status()->text(),
              QStringLiteral("Žiadne záznamy: technické záznamy nie sú k dispozícii."));
}

}  // namespace
}  // namespace rad

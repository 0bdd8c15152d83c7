// "Denník zmien" driven through its widgets: each filter, the old and new
// values of the selected entry, the CSV of the list, and a folder without
// records.

#include "records/journal_window.h"

#include "records/journal_entries_fixture.h"
#include "support/test_context.h"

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
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace rad {
namespace {

class JournalWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(f.writeSampleJournal());
        t.ctx.records = &f.records;
    }
    void TearDown() override { t.ctx.records = nullptr; }

    template <typename W>
    W* child(const char* name) {
        W* w = window.findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }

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
        {"kind", {}, {}, "", "save", {2}},
        {"kind and file", {}, {}, "den.rad", "outside-change", {1}},
        {"nothing found", {}, {}, "ziadny.rad", "všetky", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        child<QCheckBox>("sinceOn")->setChecked(c.since.has_value());
        if (c.since) child<QDateEdit>("since")->setDate(*c.since);
        child<QCheckBox>("untilOn")->setChecked(c.until.has_value());
        if (c.until) child<QDateEdit>("until")->setDate(*c.until);
        child<QLineEdit>("file")->setText(QString::fromUtf8(c.file));
        child<QComboBox>("kind")->setCurrentText(QString::fromUtf8(c.kind));
        child<QPushButton>("search")->click();
        EXPECT_EQ(listedSeqs(), c.seqs);
        EXPECT_EQ(window.status()->text(), QStringLiteral("Záznamov: %1").arg(c.seqs.size()));
    }
    // Enter in the file field searches too.
    child<QComboBox>("kind")->setCurrentText(QStringLiteral("všetky"));
    child<QLineEdit>("file")->setText(QStringLiteral("iny.rad"));
    QTest::keyClick(child<QLineEdit>("file"), Qt::Key_Return);
    EXPECT_EQ(listedSeqs(), (std::vector<qint64>{5}));
}

TEST_F(JournalWindowTest, TheSelectedEntryShowsItsOldAndNewValues) {
    child<QPushButton>("search")->click();
    ASSERT_EQ(window.model()->rowCount(), 5);
    // The list's own columns; a save concerns the whole file, so it names
    // no route and no row.
    QStringList save;
    for (int c = 0; c < window.model()->columnCount(); ++c)
        save << window.model()->item(1, c)->text();
    EXPECT_EQ(save, (QStringList{"2", "2024-03-02 10:00:00", "laborant", "save",
                                 recordsFileKey(f.rad), "", "", "zmenené bunky: 1"}));

    window.list()->setCurrentIndex(window.model()->index(1, 3));
    QTableWidget* cells = window.cells();
    ASSERT_TRUE(cells->isVisibleTo(&window));
    ASSERT_EQ(cells->rowCount(), 1);
    QStringList cell;
    for (int c = 0; c < cells->columnCount(); ++c) cell << cells->item(0, c)->text();
    EXPECT_EQ(cell.mid(0, 2), (QStringList{"1", "2"}));
    EXPECT_FALSE(cell[2].isEmpty());  // the column's header
    EXPECT_EQ(cell.mid(3), (QStringList{"1,234E+01", "1,300E+01"}));

    // A settings entry: its details as lines.
    window.list()->setCurrentIndex(window.model()->index(3, 0));
    EXPECT_TRUE(window.details()->isVisibleTo(&window));
    EXPECT_EQ(window.details()->toPlainText(), QStringLiteral("new: 2\nold: 1\nsetting: FactorS"));
}

TEST_F(JournalWindowTest, TheListExportsToCsv) {
    child<QComboBox>("kind")->setCurrentText(QStringLiteral("save"));
    child<QPushButton>("search")->click();
    const QString path = t.path(QStringLiteral("DATA/dennik.csv"));
    t.op.queueFile(path);
    child<QPushButton>("exportCsv")->click();
    ASSERT_EQ(t.op.fileDialogs.size(), 1u);
    EXPECT_EQ(t.op.fileDialogs[0].filter, QStringLiteral("CSV (*.csv)|*.csv"));
    const QStringList lines =
        QString::fromUtf8(test::readFile(path).mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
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

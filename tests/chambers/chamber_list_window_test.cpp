/*
 * Google Test cases that drive a ChamberListWindow built over a TestContext, whose chamber
 * registry the fixture fills with three records before each test. The tests replay synthetic key
 * and mouse events through QApplication::sendEvent, then check the grid model, the in-place line
 * editor, the list buttons and the komory.cfg file read back with parseChamberFile. Operator input
 * and answers are queued on t.op before the click that consumes them. Saving happens only through
 * Ok, so the registry and the file keep their old state until then.
 */
#include "chambers/chamber_list_window.h"

#include "analysis/efficiency_offer.h"
#include "chambers/chamber_registry.h"
#include "support/test_context.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

// The model tester lives in QtTest, which the window tests link only when
// the build provides it.
#if defined(RAD_HAVE_QTTEST)
#include <QAbstractItemModelTester>
#endif

#include <gtest/gtest.h>

#include <algorithm>

namespace rad {
namespace {

using test::TestContext;

class ChamberListWindowTest : public ::testing::Test {
protected:
    ChamberListWindowTest() {
        // Names are padded to ten characters and the tests compare them verbatim. The third record
        // has zero values and a sixteen-blank date, so it serves as the blank row.
        t.ctx.chambers.Chambers = {
            {QStringLiteral("K1        "), 250.0f, 0.125f, QStringLiteral("01.02.2023 10:30"),
             3600},
            {QStringLiteral("K2        "), 12.5f, 0.0625f, QStringLiteral("02.03.2023 11:45"), 60},
            {QStringLiteral("A.1       "), 0.0f, 0.0f, QString(16, QLatin1Char(' ')), 0},
        };
        // The count is set on its own and has to match the three entries above.
        t.ctx.chambers.ChamberCount = 3;
    }

    // Only a KeyPress is sent, without a release. sendEvent is synchronous, so its effect can be
    // checked on the next line.
    static void key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &press);
    }

    // A real double-click arrives as press, release, double-click, release, so the whole sequence
    // is replayed. It goes to the viewport, which receives the table's mouse input, aimed at the
    // centre of the cell.
    static void doubleClick(QTableView* grid, const QModelIndex& index) {
        const QPointF at = grid->visualRect(index).center();
        QWidget* viewport = grid->viewport();
        const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
            QMouseEvent e(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons,
                          Qt::NoModifier);
            QApplication::sendEvent(viewport, &e);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }

    // Reads the display text through data() with its default role.
    static QString text(const ChamberListWindow& w, int row, int column) {
        return w.model()->index(row, column).data().toString();
    }

    // Editing in place is expected to disable the grid and every button in kListButtons together.
    static void expectControlsEnabled(const ChamberListWindow& w, bool enabled) {
        EXPECT_EQ(w.grid()->isEnabled(), enabled);
        for (const ListButton b : kListButtons) EXPECT_EQ(w.button(b)->isEnabled(), enabled);
    }

    TestContext t;
};

TEST_F(ChamberListWindowTest, ShowsTheChambersInTheGrid) {
    ChamberListWindow w(t.ctx);
#if defined(RAD_HAVE_QTTEST)
    // Fatal mode aborts the test on the first model inconsistency, including during the Count
    // rebuild further down.
    QAbstractItemModelTester tester(w.model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
#endif
    w.show();

    EXPECT_EQ(w.windowTitle(), "Zoznam používaných komôr");
    ASSERT_EQ(w.model()->rowCount(), 3);
    // The five columns of the list and "Kontrola".
    ASSERT_EQ(w.model()->columnCount(), 6);
    EXPECT_EQ(w.model()->headerData(2, Qt::Horizontal).toString(), "Pozadí/t [Imp/s]");
    // Column 0 is the 1-based row number, and column 2 joins background and time, e.g. 250 and
    // 3600 give "250/3600".
    EXPECT_EQ(text(w, 0, 0), "1");
    EXPECT_EQ(text(w, 0, 1), "K1        ");
    EXPECT_EQ(text(w, 0, 2), "250/3600");
    // Numbers use a decimal comma: 0.0625f is shown as "0,0625".
    EXPECT_EQ(text(w, 1, 3), "0,0625");
    EXPECT_EQ(text(w, 2, 4), QString(16, QLatin1Char(' ')));
    // The cursor starts on the name column, not on the number column.
    EXPECT_EQ(w.grid()->currentIndex(), w.model()->index(0, 1));

    const QStringList captions = {"&Počet", "&Zrušiť", "&Ok", "&Zavrieť", "&Data U", "&Data P"};
    for (size_t i = 0; i < kListButtons.size(); ++i) {
        EXPECT_EQ(w.button(kListButtons[i])->text(), captions[qsizetype(i)]);
    }
    // The designed widths, widened where a header needs more: "Účinnost
    // [1/(Bq.s)]" used to be cut off in its 1850 twips.
    const int dpi = w.logicalDpiX();
    QHeaderView* header = w.grid()->horizontalHeader();
    const int widths[] = {350, 1600, 1550, 1850, 2000};
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(c);
        // Widths are in twips, 1440 per inch: at 96 dpi, 1850 twips give 1850*96/1440 = 123
        // pixels.
        EXPECT_GE(w.grid()->columnWidth(c), widths[c] * dpi / 1440);
        EXPECT_GE(w.grid()->columnWidth(c), header->sectionSizeHint(c));
    }
    EXPECT_GE(header->height(), header->sizeHint().height());
    // Kept so it can be compared after the rows are rebuilt.
    const int efficiencyWidth = w.grid()->columnWidth(3);

    // A new count rebuilds the rows; the widths stay.
    t.op.queueInput(QStringLiteral("5"));
    // The click consumes the queued "5", and rows 4 and 5 are added and numbered.
    w.button(ListButton::Count)->click();
    EXPECT_EQ(w.model()->rowCount(), 5);
    EXPECT_EQ(text(w, 4, 0), "5");
    EXPECT_EQ(w.grid()->columnWidth(3), efficiencyWidth);
    EXPECT_EQ(w.grid()->currentIndex(), w.model()->index(0, 1));
}

TEST_F(ChamberListWindowTest, DoubleClickEditsTheCellInPlace) {
    ChamberListWindow w(t.ctx);
    w.show();
    QTableView* grid = w.grid();
    const QModelIndex date = w.model()->index(1, 4);
    grid->setCurrentIndex(date);
    // Delete clears the current cell, so the editor below proposes the date from row 0.
    key(grid, Qt::Key_Delete);
    EXPECT_EQ(text(w, 1, 4), "");

    doubleClick(grid, date);
    QLineEdit* editor = w.editor();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), "01.02.2023 10:30");  // the empty cell proposes the one above
    EXPECT_EQ(editor->selectedText(), editor->text());
    // The editor is a child of the window and is laid exactly over the cell's rectangle, mapped
    // from viewport to window coordinates.
    EXPECT_EQ(editor->geometry(),
              QRect(grid->viewport()->mapTo(&w, grid->visualRect(date).topLeft()),
                    grid->visualRect(date).size()));
    expectControlsEnabled(w, false);

    // Escape drops the edit and leaves the cell empty.
    key(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    expectControlsEnabled(w, true);
    EXPECT_EQ(text(w, 1, 4), "");

    // Enter on the grid edits the current cell; Enter in the editor keeps the text.
    key(grid, Qt::Key_Return);
    ASSERT_TRUE(editor->isVisible());
    editor->setText(QStringLiteral("09.09.2024 09:09"));
    key(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    expectControlsEnabled(w, true);
    EXPECT_EQ(text(w, 1, 4), "09.09.2024 09:09");

    // The number column takes no editor.
    doubleClick(grid, w.model()->index(2, 0));
    // Column 0 holds the generated row number, so double-clicking it opens nothing.
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(ChamberListWindowTest, ClipboardKeysOnTheGrid) {
    ChamberListWindow w(t.ctx);
    w.show();
    w.grid()->setCurrentIndex(w.model()->index(1, 1));
    // Ctrl+X puts the cell text into the operator clipboard and empties the cell.
    key(w.grid(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(t.op.clipboard, "K2        ");
    EXPECT_EQ(text(w, 1, 1), "");
    w.grid()->setCurrentIndex(w.model()->index(2, 3));
    // The paste lands in the efficiency column as plain text, blanks included.
    key(w.grid(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(w, 2, 3), "K2        ");
}

TEST_F(ChamberListWindowTest, OkSavesAnnouncesAndCloses) {
    ChamberListWindow w(t.ctx);
    int changes = 0;
    // Counts emissions of chambersChanged, which Ok is expected to send once.
    QObject::connect(&w, &ChamberListWindow::chambersChanged, [&] { ++changes; });
    w.show();
    w.grid()->setCurrentIndex(w.model()->index(0, 1));
    key(w.grid(), Qt::Key_Return);
    w.editor()->setText(QStringLiteral("K5"));
    key(w.editor(), Qt::Key_Return);

    w.button(ListButton::Ok)->click();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(w.isVisible());
    const ChamberFileContents saved =
        parseChamberFile(test::readFile(t.path(QStringLiteral("komory.cfg"))));
    EXPECT_EQ(saved.storedCount, 3);
    ASSERT_EQ(saved.records.size(), 3u);
    // The short name "K5" is stored padded to ten characters.
    EXPECT_EQ(saved.records[0].Name, "K5        ");
    EXPECT_TRUE(t.op.messages.empty());
}

// A first start has one empty chamber. Enter on the grid opens the editor on
// its blank name and a second Enter commits it unchanged (what typing into the
// grid before the editor opened leaves behind); Ok must not save a chamber
// named by ten blanks nor create its record file.
TEST_F(ChamberListWindowTest, OkRefusesAChamberLeftWithoutAName) {
    // The single record starts as emptyChamber(), the state of a first start.
    t.ctx.chambers.Chambers = {emptyChamber()};
    t.ctx.chambers.ChamberCount = 1;
    ChamberListWindow w(t.ctx);
    w.show();
    w.grid()->setCurrentIndex(w.model()->index(0, 1));
    key(w.grid(), Qt::Key_Return);
    ASSERT_TRUE(w.editor()->isVisible());
    EXPECT_EQ(w.editor()->text().trimmed(), "");
    key(w.editor(), Qt::Key_Return);

    w.button(ListButton::Ok)->click();
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(t.op.messages.size(), 1u);
    // The message refers to the row by its 1-based number.
    EXPECT_TRUE(t.op.messages[0].text.startsWith("Komora v riadku 1 nemá číslo."));
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("komory.cfg"))));
    // The record file name is built from the ten-blank name under UCI.
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("UCI/          .UCI"))));
}

TEST_F(ChamberListWindowTest, RemoveDeletesRowTwo) {
    ChamberListWindow w(t.ctx);
    w.show();
    w.grid()->setCurrentIndex(w.model()->index(1, 2));
    // The Yes answer is consumed by the confirmation that Remove asks for.
    t.op.queueAnswer(Answer::Yes);
    w.button(ListButton::Remove)->click();

    ASSERT_EQ(w.model()->rowCount(), 2);
    // Row index 1 (K2) is gone and A.1 moves up into its place.
    EXPECT_EQ(text(w, 1, 1), "A.1       ");
    // The registry follows at "Ok".
    EXPECT_EQ(t.ctx.chambers.ChamberCount, 3);
    // After removal, the cursor goes back to the name column of the first row.
    EXPECT_EQ(w.grid()->currentIndex(), w.model()->index(0, 1));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(ChamberListWindowTest, DataUAsksForTheHistoryView) {
    // The history file must exist, named after the padded chamber name, for Data U to request it.
    ASSERT_TRUE(QDir(t.dir.path()).mkpath(QStringLiteral("UCI")));
    test::writeFile(t.path(QStringLiteral("UCI/K2        .UCI")), {});
    ChamberListWindow w(t.ctx);
    QString path;
    QString caption;
    QObject::connect(&w, &ChamberListWindow::efficiencyHistoryRequested,
                     [&](const QString& p, const QString& c) { path = p, caption = c; });
    w.show();
    w.grid()->setCurrentIndex(w.model()->index(1, 3));
    w.button(ListButton::EfficiencyData)->click();

    EXPECT_EQ(path, t.path(QStringLiteral("UCI/K2        .UCI")));
    EXPECT_EQ(caption, "Hodnoty účinnosti : K2        ");
    // Data U moves the cursor to the name column of the same row.
    EXPECT_EQ(w.grid()->currentIndex(), w.model()->index(1, 1));
}

// The list left open while an efficiency is accepted: the grid shows the new
// value at once, and "Ok" keeps it (it used to write the old 0,125 back).
TEST_F(ChamberListWindowTest, TheGridFollowsAStoredEfficiencyAndOkKeepsIt) {
    ChamberListWindow w(t.ctx);
    w.show();
    std::vector<QModelIndex> changed;
    // Collects the top-left index of every dataChanged, to show that the grid was told about the
    // new value.
    QObject::connect(w.model(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex&) { changed.push_back(from); });

    // This Yes is consumed by OfferEfficiency when it accepts the new value.
    t.op.queueAnswer(Answer::Yes);
    OfferEfficiency(t.ctx, QStringLiteral("K1        "), QStringLiteral("18,73"), 18.73f,
                    QStringLiteral("05.03.2024 08:07"), {QStringLiteral("unknown")});
    EXPECT_EQ(text(w, 0, 3), "18,73");
    EXPECT_NE(std::find(changed.begin(), changed.end(), w.model()->index(0, 3)), changed.end());

    w.button(ListButton::Ok)->click();
    EXPECT_FALSE(w.isVisible());
    const ChamberFileContents saved =
        parseChamberFile(test::readFile(t.path(QStringLiteral("komory.cfg"))));
    ASSERT_EQ(saved.records.size(), 3u);
    // The accepted efficiency is saved and the other fields keep their values.
    EXPECT_EQ(saved.records[0].Efficiency, 18.73f);
    EXPECT_EQ(saved.records[1].Background, 12.5f);
}

TEST_F(ChamberListWindowTest, ClosesItsSubWindowInTheMdiArea) {
    QMdiArea area;
    // Created without a parent. addSubWindow reparents it into the sub-window, which then owns it.
    auto* w = new ChamberListWindow(t.ctx);
    QMdiSubWindow* sub = area.addSubWindow(w);
    area.show();
    sub->show();
    ASSERT_TRUE(sub->isVisible());

    w->button(ListButton::Close)->click();
    EXPECT_FALSE(sub->isVisible());
    // Close only hides the sub-window and writes no file.
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("komory.cfg"))));
}

}  // namespace
}  // namespace rad

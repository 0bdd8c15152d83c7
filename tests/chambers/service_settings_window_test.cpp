/*
 * Drives ServiceSettingsWindow through real widgets with QTest key and mouse events, over a cfg
 * seeded with one voltage and one measurement window. Text is typed into the line edits, so the
 * character filters and the bound check act as they do for a user, and buttons are pressed by
 * mouse click. The tests check the lock as read-only fields, that Ok writes and only hides its
 * subwindow, that Zavriet writes nothing and deletes the window, that a window shown again reloads
 * the held settings, and the layout at full and small sizes. When QtTest is available,
 * QAbstractItemModelTester also checks the grid model.
 */
#include "chambers/service_settings_window.h"

#include "support/test_context.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest/QTest>

#if defined(RAD_HAVE_QTTEST)
#include <QAbstractItemModelTester>
#endif

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::bytes;
using test::readFile;
using test::TestContext;
using test::writeFile;

using B = ServiceSettingsWindow::Button;

class ServiceSettingsWindowTest : public ::testing::Test {
protected:
    ServiceSettingsWindowTest() {
        // Only HighVoltage1 and the first measurement window are set; everything else loads as
        // zero.
        QByteArray d(150, '\0');
        d.replace(112, 4, bytes({0x00, 0x40, 0x9C, 0x44}));  // HighVoltage1 1250
        d.replace(120, 4, bytes({0x0A, 0x00, 0xC8, 0x00}));  // RoiFrom(1) 10, RoiTo(1) 200
        writeFile(cfg(), d);
    }
    QString cfg() const { return t.path(QStringLiteral("zelvan.cfg")); }

    // selectAll() lets the key clicks replace the old text. processEvents() lets handlers queued
    // by the typing run before the test checks anything.
    static void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QCoreApplication::processEvents();
    }
    static void click(ServiceSettingsWindow& w, B b) {
        QTest::mouseClick(w.button(b), Qt::LeftButton);
    }
    // The lock is checked as read-only state on the two voltage fields and the eight window-bound
    // fields.
    static void expectLocked(ServiceSettingsWindow& w, bool locked) {
        for (int i = 0; i < 2; ++i) EXPECT_EQ(w.text2(i)->isReadOnly(), locked) << i;
        for (int i = 0; i < 8; ++i) EXPECT_EQ(w.text4(i)->isReadOnly(), locked) << i;
    }

    TestContext t;
};

TEST_F(ServiceSettingsWindowTest, ShowsTheSettingsLockedAndUnlocksWithTheFirstPassword) {
    ServiceSettingsWindow w(t.ctx);
#if defined(RAD_HAVE_QTTEST)
    // Fatal mode stops the test at the first breach of the model contract while the window runs.
    QAbstractItemModelTester tester(w.model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
#endif
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Servis na meranie"));
    EXPECT_EQ(w.text2(0)->text(), QStringLiteral("1250"));
    EXPECT_EQ(w.text4(5)->text(), QStringLiteral("10"));
    EXPECT_EQ(w.text6()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(w.text3(0)->isVisible());
    expectLocked(w, true);
    // Every header and cell of the grid is whole: "Účinnosť [1/(Bq.s)]" and a
    // reference date used to be cut off at the designed widths.
    w.form().setGridCell(1, ServiceSettingsForm::RefDateColumn, QStringLiteral("01.12.2024"));
    QHeaderView* header = w.grid()->horizontalHeader();
    for (int c = 0; c < ServiceSettingsForm::kGridColumns; ++c) {
        SCOPED_TRACE(c);
        // Every column must be at least as wide as its header's size hint and as the text of every
        // cell in it.
        EXPECT_GE(w.grid()->columnWidth(c), header->sectionSizeHint(c));
        for (int r = 0; r < w.model()->rowCount(); ++r) {
            const QString cell = w.model()->index(r, c).data().toString();
            EXPECT_GE(w.grid()->columnWidth(c), w.grid()->fontMetrics().horizontalAdvance(cell));
        }
    }

    // The wrong-case password keeps the lock with one message. The right one unlocks without
    // another message, and any other text locks again.
    type(w.text6(), QStringLiteral("boxel"));
    click(w, B::Servis);
    expectLocked(w, true);
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text, QStringLiteral("Heslo je nesprávne zadané."));

    type(w.text6(), QStringLiteral("BOXEL"));
    click(w, B::Servis);
    expectLocked(w, false);
    EXPECT_EQ(t.op.messages.size(), 1u);

    type(w.text6(), QStringLiteral("nie"));
    click(w, B::Servis);
    expectLocked(w, true);
}

TEST_F(ServiceSettingsWindowTest, OkWritesTheSettingsRetitlesColumn17AndOnlyHides) {
    QMdiArea area;
    // Created with new, because addSubWindow gives the area ownership.
    auto* w = new ServiceSettingsWindow(t.ctx);
    QMdiSubWindow* sub = area.addSubWindow(w);
    area.show();
    sub->show();
    type(w->text6(), QStringLiteral("BOXEL"));
    click(*w, B::Servis);

    // The filter drops both the "x" and the comma, so "1300x,5" becomes "13005".
    type(w->text2(0), QStringLiteral("1300x,5"));  // the "x" is dropped, the "," too
    EXPECT_EQ(w->text2(0)->text(), QStringLiteral("13005"));
    type(w->text2(0), QStringLiteral("1300.5"));
    // Field 5 is RoiFrom(1); the 3 typed here is raised to 5 by Ok.
    type(w->text4(5), QStringLiteral("3"));
    type(w->text7(), QStringLiteral("0,5"));
    type(w->text5(), QStringLiteral("probe"));
    // Ticking the box is written as -1.
    w->check1()->setChecked(true);
    click(*w, B::Ok);

    const QByteArray file = readFile(cfg());
    EXPECT_EQ(file.mid(112, 4), bytes({0x00, 0x90, 0xA2, 0x44}));  // HighVoltage1 1300.5
    EXPECT_EQ(file.mid(120, 2), bytes({0x05, 0x00}));              // RoiFrom(1) raised to 5
    EXPECT_EQ(file.mid(144, 2), bytes({0xFF, 0xFF}));              // ResultsAsNda -1
    EXPECT_EQ(file.mid(146, 4), bytes({0x00, 0x00, 0x00, 0x3F}));  // FactorS 0.5
    EXPECT_EQ(w->text4(5)->text(), QStringLiteral("5"));
    EXPECT_EQ(t.ctx.table1.header(17), QStringLiteral("KSN [Bq/l]"));
    EXPECT_EQ(t.ctx.table2.header(17), QStringLiteral("KSN [Bq/l]"));
    EXPECT_TRUE(t.op.caption.endsWith(QStringLiteral("/DATA/probe.rad]")))
        << t.op.caption.toStdString();

    // Hidden, still loaded, fields as they were left.
    EXPECT_FALSE(sub->isVisible());
    ASSERT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(w->text2(0)->text(), QStringLiteral("1300.5"));
}

TEST_F(ServiceSettingsWindowTest, ZavrietWritesNothingAndUnloadsTheWindow) {
    const QByteArray before = readFile(cfg());
    QMdiArea area;
    // The QPointer becomes null once the window is deleted.
    QPointer<ServiceSettingsWindow> w = new ServiceSettingsWindow(t.ctx);
    area.addSubWindow(w)->show();
    area.show();
    w->form().setHighVoltage(0, QStringLiteral("900"));  // as a plateau command would
    EXPECT_EQ(w->text2(0)->text(), QStringLiteral("900"));
    click(*w, B::Zavriet);
    // The window is deleted later, so the deferred deletions must be processed before checking.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());
    // The file stays byte-identical, although the form held 900.
    EXPECT_EQ(readFile(cfg()), before);
}

TEST_F(ServiceSettingsWindowTest, KomoryAsksForTheChamberList) {
    ServiceSettingsWindow w(t.ctx);
    // Komory only emits chamberListRequested; no other effect is checked.
    QSignalSpy spy(&w, &ServiceSettingsWindow::chamberListRequested);
    click(w, B::Komory);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(ServiceSettingsWindowTest, ABoundAboveTheLastChannelIsRefusedAndTheFieldKeepsItsText) {
    ServiceSettingsWindow w(t.ctx);
    w.show();
    type(w.text6(), QStringLiteral("BOXEL"));
    click(w, B::Servis);
    w.text4(4)->setFocus();
    // Puts the cursor at the end without selecting, so the key appends a digit instead of
    // replacing the text.
    w.text4(4)->end(false);
    QTest::keyClicks(w.text4(4), QStringLiteral("0"));  // 200 -> 2000
    QCoreApplication::processEvents();
    // 2000 is above the last channel, so the keystroke is refused and the field keeps 200.
    EXPECT_EQ(w.text4(4)->text(), QStringLiteral("200"));
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].title, QStringLiteral("Pozor"));
    EXPECT_EQ(t.op.messages[0].icon, Icon::Exclamation);
}

TEST_F(ServiceSettingsWindowTest, TheEfficiencyColumnOpensItsEditorOnlyWithTheSecondPassword) {
    ServiceSettingsWindow w(t.ctx);
    w.show();
    const auto enterOn = [&w](int column) {
        // Model row 0 is the first route, since the model holds no header row.
        w.grid()->setCurrentIndex(w.model()->index(0, column));
        QTest::keyClick(w.grid(), Qt::Key_Return);
        return w.editor()->isVisible();
    };
    EXPECT_FALSE(enterOn(4));
    ASSERT_TRUE(enterOn(3));
    // Escape does not close the editor; only Return commits.
    QTest::keyClick(w.editor(), Qt::Key_Escape);  // no cancel key
    EXPECT_TRUE(w.editor()->isVisible());
    w.editor()->setText(QStringLiteral("4,5"));
    QTest::keyClick(w.editor(), Qt::Key_Return);
    EXPECT_FALSE(w.editor()->isVisible());
    EXPECT_EQ(w.model()->index(0, 3).data().toString(), QStringLiteral("4,5"));

    // The efficiency column follows the password held in the state, so setting it directly opens
    // that column.
    t.ctx.state.EnteredPassword = QStringLiteral("vindo");
    EXPECT_TRUE(enterOn(4));
}

// After a plateau run the hidden window came back with the voltage it had
// been given before (984) while zelvan.cfg held 957, and "&Ok" wrote 984 back.
TEST_F(ServiceSettingsWindowTest, AWindowShownAgainAfterOkShowsTheSettingsHeldThen) {
    QMdiArea area;
    auto* w = new ServiceSettingsWindow(t.ctx);
    QMdiSubWindow* sub = area.addSubWindow(w);
    area.show();
    sub->show();
    type(w->text6(), QStringLiteral("BOXEL"));
    click(*w, B::Servis);
    w->form().setHighVoltage(0, QStringLiteral("984"));  // as the plateau evaluation does
    click(*w, B::Ok);
    ASSERT_FALSE(sub->isVisible());
    EXPECT_EQ(readFile(cfg()).mid(112, 4), bytes({0x00, 0x00, 0x76, 0x44}));  // 984

    // The next plateau run ends at 957, in the settings and in the file.
    t.ctx.state.HighVoltage1 = 957;
    sub->show();
    EXPECT_EQ(w->text2(0)->text(), QStringLiteral("957"));
    // Reloading keeps the unlocked state.
    expectLocked(*w, false);
    click(*w, B::Ok);
    EXPECT_EQ(readFile(cfg()).mid(112, 4), bytes({0x00, 0x40, 0x6F, 0x44}));  // 957

    // A window that was only minimised keeps what was put into it.
    sub->show();
    w->form().setHighVoltage(0, QStringLiteral("1000"));
    // Minimising and restoring does not reload, so the 1000 put in stays.
    sub->showMinimized();
    sub->showNormal();
    EXPECT_EQ(w->text2(0)->text(), QStringLiteral("1000"));
}

// Tiled beside or under the tables the window used to squeeze its fields and
// grid until their texts were cut; it now opens at the size its contents need
// and scrolls them when it is made smaller, with the buttons in sight.
TEST_F(ServiceSettingsWindowTest, OpensWholeAndScrollsRatherThanSqueezeItsFields) {
    QMdiArea area;
    area.resize(1280, 800);
    area.show();
    auto* w = new ServiceSettingsWindow(t.ctx);
    QMdiSubWindow* sub = area.addSubWindow(w);
    sub->show();
    QCoreApplication::processEvents();
    // The contents sit in a scroll area named "Scroll".
    auto* scroll = w->findChild<QScrollArea*>(QStringLiteral("Scroll"));
    ASSERT_TRUE(scroll);
    // At its first size the window needs no scrolling in either direction.
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);

    // Making the window smaller adds scrolling in both directions instead of shrinking the fields.
    sub->resize(420, 220);
    QCoreApplication::processEvents();
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
    // A field fits when it is at least as wide as the given number of zeros.
    const auto fits = [](QLineEdit* e, int digits) {
        return e->width() >= e->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0')));
    };
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(fits(w->text2(i), 5)) << i;
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(fits(w->text4(i), 3)) << i;
    EXPECT_TRUE(fits(w->text7(), 10));
    EXPECT_TRUE(w->button(B::Ok)->isVisible());
    // The Ok button stays within the window's height.
    EXPECT_LE(w->button(B::Ok)->geometry().bottom(), w->height());
}

}  // namespace
}  // namespace rad

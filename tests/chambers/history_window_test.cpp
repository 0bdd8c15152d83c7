/*
 * Tests the history window as a widget: the list of history lines, the bar chart that follows the
 * list's selection, the object name chosen by kind, the error message for a damaged record,
 * closing on a key press, and where the window sits and how large it is. Efficiency record files
 * are laid out byte by byte by a helper and written under the test context, whose captured message
 * boxes (t.op.messages) show what the user would have been told. Each window is either opened on
 * its own or placed as a subwindow of a QMdiArea.
 */
#include "chambers/history_window.h"

#include "support/test_context.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChartView>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cstring>

namespace rad {
namespace {

using test::bytes;
using test::TestContext;
using test::writeFile;

// An efficiency record of `n` entries dated "dd.02.2023 10:30"-like texts
// "E01".."Enn" with the efficiencies 1..n, laid out by hand.
QByteArray efficiencies(int n) {
    // Entries repeat every 20 slots of 128 bytes, and the last entry needs 18 slots, so n = 25
    // gives 128 × (480 + 18) = 63744 bytes.
    QByteArray d(128 * (20 * (n - 1) + 18), '\0');
    // The count is two bytes, low byte first.
    d.replace(0, 2, bytes({n & 0xFF, n >> 8}));
    for (int i = 1; i <= n; ++i) {
        // Entry i begins at 2560 × (i − 1); its date lies at +256 and its float value at +2176.
        const qsizetype base = 2560 * (i - 1);
        d.replace(
            base + 256, 16,
            QStringLiteral("E%1").arg(i, 2, 10, QLatin1Char('0')).leftJustified(16).toLatin1());
        const float value = float(i);
        QByteArray raw(4, '\0');
        std::memcpy(raw.data(), &value, 4);  // little-endian host, as the test machines are
        d.replace(base + 2176, 4, raw);
    }
    return d;
}

class HistoryWindowTest : public ::testing::Test {
protected:
    QString record(const QByteArray& data) {
        // The file name keeps the blanks that pad "K1" to ten characters.
        const QString path = t.path(QStringLiteral("K1        .UCI"));
        writeFile(path, data);
        return path;
    }

    static QList<qreal> barValues(const HistoryWindow& w) {
        QList<qreal> out;
        // Reads each bar's value from the window's bar set, in order.
        for (int i = 0; i < w.bars()->count(); ++i) out.append(w.bars()->at(i));
        return out;
    }

    static QList<qreal> run(int first, int n) {
        QList<qreal> out;
        for (int i = 0; i < n; ++i) out.append(first + i);
        return out;
    }

    static void key(QWidget* target, int k) {
        // Only a press is sent, with no release, straight to the target widget.
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    TestContext t;
};

TEST_F(HistoryWindowTest, FillsTheListAndFollowsTheSelection) {
    // The title text is set as the window title exactly as passed, including its trailing blanks.
    HistoryWindow w(t.ctx, HistoryWindow::Kind::Efficiency, record(efficiencies(25)),
                    QStringLiteral("Hodnoty účinnosti : K1        "));
    w.show();
    EXPECT_EQ(w.objectName(), QStringLiteral("graf_u"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Hodnoty účinnosti : K1        "));
    ASSERT_EQ(w.list()->model()->rowCount(), 25);
    EXPECT_EQ(w.list()->model()->index(2, 0).data().toString(),
              QStringLiteral("E03") + QString(13, u' ') + QStringLiteral(" --> 3,0000"));
    EXPECT_EQ(w.list()->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(w.list()->font().pointSizeF(), 9.75);
    // Opening the window stores the number of lines in the shared state as HistoryCount.
    EXPECT_EQ(t.ctx.state.HistoryCount, 25);

    // Opening selects the first line: entries 1..20 with their dates.
    EXPECT_EQ(w.list()->currentIndex().row(), 0);
    EXPECT_EQ(barValues(w), run(1, 20));
    EXPECT_EQ(w.labels()->categories().first().trimmed(), QStringLiteral("E01"));

    // Choosing the 3rd line moves the chart to entries 3..22 and sets the scroll bar named "posun"
    // to 2.
    w.list()->setCurrentIndex(w.list()->model()->index(2, 0));  // the 3rd line
    EXPECT_EQ(barValues(w), run(3, 20));
    EXPECT_EQ(w.labels()->categories().first().trimmed(), QStringLiteral("E03"));
    EXPECT_EQ(w.findChild<QScrollBar*>(QStringLiteral("posun"))->value(), 2);
    // The 10th line would start at entry 10, but the window stops at entry 6 so that its 20 bars
    // end with entry 25.
    w.list()->setCurrentIndex(w.list()->model()->index(9, 0));  // the 10th line
    EXPECT_EQ(barValues(w), run(6, 20));
    EXPECT_EQ(w.labels()->categories().last().trimmed(), QStringLiteral("E25"));
    EXPECT_TRUE(t.op.messages.empty());
}

TEST_F(HistoryWindowTest, FewEntriesAreNumberedAndABackgroundWindowIsGrafP) {
    HistoryWindow w(t.ctx, HistoryWindow::Kind::Efficiency, record(efficiencies(5)), QString());
    QList<qreal> expected = run(1, 5);
    while (expected.size() < 20) expected.append(0);
    EXPECT_EQ(barValues(w), expected);
    EXPECT_EQ(w.labels()->categories().size(), 20);
    // Fewer than 20 entries are labelled by number; the empty labels after them are padded by
    // distinctLabels, so they are compared trimmed.
    EXPECT_EQ(w.labels()->categories()[4], QStringLiteral("5"));
    EXPECT_EQ(w.labels()->categories()[5].trimmed(), QString());

    // A background window over a missing file: no lines, 20 zeros numbered 1..20.
    HistoryWindow p(t.ctx, HistoryWindow::Kind::Background, t.path(QStringLiteral("x.POZ")),
                    QStringLiteral("Hodnoty pozadi : x"));
    EXPECT_EQ(p.objectName(), QStringLiteral("graf_p"));
    EXPECT_EQ(p.list()->model()->rowCount(), 0);
    EXPECT_EQ(barValues(p), QList<qreal>(20, 0.0));
    EXPECT_EQ(p.labels()->categories().last(), QStringLiteral("20"));
    EXPECT_TRUE(t.op.messages.empty());
}

TEST_F(HistoryWindowTest, AReadProblemIsShownAndTheEntriesBeforeItStay) {
    // The count says 25; the file holds 21 entries whole.
    const QByteArray cut = efficiencies(25).left(2560 * 20 + 2180);
    HistoryWindow w(t.ctx, HistoryWindow::Kind::Efficiency, record(cut), QString());
    // Exactly one critical message containing "poškodený" is shown, yet the 21 whole entries still
    // fill the list and the first 20 fill the chart.
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].icon, Icon::Critical);
    EXPECT_TRUE(t.op.messages[0].text.contains(QStringLiteral("poškodený")));
    EXPECT_EQ(w.list()->model()->rowCount(), 21);
    EXPECT_EQ(barValues(w), run(1, 20));
}

TEST_F(HistoryWindowTest, AnyKeyClosesTheWindow) {
    // Letters, arrows, Escape and even a lone Shift all close the window, and the current line
    // stays at 0, so a Down press is not used to move the selection.
    for (int k : {int(Qt::Key_A), int(Qt::Key_Down), int(Qt::Key_Escape), int(Qt::Key_Shift)}) {
        HistoryWindow w(t.ctx, HistoryWindow::Kind::Efficiency, record(efficiencies(25)),
                        QString());
        w.show();
        key(w.list(), k);
        EXPECT_FALSE(w.isVisible()) << k;
        EXPECT_EQ(w.list()->currentIndex().row(), 0) << k;
    }

    // Inside an MDI area the subwindow frame opens at y 0, and a key sent to the window hides that
    // frame, not just the inner widget.
    QMdiArea area;
    area.resize(1000, 700);
    auto* w = new HistoryWindow(t.ctx, HistoryWindow::Kind::Efficiency, record(efficiencies(3)),
                                QString());
    QMdiSubWindow* frame = area.addSubWindow(w);
    area.show();
    frame->show();
    EXPECT_EQ(frame->y(), 0);
    key(w, Qt::Key_Space);
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(HistoryWindowTest, OpensCentredAtTheTop) {
    HistoryWindow w(t.ctx, HistoryWindow::Kind::Efficiency, record(efficiencies(3)), QString());
    w.show();
    const QRect screen = w.screen()->availableGeometry();
    const QRect frame = w.frameGeometry();
    // The frame's top meets the top of the screen's available area, and its left and right margins
    // differ by at most 2 pixels.
    EXPECT_EQ(frame.top(), screen.top());
    EXPECT_LE(std::abs((frame.left() - screen.left()) - (screen.right() - frame.right())), 2);
    // The chart is as high as the list.
    EXPECT_EQ(w.chartView()->height(), w.list()->height());
}

// In the main window's area the frame is no smaller than the window needs:
// the chart keeps room for its axis labels (it collapsed to labels reading
// "..." before), and the list shows its lines whole.
TEST_F(HistoryWindowTest, InTheMainWindowsAreaTheChartAndTheListKeepTheirRoom) {
    QMdiArea area;
    area.resize(900, 500);
    area.show();
    auto* w = new HistoryWindow(t.ctx, HistoryWindow::Kind::Background, record(efficiencies(6)),
                                QStringLiteral("Background values: K1"));
    QMdiSubWindow* frame = area.addSubWindow(w);
    frame->show();
    // Events are processed so the subwindow's layout settles before the sizes are measured.
    QApplication::processEvents();
    EXPECT_GE(w->chartView()->width(), 440);
    EXPECT_GE(w->chartView()->height(), 320);
    const QFontMetrics metrics(w->list()->font());
    for (int r = 0; r < w->list()->model()->rowCount(); ++r) {
        const QString line = w->list()->model()->index(r, 0).data().toString();
        // Each history line's pixel width in the list's font must fit within the list viewport.
        EXPECT_LE(metrics.horizontalAdvance(line), w->list()->viewport()->width())
            << line.toStdString();
    }
}

}  // namespace
}  // namespace rad

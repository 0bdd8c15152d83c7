// morvik's route table on screen, offscreen: its kinds, its hidden columns,
// the marks and the header of column 14, and the ingrowth cell that follows
// the two emanation dates as they are entered in the date editor.

#include "tables/route_table_window.h"

#include "core/date_text.h"
#include "support/test_context.h"
#include "tables/route_table.h"
#include "tables/route_table_model_view.h"
#include "tables/route_table_setup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace rad {
namespace {

class RadiumRouteTableWindowTest : public ::testing::Test {
protected:
    // '.' is passed to the context, and the cells then show "0.97338 / 20.00" where the fixture
    // tests show commas. The context has one chamber and four rows.
    RadiumRouteTableWindowTest() : t(morvikVariant(), QLatin1Char('.')) {
        t.ctx.chambers.Chambers = {{QStringLiteral("K1        "), 250.0f, 0.125f,
                                    QStringLiteral("01.02.2023 10:30"), 3600}};
        t.ctx.chambers.ChamberCount = 1;
        t.ctx.state.RowCount = 4;
        t.clock.setLocalNow(dates::naive(2024, 3, 5, 8, 7));
    }
    // The double-click lands at the centre of the cell's visual rectangle on the viewport, so the
    // cell must lie within the viewport.
    static void doubleClick(RouteTableWindow& w, int row, int column) {
        const QPoint centre = w.grid()->visualRect(w.model()->cellIndex(row, column)).center();
        QTest::mouseDClick(w.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }
    static QString text(const RouteTableWindow& w, int row, int column) {
        return w.model()->cellIndex(row, column).data().toString();
    }
    static void chooseKind(RouteTableWindow& w, int row, const QString& kind) {
        doubleClick(w, row, Kind);
        // If the kind is missing from the list, findText gives -1 and the combo box is left with
        // no current item.
        w.kindEditor()->setCurrentIndex(w.kindEditor()->findText(kind));
        QTest::keyClick(w.kindEditor(), Qt::Key_Return);
    }
    static void enterDate(RouteTableWindow& w, int row, int column, const QString& date) {
        doubleClick(w, row, column);
        ASSERT_TRUE(w.dateEditor()->isVisible());
        w.dateEditor()->selectAll();
        // Only the digits are typed, e.g. "010320240800". The cell then reads "01.03.2024 08:00",
        // so the separators come from the editor.
        QTest::keyClicks(w.dateEditor(), QString(date)
                                             .remove(QLatin1Char('.'))
                                             .remove(QLatin1Char(':'))
                                             .remove(QLatin1Char(' ')));
        QTest::keyClick(w.dateEditor(), Qt::Key_Return);
    }
    test::TestContext t;
};

TEST_F(RadiumRouteTableWindowTest, KindsMarksHeaderAndIngrowth) {
    RouteTableWindow w(t.ctx, t.ctx.table1);
    w.resize(1600, 500);
    w.show();

    // Three kinds, no SPE; columns 9, 18 and 22 exist but are hidden.
    doubleClick(w, 1, Kind);
    ASSERT_TRUE(w.kindEditor()->isVisible());
    QStringList kinds;
    for (int i = 0; i < w.kindEditor()->count(); ++i) kinds << w.kindEditor()->itemText(i);
    EXPECT_EQ(kinds, QStringList({"POZ", "VZO", "UCI"}));
    // Escape closes the list without committing a kind.
    QTest::keyClick(w.kindEditor(), Qt::Key_Escape);
    EXPECT_EQ(w.model()->columnCount(), RouteTable::kColumns);
    for (int c = 0; c < RouteTable::kColumns; ++c) {
        const bool hidden = c == CirculationMinutes || c == RelUncertainty || c == FactorD;
        EXPECT_EQ(w.grid()->isColumnHidden(c), hidden) << "column " << c;
    }
    EXPECT_EQ(w.model()->headerData(VesselClosing, Qt::Horizontal).toString(),
              "Uzavretie vzorky v Em.nádobe");

    // UCI: its input cells, and column 14 headed for a standard's activity.
    chooseKind(w, 1, "UCI");
    EXPECT_EQ(text(w, 1, Kind), "UCI");
    EXPECT_EQ(w.model()->headerData(Activity, Qt::Horizontal).toString(), "Aktivita Ra226 [Bq]");
    const auto background = [&](int row, int column) {
        return w.model()->cellIndex(row, column).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    // UCI marks its input cells, column 14 among them, but leaves the efficiency cell white.
    for (int c : {1, 3, 5, 6, 7, 8, 14}) EXPECT_EQ(background(1, c), QColor(100, 255, 255)) << c;
    EXPECT_EQ(background(1, RowEfficiency), QColor(255, 255, 255));
    chooseKind(w, 2, "VZO");
    EXPECT_EQ(w.model()->headerData(Activity, Qt::Horizontal).toString(), "Aktivita Ra226 [Bq/l]");
    // On a VZO row the activity is not an input, so it stays white, while the deemanation end is
    // marked.
    EXPECT_EQ(background(2, Activity), QColor(255, 255, 255));
    EXPECT_EQ(background(2, DeemanationEnd), QColor(255, 150, 255));

    // The two dates through the date editor: column 19 as soon as the second is confirmed.
    enterDate(w, 2, VesselClosing, "01.03.2024 08:00");
    EXPECT_EQ(text(w, 2, VesselClosing), "01.03.2024 08:00");
    // One date is not enough for the ingrowth cell.
    EXPECT_EQ(text(w, 2, FactorA), "");
    enterDate(w, 2, DeemanationEnd, "21.03.2024 08:00");
    EXPECT_EQ(text(w, 2, DeemanationEnd), "21.03.2024 08:00");
    // The cell fills as soon as the second date is confirmed. The 20 days between the dates give
    // 20.00.
    EXPECT_EQ(text(w, 2, FactorA), "0.97338 / 20.00");

    // Typed hours in column 20.
    doubleClick(w, 2, FactorB);
    ASSERT_TRUE(w.textEditor()->isVisible());
    w.textEditor()->selectAll();
    QTest::keyClicks(w.textEditor(), QStringLiteral("3"));
    QTest::keyClick(w.textEditor(), Qt::Key_Return);
    // 3 hours typed give the same factor as in the fixture tests, shown with a dot.
    EXPECT_EQ(text(w, 2, FactorB), "0.97759 / 3.0");
    EXPECT_TRUE(t.op.messages.empty());
}

}  // namespace
}  // namespace rad

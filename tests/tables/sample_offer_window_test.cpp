// The sample-number editor of a route window offers the received samples of
// the program's determination as a popup under it; choosing one fills the
// row; a number of one's own is typed as before; a typed rejected ID is refused.

#include "tables/route_table_window.h"

#include "core/date_text.h"
#include "samples/sample_book.h"
#include "support/test_context.h"
#include "tables/route_editing.h"
#include "tables/route_table.h"
#include "tables/route_table_model_view.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace rad {
namespace {

using samples::Determination;

// One program's layout and the two determinations: its own, whose received samples are offered,
// and the other, whose samples must not be.
struct ProgramCase {
    const char* name;
    // Returns the program's layout; the fixture builds its context from it.
    const Variant& (*variant)();
    Determination own;
    Determination other;
    // The cells a chosen sample writes besides its ID.
    int samplingTimeColumn;  // -1: the layout has none
};

// Runs each scenario once per program layout on a real shown window, so the popup, the editor's
// visibility and key clicks can be checked.
class SampleOfferWindow : public ::testing::TestWithParam<ProgramCase> {
protected:
    // The test context is built from the case's layout before the body sets up the table and
    // clock.
    SampleOfferWindow() : t(GetParam().variant()) {
        // Six rows leave rows 2 to 5 free for the separate steps of the test.
        t.ctx.state.RowCount = 6;
        // The clock is set after the samples' sampling and reception times, as in the sample
        // choice tests.
        t.clock.setLocalNow(dates::naive(2026, 12, 14, 10, 0));
        samples::Customer c;
        c.name = QStringLiteral("Vodárne Košice");
        auto added = book.addCustomer(c);
        EXPECT_TRUE(added.ok()) << added.error().message.toStdString();
        // If the customer cannot be added, the failure is reported and customer stays 0.
        if (added.ok()) customer = added->id;
    }

    // Adds a received sample of the given determination for the fixture's customer and returns its
    // ID, or an empty string if the book refuses it.
    QString add(Determination d, const QString& point) {
        samples::Sample s;
        s.customer = customer;
        s.point = point;
        s.sampled = dates::naive(2026, 12, 13, 6, 30);
        s.sampledBy = QStringLiteral("J. Novák");
        s.received = dates::naive(2026, 12, 13, 12, 0);
        s.receivedBy = QStringLiteral("lab");
        // With a comma separator, this volume is expected in the table as 0,75.
        s.volume = 0.75;
        s.determination = d;
        auto added = book.addSample(s);
        EXPECT_TRUE(added.ok()) << added.error().message.toStdString();
        return added.ok() ? added->id : QString();
    }

    // Lists the offered IDs by reading column 0 of every row in the completer's model.
    static QStringList offers(const RouteTableWindow& w) {
        QStringList ids;
        const QAbstractItemModel* model = w.sampleOffers()->model();
        for (int r = 0; r < model->rowCount(); ++r) ids << model->index(r, 0).data().toString();
        return ids;
    }

    // The test context is declared before book, because book is constructed from the context's
    // records and members are initialized in declaration order.
    test::TestContext t;
    samples::SampleBook book{*t.ctx.records};
    std::int64_t customer = 0;
};

TEST_P(SampleOfferWindow, OffersOwnReceivedSamplesAndTheChoiceFillsTheRow) {
    const ProgramCase& c = GetParam();
    const QString own = add(c.own, QStringLiteral("Prameň Šťavica"));
    add(c.other, QStringLiteral("Iný prameň"));
    const QString rejected = add(c.own, QStringLiteral("Odmietnutý"));
    ASSERT_TRUE(book.reject(rejected, QStringLiteral("málo vzorky")).ok());

    // The window edits table1 of the context; it is shown so that the editor and popup visibility
    // is real.
    RouteTableWindow w(t.ctx, t.ctx.table1);
    w.resize(1200, 400);
    w.show();
    RouteTable& table = t.ctx.table1;
    ASSERT_EQ(openCellEditorAt(t.ctx, table, 2, SampleNo), OpenOutcome::Editor);
    ASSERT_TRUE(w.textEditor()->isVisible());
    EXPECT_EQ(w.textEditor()->completer(), w.sampleOffers());
    // Only the own, not rejected sample is offered; the other determination and the rejected one
    // are left out.
    EXPECT_EQ(offers(w), QStringList{own});
    // Opened without a typed key, the popup shows every offer at once.
    EXPECT_TRUE(w.sampleOffers()->popup()->isVisible());

    // Emitting activated is handled the same way as a user picking the offer from the popup.
    emit w.sampleOffers()->activated(own);
    EXPECT_FALSE(table.editor().open());
    EXPECT_FALSE(w.textEditor()->isVisible());
    EXPECT_EQ(table.cell(2, SampleNo), own);
    EXPECT_EQ(table.cell(2, Description), QStringLiteral("Prameň Šťavica"));
    EXPECT_EQ(table.cell(2, Volume), QStringLiteral("0,75"));
    // A layout without a sampling-time column leaves its column 7 empty.
    if (c.samplingTimeColumn >= 0)
        EXPECT_EQ(table.cell(2, c.samplingTimeColumn), QStringLiteral("13.12.2026 06:30"));
    else
        EXPECT_EQ(table.cell(2, 7), QString());

    // Other text cells offer nothing.
    ASSERT_EQ(openCellEditorAt(t.ctx, table, 2, Description), OpenOutcome::Editor);
    // Only the sample-number editor gets the completer.
    EXPECT_EQ(w.textEditor()->completer(), nullptr);
    cancelEditor(t.ctx, table);

    // A number of one's own is typed and committed as before.
    table.setCurrent(3, SampleNo);
    // typeIntoCell opens the editor with the key already in it, so one more key makes 42.
    ASSERT_EQ(typeIntoCell(t.ctx, table, u'4'), OpenOutcome::Editor);
    QTest::keyClicks(w.textEditor(), QStringLiteral("2"));
    EXPECT_EQ(w.textEditor()->text(), QStringLiteral("42"));
    // Return commits 42 as typed; it is not an offered ID, so no other cell of the row is filled.
    QTest::keyClick(w.textEditor(), Qt::Key_Return);
    EXPECT_EQ(table.cell(3, SampleNo), QStringLiteral("42"));
    EXPECT_EQ(table.cell(3, Description), QString());

    // The rejected sample, typed: refused, the editor keeps it.
    table.setCurrent(4, SampleNo);
    ASSERT_EQ(openCellEditor(t.ctx, table), OpenOutcome::Editor);
    w.textEditor()->setText(rejected);
    // The typed rejected ID is refused: the cell stays empty, the editor stays open with the ID,
    // and one box gives the rejection reason.
    QTest::keyClick(w.textEditor(), Qt::Key_Return);
    EXPECT_EQ(table.cell(4, SampleNo), QString());
    EXPECT_TRUE(w.textEditor()->isVisible());
    EXPECT_EQ(w.textEditor()->text(), rejected);
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_TRUE(t.op.messages[0].text.contains(QStringLiteral("málo vzorky")));
    // Escape closes the open editor before the next row is opened.
    QTest::keyClick(w.textEditor(), Qt::Key_Escape);

    // The keyboard through the popup: down to the offer, Enter.
    table.setCurrent(5, SampleNo);
    ASSERT_EQ(openCellEditor(t.ctx, table), OpenOutcome::Editor);
    QAbstractItemView* popup = w.sampleOffers()->popup();
    ASSERT_TRUE(popup->isVisible());
    // Down moves to the single offer, and the completer copies it into the editor.
    QTest::keyClick(popup, Qt::Key_Down);
    EXPECT_EQ(w.textEditor()->text(), own);
    // Return in the popup commits the choice just as activated does.
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(table.editor().open());
    EXPECT_EQ(table.cell(5, SampleNo), own);
    EXPECT_EQ(table.cell(5, Description), QStringLiteral("Prameň Šťavica"));
}

// Each program runs once, and the case name becomes the test name suffix.
INSTANTIATE_TEST_SUITE_P(
    Programs, SampleOfferWindow,
    ::testing::Values(ProgramCase{"zelvan", &zelvanVariant, Determination::Rn222,
                                  Determination::Ra226, SamplingTime},
                      ProgramCase{"morvik", &morvikVariant, Determination::Ra226,
                                  Determination::Rn222, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rad

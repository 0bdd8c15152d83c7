// The journal head on the results printout: a person checks the records
// against the sheet by hand later ("Záznamy: č. 123 · 9f2c41e0").

#include "output/print_layout.h"

#include "records/records.h"
#include "support/test_context.h"
#include "tables/route_table_setup.h"

#include <QDir>

#include <gtest/gtest.h>

namespace rad {
namespace {

// The page area for every test here. Only its width is checked, through the head's x: 16157 − 5000
// = 11157.
constexpr PrintArea kA4{16157, 11110};

// Returns pointers into the page's items; they stay valid only while that page lives.
std::vector<const PrintItem*> textsOf(const PrintPage& page, const QString& text) {
    std::vector<const PrintItem*> found;
    for (const PrintItem& item : page.items)
        if (item.kind == PrintItem::Kind::Text && item.text == text) found.push_back(&item);
    return found;
}

TEST(PrintRecordsLine, EveryPageCarriesTheHeadBesideTheRouteTitle) {
    test::TestContext t;
    SetupRouteTable(t.ctx, t.ctx.table1);
    SetupRouteTable(t.ctx, t.ctx.table2);
    const QString line = QStringLiteral("Záznamy: č. 123 · 9f2c41e0");
    for (const PrintRoutes routes : {PrintRoutes::Route1, PrintRoutes::Route2, PrintRoutes::Both}) {
        SCOPED_TRACE(int(routes));
        const PrintDocument doc = layoutResultsPrint(t.ctx.table1, t.ctx.table2, routes,
                                                     QStringLiteral("ZELVAN"), kA4, line);
        // The same layout without the head, as the baseline for the page count and the item
        // counts.
        const PrintDocument without =
            layoutResultsPrint(t.ctx.table1, t.ctx.table2, routes, QStringLiteral("ZELVAN"), kA4);
        ASSERT_EQ(doc.pages.size(), without.pages.size());
        for (std::size_t p = 0; p < doc.pages.size(); ++p) {
            const auto found = textsOf(doc.pages[p], line);
            ASSERT_EQ(found.size(), 1u) << "page " << p;
            // At the titles' height and size, ending before the route title begins.
            EXPECT_EQ(found[0]->y, 100);
            EXPECT_EQ(found[0]->fontSize, 8);
            EXPECT_EQ(found[0]->x, kA4.width - 5000);
            // Nothing else on the page moved.
            EXPECT_EQ(doc.pages[p].items.size(), without.pages[p].items.size() + 1);
            EXPECT_TRUE(textsOf(without.pages[p], line).empty());
        }
    }
}

TEST(PrintRecordsLine, TheLineIsTheHeadOfTheMomentOfPrinting) {
    test::TestContext t;
    // Before anything is journaled there is no head, and the line is empty.
    EXPECT_EQ(resultsPrintRecordsLine(t.ctx), QString()) << "nothing journaled yet";
    const records::Entry entry{records::EntryKind::Save, {QStringLiteral("/lab/a.rad"), 0, 0}, {}};
    // Three entries make one head with the count 3; the line shows that count and the first 8
    // characters of the head's hash.
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(t.ctx.records->journal(entry));
    const auto heads = t.ctx.records->store()->journalHeads();
    ASSERT_TRUE(heads && heads->size() == 1u);
    EXPECT_EQ(resultsPrintRecordsLine(t.ctx), QStringLiteral("Záznamy: č. 3 · ") +
                                                  QString::fromLatin1(heads->front().hash.left(8)));
    // One more entry moves the line to count 4, so the line reflects the journal at the time it is
    // built.
    ASSERT_TRUE(t.ctx.records->journal(entry));
    EXPECT_TRUE(resultsPrintRecordsLine(t.ctx).startsWith(QStringLiteral("Záznamy: č. 4 · ")));
}

TEST(PrintRecordsLine, ASpoolsHeadAnchorsNothing) {
    test::TestContext t;
    // The store file is filled with bytes that are not a store, so the journal entry goes to a
    // spool instead; the spool path being set confirms this.
    test::writeFile(t.path(records::storeFileName()), QByteArray("no database ").repeated(100));
    const records::Entry entry{records::EntryKind::Save, {QStringLiteral("/lab/a.rad"), 0, 0}, {}};
    ASSERT_TRUE(t.ctx.records->journal(entry));
    ASSERT_TRUE(t.ctx.records->spoolPath());
    // A head that is only in the spool gives no line.
    EXPECT_EQ(resultsPrintRecordsLine(t.ctx), QString());
}

}  // namespace
}  // namespace rad

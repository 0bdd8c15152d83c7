// The results print's header row in English: every header fits its cell in
// the print's font, so that none is cut off mid-word ("Chambe",
// "Efficiency [1/Bq.s"). The Slovak print keeps its headers as they are.

#include "output/print_layout.h"
#include "output/print_painter_ui.h"

#include "shell/qt_translations.h"
#include "support/test_context.h"
#include "support/window_language_ui.h"
#include "tables/route_table_setup.h"

#include <QFont>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::TestContext;

// The width of a text in twips as the painter draws it: its font with a
// pixel size of the point size in twips.
double printedWidth(const PrintItem& item) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, int(std::lround(item.fontSize * 20))));
    return QFontMetricsF(font).horizontalAdvance(item.text);
}

TEST(PrintHeaders, EveryEnglishHeaderFitsItsCell) {
    test::WindowLanguage english(UiLanguage::English);
    ASSERT_TRUE(english.loaded());
    for (const Variant* v : {&zelvanVariant(), &morvikVariant()}) {
        SCOPED_TRACE(v->title.toStdString());
        TestContext t(*v);
        SetupRouteTable(t.ctx, t.ctx.table1);
        SetupRouteTable(t.ctx, t.ctx.table2);
        const PrintDocument doc = layoutResultsPrint(
            t.ctx.table1, t.ctx.table2, PrintRoutes::Route1, QString(), {15704, 10772});
        int headers = 0;
        for (const PrintItem& item : doc.pages.at(0).items) {
            if (item.kind != PrintItem::Kind::Text || item.width <= 0 || item.text.isEmpty())
                continue;
            ++headers;
            EXPECT_LE(printedWidth(item), item.width) << "[" << item.text.toStdString() << "]";
        }
        EXPECT_GE(headers, 20);
    }
}

// The Slovak print keeps the tables' own headers, also where they are wider
// than the English print's.
TEST(PrintHeaders, TheSlovakPrintKeepsTheTablesHeaders) {
    test::WindowLanguage slovak(UiLanguage::Slovak);
    TestContext t;
    SetupRouteTable(t.ctx, t.ctx.table1);
    SetupRouteTable(t.ctx, t.ctx.table2);
    const PrintDocument doc = layoutResultsPrint(t.ctx.table1, t.ctx.table2, PrintRoutes::Route1,
                                                 QString(), {15704, 10772});
    QStringList texts;
    for (const PrintItem& item : doc.pages.at(0).items) texts << item.text;
    for (const char* header :
         {"č.", "Kód", "č.v.", "Komora", "Účinnosť [1/Bq.s]", "Aktivita 222Rn [Bq/l]"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(header))) << header;
}

}  // namespace
}  // namespace rad

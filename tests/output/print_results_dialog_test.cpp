// `Form3` driven through its buttons, with the preview replaced by a print to
// a PDF file: the pages printed, the one message after a print that worked,
// one message for a failing printer and none for a cancelled print; and the
// painter drawing a page's frames and texts where the layout puts them.

#include "output/print_results_dialog.h"

#include "output/print_painter_ui.h"
#include "output/printer_setup_ui.h"
#include "support/pdf_text.h"
#include "tables/route_table_fixture.h"

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace rad {
namespace {

class PrintResultsDialogTest : public test::RouteTableFixture {
protected:
    PrintResultsDialogTest() {
        t.ctx.state.RowCount = 3;
        ResizeRouteTables(t.ctx, 3);
        table1().setCell(1, Kind, QStringLiteral("VZO"));
        table1().setCell(1, Description, QStringLiteral("Studňa Záhorie"));
        table1().setCell(2, Nva, QStringLiteral("1,2345E-01"));
        table2().setCell(1, Kind, QStringLiteral("POZ"));
        table2().setCell(1, Count2, QStringLiteral("4321"));
    }

    // A preview whose print button is pressed at once, with the printer
    // printing to `file`; or, with `print` false, closed without printing.
    PrintResultsDialog::Previewer printTo(const QString& file, bool print = true) {
        return [this, file, print](QPrinter& printer, QWidget*,
                                   const std::function<void(QPrinter&)>& paint) {
            ++previews;
            if (!print) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            paint(printer);
            return true;
        };
    }

    PrinterSetup setup;
    int previews = 0;
    const QString caption = QStringLiteral("ZELVAN  [/DATA/STUDNE.RAD]");
};

TEST_F(PrintResultsDialogTest, ShowsItsLabelPictureAndButtons) {
    PrintResultsDialog d(t.ctx, setup, caption);
    d.show();
    EXPECT_EQ(d.objectName(), QStringLiteral("Form3"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Tlač výsledkov"));
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(d.label()->text(), QStringLiteral("Tlač výsledkov meraní"));
    EXPECT_EQ(d.label()->font().pointSize(), 24);
    EXPECT_EQ(d.printerPicture()->objectName(), QStringLiteral("Picture1"));
    EXPECT_FALSE(d.printerPicture()->icon().isNull());
    const char* texts[] = {"Trasa &1", "Trasa &2", "&Trasa 1 a 2", "&Zavrieť"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.button(i)->text(), QString::fromUtf8(texts[i]));
        EXPECT_EQ(d.button(i)->objectName(), QStringLiteral("MyButton1_%1").arg(i));
    }
    d.button(3)->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(t.op.messages.empty());
}

TEST_F(PrintResultsDialogTest, BothRoutesPrintTwoPagesThenSayDone) {
    const QString pdf = t.path(QStringLiteral("both.pdf"));
    PrintResultsDialog d(t.ctx, setup, caption);
    d.setPreviewer(printTo(pdf));
    d.show();
    d.button(2)->click();

    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text, QStringLiteral("Výsledky jsou vytištěny."));
    EXPECT_EQ(t.op.messages[0].icon, Icon::Information);
    EXPECT_EQ(setup.printer().pageLayout().orientation(), QPageLayout::Landscape);

    ASSERT_EQ(test::pdfPageCount(pdf), 2);
    const QString page1 = test::pdfText(pdf, 1);
    const QString page2 = test::pdfText(pdf, 2);
    EXPECT_TRUE(page1.contains(caption.simplified()));
    EXPECT_TRUE(page1.contains(QStringLiteral("Trasa č.1")));
    EXPECT_TRUE(page1.contains(QStringLiteral("Studňa Záhorie")));
    EXPECT_TRUE(page1.contains(QStringLiteral("1,2345E-01")));
    EXPECT_FALSE(page2.contains(caption.simplified()));
    EXPECT_TRUE(page2.contains(QStringLiteral("Trasa č.2")));
    EXPECT_TRUE(page2.contains(QStringLiteral("4321")));
    EXPECT_FALSE(page2.contains(QStringLiteral("Studňa")));
}

TEST_F(PrintResultsDialogTest, CancelledPrintSaysNothingAndFailedPrintSaysItOnce) {
    PrintResultsDialog d(t.ctx, setup, caption);
    d.show();
    d.setPreviewer(printTo(t.path(QStringLiteral("never.pdf")), false));
    d.button(0)->click();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(t.op.messages.empty());
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("never.pdf"))));

    // A printer that cannot be opened: one message with the reason, no success.
    const QString unreachable = t.path(QStringLiteral("no/such/folder/out.pdf"));
    d.setPreviewer(printTo(unreachable));
    d.button(1)->click();
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_TRUE(
        t.op.messages[0].text.startsWith(QStringLiteral("Výsledky sa nepodarilo vytlačiť.\n(")));
    EXPECT_TRUE(t.op.messages[0].text.contains(unreachable));
    EXPECT_EQ(t.op.messages[0].icon, Icon::Exclamation);
    EXPECT_TRUE(d.isVisible());
}

TEST(PrintPainter, DrawsFramesLinesAndTextsWhereTheLayoutPutsThem) {
    // 144 dpi: 10 twips a pixel.
    QImage image(800, 400, QImage::Format_RGB32);
    image.setDotsPerMeterX(5669);
    image.setDotsPerMeterY(5669);
    image.fill(Qt::white);
    PrintPage page;
    page.items = {
        {.kind = PrintItem::Kind::Box, .x = 1000, .y = 1000, .width = 2000, .height = 1000},
        {.kind = PrintItem::Kind::Box, .x = 4000, .y = 1000, .width = 0, .height = 1000},
        {.kind = PrintItem::Kind::Text,
         .x = 1050,
         .y = 1015,
         .width = 1950,
         .text = QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"),
         .fontSize = 12},
    };
    {
        QPainter painter(&image);
        paintPrintPage(painter, page, 144, 144);
    }
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    EXPECT_TRUE(dark(100, 150));                    // left edge of the box
    EXPECT_TRUE(dark(299, 150) || dark(300, 150));  // right edge
    EXPECT_TRUE(dark(400, 150));                    // the line of a hidden column
    EXPECT_FALSE(dark(150, 190));                   // inside the box, below the text
    EXPECT_FALSE(dark(350, 150));                   // between box and line
    int inked = 0, outside = 0;
    for (int x = 101; x < 299; ++x) {
        for (int y = 102; y < 130; ++y) inked += dark(x, y);
    }
    for (int x = 302; x < 398; ++x) {
        for (int y = 102; y < 130; ++y) outside += dark(x, y);
    }
    EXPECT_GT(inked, 100);  // the text is there
    EXPECT_EQ(outside, 0);  // and clipped to its box
}

}  // namespace
}  // namespace rad

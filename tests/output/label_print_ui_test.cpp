// Sample labels as files and on the printer: a PNG at 300 dpi whose bars
// stand on whole pixels and which zbarimg reads back as exactly the ID; a PDF
// label page whose text pdftotext finds (in English too) and whose bars read
// back once rasterised; the suffixes and IDs refused without touching the
// file; and the print through a preview replaced by a print to a PDF file:
// the sheet of 3 x 8 on A4, one label a page on a label printer's paper.

#include "output/label_print_ui.h"

#include "core/context.h"
#include "core/date_text.h"
#include "output/print_painter_ui.h"
#include "output/printer_setup_ui.h"
#include "support/pdf_text.h"
#include "support/test_context.h"
#include "support/window_language_ui.h"

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <map>

namespace rad {
namespace {

samples::LabelContent labelOf(const QString& id) {
    return {.id = id,
            .customer = QStringLiteral("Vodárne Žilina, a.s."),
            .sampled = dates::naive(2026, 3, 5, 9, 40)};
}

bool installed(const char* program) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty();
}

// What `program` prints on standard output; empty when it fails.
QString outputOf(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What zbarimg reads in a picture: its raw text, the line break after it removed.
QString barcodeIn(const QString& picture) {
    QString text = outputOf(QStringLiteral("zbarimg"),
                            {QStringLiteral("--raw"), QStringLiteral("-q"), picture});
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text;
}

class LabelPrintTest : public testing::Test {
protected:
    QString path(const QString& name) const { return t.path(name); }
    test::TestContext t;
};

class LabelPng : public LabelPrintTest, public testing::WithParamInterface<const char*> {};

TEST_P(LabelPng, Is300DpiWithBarsOnWholePixelsAndReadsBackAsTheId) {
    const QString id = QString::fromUtf8(GetParam());
    const QString png = path(QStringLiteral("label.png"));
    const Status written = writeSampleLabel(labelOf(id), png);
    ASSERT_TRUE(written) << written.error().message.toStdString();

    QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(827, 437));  // 70 x 37 mm at 300 dpi
    EXPECT_NEAR(image.dotsPerMeterX(), 11811, 1);
    EXPECT_NEAR(image.dotsPerMeterY(), 11811, 1);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(826, 436), qRgb(255, 255, 255));
    // A row through the bars: black and white only, every run of either a
    // whole number of the narrowest bar's pixels, at least 10 of them white
    // on each side of the symbol.
    const int y = 100;
    std::vector<std::pair<QRgb, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        ASSERT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255)) << "grey at x=" << x;
        if (runs.empty() || runs.back().first != p) runs.push_back({p, 0});
        ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 5u);
    int module = image.width();
    for (const auto& [colour, length] : runs)
        if (colour == qRgb(0, 0, 0)) module = std::min(module, length);
    for (size_t r = 1; r + 1 < runs.size(); ++r)
        EXPECT_EQ(runs[r].second % module, 0) << "run " << r;
    EXPECT_GE(runs.front().second, 10 * module);
    EXPECT_GE(runs.back().second, 10 * module);

    if (!installed("zbarimg"))
        GTEST_SKIP() << "no zbarimg (scripts/install-deps.sh installs zbar-tools)";
    EXPECT_EQ(barcodeIn(png), id);
}

INSTANTIATE_TEST_SUITE_P(SampleLabelFiles, LabelPng,
                         testing::Values("2026-0001", "K1-2026-0001", "RN-K12-2026-000123/B",
                                         "2026-0001.A"));

TEST_F(LabelPrintTest, PdfIsOneLabelPageWithItsTextsFontsEmbeddedAndReadableBars) {
    if (!installed("pdftotext") || !installed("pdffonts") || !installed("pdftoppm"))
        GTEST_SKIP() << "no poppler-utils (scripts/install-deps.sh installs them)";
    const QString pdf = path(QStringLiteral("K1-2026-0007.PDF"));
    const Status written = writeSampleLabel(labelOf(QStringLiteral("K1-2026-0007")), pdf);
    ASSERT_TRUE(written) << written.error().message.toStdString();
    ASSERT_EQ(test::pdfPageCount(pdf), 1);
    const QString text = test::pdfText(pdf, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("K1-2026-0007"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Vodárne Žilina, a.s."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Odber: 05.03.2026 09:40"))) << text.toStdString();
    // 70 x 37 mm (198.4 x 104.9 points; Qt writes whole points).
    const QString info = outputOf(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), 198.4, 0.6);
    EXPECT_NEAR(size.captured(2).toDouble(), 104.9, 0.6);
    // Every font embedded: pdffonts' "emb" column says yes on each font line.
    const QStringList fonts = outputOf(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'));
    ASSERT_GT(fonts.size(), 3);
    for (const QString& line : fonts.mid(2)) {
        if (line.trimmed().isEmpty()) continue;
        EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << line.toStdString();
    }
    if (!installed("zbarimg"))
        GTEST_SKIP() << "no zbarimg (scripts/install-deps.sh installs zbar-tools)";
    const QString prefix = path(QStringLiteral("page"));
    outputOf(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-png"),
              QStringLiteral("-singlefile"), pdf, prefix});
    EXPECT_EQ(barcodeIn(prefix + QStringLiteral(".png")), QStringLiteral("K1-2026-0007"));
}

TEST_F(LabelPrintTest, EnglishWindowsWriteSampled) {
    if (!installed("pdftotext"))
        GTEST_SKIP() << "no pdftotext (scripts/install-deps.sh installs poppler-utils)";
    const test::WindowLanguage english(UiLanguage::English);
    ASSERT_TRUE(english.loaded());
    const QString pdf = path(QStringLiteral("en.pdf"));
    ASSERT_TRUE(writeSampleLabel(labelOf(QStringLiteral("2026-0003")), pdf));
    EXPECT_TRUE(test::pdfText(pdf, 1).contains(QStringLiteral("Sampled: 05.03.2026 09:40")));
}

TEST_F(LabelPrintTest, ARefusedSuffixOrIdIsAnErrorAndLeavesTheFileAlone) {
    const QString kept = path(QStringLiteral("kept.png"));
    test::writeFile(kept, "before");
    const struct {
        QString id;
        QString file;
    } cases[] = {
        {QStringLiteral("2026-0001"), path(QStringLiteral("label.jpg"))},
        {QStringLiteral("2026-0001"), path(QStringLiteral("label"))},
        {QStringLiteral("2026-Ω1"), kept},                            // no Code 128 character
        {QStringLiteral("LAB-K12-RN-2026-ABCDEFGHIJ-000123"), kept},  // too long for the label
        {QString(), path(QStringLiteral("empty.pdf"))},
    };
    for (const auto& c : cases) {
        const Status written = writeSampleLabel(labelOf(c.id), c.file);
        EXPECT_FALSE(written) << c.file.toStdString();
        if (!written) {
            EXPECT_FALSE(written.error().message.isEmpty());
        }
        if (c.file != kept) {
            EXPECT_FALSE(QFile::exists(c.file)) << c.file.toStdString();
        }
    }
    EXPECT_EQ(test::readFile(kept), QByteArray("before"));
}

// A fill's edges go to the nearest device pixels: 100..114 twips at 300 dpi
// are pixels 20.8..23.8, filled as 21, 22 and 23, nothing grey beside them.
TEST(LabelPainter, FillsOnWholePixels) {
    QImage image(40, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPrintPage(
        painter,
        PrintPage{{{.kind = PrintItem::Kind::Fill, .x = 100, .y = 0, .width = 14, .height = 48}}},
        300, 300);
    painter.end();
    for (int x = 0; x < 40; ++x) {
        const QRgb expected = x >= 21 && x <= 23 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        EXPECT_EQ(image.pixel(x, 5), expected) << "x=" << x;
    }
    EXPECT_EQ(image.pixel(22, 9), qRgb(0, 0, 0));
}

// The print, with the preview's print button pressed at once and the
// printer printing to a PDF file.
class LabelPrintingTest : public LabelPrintTest {
protected:
    LabelPrintingTest() { t.ctx.printerSetup = &setup; }

    LabelPreviewer printTo(const QString& file, const QPageSize& paper, bool print = true) {
        return [this, file, paper, print](QPrinter& printer, QWidget*,
                                          const std::function<void(QPrinter&)>& paint) {
            ++previews;
            EXPECT_EQ(&printer, &setup.printer());
            EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
            if (!print) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            printer.setPageSize(paper);
            printer.setPageMargins(QMarginsF(3, 3, 3, 3), QPageLayout::Millimeter);
            paint(printer);
            return true;
        };
    }

    std::vector<samples::LabelContent> labels(int count) const {
        std::vector<samples::LabelContent> out;
        for (int n = 1; n <= count; ++n)
            out.push_back(labelOf(QStringLiteral("2026-%1").arg(n, 4, 10, QChar('0'))));
        return out;
    }

    PrinterSetup setup;
    int previews = 0;
};

TEST_F(LabelPrintingTest, A4PrintsSheetsOf24Labels) {
    if (!installed("pdftotext"))
        GTEST_SKIP() << "no pdftotext (scripts/install-deps.sh installs poppler-utils)";
    setup.landscapePrinter();  // as the results print left it
    const QString pdf = path(QStringLiteral("sheet.pdf"));
    const Status printed =
        printSampleLabels(t.ctx, nullptr, labels(25), printTo(pdf, QPageSize(QPageSize::A4)));
    ASSERT_TRUE(printed) << printed.error().message.toStdString();
    EXPECT_EQ(previews, 1);
    ASSERT_EQ(test::pdfPageCount(pdf), 2);
    const QString page1 = test::pdfText(pdf, 1);
    const QString page2 = test::pdfText(pdf, 2);
    for (const char* id : {"2026-0001", "2026-0002", "2026-0003", "2026-0024"})
        EXPECT_TRUE(page1.contains(QString::fromLatin1(id))) << id;
    EXPECT_FALSE(page1.contains(QStringLiteral("2026-0025")));
    EXPECT_TRUE(page2.contains(QStringLiteral("2026-0025")));
    EXPECT_EQ(page2.count(QStringLiteral("Vodárne Žilina")), 1);
}

TEST_F(LabelPrintingTest, ALabelPrintersPaperTakesOneLabelAPage) {
    if (!installed("pdftotext"))
        GTEST_SKIP() << "no pdftotext (scripts/install-deps.sh installs poppler-utils)";
    const QString pdf = path(QStringLiteral("labels.pdf"));
    const QPageSize small(QSizeF(100, 50), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    const Status printed = printSampleLabels(t.ctx, nullptr, labels(3), printTo(pdf, small));
    ASSERT_TRUE(printed) << printed.error().message.toStdString();
    ASSERT_EQ(test::pdfPageCount(pdf), 3);
    for (int page = 1; page <= 3; ++page) {
        const QString text = test::pdfText(pdf, page);
        EXPECT_TRUE(text.contains(QStringLiteral("2026-000%1").arg(page))) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("2026-")), 1) << text.toStdString();
    }
}

TEST_F(LabelPrintingTest, NothingCancelledOrRefusedPrintsNothing) {
    const QString pdf = path(QStringLiteral("none.pdf"));
    const QPageSize a4(QPageSize::A4);
    EXPECT_TRUE(printSampleLabels(t.ctx, nullptr, {}, printTo(pdf, a4)));
    EXPECT_EQ(previews, 0);
    // Closed without printing.
    EXPECT_TRUE(printSampleLabels(t.ctx, nullptr, labels(2), printTo(pdf, a4, false)));
    EXPECT_EQ(previews, 1);
    // An ID no label takes: told before the preview opens.
    std::vector<samples::LabelContent> refused = labels(2);
    refused.push_back(labelOf(QStringLiteral("2026-Ω1")));
    const Status printed = printSampleLabels(t.ctx, nullptr, refused, printTo(pdf, a4));
    ASSERT_FALSE(printed);
    EXPECT_TRUE(printed.error().message.contains(QStringLiteral("2026-Ω1")));
    EXPECT_EQ(previews, 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
}  // namespace rad

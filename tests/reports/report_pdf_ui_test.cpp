/*
 * Renders report contents to PDF and checks the output with poppler's command-line tools. A helper
 * runs an external program and returns its standard output. RenderedReport writes the rendered
 * bytes to a temporary file so that pdftotext, pdfinfo and pdffonts can read it. Parametrised
 * cases check each page's id, laboratory, page numbering, draft mark and end marker across both
 * languages and one or many samples. The file checks cover the PDF/A-1b metadata, the A4 page size
 * and embedded fonts, and a report without an id must fail to render.
 */
#include "reports/report_pdf_ui.h"

#include "reports/report_texts.h"
#include "support/report_content_fixture.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>

namespace rad::reports {
namespace {

using test::reportFixture;
using test::reportFixtureItems;

// Any failure returns an empty string: not starting, running past 30000 ms, crashing or a nonzero
// exit code. Callers' contains checks then fail on the empty output.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A rendered report on disk, for poppler's tools to read.
struct RenderedReport {
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;

    // A failed render leaves bytes and path empty, so the tests check bytes before reading any
    // pages.
    explicit RenderedReport(const ReportContent& content) {
        const Result<QByteArray> pdf = renderReportPdf(content);
        EXPECT_TRUE(pdf) << (pdf ? std::string() : pdf.error().message.toStdString());
        if (!pdf) return;
        bytes = *pdf;
        path = dir.filePath(QStringLiteral("report.pdf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The text of each page, as pdftotext separates them by form feeds, every
    // run of blanks made one.
    QStringList pages() const {
        QStringList pages =
            run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
                .split(QLatin1Char('\f'));
        // The final form feed leaves an empty last piece, which is dropped so the list length
        // equals the page count.
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
        for (QString& page : pages) page = page.simplified();
        return pages;
    }
};

using Params = std::tuple<ReportLanguage, int>;

class ReportPdf : public ::testing::TestWithParam<Params> {};

TEST_P(ReportPdf, EveryPageCarriesTheIdItsNumberAndTheLaboratory) {
    const auto [language, samples] = GetParam();
    for (bool issued : {true, false}) {
        SCOPED_TRACE(issued ? "issued" : "draft");
        const ReportContent content = reportFixture(samples, language, issued);
        const RenderedReport report(content);
        ASSERT_FALSE(report.bytes.isEmpty());
        const QStringList pages = report.pages();
        const int count = int(pages.size());
        // With 25 samples the report must run to at least three pages; a single sample sets no
        // minimum.
        if (samples > 20) {
            EXPECT_GE(count, 3);
        }
        const QString mark = reportText(ReportText::DraftMark, language);
        const QString end = reportText(ReportText::EndOfReport, language);
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i + 1);
            const QString& page = pages[i];
            EXPECT_TRUE(page.contains(content.id));
            EXPECT_TRUE(page.contains(content.laboratory.name));
            // The page text is filled with this page's number and the total page count.
            EXPECT_TRUE(page.contains(reportText(ReportText::Page, language).arg(i + 1).arg(count)))
                << page.toStdString();
            // The draft mark must appear on every page of a draft and on no page of an issued
            // report. The end marker must appear only on the last page.
            EXPECT_EQ(page.contains(mark), !issued);
            EXPECT_EQ(page.contains(end), i == count - 1);
        }
        // The full list of items is checked once, on the smallest issued report.
        if (samples == 1 && issued) {
            const QString all = pages.join(QLatin1Char(' '));
            for (const QString& item : reportFixtureItems(language))
                EXPECT_TRUE(all.contains(item)) << "missing: " << item.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OneAndManySamples, ReportPdf,
                         ::testing::Combine(::testing::Values(ReportLanguage::Slovak,
                                                              ReportLanguage::English),
                                            ::testing::Values(1, 25)));

TEST(ReportPdfFile, IsAPdfA1bWithEveryFontEmbedded) {
    const ReportContent content = reportFixture(3, ReportLanguage::Slovak, true);
    const RenderedReport report(content);
    ASSERT_FALSE(report.bytes.isEmpty());
    EXPECT_TRUE(report.bytes.startsWith("%PDF-1.4"));

    const QString meta = run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), report.path});
    EXPECT_TRUE(meta.contains(QRegularExpression(QStringLiteral("pdfaid:part(>|=\")1"))))
        << meta.toStdString();
    EXPECT_TRUE(meta.contains(QRegularExpression(QStringLiteral("pdfaid:conformance(>|=\")B"))))
        << meta.toStdString();
    const QString info = run(QStringLiteral("pdfinfo"), {report.path});
    EXPECT_TRUE(info.contains(QStringLiteral("Protokol o skúške P-2026-0042")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:.*\\(A4\\)"))))
        << info.toStdString();

    // name, type, encoding, emb, sub, uni, object, ID: "emb" is fifth from the end.
    const QStringList lines =
        run(QStringLiteral("pdffonts"), {report.path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3) << "no fonts listed";
    for (const QString& line : lines.mid(2)) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        ASSERT_GE(fields.size(), 6) << line.toStdString();
        // Counting from the end keeps emb's position fixed even when the type column holds several
        // words.
        EXPECT_EQ(fields.at(fields.size() - 5), QStringLiteral("yes")) << line.toStdString();
        EXPECT_TRUE(line.contains(QStringLiteral("DejaVuSans"))) << line.toStdString();
    }
}

TEST(ReportPdfFile, ReportWithoutIdIsRefused) {
    ReportContent content = reportFixture(1, ReportLanguage::Slovak, true);
    content.id.clear();
    const Result<QByteArray> pdf = renderReportPdf(content);
    ASSERT_FALSE(pdf);
    EXPECT_FALSE(pdf.error().message.isEmpty());
}

}  // namespace
}  // namespace rad::reports

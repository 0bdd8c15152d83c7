#include "reports/report_pdf_ui.h"

#include "output/print_painter_ui.h"
#include "reports/report_texts.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfWriter>

#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace rad::reports {

namespace {

// The writer's resolution: fine enough that a twip (1/1440 inch) is never
// more than a dot away.
constexpr int kResolution = 1200;

// A text is measured a little wider than the font says, so that a line
// wrapped here never touches the edge of its box when the PDF sets it.
constexpr double kWidthAllowance = 1.02;

QPageLayout reportPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 15, 15),
                       QPageLayout::Millimeter);
}

Error failed(const ReportContent& content, const QString& reason) {
    return Error{QCoreApplication::translate("Reports", "Protokol %1 sa nedá vytvoriť: %2")
                     .arg(content.id, reason)};
}

}  // namespace

TextWidth reportTextWidth() {
    // The painter sets a text's size in pixels of a twip; the same font at
    // the same pixel size gives its width in twips.
    auto cache = std::make_shared<std::map<std::pair<int, bool>, QFontMetricsF>>();
    return [cache](const QString& text, double fontSize, bool bold) {
        const int pixels = std::max(1, int(std::lround(fontSize * 20)));
        auto found = cache->find({pixels, bold});
        if (found == cache->end()) {
            QFont font(QString::fromLatin1(kReportFontFamily));
            font.setStyleHint(QFont::SansSerif);
            font.setPixelSize(pixels);
            font.setBold(bold);
            found = cache->emplace(std::pair{pixels, bold}, QFontMetricsF(font)).first;
        }
        return found->second.horizontalAdvance(text) * kWidthAllowance;
    };
}

PrintArea reportPrintArea() {
    const QRectF points = reportPageLayout().paintRect(QPageLayout::Point);
    return {int(std::floor(points.width() * 20)), int(std::floor(points.height() * 20))};
}

Result<QByteArray> renderReportPdf(const ReportContent& content) {
    if (content.id.trimmed().isEmpty())
        return Error{QCoreApplication::translate("Reports", "Protokol nemá číslo.")};
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly)) return failed(content, buffer.errorString());
        QPdfWriter writer(&buffer);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        writer.setResolution(kResolution);
        writer.setPageLayout(reportPageLayout());
        writer.setTitle(reportText(ReportText::Title, content.language) + QLatin1Char(' ') +
                        content.id);
        const QString program = QCoreApplication::applicationName();
        writer.setCreator(program.isEmpty() ? QStringLiteral("radlab") : program);
        const PrintDocument document =
            layoutReport(content, printAreaOf(writer), reportTextWidth());
        if (const Status painted = paintPrintDocument(writer, document); !painted)
            return failed(content, painted.error().message);
    }
    if (bytes.isEmpty())
        return failed(content, QCoreApplication::translate("Reports", "zapisovač PDF nevydal nič"));
    return bytes;
}

Result<ReportSetup> folderReportSetupWithPdf(const QString& folder) {
    auto setup = folderReportSetup(folder);
    if (!setup) return setup.error();
    setup.value().render = renderReportPdf;
    return setup;
}

}  // namespace rad::reports

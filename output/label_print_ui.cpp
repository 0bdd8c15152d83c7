/*
 * Writes one sample label to a PDF or PNG file, or prints a list of labels through a print
 * preview. A file is written through a QSaveFile that is committed only after painting succeeds,
 * so a failed layout or write cancels it. The PDF path lays the label out on its own 70 x 37 mm
 * page with layoutSampleLabels and paints it with paintPrintDocument, while the PNG path lays out
 * one label into a default LabelBox and paints it onto a white image. Printing uses the context's
 * printer setup or a local one, checks the layout once against the printer's paper, then lays it
 * out again for each device the preview paints on.
 */
#include "output/label_print_ui.h"

#include "core/context.h"
#include "output/print_painter_ui.h"
#include "output/printer_setup_ui.h"
#include "output/sample_label_layout.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>

#include <cmath>
#include <optional>

namespace rad {

namespace {

// At 300 dpi the label is 70 / 25.4 * 300 = 826.8, rounded to 827 pixels wide, and 37 / 25.4 * 300
// = 437.0, rounded to 437 pixels high.
constexpr double kPngDpi = 300;
constexpr double kMmPerInch = 25.4;
constexpr double kLabelWidthMm = 70;
constexpr double kLabelHeightMm = 37;
// 20 twips a point, so 1440 twips an inch.
constexpr double kTwipsPerPoint = 20;

QString cannotWrite(const QString& path, const QString& reason) {
    return QCoreApplication::translate("Output", "Štítok sa nedá zapísať do %1: %2")
        .arg(path, reason);
}

// The paper of a paged device and its printable area, in twips.
LabelPaper paperOf(const QPagedPaintDevice& device) {
    const QPageLayout layout = device.pageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Point);
    const QRectF area = layout.paintRect(QPageLayout::Point);
    // Paper and area sizes are floored, so they never come out larger than the device's: A4's
    // 595.28 points give 11905 twips. The area's origin is rounded instead.
    const auto twips = [](double points) { return int(std::floor(points * kTwipsPerPoint)); };
    return {.width = twips(full.width()),
            .height = twips(full.height()),
            .areaLeft = int(std::lround(area.left() * kTwipsPerPoint)),
            .areaTop = int(std::lround(area.top() * kTwipsPerPoint)),
            .areaWidth = twips(area.width()),
            .areaHeight = twips(area.height())};
}

Status writePdf(const samples::LabelContent& label, QSaveFile& file) {
    QPdfWriter pdf(&file);
    pdf.setCreator(QCoreApplication::applicationName());
    pdf.setTitle(label.id);
    // ExactMatch keeps the page at exactly 70 x 37 mm rather than letting it snap to a nearby
    // standard size.
    pdf.setPageLayout(
        QPageLayout(QPageSize(QSizeF(kLabelWidthMm, kLabelHeightMm), QPageSize::Millimeter,
                              QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    const Result<PrintDocument> document =
        layoutSampleLabels({label}, paperOf(pdf), pdf.logicalDpiX());
    if (!document) return document.error();
    return paintPrintDocument(pdf, *document);
}

Status writePng(const samples::LabelContent& label, QSaveFile& file) {
    const Result<std::vector<PrintItem>> items = layoutSampleLabel(label, LabelBox{}, kPngDpi);
    if (!items) return items.error();
    QImage image(int(std::lround(kLabelWidthMm / kMmPerInch * kPngDpi)),
                 int(std::lround(kLabelHeightMm / kMmPerInch * kPngDpi)), QImage::Format_RGB32);
    // 300 / 25.4 * 1000 = 11811.02, rounded to 11811 dots a metre, so the PNG carries its 300 dpi.
    image.setDotsPerMeterX(int(std::lround(kPngDpi / kMmPerInch * 1000)));
    image.setDotsPerMeterY(int(std::lround(kPngDpi / kMmPerInch * 1000)));
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPrintPage(painter, PrintPage{*items}, kPngDpi, kPngDpi);
    // The painter is ended before saving, so everything it drew is on the image when it is
    // encoded.
    painter.end();
    if (!image.save(&file, "PNG")) return Error{file.errorString()};
    return Ok{};
}

bool previewLabels(QPrinter& printer, QWidget* parent,
                   const std::function<void(QPrinter&)>& paint) {
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QCoreApplication::translate("Output", "Tlač štítkov"));
    // The preview asks for pages again whenever it needs them, for example after the printer or
    // paper changes, and each time paint draws on the device it is given.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter* device) { paint(*device); });
    preview.resize(900, 800);
    // Accepted only when the pages were printed. Closing the preview returns false.
    return preview.exec() == QDialog::Accepted;
}

}  // namespace

Status checkSampleLabelPath(const QString& path) {
    // The suffix is compared in lower case, so ".PDF" and ".Png" are accepted too.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf") || suffix == QLatin1String("png")) return Ok{};
    return Error{QCoreApplication::translate(
                     "Output", "Štítok sa zapisuje do súboru .pdf alebo .png, nie do %1.")
                     .arg(path)};
}

Status writeSampleLabel(const samples::LabelContent& label, const QString& path) {
    // The suffix is checked before the file is opened, so a refused path is never created or
    // touched.
    if (const Status accepted = checkSampleLabelPath(path); !accepted) return accepted;
    const bool pdf = QFileInfo(path).suffix().toLower() == QLatin1String("pdf");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return Error{cannotWrite(path, file.errorString())};
    const Status written = pdf ? writePdf(label, file) : writePng(label, file);
    if (!written) {
        // Cancelling discards the unfinished write and leaves any file already at path as it was.
        file.cancelWriting();
        return written;
    }
    // Only the commit replaces the target, in one piece. A failed commit is reported with the
    // path.
    if (!file.commit()) return Error{cannotWrite(path, file.errorString())};
    return Ok{};
}

Status printSampleLabels(Context& ctx, QWidget* parent,
                         const std::vector<samples::LabelContent>& labels) {
    return printSampleLabels(ctx, parent, labels, previewLabels);
}

Status printSampleLabels(Context& ctx, QWidget* parent,
                         const std::vector<samples::LabelContent>& labels,
                         const LabelPreviewer& previewer) {
    // An empty list opens no preview and needs no printer.
    if (labels.empty()) return Ok{};
    std::optional<PrinterSetup> own;
    PrinterSetup* setup = ctx.printerSetup;
    // Without a setup in the context, a local one lives in `own` until the function returns, so
    // `printer` stays valid for the whole preview.
    if (!setup) setup = &own.emplace();
    QPrinter& printer = setup->portraitPrinter();
    // An ID that fits no label is told before any preview opens.
    if (const Result<PrintDocument> checked =
            layoutSampleLabels(labels, paperOf(printer), printer.logicalDpiX());
        !checked)
        return checked.error();
    Status outcome = Ok{};
    const auto paint = [&](QPrinter& device) {
        // The layout follows the paper chosen in the print dialog.
        const Result<PrintDocument> document =
            layoutSampleLabels(labels, paperOf(device), device.logicalDpiX());
        // `outcome` keeps the result of the latest paint, which is the one sent to the printer
        // when the preview prints.
        outcome = document ? paintPrintDocument(device, *document) : Status(document.error());
    };
    // A preview closed without printing is Ok, even if one of its renderings failed.
    if (!previewer(printer, parent, paint)) return Ok{};
    return outcome;
}

}  // namespace rad

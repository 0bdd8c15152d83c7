/*
 * Draws a print layout, given in twips, on a Qt paged device. `paintPrintDocument` opens one
 * painter on the device and reads its logical resolution once. It then hands each page to
 * `paintPrintPage`, asking the device for a new page between two pages. `paintPrintPage` scales
 * the painter from twips to device pixels and draws each item in page order: boxes as outlines or
 * vertical lines, fills snapped to whole pixels, and texts sized from points. A failure to begin,
 * to start a page or to finish, and a printer left in its error state, each become an Error;
 * `printerFailure` prefixes the reason with the output file or the printer name.
 */
#include "output/print_painter_ui.h"

#include <QCoreApplication>
#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPrinter>

#include <cmath>

namespace rad {

namespace {

// A device pixel is dpi/1440 twips; at 600 dpi one twip is about 0.417 pixels, and one point (20
// twips) is about 8.3 pixels.
constexpr double kTwipsPerInch = 1440;
constexpr double kTwipsPerPoint = 20;
// The frames' pen: about 0.14 mm, a thin line on paper that still shows in a preview.
constexpr double kFramePenTwips = 8;

// The output file name is preferred over the printer name, so a print to a PDF names the file. A
// device that is not a QPrinter, or a printer with neither name, gets the bare reason.
QString printerFailure(const QPagedPaintDevice& device, const QString& fallback) {
    if (const auto* printer = dynamic_cast<const QPrinter*>(&device)) {
        if (!printer->outputFileName().isEmpty())
            return QStringLiteral("%1: %2").arg(printer->outputFileName(), fallback);
        if (!printer->printerName().isEmpty())
            return QStringLiteral("%1: %2").arg(printer->printerName(), fallback);
    }
    return fallback;
}

// A filled rectangle whose edges lie on whole device pixels: the bars of a
// barcode keep their widths in whole pixels, as a reader needs them, when the
// layout put them on the device's grid of dots.
void fillOnPixels(QPainter& painter, const PrintItem& item) {
    // deviceTransform carries the twips scale set in `paintPrintPage`, so this rectangle is in
    // device pixels. Rounding each edge on its own keeps two bars that share an edge touching,
    // with no gap or overlap.
    const QRectF device =
        painter.deviceTransform().mapRect(QRectF(item.x, item.y, item.width, item.height));
    const QPointF topLeft(std::round(device.left()), std::round(device.top()));
    const QPointF bottomRight(std::round(device.right()), std::round(device.bottom()));
    // A bar narrower than about half a pixel rounds to an empty rectangle and is skipped.
    if (bottomRight.x() <= topLeft.x() || bottomRight.y() <= topLeft.y()) return;
    painter.save();
    // The rounded corners are already device pixels and must not be scaled again; restore brings
    // back the twips scale for the items that follow.
    painter.resetTransform();
    painter.fillRect(QRectF(topLeft, bottomRight),
                     QColor(item.colour.r, item.colour.g, item.colour.b));
    painter.restore();
}

}  // namespace

PrintArea printAreaOf(const QPagedPaintDevice& device) {
    // paintRect is the area inside the margins. Flooring keeps the twips area from exceeding it:
    // 800.3 points wide gives 16006 twips.
    const QRectF points = device.pageLayout().paintRect(QPageLayout::Point);
    return {int(std::floor(points.width() * kTwipsPerPoint)),
            int(std::floor(points.height() * kTwipsPerPoint))};
}

void paintPrintPage(QPainter& painter, const PrintPage& page, double dpiX, double dpiY,
                    const QString& fontFamily) {
    painter.save();
    // After this, item coordinates are twips: at 600 dpi a 1000-twip box spans about 417 pixels.
    painter.scale(dpiX / kTwipsPerInch, dpiY / kTwipsPerInch);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // With no brush, drawRect outlines a box without filling it.
    painter.setBrush(Qt::NoBrush);
    QFont font(fontFamily.isEmpty() ? QStringLiteral("Arial") : fontFamily);
    font.setStyleHint(QFont::SansSerif);
    for (const PrintItem& item : page.items) {
        if (item.kind == PrintItem::Kind::Fill) {
            fillOnPixels(painter, item);
            continue;
        }
        if (item.kind == PrintItem::Kind::Box) {
            QPen pen(QColor(item.colour.r, item.colour.g, item.colour.b));
            pen.setWidthF(kFramePenTwips);
            painter.setPen(pen);
            // A box of width 0 draws only its left edge, `height` long.
            if (item.width <= 0)
                painter.drawLine(QLineF(item.x, item.y, item.x, item.y + item.height));
            else
                painter.drawRect(QRectF(item.x, item.y, item.width, item.height));
            continue;
        }
        // In twips a point is 20 units; the painter's scale makes them device pixels.
        font.setPixelSize(std::max(1, int(std::lround(item.fontSize * kTwipsPerPoint))));
        font.setBold(item.bold);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The text rectangle is twice the font size high, e.g. 280 twips for 7 points, so one
        // top-aligned line fits.
        const double height = item.fontSize * kTwipsPerPoint * 2;
        if (item.width > 0) {
            const Qt::Alignment across =
                item.align == PrintItem::Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
            painter.drawText(QRectF(item.x, item.y, item.width, height),
                             across | Qt::AlignTop | Qt::TextSingleLine, item.text);
        } else {
            // With no width, a 1-twip rectangle plus TextDontClip lets the text run to the right
            // as far as it needs.
            painter.drawText(QRectF(item.x, item.y, 1, height),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                             item.text);
        }
    }
    painter.restore();
}

Status paintPrintDocument(QPagedPaintDevice& device, const PrintDocument& document) {
    QPainter painter;
    if (!painter.begin(&device))
        return Error{printerFailure(
            device, QCoreApplication::translate("Output", "tlačiareň sa nedá otvoriť"))};
    const double dpiX = device.logicalDpiX();
    const double dpiY = device.logicalDpiY();
    for (size_t i = 0; i < document.pages.size(); ++i) {
        // newPage is only called before the second and later pages. On failure, the painter is
        // ended first so the device is not left open.
        if (i > 0 && !device.newPage()) {
            painter.end();
            return Error{printerFailure(
                device, QCoreApplication::translate("Output", "ďalšia strana sa nedá začať"))};
        }
        paintPrintPage(painter, document.pages[i], dpiX, dpiY, document.fontFamily);
    }
    // end can still fail after every page was drawn, e.g. when the spooled job cannot be
    // completed.
    if (!painter.end())
        return Error{
            printerFailure(device, QCoreApplication::translate("Output", "tlač sa nedá dokončiť"))};
    // A QPrinter can enter its error state even though end returned true; that is checked only
    // after the painter has ended.
    if (const auto* printer = dynamic_cast<const QPrinter*>(&device);
        printer && printer->printerState() == QPrinter::Error)
        return Error{
            printerFailure(device, QCoreApplication::translate("Output", "tlačiareň hlási chybu"))};
    return Ok{};
}

}  // namespace rad

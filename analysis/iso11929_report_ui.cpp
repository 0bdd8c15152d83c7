/*
 * Lays out one report page of characteristic limits from top to bottom and sends it to any paged
 * device or to an A4 PDF file. A Page object holds the painter, the page width and a running y
 * position that only moves down. Its title, heading, row and paragraph each measure their
 * word-wrapped text on the painter's device, draw it, and then advance y by that height.
 * drawReportPage fixes the order of the sections, printReportPage supplies the device's paint
 * rectangle, and saveReportPdf sets up a PDF writer and then goes through printReportPage.
 */
#include "analysis/iso11929_report_ui.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace rad::iso11929 {

namespace {

class Page {
public:
    // Bold is the body font made bold, and the title is bold at 15 points, so all three fonts
    // share one family.
    Page(QPainter& p, int width) : p_(p), width_(width) {
        body_ = QFont(QStringLiteral("Arial"));
        body_.setPointSizeF(9.5);
        bold_ = body_;
        bold_.setBold(true);
        title_ = bold_;
        title_.setPointSizeF(15);
    }

    void title(const QString& text) {
        line(title_, text, 0, width_);
        y_ += gap();
    }

    void heading(const QString& text) {
        y_ += gap() / 2;
        line(bold_, text, 0, width_);
        p_.drawLine(0, y_, width_, y_);
        y_ += gap() / 3;
    }

    // Label, symbol or formula, value in three columns.
    void row(const SheetLine& l) {
        // The label takes 26 % of the width, the symbol 46 % and the value the remaining 28 %. For
        // example, a width of 2000 gives 520, 920 and 560. The first two columns are wrapped one
        // gap short of their width so text does not touch the next column. The row takes the
        // height of the tallest column, so the next row starts below all three.
        const int labelW = width_ * 26 / 100, symbolW = width_ * 46 / 100;
        const int h = std::max({height(body_, l.label, labelW - gap()),
                                height(body_, l.symbol, symbolW - gap()),
                                height(bold_, l.value, width_ - labelW - symbolW)});
        draw(body_, l.label, 0, labelW - gap(), h);
        draw(body_, l.symbol, labelW, symbolW - gap(), h);
        draw(bold_, l.value, labelW + symbolW, width_ - labelW - symbolW, h);
        y_ += h;
    }

    void paragraph(const QString& text) { line(body_, text, 0, width_); }

    void footer(const QString& text, int pageHeight) {
        p_.setFont(body_);
        // The footer is placed from the page height, two body lines above the bottom, and does not
        // depend on y_. It sits at the foot however much content is above it.
        const int h = QFontMetrics(body_, p_.device()).height();
        p_.drawLine(0, pageHeight - 2 * h, width_, pageHeight - 2 * h);
        p_.drawText(QRect(0, pageHeight - 2 * h + h / 3, width_, h), Qt::AlignLeft, text);
    }

private:
    // One body line height measured on the painter's device, so the spacing follows the device
    // resolution.
    int gap() const { return QFontMetrics(body_, p_.device()).height(); }
    int height(const QFont& f, const QString& text, int w) const {
        // The 100000-pixel box is tall enough that the wrapped height is never cut off. The width
        // is clamped to 1 so a zero or negative column can still be measured.
        return QFontMetrics(f, p_.device())
            .boundingRect(QRect(0, 0, std::max(w, 1), 100000), Qt::TextWordWrap, text)
            .height();
    }
    void draw(const QFont& f, const QString& text, int x, int w, int h) {
        p_.setFont(f);
        p_.drawText(QRect(x, y_, w, h), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    }
    void line(const QFont& f, const QString& text, int x, int w) {
        const int h = height(f, text, w);
        draw(f, text, x, w, h);
        y_ += h;
    }

    QPainter& p_;
    int width_;
    int y_ = 0;
    QFont body_, bold_, title_;
};

}  // namespace

void drawReportPage(QPainter& painter, int pageWidth, int pageHeight, const Sheet& sheet,
                    const QString& dateText) {
    Page page(painter, pageWidth);
    page.title(sheet.title + QCoreApplication::translate("Analysis", ": charakteristické hranice"));
    page.heading(QCoreApplication::translate("Analysis", "Vzorka"));
    for (const SheetLine& l : sheet.sample) page.row(l);
    page.heading(QCoreApplication::translate("Analysis", "Vstupné hodnoty a ich neistoty"));
    for (const SheetLine& l : sheet.inputs) page.row(l);
    page.heading(QCoreApplication::translate("Analysis", "Výsledky"));
    if (!sheet.problem.isEmpty()) page.paragraph(sheet.problem);
    for (const SheetLine& l : sheet.results) page.row(l);
    if (!sheet.verdict.isEmpty()) {
        page.heading(QCoreApplication::translate("Analysis", "Záver"));
        for (const QString& v : sheet.verdict) page.paragraph(v);
    }
    page.footer(QCoreApplication::translate("Analysis", "Dátum: ") + dateText, pageHeight);
}

bool printReportPage(QPagedPaintDevice& device, const Sheet& sheet, const QString& dateText) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // The paint rectangle in device pixels at the device's logical resolution gives drawReportPage
    // the width and height it lays out within.
    const QRect page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    drawReportPage(painter, page.width(), page.height(), sheet, dateText);
    return painter.end();
}

bool saveReportPdf(const QString& path, const Sheet& sheet, const QString& dateText) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
    // At 300 dpi, font metrics and line heights are measured in pixels of that resolution.
    writer.setResolution(300);
    writer.setTitle(sheet.title);
    if (!printReportPage(writer, sheet, dateText)) return false;
    // Besides the painter ending without error, the file must hold some bytes. QFile::size gives 0
    // for a file that is not there.
    return QFile(path).size() > 0;
}

}  // namespace rad::iso11929

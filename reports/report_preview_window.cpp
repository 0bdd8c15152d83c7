/*
 * Shows a report's PDF as a column of page images in a scroll area. showFile() reads the bytes and
 * hands them to showPdf(), which renders every page with Poppler at 96 dpi and only then replaces
 * the QLabels named page1 to pageN in the sheet's layout. page() finds a label by that name again,
 * and designedSize() fits one A4 page's width, capped to part of the screen's height.
 */
#include "reports/report_preview_window.h"

#include "core/file_io.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <poppler-qt6.h>

#include <algorithm>

namespace rad {

namespace {

// The pages at the size of paper on an ordinary screen.
constexpr double kPreviewDpi = 96.0;

}  // namespace

ReportPreviewWindow::ReportPreviewWindow(const QString& id, QWidget* parent)
    : QWidget(parent), id_(id) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QCoreApplication::translate("Reports", "Náhľad protokolu %1").arg(id));
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("pages"));
    scroll_->setWidgetResizable(true);
    scroll_->setAlignment(Qt::AlignHCenter);
    sheet_ = new QWidget(scroll_);
    sheet_->setBackgroundRole(QPalette::Dark);
    sheet_->setAutoFillBackground(true);
    pagesLayout_ = new QVBoxLayout(sheet_);
    pagesLayout_->setAlignment(Qt::AlignHCenter);
    scroll_->setWidget(sheet_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
}

// Every page is rendered before the layout is touched, so a failure part way through leaves the
// pages shown before unchanged.
Status ReportPreviewWindow::showPdf(const QByteArray& pdf) {
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    // A locked document is refused with the same words as one that does not parse.
    if (!document || document->isLocked())
        return Error{QCoreApplication::translate(
                         "Reports", "Protokol %1 sa nedá zobraziť: súbor nie je čitateľné PDF.")
                         .arg(id_)};
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    std::vector<QImage> images;
    // A document with no pages gives no images: the old pages are removed, pages_ becomes 0 and
    // the result is still Ok.
    for (int i = 0; i < document->numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page = document->page(i);
        QImage image = page ? page->renderToImage(kPreviewDpi, kPreviewDpi) : QImage();
        if (image.isNull())
            return Error{
                QCoreApplication::translate("Reports", "Strana %1 protokolu %2 sa nedá zobraziť.")
                    .arg(i + 1)
                    .arg(id_)};
        images.push_back(std::move(image));
    }
    // Deleting each label along with its layout item keeps page() from finding a page left over
    // from an earlier file.
    while (QLayoutItem* item = pagesLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (size_t i = 0; i < images.size(); ++i) {
        auto* label = new QLabel(sheet_);
        // The names count from 1, so page(index) looks up index + 1.
        label->setObjectName(QStringLiteral("page%1").arg(i + 1));
        label->setPixmap(QPixmap::fromImage(images[i]));
        label->setToolTip(
            QCoreApplication::translate("Reports", "Strana %1 z %2").arg(i + 1).arg(images.size()));
        pagesLayout_->addWidget(label);
    }
    pages_ = int(images.size());
    return Ok{};
}

Status ReportPreviewWindow::showFile(const QString& file) {
    const auto bytes = fileio::readAll(file);
    if (!bytes) return bytes.error();
    return showPdf(bytes.value());
}

QImage ReportPreviewWindow::page(int index) const {
    const auto* label = sheet_->findChild<QLabel*>(QStringLiteral("page%1").arg(index + 1));
    return label ? label->pixmap().toImage() : QImage();
}

QSize ReportPreviewWindow::designedSize() const {
    // An A4 page at the preview's resolution.
    const int pageWidth = qRound(210.0 / 25.4 * kPreviewDpi);
    const int pageHeight = qRound(297.0 / 25.4 * kPreviewDpi);
    const QMargins m = pagesLayout_->contentsMargins();
    // The vertical scroll bar's width is counted in, since the height below can be capped shorter
    // than a page and then the bar appears.
    const int width = pageWidth + m.left() + m.right() + 2 * scroll_->frameWidth() +
                      scroll_->verticalScrollBar()->sizeHint().width();
    int height = pageHeight + m.top() + m.bottom() + 2 * scroll_->frameWidth();
    // The height is capped at three quarters of the available screen height: for 1040 px
    // available, at most 780.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        height = std::min(height, screen->availableGeometry().height() * 3 / 4);
    return {width, height};
}

}  // namespace rad

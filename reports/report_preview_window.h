#pragma once

// "Náhľad protokolu": the pages of a report's file (the draft, or the issued
// and signed PDF) one below the other, as they will print; read-only.
// Poppler draws the pages.

#include "core/result.h"

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace rad {

class ReportPreviewWindow final : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreviewWindow(const QString& id, QWidget* parent = nullptr);

    // Shows the pages of `pdf`; an error when it is no PDF Poppler can read
    // (what was shown before stays).
    Status showPdf(const QByteArray& pdf);
    // Reads `file` and shows it; an error names the file.
    Status showFile(const QString& file);

    int pageCount() const { return pages_; }
    // The page `index` as drawn; null outside.
    QImage page(int index) const;
    // A page's width and about one page's height, within what the screen leaves.
    QSize designedSize() const;

private:
    QString id_;
    QScrollArea* scroll_ = nullptr;
    QWidget* sheet_ = nullptr;
    QVBoxLayout* pagesLayout_ = nullptr;
    int pages_ = 0;
};

}  // namespace rad

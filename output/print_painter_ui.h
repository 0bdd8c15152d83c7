#pragma once

// Draws the pages of a print layout on any paged device: a printer, the
// print preview's pages, a PDF. Coordinates are twips from the top left
// corner of the device's printable area.

#include "core/result.h"
#include "output/print_layout.h"

class QPagedPaintDevice;
class QPainter;

namespace rad {

// The printable area of a device's page, in twips.
PrintArea printAreaOf(const QPagedPaintDevice& device);

// Draws one page with `painter`, whose device has the given resolution, its
// texts in `fontFamily` (empty: Arial).
void paintPrintPage(QPainter& painter, const PrintPage& page, double dpiX, double dpiY,
                    const QString& fontFamily = {});

// Draws every page of `document` on `device`, a new page between two. A
// device that cannot be painted on, a page that cannot be started or a
// document that cannot be finished is an Error with the reason.
Status paintPrintDocument(QPagedPaintDevice& device, const PrintDocument& document);

}  // namespace rad

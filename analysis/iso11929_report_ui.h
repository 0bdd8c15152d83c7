#pragma once

// The report page of the "ISO 11929" view: one page for one sample row, with
// the sample, the chamber, the inputs with their uncertainties, the results,
// the verdict and the date, drawn on a printer or a PDF file.

#include "analysis/iso11929_sheet.h"

#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace rad::iso11929 {

// Draws the page on `painter`, whose device is `pageWidth` by `pageHeight`
// device pixels; `dateText` is printed at the foot.
void drawReportPage(QPainter& painter, int pageWidth, int pageHeight, const Sheet& sheet,
                    const QString& dateText);

// Draws the page on a printer or a PDF writer. False when painting could not start.
bool printReportPage(QPagedPaintDevice& device, const Sheet& sheet, const QString& dateText);

// Writes the page as a PDF file at `path`. False when the file could not be written.
bool saveReportPdf(const QString& path, const Sheet& sheet, const QString& dateText);

}  // namespace rad::iso11929

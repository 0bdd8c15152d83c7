#pragma once

// The pages of a test report as data: texts, frames and rules in twips on
// A4 portrait, for the painter of the results print. The layout is computed
// here, away from any device, so that which text stands on which page is
// tested without drawing; only the widths of texts come from outside (the
// window layer measures them in the report's font, tests with a stand-in).
//
// Every page carries the laboratory's name and the report's title with its
// ID at the top, "strana X z Y" at the foot, and on a draft the draft mark
// under the header. Long texts wrap between words; a table broken across
// pages repeats its header row; a heading never stands alone at the foot of
// a page. The end mark follows the last item.

#include "output/print_layout.h"
#include "reports/report_content.h"

#include <QStringList>

#include <functional>

namespace rad::reports {

// The family the report is set in: DejaVu Sans, present on every Debian
// desktop, with the letters of Slovak and the signs ±, ·, — and −.
inline constexpr char kReportFontFamily[] = "DejaVu Sans";

// The width in twips of `text` set at `fontSize` points, bold or not.
using TextWidth = std::function<double(const QString& text, double fontSize, bool bold)>;

// `text` in lines of at most `width` twips, broken between words; a word
// wider than a line is broken between its letters, and the text's own line
// breaks stay. An empty text is one empty line.
QStringList wrapText(const QString& text, int width, double fontSize, bool bold,
                     const TextWidth& measure);

// The report's pages on a printable area of `area` twips.
PrintDocument layoutReport(const ReportContent& content, PrintArea area, const TextWidth& measure);

// The texts of a page in the order they were laid out: the header, the
// draft mark, the body, the foot.
QStringList pageTexts(const PrintPage& page);

}  // namespace rad::reports

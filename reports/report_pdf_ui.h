#pragma once

// The file of a test report: its pages (reports/report_layout.h) painted on
// A4 portrait into a PDF/A-1b, in memory, with every font embedded, the
// report's title and the program as its creator. Signing adds to these bytes
// later; nothing here writes a file.

#include "core/result.h"
#include "reports/report_content.h"
#include "reports/report_folder.h"
#include "reports/report_layout.h"

#include <QByteArray>

namespace rad::reports {

// The PDF/A-1b bytes of `content`. A report without an ID, or a PDF the
// painter cannot finish, is an Error with the reason.
Result<QByteArray> renderReportPdf(const ReportContent& content);

// What the report book of a program folder takes (report_folder.h), with
// this renderer: the setup the programs and radtool use.
Result<ReportSetup> folderReportSetupWithPdf(const QString& folder);

// The widths of texts in the report's font as the PDF sets them.
TextWidth reportTextWidth();

// The page of a report (A4 portrait, its margins) and its printable area.
PrintArea reportPrintArea();

}  // namespace rad::reports

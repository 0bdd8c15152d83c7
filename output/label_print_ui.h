#pragma once

// Sample labels on paper and in files, for the reception window and radtool:
// the layout of output/sample_label_layout.h painted by the results print's
// painter.
//
//   writeSampleLabel(label, "/tmp/2026-0001.png");   // 70 x 37 mm at 300 dpi
//   printSampleLabels(ctx, window, labels);          // preview, then the printer

#include "core/result.h"
#include "samples/sample_label.h"

#include <QString>

#include <functional>
#include <vector>

class QPrinter;
class QWidget;

namespace rad {

struct Context;

// One label as a file, by the suffix of `path` (either case):
//  .pdf  one page of 70 x 37 mm, no margins, fonts embedded;
//  .png  the label at 300 dpi (827 x 437 pixels, 11811 dots a metre), white
//        with black bars on whole pixels.
// Another suffix, an ID that cannot be laid out or a file that cannot be
// written is an Error with the reason; nothing is left at `path` then. The
// file is replaced whole.
Status writeSampleLabel(const samples::LabelContent& label, const QString& path);

// Whether writeSampleLabel takes `path` by its suffix: Ok, or the Error it
// would give.
Status checkSampleLabelPath(const QString& path);

// Prints `labels` on the program's printer setup (Context::printerSetup; the
// system's default printer when there is none), portrait, through the print
// preview, whose print button offers every printer and a PDF file: an A4
// page takes the sheet of 3 x 8 labels, a smaller page one label a page,
// filling its printable area. Nothing to print, or a preview closed without
// printing, is Ok. An ID that cannot be laid out (nothing is shown then) or
// a failed print is an Error with the reason, which the caller shows.
Status printSampleLabels(Context& ctx, QWidget* parent,
                         const std::vector<samples::LabelContent>& labels);

// The same with the preview given: it shows what `paint` draws on `printer`
// and returns whether the pages went to a printer (tests print to a file).
using LabelPreviewer = std::function<bool(QPrinter& printer, QWidget* parent,
                                          const std::function<void(QPrinter&)>& paint)>;
Status printSampleLabels(Context& ctx, QWidget* parent,
                         const std::vector<samples::LabelContent>& labels,
                         const LabelPreviewer& previewer);

}  // namespace rad

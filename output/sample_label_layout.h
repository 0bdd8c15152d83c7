#pragma once

// Sample labels as data, in twips, for the painter of the results print:
// the laboratory sample ID as a Code 128 barcode with the ID under it, the
// customer and the sampling time ("Odber: dd.MM.yyyy hh:mm"), on the common
// 70 x 37 mm label. An A4 page takes a sheet of 3 x 8 labels; any smaller
// page (a label printer's) takes one label, grown or shrunk to its printable
// area as a whole.
//
// The bars sit on a grid of the device's dots: every module is a whole
// number of dots wide, and the painter puts the edges of filled items on
// whole pixels, so the bars keep their ratios exactly, as a reader needs them.

#include "core/result.h"
#include "output/print_layout.h"
#include "samples/sample_label.h"

#include <vector>

namespace rad {

// The common label, 70 x 37 mm.
inline constexpr int kLabelWidth = 3969;
inline constexpr int kLabelHeight = 2098;

// Twips from millimetres, to the nearest twip.
int twipsOfMm(double mm);

// A rectangle in twips.
struct LabelBox {
    int x = 0;
    int y = 0;
    int width = kLabelWidth;
    int height = kLabelHeight;
    friend bool operator==(const LabelBox&, const LabelBox&) = default;
};

// The items of one label in `box`: the bars as fills, black; the texts. The
// label is drawn at the size of `box` (proportions of 70 x 37 mm, centred
// in it), its module width the widest whole number of dots of `dotsPerInch`
// that lets the bars and both quiet zones fit, at most 0.4 mm. An ID zint
// refuses, or one too long for a module of at least 0.15 mm, is an Error.
Result<std::vector<PrintItem>> layoutSampleLabel(const samples::LabelContent& label,
                                                 const LabelBox& box, double dotsPerInch);

// The sheet: 3 columns of 70 mm without side margins, 8 rows of 37 mm below
// a top margin of 0.5 mm (8 x 37 mm leave 1 mm of A4's 297 mm).
inline constexpr int kSheetColumns = 3;
inline constexpr int kSheetRows = 8;
inline constexpr int kSheetLabels = kSheetColumns * kSheetRows;
// The box of label `index` (0..23, row by row from the top left) in twips
// from the paper's top left corner.
LabelBox sheetLabelBox(int index);

// The paper of a label print, portrait, in twips: its size and where its
// printable area lies (the painter's origin is that area's top left corner).
struct LabelPaper {
    int width = 0;
    int height = 0;
    int areaLeft = 0;
    int areaTop = 0;
    int areaWidth = 0;
    int areaHeight = 0;
};

// Whether the paper takes the sheet (A4 or larger) rather than one label.
bool takesLabelSheet(const LabelPaper& paper);

// The pages of `labels`: on a sheet, 24 a page in sheet order, placed on the
// paper whatever the printer's margins; otherwise one label a page, filling
// the printable area. The first label that cannot be laid out is the Error.
Result<PrintDocument> layoutSampleLabels(const std::vector<samples::LabelContent>& labels,
                                         const LabelPaper& paper, double dotsPerInch);

// "Odber: 05.03.2026 09:40"; empty when the sampling time is not known.
QString labelSampledText(const QDateTime& sampled);

}  // namespace rad

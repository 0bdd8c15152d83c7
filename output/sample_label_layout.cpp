/*
 * Lays out sample labels for printing, in twips. layoutSampleLabel builds the Code 128 symbol for
 * the label's id, scales the 70 x 37 mm design into a box keeping its proportions, centres it,
 * then emits one fill per bar plus text items for the id, the customer and the sampling time.
 * layoutSampleLabels picks the box for each label. On paper at least A4 in size, labels take fixed
 * sheet positions shifted by the printable area's origin, with a new page every kSheetLabels
 * labels. On smaller paper each label gets its own page and the whole printable area.
 */
#include "output/sample_label_layout.h"

#include "core/date_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace rad {

namespace {

constexpr double kTwipsPerInch = 1440;
// 1440 / 25.4, about 56.69 twips per millimetre.
constexpr double kTwipsPerMm = kTwipsPerInch / 25.4;

// The label at 70 x 37 mm, in millimetres from its top left corner.
constexpr double kBarsSideMm = 2;  // the quiet zones reach this close to the edges
constexpr double kTextSideMm = 3;
constexpr double kBarsTopMm = 3;
constexpr double kBarsHeightMm = 15;
constexpr double kIdTopMm = 18.6;
constexpr double kCustomerTopMm = 24.3;
constexpr double kSampledTopMm = 28.8;
constexpr double kIdFontSize = 11;
constexpr double kLineFontSize = 9;
// Module widths: wider bars than 0.4 mm only waste the label; below 0.15 mm
// printers smear them.
constexpr double kMaxModuleMm = 0.4;
constexpr double kMinModuleMm = 0.15;
// Dots finer than a twip could not be told apart in twips: a printer of more
// dots gets its bars on every second (fourth ...) dot.
constexpr double kFinestGridDpi = 720;

constexpr double kSheetTopMarginMm = 0.5;
constexpr double kLabelWidthMm = 70;
constexpr double kLabelHeightMm = 37;

double gridDotTwips(double dotsPerInch) {
    // A resolution of zero or less is taken as 300 dpi. Halving stops at or below 720, so 1200 dpi
    // becomes 600 (2.4 twips per dot) and 300 dpi gives 4.8 twips.
    double dpi = dotsPerInch > 0 ? dotsPerInch : 300;
    while (dpi > kFinestGridDpi) dpi /= 2;
    return kTwipsPerInch / dpi;
}

QString tooLongText(const QString& id) {
    return QCoreApplication::translate("Output", "Číslo vzorky „%1“ sa na štítok nezmestí.")
        .arg(id);
}

}  // namespace

// Rounds to the nearest twip; for example, 70 mm gives 3969.
int twipsOfMm(double mm) { return int(std::lround(mm * kTwipsPerMm)); }

QString labelSampledText(const QDateTime& sampled) {
    if (!sampled.isValid()) return {};
    return QCoreApplication::translate("Output", "Odber: %1").arg(dates::formatTable(sampled));
}

Result<std::vector<PrintItem>> layoutSampleLabel(const samples::LabelContent& label,
                                                 const LabelBox& box, double dotsPerInch) {
    const Result<samples::Barcode> barcode = samples::code128(label.id);
    if (!barcode) return barcode.error();

    // The 70 x 37 mm label grown or shrunk as a whole into the box, centred.
    const double scale =
        std::min(double(box.width) / kLabelWidth, double(box.height) / kLabelHeight);
    const double left = box.x + (box.width - kLabelWidth * scale) / 2;
    const double top = box.y + (box.height - kLabelHeight * scale) / 2;
    const auto at = [&](double origin, double mm) {
        return int(std::lround(origin + mm * kTwipsPerMm * scale));
    };
    const auto length = [&](double mm) { return int(std::lround(mm * kTwipsPerMm * scale)); };

    const double dot = gridDotTwips(dotsPerInch);
    // The width left for the whole symbol, quiet zones included: 66 mm of the label, scaled.
    const double room = (kLabelWidthMm - 2 * kBarsSideMm) * kTwipsPerMm * scale;
    const double widest = std::min(room / barcode->modules, kMaxModuleMm * kTwipsPerMm * scale);
    // A module is a whole number of grid dots, no wider than the room allows or than 0.4 mm. For
    // example, 100 modules at scale 1 and 300 dpi: 0.4 mm is about 22.7 twips, which fits 4 dots
    // of 4.8, so a module is 19.2 twips.
    const int dotsPerModule = int(std::floor(widest / dot));
    const double module = dotsPerModule * dot;
    // The minimum is in printed millimetres, not scaled: a box so small that bars would fall under
    // 0.15 mm on paper is refused just like an id too long.
    if (dotsPerModule < 1 || module < kMinModuleMm * kTwipsPerMm)
        return Error{tooLongText(label.id)};

    // The quiet zones' left edge on the grid, the symbol centred on the label.
    const double centred = left + (kLabelWidth * scale - barcode->modules * module) / 2;
    // The left edge is rounded to the grid, so bar edges at whole module offsets from it fall on
    // printer dots.
    const double barsLeft = std::round(centred / dot) * dot;
    const int barsTop = at(top, kBarsTopMm);
    const int barsHeight = length(kBarsHeightMm);

    std::vector<PrintItem> items;
    for (const samples::BarcodeBar& bar : barcode->bars) {
        // Both edges are rounded from the exact left edge rather than from the previous bar, so
        // rounding never adds up along the symbol.
        const int x0 = int(std::lround(barsLeft + bar.start * module));
        const int x1 = int(std::lround(barsLeft + (bar.start + bar.width) * module));
        items.push_back({.kind = PrintItem::Kind::Fill,
                         .x = x0,
                         .y = barsTop,
                         .width = x1 - x0,
                         .height = barsHeight});
    }
    const int textLeft = at(left, kTextSideMm);
    const int textWidth = length(kLabelWidthMm - 2 * kTextSideMm);
    items.push_back({.kind = PrintItem::Kind::Text,
                     .x = textLeft,
                     .y = at(top, kIdTopMm),
                     .width = textWidth,
                     .text = label.id,
                     .fontSize = kIdFontSize * scale,
                     .align = PrintItem::Align::Centre});
    // An empty customer or an invalid sampling time leaves its line out; the other lines keep
    // their positions.
    if (!label.customer.isEmpty()) {
        items.push_back({.kind = PrintItem::Kind::Text,
                         .x = textLeft,
                         .y = at(top, kCustomerTopMm),
                         .width = textWidth,
                         .text = label.customer,
                         .fontSize = kLineFontSize * scale});
    }
    if (const QString sampled = labelSampledText(label.sampled); !sampled.isEmpty()) {
        items.push_back({.kind = PrintItem::Kind::Text,
                         .x = textLeft,
                         .y = at(top, kSampledTopMm),
                         .width = textWidth,
                         .text = sampled,
                         .fontSize = kLineFontSize * scale});
    }
    return items;
}

LabelBox sheetLabelBox(int index) {
    const int column = index % kSheetColumns;
    // Labels fill a sheet row before the next. Each edge is rounded from its absolute millimetre
    // position, so neighbouring boxes share edges with no gap or overlap.
    const int row = index / kSheetColumns;
    const int x = twipsOfMm(kLabelWidthMm * column);
    const int y = twipsOfMm(kSheetTopMarginMm + kLabelHeightMm * row);
    return {.x = x,
            .y = y,
            .width = twipsOfMm(kLabelWidthMm * (column + 1)) - x,
            .height = twipsOfMm(kSheetTopMarginMm + kLabelHeightMm * (row + 1)) - y};
}

bool takesLabelSheet(const LabelPaper& paper) {
    // A4 is 210 x 297 mm; a millimetre less allows for a driver's rounding.
    return paper.width >= twipsOfMm(209) && paper.height >= twipsOfMm(296);
}

Result<PrintDocument> layoutSampleLabels(const std::vector<samples::LabelContent>& labels,
                                         const LabelPaper& paper, double dotsPerInch) {
    PrintDocument document;
    const bool sheet = takesLabelSheet(paper);
    for (size_t i = 0; i < labels.size(); ++i) {
        LabelBox box{.x = 0, .y = 0, .width = paper.areaWidth, .height = paper.areaHeight};
        if (sheet) {
            box = sheetLabelBox(int(i % kSheetLabels));
            // The sheet's labels are where they are on the paper, whatever the margins.
            box.x -= paper.areaLeft;
            box.y -= paper.areaTop;
        }
        // On a sheet a page starts at the first label and at every kSheetLabels-th one after it;
        // otherwise each label gets a page.
        if (!sheet || i % kSheetLabels == 0) document.pages.emplace_back();
        Result<std::vector<PrintItem>> items = layoutSampleLabel(labels[i], box, dotsPerInch);
        // One label that cannot be laid out fails the whole document; no partial document is
        // returned.
        if (!items) return items.error();
        std::vector<PrintItem>& page = document.pages.back().items;
        page.insert(page.end(), items->begin(), items->end());
    }
    return document;
}

}  // namespace rad

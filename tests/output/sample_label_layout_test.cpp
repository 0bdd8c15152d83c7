// Sample labels as data: one label's texts and bars (inside the label, the
// quiet zones clear, every module the same whole number of dots), a label
// grown to a label printer's page, the 3 x 8 sheet on A4 and its next page,
// and the IDs that cannot be laid out.

#include "output/sample_label_layout.h"

#include "core/date_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace rad {
namespace {

using Kind = PrintItem::Kind;

samples::LabelContent label(const QString& id) {
    return {.id = id,
            .customer = QStringLiteral("Vodárne Žilina, a.s."),
            .sampled = dates::naive(2026, 3, 5, 9, 40)};
}

std::vector<PrintItem> itemsOf(const std::vector<PrintItem>& items, Kind kind) {
    std::vector<PrintItem> out;
    std::copy_if(items.begin(), items.end(), std::back_inserter(out),
                 [&](const PrintItem& i) { return i.kind == kind; });
    return out;
}

const PrintItem* textOf(const std::vector<PrintItem>& items, const QString& text) {
    for (const PrintItem& i : items)
        if (i.kind == Kind::Text && i.text == text) return &i;
    return nullptr;
}

bool inside(const PrintItem& i, const LabelBox& box) {
    return i.x >= box.x && i.y >= box.y && i.x + i.width <= box.x + box.width &&
           i.y + i.height <= box.y + box.height;
}

// The bars' edges against the symbol zint made, at the dot grid of `dpi`:
// every edge a whole number of modules from the first, every module the
// same whole number of dots (to half a twip), the quiet zones inside the box.
void expectBarsOf(const QString& id, const std::vector<PrintItem>& items, const LabelBox& box,
                  double dpi) {
    const Result<samples::Barcode> barcode = samples::code128(id);
    ASSERT_TRUE(barcode);
    const std::vector<PrintItem> bars = itemsOf(items, Kind::Fill);
    ASSERT_EQ(bars.size(), barcode->bars.size());
    const double dot = 1440 / dpi;
    const samples::BarcodeBar& first = barcode->bars.front();
    const samples::BarcodeBar& last = barcode->bars.back();
    const double measured = double(bars.back().x + bars.back().width - bars.front().x) /
                            (last.start + last.width - first.start);
    const double dots = std::round(measured / dot);
    EXPECT_GE(dots, 1);
    const double module = dots * dot;
    EXPECT_NEAR(measured, module, 1.0 / (last.start + last.width - first.start));
    const double measuredLeft = bars.front().x - first.start * module;
    const double quietLeft = std::round(measuredLeft / dot) * dot;
    // Each edge is the grid's, rounded to the nearest twip.
    const double twip = 0.5 + 1e-9;
    EXPECT_NEAR(measuredLeft, quietLeft, twip) << "on the grid";
    for (size_t b = 0; b < bars.size(); ++b) {
        const samples::BarcodeBar& bar = barcode->bars[b];
        EXPECT_NEAR(bars[b].x, quietLeft + bar.start * module, twip) << "bar " << b;
        EXPECT_NEAR(bars[b].x + bars[b].width, quietLeft + (bar.start + bar.width) * module, twip)
            << "bar " << b;
        EXPECT_EQ(bars[b].y, bars.front().y);
        EXPECT_EQ(bars[b].height, bars.front().height);
        EXPECT_EQ(bars[b].colour, kBlack);
    }
    EXPECT_GE(quietLeft, box.x);
    EXPECT_LE(quietLeft + barcode->modules * module, box.x + box.width);
    for (const PrintItem& bar : bars) EXPECT_TRUE(inside(bar, box)) << bar.x << "," << bar.y;
}

struct LabelCase {
    const char* id;
    double dpi;
};

class OneLabel : public testing::TestWithParam<LabelCase> {};

TEST_P(OneLabel, CarriesIdCustomerSamplingTimeAndBarsInsideTheLabel) {
    const LabelCase c = GetParam();
    const QString id = QString::fromUtf8(c.id);
    const LabelBox box{.x = 300, .y = 500};
    const Result<std::vector<PrintItem>> items = layoutSampleLabel(label(id), box, c.dpi);
    ASSERT_TRUE(items) << items.error().message.toStdString();

    const PrintItem* idText = textOf(*items, id);
    const PrintItem* customer = textOf(*items, QStringLiteral("Vodárne Žilina, a.s."));
    const PrintItem* sampled = textOf(*items, QStringLiteral("Odber: 05.03.2026 09:40"));
    ASSERT_TRUE(idText && customer && sampled);
    EXPECT_EQ(idText->align, PrintItem::Align::Centre);
    const std::vector<PrintItem> bars = itemsOf(*items, Kind::Fill);
    ASSERT_FALSE(bars.empty());
    // The ID stands under the bars, the customer under the ID, the time last.
    EXPECT_GE(idText->y, bars.front().y + bars.front().height);
    EXPECT_GT(customer->y, idText->y + idText->fontSize * 20);
    EXPECT_GT(sampled->y, customer->y + customer->fontSize * 20);
    // Texts inside the label, their lines too.
    for (const PrintItem* t : {idText, customer, sampled}) {
        EXPECT_GE(t->x, box.x);
        EXPECT_LE(t->x + t->width, box.x + box.width);
        EXPECT_LE(t->y + t->fontSize * 20 * 1.3, box.y + box.height);
        EXPECT_GT(t->fontSize, 6);
    }
    expectBarsOf(id, *items, box, c.dpi);
}

INSTANTIATE_TEST_SUITE_P(SampleLabelLayout, OneLabel,
                         testing::Values(LabelCase{"2026-0001", 300},
                                         LabelCase{"K1-2026-0001", 300},
                                         LabelCase{"RN-K12-2026-000123/B", 300},
                                         LabelCase{"K1-2026-0001", 203},
                                         // a 1200 dpi printer: every second dot
                                         LabelCase{"K1-2026-0001", 1200}));

TEST(SampleLabelLayout, NoSamplingTimeNoCustomerNoLines) {
    const Result<std::vector<PrintItem>> items =
        layoutSampleLabel({.id = QStringLiteral("2026-0002")}, LabelBox{}, 300);
    ASSERT_TRUE(items);
    const std::vector<PrintItem> texts = itemsOf(*items, Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front().text, QStringLiteral("2026-0002"));
}

// A label printer's page, 100 x 50 mm less 2 mm margins: the label grows as
// a whole, its bars still whole dots of the printer.
TEST(SampleLabelLayout, LabelPrinterPageTakesOneLabelGrownToItsArea) {
    const LabelPaper paper{.width = twipsOfMm(100),
                           .height = twipsOfMm(50),
                           .areaLeft = twipsOfMm(2),
                           .areaTop = twipsOfMm(2),
                           .areaWidth = twipsOfMm(96),
                           .areaHeight = twipsOfMm(46)};
    EXPECT_FALSE(takesLabelSheet(paper));
    const Result<PrintDocument> doc = layoutSampleLabels(
        {label(QStringLiteral("2026-0001")), label(QStringLiteral("K1-2026-0002"))}, paper, 203);
    ASSERT_TRUE(doc) << doc.error().message.toStdString();
    ASSERT_EQ(doc->pages.size(), 2u);
    const LabelBox area{.x = 0, .y = 0, .width = paper.areaWidth, .height = paper.areaHeight};
    const std::vector<PrintItem>& page2 = doc->pages[1].items;
    const PrintItem* id = textOf(page2, QStringLiteral("K1-2026-0002"));
    ASSERT_TRUE(id);
    // 46 / 37 of the label's size: the height limits it.
    EXPECT_NEAR(id->fontSize, 11 * 46.0 / 37, 0.01);
    for (const PrintItem& i : itemsOf(page2, Kind::Text)) EXPECT_LE(i.x + i.width, area.width);
    expectBarsOf(QStringLiteral("K1-2026-0002"), page2, area, 203);
    EXPECT_EQ(textOf(doc->pages[0].items, QStringLiteral("K1-2026-0002")), nullptr);
}

// A4 with 4.2 mm margins: labels stay where the sheet has them, 25 labels
// fill one sheet and start the next.
TEST(SampleLabelLayout, A4TakesTheSheetOf3By8AndTheTwentyFifthLabelStartsPage2) {
    const LabelPaper a4{.width = twipsOfMm(210),
                        .height = twipsOfMm(297),
                        .areaLeft = 240,
                        .areaTop = 240,
                        .areaWidth = twipsOfMm(210) - 480,
                        .areaHeight = twipsOfMm(297) - 480};
    ASSERT_TRUE(takesLabelSheet(a4));
    // The sheet: 70 mm columns without side margins, 37 mm rows from 0.5 mm.
    EXPECT_EQ(sheetLabelBox(0), (LabelBox{0, 28, 3969, 2098}));
    EXPECT_EQ(sheetLabelBox(1).x, 3969);
    EXPECT_EQ(sheetLabelBox(2).x + sheetLabelBox(2).width, twipsOfMm(210));
    EXPECT_EQ(sheetLabelBox(3).y, 28 + 2098);
    EXPECT_EQ(sheetLabelBox(23).y + sheetLabelBox(23).height, twipsOfMm(296.5));

    std::vector<samples::LabelContent> labels;
    for (int n = 1; n <= 25; ++n)
        labels.push_back(label(QStringLiteral("2026-%1").arg(n, 4, 10, QChar('0'))));
    const Result<PrintDocument> doc = layoutSampleLabels(labels, a4, 600);
    ASSERT_TRUE(doc) << doc.error().message.toStdString();
    ASSERT_EQ(doc->pages.size(), 2u);
    for (int n : {1, 2, 4, 24}) {
        const QString id = labels[size_t(n - 1)].id;
        LabelBox box = sheetLabelBox(n - 1);
        box.x -= a4.areaLeft;
        box.y -= a4.areaTop;
        const PrintItem* text = textOf(doc->pages[0].items, id);
        ASSERT_TRUE(text) << n;
        EXPECT_TRUE(inside(*text, box)) << n;
        EXPECT_EQ(textOf(doc->pages[1].items, id), nullptr) << n;
    }
    const PrintItem* last = textOf(doc->pages[1].items, QStringLiteral("2026-0025"));
    ASSERT_TRUE(last);
    LabelBox first = sheetLabelBox(0);
    first.x -= a4.areaLeft;
    first.y -= a4.areaTop;
    EXPECT_TRUE(inside(*last, first));
    EXPECT_EQ(itemsOf(doc->pages[1].items, Kind::Text).size(), 3u);
}

TEST(SampleLabelLayout, AnIdThatCannotBeLaidOutIsAnError) {
    // zint refuses it.
    const Result<std::vector<PrintItem>> refused =
        layoutSampleLabel(label(QStringLiteral("2026-Ω1")), LabelBox{}, 300);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().message.contains(QStringLiteral("2026-Ω1")));
    // Code 128 takes it, but its modules would be thinner than a printer keeps.
    const QString longId = QStringLiteral("LAB-K12-RN-2026-ABCDEFGHIJ-000123");
    const Result<std::vector<PrintItem>> tooLong =
        layoutSampleLabel(label(longId), LabelBox{}, 300);
    ASSERT_FALSE(tooLong);
    EXPECT_TRUE(tooLong.error().message.contains(longId));
    // A sheet with one such label prints nothing.
    const LabelPaper a4{.width = twipsOfMm(210),
                        .height = twipsOfMm(297),
                        .areaWidth = twipsOfMm(210),
                        .areaHeight = twipsOfMm(297)};
    EXPECT_FALSE(layoutSampleLabels({label(QStringLiteral("2026-0001")), label(longId)}, a4, 300));
}

}  // namespace
}  // namespace rad

#pragma once

// Received samples in a route table. The sample-number cell offers the
// samples of the program's determination that the reception holds and no
// table has measured yet; choosing one writes its laboratory ID, its sampling
// point and, where the layout has the columns, its sampling time and volume
// into the row. The cells stay text: the results file does not change. A
// sample the reception rejected or cancelled never enters a table, neither
// chosen nor typed.

#include "samples/sample_book.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace rad {

struct Context;
struct Variant;
class RouteTable;

// One cell a chosen sample writes.
struct SampleCellWrite {
    int column = 0;
    QString text;
    friend bool operator==(const SampleCellWrite&, const SampleCellWrite&) = default;
};

// The cells `sample` fills in a row of `variant`'s layout, left to right:
// the ID, the sampling point, the sampling time ("dd.mm.yyyy hh:nn") where
// the layout has a sampling-time column (the 226Ra tables have none: their
// column 7 is the closing of the emanation vessel), the volume when known.
std::vector<SampleCellWrite> sampleCells(const Variant& variant, const samples::Sample& sample,
                                         QChar decimalSeparator);

// The samples the sample-number cell offers; none without records, and none
// when the records cannot be read (their failure is theirs to tell).
std::vector<samples::Sample> offeredSamples(Context& ctx);
// Their IDs, in the order the store gives them.
QStringList offeredSampleIds(Context& ctx);

// The offered sample `id`, if it is one.
std::optional<samples::Sample> offeredSample(Context& ctx, const QString& id);

// Why a typed sample number may not stand in a table: the reception rejected
// or cancelled the sample of that ID. Nothing for any other text.
std::optional<QString> sampleNumberRefusal(Context& ctx, const QString& text);

// Writes the cells of the offered sample whose ID `text` is into `row`;
// false, with nothing written, when `text` names no offered sample.
bool fillFromOfferedSample(Context& ctx, RouteTable& table, int row, const QString& text);

// The open sample-number editor's row takes the offered sample `id`: its
// cells are written and the editor closes, as Enter would close it. False,
// with the editor left open, when `id` is not offered (any more).
bool chooseOfferedSample(Context& ctx, RouteTable& table, const QString& id);

}  // namespace rad

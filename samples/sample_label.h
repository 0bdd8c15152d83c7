#pragma once

// What a sample's label carries, and its barcode: the laboratory sample ID
// as Code 128, encoded by libzint and handed on as bars counted in modules,
// so that a layout can put them on any page at any resolution.

#include "core/result.h"
#include "samples/sample_book.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace rad::samples {

struct LabelContent {
    QString id;         // the laboratory sample ID, the barcode's text
    QString customer;   // the customer's name
    QDateTime sampled;  // naive local, to the minute; null: not known
    friend bool operator==(const LabelContent&, const LabelContent&) = default;
};

LabelContent labelContentFor(const Sample& sample, const Customer& customer);

// The white space a reader needs on each side of the bars, in modules.
inline constexpr int kQuietZoneModules = 10;

// One dark bar: `start` modules from the left edge of the quiet zone, `width` modules wide.
struct BarcodeBar {
    int start = 0;
    int width = 0;
    friend bool operator==(const BarcodeBar&, const BarcodeBar&) = default;
};

// A linear barcode from its left quiet zone to its right one.
struct Barcode {
    int modules = 0;               // the whole width, both quiet zones included
    std::vector<BarcodeBar> bars;  // left to right
};

// `text` as Code 128 (characters of ISO 8859-1; zint chooses the code sets).
// Text zint refuses (empty, too long, a character Code 128 cannot hold) is an
// Error with zint's reason.
Result<Barcode> code128(const QString& text);

}  // namespace rad::samples

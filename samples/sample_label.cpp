/*
 * Builds the content of a sample's label and turns a text into Code 128 bars through libzint.
 * code128 has zint encode the UTF-8 text and draw vector output. It then divides each drawn
 * rectangle's position and width by the module width to get whole modules, shifts them by the left
 * quiet zone and sorts them left to right. Any zint error, a bar that does not land inside the
 * symbol, or no bars at all gives an Error quoting the text and the reason.
 */
#include "samples/sample_label.h"

#include <QCoreApplication>

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace rad::samples {

namespace {

// Lets unique_ptr free the zint symbol on every return path, errors included.
struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// The message quotes the refused text and appends zint's (or this file's) reason untranslated.
QString refused(const QString& text, const char* reason) {
    return QCoreApplication::translate("Samples", "Čiarový kód pre „%1“ sa nedá vytvoriť: %2")
        .arg(text, QString::fromUtf8(reason));
}

}  // namespace

LabelContent labelContentFor(const Sample& sample, const Customer& customer) {
    // Only the customer's name is used; a default Customer gives an empty name.
    return {.id = sample.id, .customer = customer.name, .sampled = sample.sampled};
}

Result<Barcode> code128(const QString& text) {
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) return Error{refused(text, "out of memory")};
    symbol->symbology = BARCODE_CODE128;
    symbol->input_mode = UNICODE_MODE;  // UTF-8 in, ISO 8859-1 in the symbol
    symbol->show_hrt = 0;               // the label prints the ID itself
    const QByteArray utf8 = text.toUtf8();
    const int encoded = ZBarcode_Encode(
        symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()));
    if (encoded >= ZINT_ERROR) return Error{refused(text, symbol->errtxt)};
    // The vector output is zint's public account of where the bars are; the
    // bits of encoded_data are its own business.
    if (const int drawn = ZBarcode_Buffer_Vector(symbol.get(), 0); drawn >= ZINT_ERROR)
        return Error{refused(text, symbol->errtxt)};
    const zint_vector* vector = symbol->vector;
    if (!vector || symbol->width <= 0 || vector->width <= 0)
        return Error{refused(text, "no symbol")};
    // Module width in vector units. For example, a vector 200 wide for a 100-module symbol gives
    // 2.0, so a rectangle at x 22 and 4 wide becomes start 11 and width 2.
    const double module = double(vector->width) / symbol->width;
    Barcode barcode;
    // The symbol's width plus kQuietZoneModules (10) on each side. A 100-module symbol gives 120.
    barcode.modules = symbol->width + 2 * kQuietZoneModules;
    for (const zint_vector_rect* r = vector->rectangles; r; r = r->next) {
        const int start = int(std::lround(r->x / module));
        const int width = int(std::lround(r->width / module));
        // Rounding must leave each bar inside the symbol's own modules; otherwise the conversion
        // is refused rather than guessed.
        if (width <= 0 || start < 0 || start + width > symbol->width)
            return Error{refused(text, "bar outside the symbol")};
        barcode.bars.push_back({start + kQuietZoneModules, width});
    }
    // Sorting by start makes the order left to right without relying on the order of zint's
    // rectangle list.
    std::sort(barcode.bars.begin(), barcode.bars.end(),
              [](const BarcodeBar& a, const BarcodeBar& b) { return a.start < b.start; });
    if (barcode.bars.empty()) return Error{refused(text, "no bars")};
    return barcode;
}

}  // namespace rad::samples

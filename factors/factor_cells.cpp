/*
 * Builds the text of a factor cell: the factor in five decimals, " / ", then its time in a picture
 * that depends on the program and the cell, with a given decimal separator or the context's.
 */
#include "factors/factor_cells.h"

#include "core/context.h"
#include "core/numbers.h"
#include "core/variant.h"

namespace rad::factors {

// Only morvik's B and C cells drop to one decimal; every other cell of either program keeps two.
QStringView timePicture(const Variant& variant, FactorCell cell) {
    // morvik counts B and C in tenths of an hour.
    if (!variant.isZelvan() && (cell == FactorCell::B || cell == FactorCell::C)) return u"###0.0";
    return u"###0.00";
}

QString cellText(const Variant& variant, FactorCell cell, const Factor& factor,
                 QChar decimalSeparator) {
    return num::formatPicture(factor.value, u"0.00000", decimalSeparator) + QStringLiteral(" / ") +
           num::formatPicture(factor.time, timePicture(variant, cell), decimalSeparator);
}

QString cellText(const Context& ctx, FactorCell cell, const Factor& factor) {
    return cellText(ctx.variant, cell, factor, ctx.decimalSeparator);
}

}  // namespace rad::factors

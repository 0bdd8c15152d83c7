#pragma once

// The text of a factor cell (columns 19..22 of a route table): the factor
// with "0.00000", " / ", then the time it comes from. Whichever path writes
// the cell (the cell editor, the measurement start, the sequencer, an
// evaluation), a column has one picture in each program and the context's
// decimal separator:
//   zelvan  A / t1 [days], B / t2, C / t3, D / t4 [hours]: "###0.00"
//   morvik  A / t1 [days] "###0.00"; B / t2, C / t3 [hours] "###0.0"

#include "factors/correction_factors.h"

#include <QChar>
#include <QString>
#include <QStringView>

namespace rad {
struct Context;
struct Variant;
}  // namespace rad

namespace rad::factors {

enum class FactorCell { A, B, C, D };

// The picture of the time in the cell.
QStringView timePicture(const Variant& variant, FactorCell cell);

QString cellText(const Variant& variant, FactorCell cell, const Factor& factor,
                 QChar decimalSeparator);
// The same with the program and the separator of `ctx`.
QString cellText(const Context& ctx, FactorCell cell, const Factor& factor);

}  // namespace rad::factors

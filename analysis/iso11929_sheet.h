#pragma once

// What the "ISO 11929" view of a sample row shows, and what its report page
// prints: the row's identity, every input with its uncertainty, every result
// with the formula it comes from, and the verdict, as texts.

#include "analysis/iso11929_row.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

namespace rad::iso11929 {

struct SheetLine {
    QString label;   // what the quantity is
    QString symbol;  // its symbol, or the formula it comes from
    QString value;   // the number, or a text where there is none
};

struct Sheet {
    QString title;  // "ISO 11929"
    std::vector<SheetLine>
        sample;  // route and row, sample, chamber, description, start of counting
    std::vector<SheetLine> inputs;
    std::vector<SheetLine> results;
    QStringList verdict;  // one sentence a line
    QString problem;      // why the row gives no results; empty when it does
};

// `unitOfValue` is "Bq/l". Numbers carry six significant digits,
// "0.00000E+00", with `decimalSeparator`.
Sheet buildSheet(int route, int row, const RowEvaluation& evaluation, const Settings& settings,
                 ProgramKind program, QChar decimalSeparator);

}  // namespace rad::iso11929

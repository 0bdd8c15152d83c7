#pragma once

// `Stati` ("Konstanty pro výpočet A, NVA a NDA"): the operator picks the
// quantile k1 of the decision threshold (NVA, left list, confidence 1-a) and
// the quantile k2 of the detection limit (NDA, right list, confidence 1-b)
// from three confidence levels. Each list has a pending choice, always the
// quantile of its current row; "&Uložit" makes the pending choices the stored
// constants `StatConstNva` and `StatConstNda` and writes the settings file.
//
// Rows are those of the window's lists: 0 the header, 1..3 the levels.
// The quantiles are single-precision numbers and are compared as such.

#include "core/result.h"

#include <QString>
#include <QStringList>

#include <array>

namespace rad {

struct Context;

namespace stati {

inline constexpr int kLevelRows = 3;

// The two lists of the window: `Grid1`(0) and `Grid1`(1).
enum List : int { NvaList = 0, NdaList = 1 };

QString caption();
QString saveButtonText();
QString closeButtonText();

// The header cell of a list: "1-a       " or "1-b       " (in English the
// confidences 1−α and 1−β).
QString listHeader(int list);
// The level text of row 1..3: "0,99      ", "0,95      ", "0,90      ", with
// the decimal separator the program shows every number with, so that one
// window never mixes "0,95" with a box showing "1.645".
QString levelText(int row, QChar decimalSeparator);
// The fixed column between the lists: "u" (in English the coverage factor
// k), then the quantiles of rows 1..3 with `decimalSeparator`.
QStringList quantileLabels(QChar decimalSeparator);

// The quantile of row 1..3: 2.326, 1.645, 1.282.
float quantileOfRow(int row);
// The row whose quantile equals `constant`; row 3 when none does.
int rowOfConstant(float constant);

}  // namespace stati

class StatisticalConstants {
public:
    explicit StatisticalConstants(Context& ctx);

    // Opening: both boxes show the stored constants; each list then stands on
    // the row of its stored constant. A list whose constant matches no level
    // stays on row 3 without moving, so its box keeps showing the stored
    // value (0.000 for a new settings file) while its pending choice is 1.282.
    void open();

    int currentRow(int list) const { return rows_.at(list); }
    float pendingChoice(int list) const { return pending_.at(list); }
    // The text of `Label2`(list), picture "0.000".
    const QString& box(int list) const { return boxes_.at(list); }

    // The current row of a list moved to `row`: rows 1..3 set that list's
    // pending choice, and both boxes show the two pending choices. The
    // header row, and a row that is already current, change nothing.
    void moveCurrentRow(int list, int row);

    // "&Uložit": the pending choices become `StatConstNva` and `StatConstNda`
    // and the settings file is written. When the file cannot be written (the
    // settings file has told the operator), the stored constants keep their
    // previous values, so that the program never computes with constants the
    // file does not hold; the pending choices stay for another try.
    Status save();

private:
    void showPendingChoices();

    Context& ctx_;
    std::array<int, 2> rows_{stati::kLevelRows, stati::kLevelRows};
    std::array<float, 2> pending_;
    std::array<QString, 2> boxes_;
};

}  // namespace rad

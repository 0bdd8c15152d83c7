/*
 * Supplies the texts of the Stati window and keeps its state: the row each of the two lists stands
 * on, the pending quantile of each, and the text of each box. open() must run first: it resets
 * rows and pending choices to row 3, fills both boxes from the stored constants, then moves each
 * list to the row of its constant. Each real move rewrites both boxes from the pending choices.
 * save copies the pending choices into the context and writes the settings file, putting the
 * previous constants back when writing fails.
 */
#include "analysis/statistical_constants.h"

#include <QCoreApplication>

#include "core/context.h"
#include "core/numbers.h"
#include "core/settings_file.h"
#include "records/settings_records.h"

namespace rad {

namespace stati {

namespace {

// Indexed by row - 1, so rows 1, 2 and 3 give 2.326, 1.645 and 1.282.
constexpr std::array<float, kLevelRows> kQuantiles{2.326f, 1.645f, 1.282f};

bool isLevelRow(int row) { return row >= 1 && row <= kLevelRows; }

// The texts of the lists are blank-padded to the width of their cells.
QString padded(const QString& text) { return text.leftJustified(10, QLatin1Char(' ')); }

}  // namespace

QString caption() {
    return QCoreApplication::translate("Analysis", "Konstanty pro výpočet A, NVA a NDA");
}
QString saveButtonText() { return QCoreApplication::translate("Analysis", "&Uložit"); }
QString closeButtonText() { return QCoreApplication::translate("Analysis", "&Zavřít"); }

QString listHeader(int list) {
    return padded(list == NdaList ? QCoreApplication::translate("Analysis", "1-b")
                                  : QCoreApplication::translate("Analysis", "1-a"));
}

QString levelText(int row, QChar decimalSeparator) {
    static constexpr std::array<double, kLevelRows> levels{0.99, 0.95, 0.90};
    return isLevelRow(row) ? padded(num::formatPicture(levels[row - 1], u"0.00", decimalSeparator))
                           : QString();
}

QStringList quantileLabels(QChar decimalSeparator) {
    QStringList labels{QCoreApplication::translate("Analysis", "u")};
    for (float quantile : kQuantiles)
        labels << num::formatPicture(quantile, u"0.000", decimalSeparator);
    return labels;
}

float quantileOfRow(int row) { return isLevelRow(row) ? kQuantiles[row - 1] : 0.0f; }

// Exact float comparison: a stored 1.645f finds row 2, while a stored 0 or any value not in the
// table falls through to row 3.
int rowOfConstant(float constant) {
    for (int row = 1; row <= kLevelRows; ++row) {
        if (constant == kQuantiles[row - 1]) return row;
    }
    return kLevelRows;
}

}  // namespace stati

namespace {

QString boxText(const Context& ctx, float value) {
    return num::formatPicture(value, u"0.000", ctx.decimalSeparator);
}

}  // namespace

StatisticalConstants::StatisticalConstants(Context& ctx)
    : ctx_(ctx),
      pending_{stati::quantileOfRow(stati::kLevelRows), stati::quantileOfRow(stati::kLevelRows)} {}

void StatisticalConstants::open() {
    // Writing the level texts leaves each list on its last row.
    rows_.fill(stati::kLevelRows);
    pending_.fill(stati::quantileOfRow(stati::kLevelRows));
    boxes_[stati::NvaList] = boxText(ctx_, ctx_.state.StatConstNva);
    boxes_[stati::NdaList] = boxText(ctx_, ctx_.state.StatConstNda);
    // moveCurrentRow ignores a move to the row already current, which is row 3 after the reset
    // above. A constant of row 3, or one matching no row, therefore leaves the boxes as just set,
    // while a move to row 1 or 2 rewrites both boxes from the pending choices.
    moveCurrentRow(stati::NvaList, stati::rowOfConstant(ctx_.state.StatConstNva));
    moveCurrentRow(stati::NdaList, stati::rowOfConstant(ctx_.state.StatConstNda));
}

void StatisticalConstants::moveCurrentRow(int list, int row) {
    if (list != stati::NvaList && list != stati::NdaList) return;
    // Row 0, the header, and rows past 3 are ignored, as is the current row.
    if (row < 1 || row > stati::kLevelRows || row == rows_[list]) return;
    rows_[list] = row;
    pending_[list] = stati::quantileOfRow(row);
    showPendingChoices();
}

void StatisticalConstants::showPendingChoices() {
    boxes_[stati::NvaList] = boxText(ctx_, pending_[stati::NvaList]);
    boxes_[stati::NdaList] = boxText(ctx_, pending_[stati::NdaList]);
}

Status StatisticalConstants::save() {
    const float previousNva = ctx_.state.StatConstNva;
    const float previousNda = ctx_.state.StatConstNda;
    ctx_.state.StatConstNva = pending_[stati::NvaList];
    ctx_.state.StatConstNda = pending_[stati::NdaList];
    // The Status converts to a boolean. On failure both constants are restored, but pending_ is
    // untouched, so save can be called again.
    Status written = SaveSettings(ctx_);
    if (!written) {
        ctx_.state.StatConstNva = previousNva;
        ctx_.state.StatConstNda = previousNda;
    }
    return written;
}

}  // namespace rad

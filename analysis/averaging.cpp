/*
 * Holds the state behind the VSTUP_p averaging window. open() reads the row's t/n pair and the
 * per-repetition counts into three fixed slots. setTicked() and countOut() keep the
 * single-precision sum of the ticked counts. accept() writes that sum and its total time back into
 * the row's counts/time pair. The route and row are fixed at construction, and accept() relies on
 * the values open() loaded.
 */
#include "analysis/averaging.h"

#include <QCoreApplication>

#include "core/context.h"
#include "core/numbers.h"
#include "tables/route_row_kinds.h"

namespace rad {

namespace averaging {

QString caption(int route, int row) {
    return QCoreApplication::translate("Analysis", "Výsledky měření, TRASA %1 řádek č.:")
               .arg(route == 2 ? 2 : 1) +
           num::formatPicture(row, u"##0", QLatin1Char('.'));
}

QString okButtonText() { return QCoreApplication::translate("Analysis", "&Ok"); }
QString closeButtonText() { return QCoreApplication::translate("Analysis", "&Zavrieť"); }

}  // namespace averaging

namespace {

// Index i of fields_, counts_ and ticked_ belongs to this column, that is, to repetition i+1.
constexpr Column kCountColumns[averaging::kFields] = {Count1, Count2, Count3};

Status calculationError(Context& ctx, const Error& error) {
    MessageBox box;
    box.text = QCoreApplication::translate("Analysis", "Nastala chyba pri výpočte.") +
               QLatin1Char('\r') + error.message;
    box.title = QCoreApplication::translate("Analysis", "Chyba výpočtu");
    box.icon = Icon::Critical;
    ctx.op.message(box);
    return error;
}

}  // namespace

Averaging::Averaging(Context& ctx, int route)
    : ctx_(ctx), route_(route == 2 ? 2 : 1), row_(ctx.table(route_).currentRow()) {}

QString Averaging::caption() const { return averaging::caption(route_, row_); }

Status Averaging::open() {
    // Everything is reset first, so an open that fails part way never leaves values from an
    // earlier row.
    fields_.fill(QString());
    counts_.fill(0);
    ticked_.fill(false);
    time_ = 0;
    repeats_ = 0;

    // t and n stay with the dialog: the shared measuring time belongs to the
    // analyser and the plateau, which a look at a row's counts must not change.
    const RouteTable& table = ctx_.table(route_);
    const num::PairText pair = num::splitPair(table.cell(row_, TimeRepeats));
    const auto time = num::roundToInt16(num::readNumber(pair.first));
    if (!time) return calculationError(ctx_, time.error());
    // A pair without a slash is a bare t, read as one repetition.
    std::int16_t repeats = 1;
    if (pair.hasSlash) {
        const auto n = num::roundToInt16(num::readNumber(pair.second));
        if (!n) return calculationError(ctx_, n.error());
        repeats = *n;
    }
    time_ = *time;
    repeats_ = repeats;

    // Only the first n slots are filled, at most three. For example, n = 2 ticks boxes 0 and 1 and
    // leaves field 2 empty.
    for (int i = 0; i < averaging::kFields && i < repeats_; ++i) {
        ticked_[i] = true;
        fields_[i] = table.cell(row_, kCountColumns[i]);
    }
    for (int i = 0; i < averaging::kFields; ++i) {
        const auto count = num::roundToInt32(num::readNumber(fields_[i]));
        // A count beyond 32 bits stops open with the calculation error, after the ticks and fields
        // have already been set.
        if (!count) return calculationError(ctx_, count.error());
        counts_[i] = *count;
    }
    showSum();
    return Ok{};
}

void Averaging::setTicked(int index, bool ticked) {
    if (index < 0 || index >= averaging::kFields) return;
    ticked_[index] = ticked;
    showSum();
}

Averaging::CountOut Averaging::countOut() const {
    CountOut out;
    for (int i = 0; i < averaging::kFields; ++i) {
        if (!ticked_[i]) continue;
        // Each count joins a single-precision sum.
        out.sum = float(double(out.sum) + double(counts_[i]));
        ++out.count;
    }
    return out;
}

void Averaging::showSum() {
    sumText_ = num::formatPicture(countOut().sum, u"#####0", ctx_.decimalSeparator);
}

void Averaging::accept() {
    const CountOut kept = countOut();
    // With no box ticked the time is still one repetition, so the pair reads 0/t rather than
    // having a zero time.
    const int repetitions = kept.count == 0 ? 1 : kept.count;
    // Up to three repetitions of up to 32767 s: the total needs more than 16 bits.
    const std::int32_t seconds = std::int32_t(repetitions) * time_;
    RouteTable& table = ctx_.table(route_);
    // A POZ row has its pair rewritten in the background column, and every other kind in the
    // sample column.
    const Column target =
        table.cell(row_, Kind) == kKindPoz ? BackgroundCountsTime : SampleCountsTime;
    table.setCell(row_, target,
                  num::formatPicture(kept.sum, u"#####0", ctx_.decimalSeparator) +
                      QLatin1Char('/') +
                      num::formatPicture(seconds, u"####0", ctx_.decimalSeparator));
}

}  // namespace rad

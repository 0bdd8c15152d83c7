#pragma once

// `VSTUP_p`: the operator leaves single repetitions of a counted row out (an
// outlier, say) and the counts/time pair of the row is rewritten from the
// repetitions kept, so that its count rate becomes their mean rate. The pair
// is column 10 on a background (POZ) row and column 12 on any other row.
//
// Fields and boxes keep the window's indices 0..2 (`Text1`, `Check1`) for
// repetitions 1..3. The fields are locked: what opening puts into them is
// what the sums are made of.

#include "core/result.h"

#include <QString>

#include <array>
#include <cstdint>

namespace rad {

struct Context;

namespace averaging {

inline constexpr int kFields = 3;

// "Výsledky měření, TRASA r řádek č.:" followed by the row, picture "##0".
QString caption(int route, int row);
QString okButtonText();
QString closeButtonText();

}  // namespace averaging

class Averaging {
public:
    // The row is the current row of the route's table when the dialog opens.
    Averaging(Context& ctx, int route);

    // Opening: t and n from the row's `TimeRepeats` ("t/n", or "t" for one
    // repetition) as 16-bit integers; the first n (at most 3) boxes ticked
    // with the counts of their repetitions (`Count1`..`Count3`) in the fields;
    // the sum box filled. A value beyond its integer range is a calculation
    // error: the operator is told and the dialog has nothing to show.
    Status open();

    int route() const { return route_; }
    int row() const { return row_; }
    QString caption() const;

    // Counting time of one repetition and number of repetitions of the row.
    std::int16_t time() const { return time_; }
    std::int16_t repeats() const { return repeats_; }

    const QString& field(int index) const { return fields_.at(index); }
    bool ticked(int index) const { return ticked_.at(index); }
    // A box was ticked or unticked: the sum box follows.
    void setTicked(int index, bool ticked);
    // `Label1`: the sum of the kept counts, picture "#####0".
    const QString& sumText() const { return sumText_; }

    // `Vyp_prum`: the sum of the counts of the ticked repetitions in single
    // precision, and the number of ticked boxes.
    struct CountOut {
        float sum = 0;
        int count = 0;
    };
    CountOut countOut() const;

    // "&Ok": writes the sum of the kept counts, "/", and their counting time
    // (kept repetitions times t; t when none is kept) into the row's pair.
    // The row's results are not recomputed here; the next evaluation does it.
    void accept();

private:
    void showSum();

    Context& ctx_;
    int route_;
    int row_;
    std::int16_t time_ = 0;
    std::int16_t repeats_ = 0;
    std::array<QString, averaging::kFields> fields_;
    std::array<std::int32_t, averaging::kFields> counts_{};
    std::array<bool, averaging::kFields> ticked_{};
    QString sumText_;
};

}  // namespace rad

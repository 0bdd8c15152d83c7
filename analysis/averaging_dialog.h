#pragma once

// `VSTUP_p`, the window of the result averaging: the counts of the row's
// repetitions in three locked fields, a box beside each (ticked = kept), the
// sum of the kept counts, "&Ok" (the default button) and "&Zavrieť". It shows
// an Averaging and forwards the operator's acts to it.

#include "analysis/averaging.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rad {

struct Context;

class AveragingDialog final : public QDialog {
    Q_OBJECT
public:
    // `averaging` has been opened.
    explicit AveragingDialog(Averaging& averaging, QWidget* parent = nullptr);

    // `Text1`(0..2), `Check1`(0..2), `Label1`, `Command1`(0) and `Command1`(1).
    QLineEdit* field(int index) const { return fields_.at(index); }
    QCheckBox* check(int index) const { return checks_.at(index); }
    QLabel* sumBox() const { return sum_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* closeButton() const { return close_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void confirm();
    void centreOnScreen();

    Averaging& averaging_;
    std::array<QLineEdit*, averaging::kFields> fields_{};
    std::array<QCheckBox*, averaging::kFields> checks_{};
    QLabel* sum_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* close_ = nullptr;
    bool centred_ = false;
};

// A double-click on a row's counts/time pair in the table of `route`: shows
// `VSTUP_p` modally for the table's current row. A row whose time, number of
// repetitions or counts lie beyond their integer ranges gets the calculation
// error message instead, and nothing is shown or written.
void openAveragingDialog(Context& ctx, int route, QWidget* parent);

}  // namespace rad

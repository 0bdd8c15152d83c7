#pragma once

// `Stati`, the window of the statistical constants: two lists of confidence
// levels, the fixed column of their quantiles between them, a box under each
// list with its pending choice, "&Uložit" and "&Zavřít". It shows a
// StatisticalConstants and forwards the operator's acts to it.

#include "analysis/statistical_constants.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QTableWidget;

namespace rad {

struct Context;

class StatisticsDialog final : public QDialog {
    Q_OBJECT
public:
    // Opens the logic: the lists stand on the rows of the stored constants.
    explicit StatisticsDialog(Context& ctx, QWidget* parent = nullptr);

    // `Grid1`(0) and `Grid1`(1); their widget rows 0..2 are the level rows 1..3.
    QTableWidget* list(int index) const { return lists_.at(index); }
    QTableWidget* quantileColumn() const { return quantiles_; }
    // `Label2`(0) and `Label2`(1).
    QLabel* box(int index) const { return boxes_.at(index); }
    QPushButton* saveButton() const { return save_; }
    QPushButton* closeButton() const { return close_; }

    const StatisticalConstants& constants() const { return logic_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTableWidget* makeList(int index);
    void showBoxes();
    void save();
    void centreOnScreen();

    StatisticalConstants logic_;
    QChar decimalSeparator_;
    std::array<QTableWidget*, 2> lists_{};
    QTableWidget* quantiles_ = nullptr;
    std::array<QLabel*, 2> boxes_{};
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;
    bool centred_ = false;
};

// The menu entry "&Štatistika" (Shift+F12): shows `Stati` modally.
void openStatisticsDialog(Context& ctx, QWidget* parent);

}  // namespace rad

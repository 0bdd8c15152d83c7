#pragma once

// `Form1` ("Vykonávané riadky"): a list of rows per route and
// "Št&art merania" / "&Zavrieť". What the lists hold and what the buttons
// store is decided in row_choice.

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace rad {

struct Context;

class RowChoiceDialog final : public QDialog {
    Q_OBJECT
public:
    explicit RowChoiceDialog(Context& ctx, QWidget* parent = nullptr);

    // `Combo1`(0) for route 1 and `Combo1`(1) for route 2.
    QComboBox* rowList(int index) const { return lists_.at(index); }
    QLabel* routeLabel(int index) const { return labels_.at(index); }
    QPushButton* startButton() const { return start_; }
    QPushButton* closeButton() const { return close_; }

    // "&Zavrieť", Esc and closing the window: no rows.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillLists();
    void startMeasurement();
    void centreOnScreen();

    Context& ctx_;
    std::array<QComboBox*, 2> lists_{};
    std::array<QLabel*, 2> labels_{};
    QPushButton* start_ = nullptr;
    QPushButton* close_ = nullptr;
    bool centred_ = false;
};

// Shows `Form1` modally over `parent`. "Št&art merania" sets `RowPos1` and
// `RowPos2` from the two lists; "&Zavrieť" or closing the window sets both to 0.
void showRowChoiceDialog(Context& ctx, QWidget* parent);

}  // namespace rad

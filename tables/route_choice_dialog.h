#pragma once

// `Form4` ("Voľba trasy"): a box per route and "&Ok" / "&Zavrieť". What the
// boxes start with and what the buttons store is decided in route_choice.

#include <QDialog>

#include <array>

class QCheckBox;
class QPushButton;

namespace rad {

struct Context;

class RouteChoiceDialog final : public QDialog {
    Q_OBJECT
public:
    explicit RouteChoiceDialog(Context& ctx, QWidget* parent = nullptr);

    // `Check1`(0) "TRASA č.1" and `Check1`(1) "TRASA č.2".
    QCheckBox* routeBox(int index) const { return boxes_.at(index); }
    // `MyButton1`(0) and `MyButton1`(1).
    QPushButton* okButton() const { return ok_; }
    QPushButton* closeButton() const { return close_; }

    // "&Zavrieť", Esc and closing the window: no routes.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void confirm();
    void centreOnScreen();

    Context& ctx_;
    std::array<QCheckBox*, 2> boxes_{};
    QPushButton* ok_ = nullptr;
    QPushButton* close_ = nullptr;
    bool centred_ = false;
};

// Shows `Form4` modally over `parent`. "&Ok" sets `RouteSelected1` and
// `RouteSelected2` from the ticks; "&Zavrieť" or closing the window sets both to 0.
void showRouteChoiceDialog(Context& ctx, QWidget* parent);

}  // namespace rad

/*
 * Builds the modal route-choice dialog from the texts and flags in route_choice. Its two boxes
 * start from the stored flags. confirm stores the ticks and accepts; the overridden reject stores
 * no routes before closing, and QDialog also calls it on Esc and when the window is closed. The
 * dialog centres itself on its screen once, on the first show.
 */
#include "tables/route_choice_dialog.h"

#include "core/window_title_ui.h"

#include "core/context.h"
#include "tables/route_choice.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace rad {

RouteChoiceDialog::RouteChoiceDialog(Context& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(routechoice::caption());
    setModal(true);

    auto* routes = new QVBoxLayout;
    // Box i stands for route i + 1.
    for (int i = 0; i < 2; ++i) {
        boxes_[i] = new QCheckBox(routechoice::routeBoxText(i + 1), this);
        boxes_[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        boxes_[i]->setChecked(routechoice::initiallyTicked(ctx_.state, i + 1));
        // A box as wide as its text: a click beside the text does not tick it.
        routes->addWidget(boxes_[i], 0, Qt::AlignLeft);
    }

    ok_ = new QPushButton(routechoice::okButtonText(), this);
    ok_->setObjectName(QStringLiteral("MyButton1_0"));
    ok_->setDefault(true);
    close_ = new QPushButton(routechoice::closeButtonText(), this);
    close_->setObjectName(QStringLiteral("MyButton1_1"));
    connect(ok_, &QPushButton::clicked, this, &RouteChoiceDialog::confirm);
    // This connects to the override, so the close button also clears both flags.
    connect(close_, &QPushButton::clicked, this, &RouteChoiceDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(routes);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    boxes_[0]->setFocus();
    keepTitleWhole(*this);
}

void RouteChoiceDialog::confirm() {
    routechoice::storeTickedRoutes(ctx_.state, boxes_[0]->isChecked(), boxes_[1]->isChecked());
    accept();
}

void RouteChoiceDialog::reject() {
    routechoice::storeNoRoutes(ctx_.state);
    QDialog::reject();
}

void RouteChoiceDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show centres, so a later show keeps the window where it was.
    if (!centred_) {
        centred_ = true;
        centreOnScreen();
    }
}

void RouteChoiceDialog::centreOnScreen() {
    QScreen* screen = this->screen();
    if (!screen) return;
    // The frame size includes the title bar, so the whole window is centred: a 300 by 200 frame
    // moves to the screen centre less 150 and 100.
    const QSize size = frameGeometry().size();
    move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
}

void showRouteChoiceDialog(Context& ctx, QWidget* parent) {
    RouteChoiceDialog dialog(ctx, parent);
    dialog.exec();
}

}  // namespace rad

/*
 * Builds the modal VSTUP_p window around an Averaging that has already been opened and passes the
 * operator's acts back to it. Each box toggle updates the Averaging first and then copies its sum
 * text into the label, so the label shows what accept would write. openAveragingDialog records the
 * route in the shared state, opens the Averaging on its own stack, and shows the dialog only when
 * opening succeeded.
 */
#include "analysis/averaging_dialog.h"

#include "core/window_title_ui.h"

#include "core/context.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace rad {

AveragingDialog::AveragingDialog(Averaging& averaging, QWidget* parent)
    : QDialog(parent), averaging_(averaging) {
    setObjectName(QStringLiteral("VSTUP_p"));
    setWindowTitle(averaging_.caption());
    setModal(true);

    auto* rows = new QGridLayout;
    for (int i = 0; i < averaging::kFields; ++i) {
        // The fields are read-only because accept sums the counts open loaded, so any edits here
        // would be ignored.
        fields_[i] = new QLineEdit(averaging_.field(i), this);
        fields_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        fields_[i]->setReadOnly(true);
        fields_[i]->setAlignment(Qt::AlignRight);
        checks_[i] = new QCheckBox(this);
        checks_[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        checks_[i]->setChecked(averaging_.ticked(i));
        // i is captured by value, so each box updates its own repetition.
        connect(checks_[i], &QCheckBox::toggled, this, [this, i](bool on) {
            averaging_.setTicked(i, on);
            sum_->setText(averaging_.sumText());
        });
        rows->addWidget(fields_[i], i, 0);
        rows->addWidget(checks_[i], i, 1);
    }
    sum_ = new QLabel(averaging_.sumText(), this);
    sum_->setObjectName(QStringLiteral("Label1"));
    sum_->setFrameStyle(QFrame::Box | QFrame::Plain);
    sum_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rows->addWidget(sum_, averaging::kFields, 0);

    ok_ = new QPushButton(averaging::okButtonText(), this);
    ok_->setObjectName(QStringLiteral("Command1_0"));
    close_ = new QPushButton(averaging::closeButtonText(), this);
    close_->setObjectName(QStringLiteral("Command1_1"));
    // Enter means "&Ok" wherever the focus is but on "&Zavrieť" itself.
    ok_->setDefault(true);
    // confirm writes the row before the dialog closes with accept; "&Zavrieť" rejects without
    // writing anything.
    connect(ok_, &QPushButton::clicked, this, &AveragingDialog::confirm);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addLayout(buttons);
    // The dialog takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    keepTitleWhole(*this);
}

void AveragingDialog::confirm() {
    averaging_.accept();
    accept();
}

void AveragingDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window is centred only on its first show, when its frame geometry is known, so later
    // shows keep any position the operator chose.
    if (!centred_) {
        centred_ = true;
        centreOnScreen();
    }
}

void AveragingDialog::centreOnScreen() {
    QScreen* screen = this->screen();
    if (!screen) return;
    // frameGeometry includes the title bar, so the whole window is centred, not just its client
    // area.
    const QSize size = frameGeometry().size();
    move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
}

void openAveragingDialog(Context& ctx, int route, QWidget* parent) {
    ctx.state.AveragingRoute = std::int16_t(route);
    Averaging averaging(ctx, route);
    // A failed open has already shown the calculation error, so nothing is displayed or written
    // here.
    if (!averaging.open()) return;
    AveragingDialog dialog(averaging, parent);
    dialog.exec();
    // Closing a modal dialog gives the focus back to the widget that had it:
    // the route table that asked for the averaging.
}

}  // namespace rad

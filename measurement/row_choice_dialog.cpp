/*
 * The dialog builds a label and a combo list for each route and fills both lists from rowchoice:
 * once when it is built and again on each non-spontaneous show. It changes ProgramState only
 * through rowchoice, where startMeasurement stores the clamped indices and accepts, and reject
 * stores zeros. showRowChoiceDialog runs it with exec, so the caller reads RowPos1 and RowPos2
 * after it returns.
 */
#include "measurement/row_choice_dialog.h"

#include "core/context.h"
#include "core/window_title_ui.h"
#include "measurement/row_choice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace rad {

RowChoiceDialog::RowChoiceDialog(Context& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(rowchoice::caption());
    setModal(true);

    auto* routes = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        labels_[i] = new QLabel(rowchoice::routeLabel(i + 1), this);
        labels_[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        labels_[i]->setAlignment(Qt::AlignCenter);
        lists_[i] = new QComboBox(this);
        lists_[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        lists_[i]->setEditable(false);
        labels_[i]->setBuddy(lists_[i]);
        routes->addWidget(labels_[i], 0, i);
        routes->addWidget(lists_[i], 1, i);
    }

    start_ = new QPushButton(rowchoice::startButtonText(), this);
    start_->setObjectName(QStringLiteral("MyButton1"));
    // The start button is the default, so Enter starts the measurement.
    start_->setDefault(true);
    close_ = new QPushButton(rowchoice::closeButtonText(), this);
    close_->setObjectName(QStringLiteral("MyButton2"));
    connect(start_, &QPushButton::clicked, this, &RowChoiceDialog::startMeasurement);
    connect(close_, &QPushButton::clicked, this, &RowChoiceDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(start_);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(routes);
    layout->addLayout(buttons);
    // With a fixed size constraint, the dialog keeps the size its layout asks for and cannot be
    // resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Laid out for its lists alone, the dialog would elide its title.
    keepTitleWhole(*this);

    fillLists();
    lists_[0]->setFocus();
}

void RowChoiceDialog::fillLists() {
    const QStringList entries = rowchoice::rowEntries(ctx_.state.RowCount);
    const int offered[2] = {rowchoice::offeredRow1(ctx_.state), rowchoice::offeredRow2(ctx_.state)};
    for (int i = 0; i < 2; ++i) {
        lists_[i]->clear();
        lists_[i]->addItems(entries);
        // The offered index lies in 0..RowCount and there are RowCount + 1 entries, so an entry is
        // always selected.
        lists_[i]->setCurrentIndex(offered[i]);
    }
}

// currentIndex is -1 when a list has nothing selected; std::max turns that into row 0.
void RowChoiceDialog::startMeasurement() {
    // List entry i is row i.
    rowchoice::storeChosenRows(ctx_.state, std::max(lists_[0]->currentIndex(), 0),
                               std::max(lists_[1]->currentIndex(), 0));
    accept();
}

// Esc and closing the window also come here, so every way out except the start button stores no
// rows.
void RowChoiceDialog::reject() {
    rowchoice::storeNoRows(ctx_.state);
    QDialog::reject();
}

void RowChoiceDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each showing offers the rows as they stand now; a window restored from
    // the task bar keeps what the operator has chosen.
    if (!event->spontaneous()) fillLists();
    // The dialog is centred only on its first showing; later showings keep wherever it was moved.
    if (!centred_) {
        centred_ = true;
        centreOnScreen();
    }
}

void RowChoiceDialog::centreOnScreen() {
    QScreen* screen = this->screen();
    // Without a screen, the dialog stays where Qt placed it.
    if (!screen) return;
    const QSize size = frameGeometry().size();
    // The frame size includes the title bar, so the whole window is centred, not just its
    // contents.
    move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
}

void showRowChoiceDialog(Context& ctx, QWidget* parent) {
    RowChoiceDialog dialog(ctx, parent);
    dialog.exec();
}

}  // namespace rad

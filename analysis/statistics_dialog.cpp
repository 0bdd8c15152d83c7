/*
 * Builds the Stati dialog around a StatisticalConstants: two selectable level grids with the
 * quantile column between them, a framed label under each list, and the two buttons. The
 * constructor opens the logic and places each grid's current cell on its row with signals blocked.
 * It shows the boxes and only then connects currentCellChanged, so this placing never reaches
 * moveCurrentRow. From then on, widget row r is passed to the logic as level row r + 1, and both
 * boxes are redrawn. Saving accepts the dialog only when the settings were written, and the first
 * show centres it.
 */
#include "analysis/statistics_dialog.h"

#include "core/window_title_ui.h"

#include "core/context.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace rad {

namespace {

// A one-column grid with a fixed header row and the three level rows, sized
// to show them all without scrolling.
QTableWidget* levelGrid(const QString& header, const QStringList& rows, QWidget* parent) {
    // One widget row per given text; the header text goes into the horizontal header, so widget
    // row 0 is already the first level.
    auto* grid = new QTableWidget(int(rows.size()), 1, parent);
    grid->setHorizontalHeaderItem(0, new QTableWidgetItem(header));
    for (int r = 0; r < rows.size(); ++r) {
        auto* item = new QTableWidgetItem(rows.at(r));
        // Enabled and selectable but not editable, so a cell can be picked but its text never
        // changed.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(r, 0, item);
    }
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->resizeRowsToContents();
    // Header, every row and the frame on both sides add up to a height that shows all rows without
    // a scroll bar.
    int height = grid->horizontalHeader()->sizeHint().height() + 2 * grid->frameWidth();
    for (int r = 0; r < rows.size(); ++r) height += grid->rowHeight(r);
    // The width comes from a sample level text plus a margin, so all three grids get the same
    // width.
    grid->setFixedSize(grid->fontMetrics().horizontalAdvance(QStringLiteral("0,99      ")) + 24,
                       height);
    return grid;
}

}  // namespace

StatisticsDialog::StatisticsDialog(Context& ctx, QWidget* parent)
    : QDialog(parent), logic_(ctx), decimalSeparator_(ctx.decimalSeparator) {
    setObjectName(QStringLiteral("Stati"));
    setWindowTitle(stati::caption());
    setModal(true);

    lists_[stati::NvaList] = makeList(stati::NvaList);
    lists_[stati::NdaList] = makeList(stati::NdaList);

    // The first label, "u", becomes the column header and the three quantiles its rows.
    QStringList labels = stati::quantileLabels(ctx.decimalSeparator);
    const QString header = labels.takeFirst();
    quantiles_ = levelGrid(header, labels, this);
    quantiles_->setObjectName(QStringLiteral("quantiles"));
    quantiles_->setSelectionMode(QAbstractItemView::NoSelection);
    quantiles_->setFocusPolicy(Qt::NoFocus);
    for (int r = 0; r < quantiles_->rowCount(); ++r) {
        // Quantile cells are only enabled, and the grid takes neither selection nor focus, so the
        // operator cannot pick a quantile here.
        quantiles_->item(r, 0)->setFlags(Qt::ItemIsEnabled);
        quantiles_->item(r, 0)->setTextAlignment(Qt::AlignCenter);
    }

    for (int i = 0; i < 2; ++i) {
        boxes_[i] = new QLabel(this);
        boxes_[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        boxes_[i]->setFrameStyle(QFrame::Box | QFrame::Plain);
        boxes_[i]->setAlignment(Qt::AlignCenter);
        // Each box takes its list's fixed width, which keeps it the width of the list above it.
        boxes_[i]->setFixedWidth(lists_[i]->width());
    }

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* grids = new QHBoxLayout;
    grids->addWidget(lists_[stati::NvaList], 0, Qt::AlignTop);
    grids->addWidget(quantiles_, 0, Qt::AlignTop);
    grids->addWidget(lists_[stati::NdaList], 0, Qt::AlignTop);
    auto* values = new QHBoxLayout;
    values->addWidget(boxes_[stati::NvaList]);
    values->addStretch(1);
    values->addWidget(boxes_[stati::NdaList]);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addLayout(grids);
    panelLayout->addLayout(values);

    save_ = new QPushButton(stati::saveButtonText(), this);
    save_->setObjectName(QStringLiteral("MyButton1"));
    close_ = new QPushButton(stati::closeButtonText(), this);
    close_->setObjectName(QStringLiteral("MyButton2"));
    connect(save_, &QPushButton::clicked, this, &StatisticsDialog::save);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save_);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    logic_.open();
    for (int i = 0; i < 2; ++i) {
        // Placing the current cell here emits no currentCellChanged, so the logic keeps the rows
        // open() chose.
        const QSignalBlocker quiet(lists_[i]);
        lists_[i]->setCurrentCell(logic_.currentRow(i) - 1, 0);
    }
    showBoxes();
    for (int i = 0; i < 2; ++i) {
        // Only the new row is taken. A row of -1, when no cell is current, reaches the logic as 0
        // and is ignored like the header.
        connect(lists_[i], &QTableWidget::currentCellChanged, this, [this, i](int row) {
            logic_.moveCurrentRow(i, row + 1);
            showBoxes();
        });
    }
    lists_[stati::NvaList]->setFocus();
    keepTitleWhole(*this);
}

QTableWidget* StatisticsDialog::makeList(int index) {
    QStringList rows;
    for (int r = 1; r <= stati::kLevelRows; ++r) rows << stati::levelText(r, decimalSeparator_);
    QTableWidget* grid = levelGrid(stati::listHeader(index), rows, this);
    grid->setObjectName(QStringLiteral("Grid1_%1").arg(index));
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    return grid;
}

void StatisticsDialog::showBoxes() {
    for (int i = 0; i < 2; ++i) boxes_[i]->setText(logic_.box(i));
}

void StatisticsDialog::save() {
    // A settings file that cannot be written has told the operator; the
    // window stays open with the choices for another try or "&Zavřít".
    if (logic_.save()) accept();
}

// centred_ limits centring to the first show, so a dialog shown again keeps its place.
void StatisticsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!centred_) {
        centred_ = true;
        centreOnScreen();
    }
}

// frameGeometry includes the window frame, so the whole frame is centred in the screen's available
// area; without a screen nothing moves.
void StatisticsDialog::centreOnScreen() {
    QScreen* screen = this->screen();
    if (!screen) return;
    const QSize size = frameGeometry().size();
    move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
}

// exec blocks until accept or reject; the dialog lives on the stack and is gone on return.
void openStatisticsDialog(Context& ctx, QWidget* parent) {
    StatisticsDialog dialog(ctx, parent);
    dialog.exec();
}

}  // namespace rad

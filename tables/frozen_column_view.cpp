/*
 * Keeps column 0 of a table in view by laying a second, unfocusable QTableView over the left edge
 * of the viewport. That QTableView is a child of this view, shares its model and selection model,
 * and hides every column but 0. Each vertical scroll bar drives the other, and resizing column 0
 * or any row in the main headers resizes the same section in the overlay. syncFrozenColumn copies
 * the modes, header height, widths and row heights; it runs from setModel and on every model
 * reset. placeFrozenColumn sets the overlay's geometry after each resize and geometry update.
 */
#include "tables/frozen_column_view.h"

#include <QHeaderView>
#include <QScrollBar>

namespace rad {

FrozenColumnTableView::FrozenColumnTableView(QWidget* parent) : QTableView(parent) {
    frozen_ = new QTableView(this);
    frozen_->setObjectName(QStringLiteral("frozenColumn"));
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->verticalHeader()->hide();
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->horizontalHeader()->setSectionsClickable(false);
    frozen_->horizontalHeader()->setHighlightSections(false);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frozen_->setTabKeyNavigation(false);
    // Its right edge is column 0's grid line; nothing of the column below shows.
    viewport()->stackUnder(frozen_);
    // Sideways by pixels, so that a column can end exactly at the frozen one.
    setHorizontalScrollMode(ScrollPerPixel);

    // This is a two-way link. setValue with the value a slider already has emits nothing, so the
    // pair settles after one round.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                if (section != 0) return;
                frozen_->setColumnWidth(0, size);
                placeFrozenColumn();
            });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { frozen_->setRowHeight(section, size); });
}

void FrozenColumnTableView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    frozen_->setModel(model);
    // This must follow the base setModel, which gives this view a new selection model; sharing it
    // makes a selection in either view show in both.
    frozen_->setSelectionModel(selectionModel());
    if (model) {
        // The header forgets its sections when the model is reset.
        connect(model, &QAbstractItemModel::modelReset, this,
                &FrozenColumnTableView::syncFrozenColumn);
    }
    syncFrozenColumn();
}

void FrozenColumnTableView::syncFrozenColumn() {
    if (!model()) return;
    frozen_->setSelectionMode(selectionMode());
    frozen_->setSelectionBehavior(selectionBehavior());
    frozen_->setVerticalScrollMode(verticalScrollMode());
    frozen_->setShowGrid(showGrid());
    frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    frozen_->horizontalHeader()->setHidden(horizontalHeader()->isHidden());
    // Columns are counted now, so columns added later stay shown in the overlay until the next
    // sync.
    for (int c = 0; c < model()->columnCount(); ++c) frozen_->setColumnHidden(c, c != 0);
    frozen_->setColumnWidth(0, columnWidth(0));
    for (int r = 0; r < model()->rowCount(); ++r) frozen_->setRowHeight(r, rowHeight(r));
    // The overlay is hidden when column 0 is hidden or 0 wide; frozenWidth then returns 0 and
    // scrollTo makes no correction.
    frozen_->setVisible(!isColumnHidden(0) && columnWidth(0) > 0);
    placeFrozenColumn();
}

void FrozenColumnTableView::placeFrozenColumn() {
    const int header = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    // Overlay coordinates are this widget's. For example, a frame of 1 and a 30-pixel vertical
    // header put the overlay at x 31, where column 0 starts at scroll 0.
    const int left = frameWidth() + (verticalHeader()->isHidden() ? 0 : verticalHeader()->width());
    // The top sits at the frame edge and the height is the viewport plus the header, so the
    // overlay's own header lines up with the main one and its rows end with the viewport.
    frozen_->setGeometry(left, frameWidth(), columnWidth(0), viewport()->height() + header);
    frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

int FrozenColumnTableView::frozenWidth() const { return frozen_->isHidden() ? 0 : columnWidth(0); }

void FrozenColumnTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) return;
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (frozenWidth() == 0) return;
    if (index.column() == 0) {
        // Column 0 is always in view: only the rows scroll.
        horizontalScrollBar()->setValue(sideways);
        return;
    }
    // A cell that came to the left edge lies under the frozen column: move it out.
    const int covered = frozenWidth() - visualRect(index).left();
    if (covered > 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - covered);
}

void FrozenColumnTableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeFrozenColumn();
}

void FrozenColumnTableView::updateGeometries() {
    QTableView::updateGeometries();
    // frozen_ is still null while the constructor has not yet created the overlay.
    if (frozen_) placeFrozenColumn();
}

}  // namespace rad

#pragma once

// A table view whose column 0 stays in view while the others scroll
// sideways: a second view of the same model and selection, showing column 0
// only, lies over the left edge and follows the vertical scrolling, the row
// heights, the header height and column 0's width. Cells scrolled into view
// are never left under it.

#include <QTableView>

namespace rad {

class FrozenColumnTableView final : public QTableView {
    Q_OBJECT
public:
    explicit FrozenColumnTableView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // The view over column 0.
    QTableView* frozenColumn() const { return frozen_; }
    // Takes column 0's width, the header's height and the hidden columns again
    // (after the widths were set or the model was reset).
    void syncFrozenColumn();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    void placeFrozenColumn();
    // The width the frozen column covers; 0 while it is hidden.
    int frozenWidth() const;

    QTableView* frozen_ = nullptr;
};

}  // namespace rad

#pragma once

// A route table as a Qt table model: the header row becomes the horizontal
// header, data rows 1..rowCount become model rows 0..rowCount-1, and the
// row-number column stays column 0. Cell colours come from the table's data,
// and every change the table reports shows at once.

#include <QAbstractTableModel>

namespace rad {

class RouteTable;

class RouteTableModel final : public QAbstractTableModel {
public:
    explicit RouteTableModel(RouteTable& table, QObject* parent = nullptr);
    ~RouteTableModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The model row of a table row and back (table row 0 is the header).
    static int modelRow(int tableRow) { return tableRow - 1; }
    static int tableRow(int modelRow) { return modelRow + 1; }
    // The model index of a table cell (invalid for the header row).
    QModelIndex cellIndex(int tableRow, int column) const;

private:
    RouteTable& table_;
    int listener_ = 0;
};

}  // namespace rad

/*
 * Presents a RouteTable to Qt views with table row 0 as the horizontal header and the data rows
 * shifted up by one. The constructor registers a listener that turns the table's cell changes into
 * header or data change signals, and its resets into model resets. The destructor removes that
 * listener through the table reference, so the table has to outlive the model. Colours come from
 * the table's data, except in the row-number column, which uses the palette's button colours.
 */
#include "tables/route_table_model_view.h"

#include <QCoreApplication>

#include "tables/route_table.h"

#include <QBrush>
#include <QColor>
#include <QPalette>

namespace rad {

namespace {

QColor toColor(Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

}  // namespace

RouteTableModel::RouteTableModel(RouteTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
    RouteTable::Listener listener;
    listener.cellChanged = [this](int row, int column) {
        // Table row 0 is the header row, so a change there refreshes a horizontal header section
        // instead of a cell; a change at table row 3, column 5 signals model index (2, 5).
        if (row == 0) {
            emit headerDataChanged(Qt::Horizontal, column, column);
            return;
        }
        const QModelIndex changed = index(modelRow(row), column);
        emit dataChanged(changed, changed,
                         {Qt::DisplayRole, Qt::BackgroundRole, Qt::ForegroundRole});
    };
    listener.reset = [this] {
        // Nothing changes between begin and end: the pair makes attached views drop their state
        // and read the row count and every cell again.
        beginResetModel();
        endResetModel();
    };
    listener_ = table_.addListener(std::move(listener));
}

RouteTableModel::~RouteTableModel() { table_.removeListener(listener_); }

int RouteTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.rowCount();
}

int RouteTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : RouteTable::kColumns;
}

QModelIndex RouteTableModel::cellIndex(int tableRow, int column) const {
    return index(modelRow(tableRow), column);
}

QVariant RouteTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.model() != this) return {};
    // Model row 0 reads table row 1.
    const int row = tableRow(index.row());
    const bool fixedColumn = index.column() == RowNo;
    switch (role) {
        case Qt::DisplayRole:
            return table_.cell(row, index.column());
        case Qt::BackgroundRole:
            // The row numbers are a fixed column, drawn like the header.
            if (fixedColumn) return QBrush(QPalette().color(QPalette::Button));
            return QBrush(toColor(table_.background(row, index.column())));
        case Qt::ForegroundRole:
            if (fixedColumn) return QBrush(QPalette().color(QPalette::ButtonText));
            return QBrush(toColor(table_.foreground(row, index.column())));
        default:
            return {};
    }
}

QVariant RouteTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= RouteTable::kColumns) return {};
        // The table keeps the header in its source text, as the results
        // file holds it; only the screen shows it translated.
        return QCoreApplication::translate("Tables", table_.header(section).toUtf8().constData());
    }
    // Vertical sections show table row numbers, so section 0 reads 1.
    return QString::number(tableRow(section));
}

Qt::ItemFlags RouteTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this) return Qt::NoItemFlags;
    // The row-number column stays enabled but can never be selected.
    if (index.column() == RowNo) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace rad

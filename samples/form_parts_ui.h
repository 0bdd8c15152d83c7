#pragma once

// Parts the reception's windows and forms share.

#include <functional>

class QAbstractItemModel;
class QSize;
class QDialog;
class QDialogButtonBox;
class QString;
class QTableView;
class QWidget;

namespace rad::samples {

// A list of records, one row each: rows are chosen whole, one at a time,
// and nothing is edited in place.
QTableView* recordList(QWidget* parent, QAbstractItemModel* model, const QString& objectName);

// The size of `window` that shows every column of its record list `list`
// and `rows` rows (and room for the horizontal scroll bar when asked).
QSize recordListWindowSize(const QWidget& window, const QTableView& list, int rows,
                           bool roomForScrollBar = true);

// "Uložiť" (the default, named "save") and "Zrušiť" (named "close", which
// rejects the dialog); "Uložiť" calls `save`, which closes the dialog itself
// when what was typed is stored.
QDialogButtonBox* saveCancelButtons(QDialog& dialog, std::function<void()> save);

}  // namespace rad::samples

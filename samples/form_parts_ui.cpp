/*
 * Builds the pieces several reception windows share: a read-only table of whole-row records, a
 * save/cancel button pair wired to a dialog, and a window size worked out from a table's columns
 * and a number of rows. The size function reads the table's current column widths and the window's
 * layout, so it belongs after the columns are sized and the layout is set.
 */
#include "samples/form_parts_ui.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QPushButton>
#include <QTableView>

namespace rad::samples {

QTableView* recordList(QWidget* parent, QAbstractItemModel* model, const QString& objectName) {
    auto* list = new QTableView(parent);
    list->setObjectName(objectName);
    list->setModel(model);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->hide();
    list->setWordWrap(false);
    return list;
}

// Only the cancel button closes the dialog by itself; the save button calls `save` with the dialog
// as context, so the connection ends with the dialog, and the dialog stays open unless `save`
// accepts it.
QDialogButtonBox* saveCancelButtons(QDialog& dialog, std::function<void()> save) {
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* store = buttons->addButton(QCoreApplication::translate("Samples", "Uložiť"),
                                            QDialogButtonBox::AcceptRole);
    store->setObjectName(QStringLiteral("save"));
    store->setDefault(true);
    QPushButton* close = buttons->addButton(QCoreApplication::translate("Samples", "Zrušiť"),
                                            QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close"));
    QObject::connect(store, &QPushButton::clicked, &dialog, std::move(save));
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
    return buttons;
}

QSize recordListWindowSize(const QWidget& window, const QTableView& list, int rows,
                           bool roomForScrollBar) {
    const QHeaderView* header = list.horizontalHeader();
    int columns = 0;
    // Taking the larger of a section's size and its hint keeps a column narrower than its header
    // text from shrinking the result.
    for (int c = 0; c < header->count(); ++c)
        columns += std::max(header->sectionSize(c), header->sectionSizeHint(c));
    const int frame = 2 * list.frameWidth();
    // Room for the vertical scroll bar is always added. Example: frame 1, columns 300 and a
    // 16-pixel scroll bar give 2 + 300 + 16 = 318.
    const int listWidth = frame + columns + list.verticalScrollBar()->sizeHint().width();
    const int listHeight = frame + header->sizeHint().height() +
                           rows * list.verticalHeader()->defaultSectionSize() +
                           (roomForScrollBar ? list.horizontalScrollBar()->sizeHint().height() : 0);
    const QLayout* layout = window.layout();
    const QMargins m = layout->contentsMargins();
    // The space the rest of the layout needs is its whole hint minus the list's hint. The window
    // must already have a layout; it is used without a check.
    const QSize around = layout->sizeHint() - list.sizeHint();
    return {std::max(layout->sizeHint().width(), listWidth + m.left() + m.right()),
            std::max(layout->sizeHint().height(), around.height() + listHeight)};
}

}  // namespace rad::samples

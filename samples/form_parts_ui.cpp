#include "samples/form_parts_ui.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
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

}  // namespace rad::samples

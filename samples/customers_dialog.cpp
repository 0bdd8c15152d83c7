/*
 * Lists, edits and adds the customers of the sample book. Choosing a row fills the form and sets
 * editing_ to that customer's id. "Nový zákazník" clears the form and sets editing_ to 0. Saving
 * stores the form through changeCustomer or addCustomer, chosen by editing_, then rebuilds the
 * list around the stored customer. Read and write errors are shown through ctx_.op.message, with
 * the dialog's title.
 */
#include "samples/customers_dialog.h"

#include "core/context.h"
#include "core/window_title_ui.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace rad {

namespace {

// The object names let the fields be found by name.
QLineEdit* lineField(const char* name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

}  // namespace

CustomersDialog::CustomersDialog(Context& ctx, samples::SampleBook& book, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book) {
    setObjectName(QStringLiteral("Customers"));
    setWindowTitle(QCoreApplication::translate("Samples", "Zákazníci"));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("customers"));
    connect(list_, &QListWidget::currentRowChanged, this, &CustomersDialog::showCustomer);
    name_ = lineField("name", this);
    address_ = lineField("address", this);
    contact_ = lineField("contact", this);
    email_ = lineField("email", this);
    phone_ = lineField("phone", this);
    // Room for about 36 average characters, which widens the whole form column.
    name_->setMinimumWidth(fontMetrics().averageCharWidth() * 36);

    auto* form = new QFormLayout;
    form->addRow(QCoreApplication::translate("Samples", "Názov:"), name_);
    form->addRow(QCoreApplication::translate("Samples", "Adresa:"), address_);
    form->addRow(QCoreApplication::translate("Samples", "Kontaktná osoba:"), contact_);
    form->addRow(QCoreApplication::translate("Samples", "E-mail:"), email_);
    form->addRow(QCoreApplication::translate("Samples", "Telefón:"), phone_);

    auto* add = new QPushButton(QCoreApplication::translate("Samples", "Nový zákazník"), this);
    add->setObjectName(QStringLiteral("new"));
    connect(add, &QPushButton::clicked, this, &CustomersDialog::startNew);
    auto* save = new QPushButton(QCoreApplication::translate("Samples", "Uložiť"), this);
    save->setObjectName(QStringLiteral("save"));
    save->setDefault(true);
    // The bool returned by save() is dropped here.
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(add, QDialogButtonBox::ActionRole);
    buttons->addButton(save, QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QCoreApplication::translate("Samples", "Zavrieť"),
                                            QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(list_, 1);
    top->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    keepTitleWhole(*this);
    // With id 0, no row is selected (unless a customer has id 0), so reload calls startNew and the
    // dialog opens on an empty form.
    reload(0);
}

void CustomersDialog::reload(std::int64_t select) {
    customers_.clear();
    // When the book cannot be read, the list stays empty and the error is shown.
    if (auto read = book_.customers())
        customers_ = std::move(read).value();
    else
        ctx_.op.message({read.error().message, windowTitle(), Icon::Exclamation});
    // The blocker stops the rebuild and the new current row from firing currentRowChanged, so
    // showCustomer is not called during it.
    const QSignalBlocker block(list_);
    list_->clear();
    int current = -1;
    for (size_t i = 0; i < customers_.size(); ++i) {
        list_->addItem(customers_[i].name);
        if (customers_[i].id == select) current = int(i);
    }
    list_->setCurrentRow(current);
    // When the wanted customer is not in the list, the form is left ready for a new one.
    if (current < 0) startNew();
}

void CustomersDialog::startNew() {
    // 0 marks a new customer; save() then calls addCustomer.
    editing_ = 0;
    {
        const QSignalBlocker block(list_);
        list_->setCurrentRow(-1);
        list_->clearSelection();
    }
    for (QLineEdit* f : {name_, address_, contact_, email_, phone_}) f->clear();
    name_->setFocus();
}

void CustomersDialog::showCustomer(int index) {
    // A row of -1 from a cleared selection, or any row out of range, leaves the form unchanged.
    if (index < 0 || index >= int(customers_.size())) return;
    const samples::Customer& c = customers_[size_t(index)];
    editing_ = c.id;
    name_->setText(c.name);
    address_->setText(c.address);
    contact_->setText(c.contact);
    email_->setText(c.email);
    phone_->setText(c.phone);
}

bool CustomersDialog::save() {
    samples::Customer c;
    // A nonzero id changes that customer; 0 adds a new one.
    c.id = editing_;
    c.name = name_->text().trimmed();
    c.address = address_->text().trimmed();
    c.contact = contact_->text().trimmed();
    c.email = email_->text().trimmed();
    c.phone = phone_->text().trimmed();
    const Result<samples::Customer> stored =
        editing_ ? book_.changeCustomer(c) : book_.addCustomer(c);
    // On failure the typed texts stay in the form, so the user can correct them and save again.
    if (!stored) {
        ctx_.op.message({stored.error().message, windowTitle(), Icon::Exclamation});
        return false;
    }
    // The returned id selects the stored customer in the rebuilt list.
    reload(stored->id);
    return true;
}

}  // namespace rad

#pragma once

// "Zákazníci": the customers who send samples, and a form to add one or
// change the one selected (name, address, contact, e-mail, telephone). A
// refusal of the sample book is shown and the form keeps what was typed.

#include "samples/sample_book.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QListWidget;

namespace rad {

struct Context;

class CustomersDialog final : public QDialog {
    Q_OBJECT
public:
    CustomersDialog(Context& ctx, samples::SampleBook& book, QWidget* parent = nullptr);

    // Empties the form for a new customer.
    void startNew();
    // Adds the form's customer, or changes the selected one; true when the book took it.
    bool save();

    QListWidget* list() const { return list_; }
    QLineEdit* nameField() const { return name_; }
    QLineEdit* addressField() const { return address_; }
    QLineEdit* contactField() const { return contact_; }
    QLineEdit* emailField() const { return email_; }
    QLineEdit* phoneField() const { return phone_; }
    const std::vector<samples::Customer>& customers() const { return customers_; }

private:
    void reload(std::int64_t select);
    void showCustomer(int index);

    Context& ctx_;
    samples::SampleBook& book_;
    std::vector<samples::Customer> customers_;
    std::int64_t editing_ = 0;  // 0: a new customer
    QListWidget* list_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* contact_ = nullptr;
    QLineEdit* email_ = nullptr;
    QLineEdit* phone_ = nullptr;
};

}  // namespace rad

#pragma once

// "Personál": the people who measure, review and sign, with their function,
// the operating-system users they log in as, their certificate's fingerprint
// (shortened; the whole of it in the tooltip) and their authorisations. Anyone
// may look; adding or changing a person needs the service password, asked
// for as the service functions ask for it (core/service_lock.h).

#include "core/service_lock.h"
#include "samples/person_dialog.h"
#include "samples/sample_book.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace rad {

struct Context;

class PersonnelWindow final : public QWidget {
    Q_OBJECT
public:
    PersonnelWindow(Context& ctx, PasswordAsker askPassword,
                    PersonDialog::Fingerprinter fingerprint, QWidget* parent = nullptr);

    void reload();
    QSize designedSize() const;

    // The buttons' work; false when nothing changed (locked, abandoned, refused).
    bool addPerson();
    bool changeSelected();

    // Whether the service password is entered; asks for it when it is not.
    bool unlock();

    const std::vector<samples::Person>& personnel() const { return personnel_; }
    void select(int row);
    QStandardItemModel* model() const { return model_; }
    QTableView* list() const { return list_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* changeButton() const { return change_; }

private:
    Context& ctx_;
    samples::SampleBook book_;
    PasswordAsker askPassword_;
    PersonDialog::Fingerprinter fingerprint_;
    std::vector<samples::Person> personnel_;
    QStandardItemModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* change_ = nullptr;
    QLabel* note_ = nullptr;
};

}  // namespace rad

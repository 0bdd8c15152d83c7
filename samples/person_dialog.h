#pragma once

// A person of the personnel list: name, function, the operating-system users
// they log in as, the fingerprint of their signing certificate (read from a
// .pem or .p12 file) and their authorisations (analyst, reviewer, approver)
// with the days they are valid. "Uložiť" hands it to the sample book; a
// refusal is shown and the dialog keeps what was typed.

#include "core/result.h"
#include "samples/sample_book.h"

#include <QByteArray>
#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace rad {

struct Context;

class PersonDialog final : public QDialog {
    Q_OBJECT
public:
    // The SHA-256 of the DER certificate in a .pem or .p12 file, lower-case
    // hex; the passphrase opens a .p12 and is empty for the others.
    using Fingerprinter =
        std::function<Result<QString>(const QString& path, const QByteArray& passphrase)>;

    // A new person when `existing` is empty. Without a fingerprinter the
    // certificate shows as text that cannot be changed here.
    PersonDialog(Context& ctx, samples::SampleBook& book, std::optional<samples::Person> existing,
                 Fingerprinter fingerprint, QWidget* parent = nullptr);

    bool save();
    // Asks for a certificate file and takes its fingerprint.
    bool chooseCertificate();

    const std::optional<samples::Person>& saved() const { return saved_; }
    QLineEdit* nameField() const { return name_; }
    QLineEdit* functionField() const { return function_; }
    QLineEdit* usersField() const { return users_; }
    QLineEdit* certificateField() const { return certificate_; }
    QPushButton* certificateButton() const { return chooseCertificate_; }
    // Per role (analyst, reviewer, approver): held, valid from, valid to.
    QCheckBox* roleBox(samples::Role role) const { return roles_[size_t(role)].held; }
    QLineEdit* fromField(samples::Role role) const { return roles_[size_t(role)].from; }
    QLineEdit* toField(samples::Role role) const { return roles_[size_t(role)].to; }

private:
    struct RoleFields {
        QCheckBox* held = nullptr;
        QLineEdit* from = nullptr;
        QLineEdit* to = nullptr;
    };

    Context& ctx_;
    samples::SampleBook& book_;
    std::optional<samples::Person> existing_;
    std::optional<samples::Person> saved_;
    Fingerprinter fingerprint_;
    QString sha256_;
    QLineEdit* name_ = nullptr;
    QLineEdit* function_ = nullptr;
    QLineEdit* users_ = nullptr;
    QLineEdit* certificate_ = nullptr;
    QPushButton* chooseCertificate_ = nullptr;
    std::array<RoleFields, 3> roles_;
};

}  // namespace rad

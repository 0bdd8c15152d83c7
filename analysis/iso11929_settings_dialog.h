#pragma once

// The window that edits iso11929.cfg, behind the first service password:
// alpha, beta, gamma, the three relative uncertainties and the guideline
// (empty: none). "&Uložiť" checks every field and writes the file; a field
// that is not a number or out of range is named and nothing is written.

#include "analysis/iso11929_settings.h"
#include "core/service_lock.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;

namespace rad {

struct Context;

class Iso11929SettingsDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFields = 7;

    // Fills the fields from the file; a line of it that cannot be read is
    // named to the operator, and its field shows the default for correction.
    Iso11929SettingsDialog(Context& ctx, QWidget* parent = nullptr);

    QLineEdit* field(int index) const { return fields_.at(size_t(index)); }
    QPushButton* saveButton() const { return save_; }

    // The settings the fields hold, or the message that names the first bad field.
    std::variant<iso11929::Settings, QString> fieldSettings() const;
    // "&Uložiť": writes the file and closes; false when a field or the file was refused.
    bool save();

private:
    Context& ctx_;
    std::array<QLineEdit*, kFields> fields_{};
    QPushButton* save_ = nullptr;
};

// Asks for the service password and, when it is the first one, opens the
// window modally over `parent`; a wrong password is told and nothing opens.
void OpenIso11929Settings(Context& ctx, const PasswordAsker& ask, QWidget* parent);

}  // namespace rad

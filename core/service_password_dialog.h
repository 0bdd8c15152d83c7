#pragma once

// `vstupt`: the small modal text dialog that asks for a service password (its
// characters shown as "*") or, with the mask off, for a file name. It only
// shows the prompt and hands back what was confirmed; what that does to the
// program's state is decided in service_lock.

#include "core/service_lock.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rad {

class ServicePasswordDialog final : public QDialog {
    Q_OBJECT
public:
    explicit ServicePasswordDialog(const PasswordPrompt& prompt, QWidget* parent = nullptr);

    QLabel* label() const { return popis_; }
    QLineEdit* field() const { return text1_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* closeButton() const { return close_; }

    // The confirmed text once "&Ok" or Enter closed the dialog; nothing otherwise.
    std::optional<QString> answer() const { return answer_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void confirm();
    void placeOnScreen();

    QLabel* popis_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* close_ = nullptr;
    std::optional<QString> answer_;
    bool placed_ = false;
};

// Shows `vstupt` modally over `parent` and returns what was confirmed.
std::optional<QString> askInVstupt(const PasswordPrompt& prompt, QWidget* parent);
// The asker that logic uses to reach `vstupt`.
PasswordAsker vstuptAsker(QWidget* parent);

}  // namespace rad

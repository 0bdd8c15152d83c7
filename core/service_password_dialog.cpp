/*
 * Implements the vstupt password dialog as a modal QDialog with a prompt label, one line edit and
 * Ok/Zavrieť buttons, and wraps it as a PasswordAsker. The typed text is stored only by confirm,
 * reached through the Ok button or either Enter key; Escape and Zavrieť reject without storing it.
 * askInVstupt runs the dialog modally and returns its answer. The field selects all its text on
 * each focus, and the first showing places the dialog on its screen.
 */
#include "core/service_password_dialog.h"

#include "core/window_title_ui.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace rad {

ServicePasswordDialog::ServicePasswordDialog(const PasswordPrompt& prompt, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("vstupt"));
    setWindowTitle(prompt.caption);
    setModal(true);

    popis_ = new QLabel(prompt.prompt, this);
    popis_->setObjectName(QStringLiteral("popis"));
    popis_->setWordWrap(true);

    text1_ = new QLineEdit(prompt.defaultText, this);
    text1_->setObjectName(QStringLiteral("Text1"));
    if (prompt.masked) {
        text1_->setEchoMode(QLineEdit::Password);
        // The mask is the program's "*", not the platform's bullet.
        text1_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    }
    text1_->installEventFilter(this);

    ok_ = new QPushButton(QCoreApplication::translate("Core", "&Ok"), this);
    close_ = new QPushButton(QCoreApplication::translate("Core", "&Zavrieť"), this);
    // Enter means "&Ok" wherever the focus is, also on "&Zavrieť".
    ok_->setDefault(true);
    ok_->setAutoDefault(false);
    close_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &ServicePasswordDialog::confirm);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(popis_);
    layout->addWidget(text1_);
    layout->addLayout(buttons);

    text1_->setFocus();
    keepTitleWhole(*this);
}

void ServicePasswordDialog::confirm() {
    answer_ = text1_->text();
    accept();
}

bool ServicePasswordDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text1_ && event->type() == QEvent::FocusIn) {
        // After the click that gave the focus, which would place the cursor.
        QTimer::singleShot(0, text1_, [field = QPointer<QLineEdit>(text1_)] {
            if (field) field->selectAll();
        });
    }
    return QDialog::eventFilter(watched, event);
}

void ServicePasswordDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        // Both Enter keys confirm and Escape rejects here, without passing the key on to QDialog.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            confirm();
            return;
        case Qt::Key_Escape:
            reject();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

void ServicePasswordDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // placed_ limits placement to the first showing, so a later showing keeps wherever the dialog
    // was moved.
    if (!placed_) {
        placed_ = true;
        placeOnScreen();
    }
}

void ServicePasswordDialog::placeOnScreen() {
    QScreen* screen = this->screen();
    if (!screen) return;
    // Centred across, one third of the free height down.
    const QRect free = screen->availableGeometry();
    // Example: a free area of 1920x1040 and a 400x160 frame give x = 760 and y = 293 from the free
    // area's corner, using integer division.
    const QSize size = frameGeometry().size();
    move(free.left() + (free.width() - size.width()) / 2,
         free.top() + (free.height() - size.height()) / 3);
}

std::optional<QString> askInVstupt(const PasswordPrompt& prompt, QWidget* parent) {
    ServicePasswordDialog dialog(prompt, parent);
    dialog.exec();
    return dialog.answer();
}

PasswordAsker vstuptAsker(QWidget* parent) {
    // The QPointer lets the asker outlive its parent: once the parent is deleted, the dialog opens
    // with no parent.
    QPointer<QWidget> owner(parent);
    return [owner](const PasswordPrompt& prompt) { return askInVstupt(prompt, owner.data()); };
}

}  // namespace rad

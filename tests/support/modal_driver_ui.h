#pragma once

// Answers every modal dialog of a window test as it comes up, without a timer
// and without relying on focus: the application's event filter sees the
// dialog's Show event and queues the answer, which then runs inside the
// dialog's own event loop, once the dialog is up.

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace rad::test {

class ModalDriver final : public QObject {
public:
    // `answer` gets each modal window shown while the driver lives; it must
    // close it (through its buttons), or the test hangs where it would.
    explicit ModalDriver(std::function<void(QWidget&)> answer) : answer_(std::move(answer)) {
        qApp->installEventFilter(this);
    }
    ~ModalDriver() override { qApp->removeEventFilter(this); }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    int shown = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Show || !object->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(object);
        if (!widget->isWindow() || !widget->isModal()) return false;
        ++shown;
        QMetaObject::invokeMethod(
            this,
            [this, dialog = QPointer<QWidget>(widget)] {
                if (dialog && dialog->isVisible()) answer_(*dialog);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void(QWidget&)> answer_;
};

// An answer that runs `steps` on the dialog, then closes it when they left it
// open (a failed assertion, an unexpected refusal), so that a failing test
// ends instead of waiting in the dialog.
template <typename Steps>
std::function<void(QWidget&)> thenClose(Steps steps) {
    return [steps](QWidget& w) {
        steps(w);
        if (auto* dialog = qobject_cast<QDialog*>(&w); dialog && dialog->isVisible())
            dialog->reject();
    };
}

}  // namespace rad::test

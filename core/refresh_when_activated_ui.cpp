/*
 * Watches one window through an event filter and requests its refresh when it or its QMdiSubWindow
 * frame is activated, or when it is shown again. Requests are folded into one queued call. The
 * filter object is the window's child, so it goes with it. followFrame moves the aboutToActivate
 * connection to the current frame whenever the window is shown or re-parented.
 */
#include "core/refresh_when_activated_ui.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

namespace rad {

RefreshWhenActivated::RefreshWhenActivated(QWidget* window, std::function<void()> refresh)
    : QObject(window), window_(window), refresh_(std::move(refresh)) {
    window_->installEventFilter(this);
}

bool RefreshWhenActivated::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::WindowActivate:
            request();
            break;
        case QEvent::Show:
            followFrame();
            // The first showing shows what the window has just read.
            if (shownOnce_ && !event->spontaneous()) request();
            shownOnce_ = true;
            break;
        case QEvent::ParentChange:
            followFrame();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void RefreshWhenActivated::followFrame() {
    auto* frame = qobject_cast<QMdiSubWindow*>(window_->parentWidget());
    if (frame == frame_.data()) return;
    if (frame_) disconnect(frame_, nullptr, this, nullptr);
    frame_ = frame;
    if (frame) connect(frame, &QMdiSubWindow::aboutToActivate, this, [this] { request(); });
}

void RefreshWhenActivated::request() {
    // pending_ folds every trigger raised before the queued call runs into one refresh. It is
    // cleared before refresh_ runs, so a trigger raised by the refresh itself queues another.
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            pending_ = false;
            if (refresh_) refresh_();
        },
        Qt::QueuedConnection);
}

}  // namespace rad

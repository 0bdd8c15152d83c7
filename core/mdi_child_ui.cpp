/*
 * Adds a widget to an MDI area on first use and activates it every time, sizing and placing a
 * fresh frame only once.
 */
#include "core/mdi_child_ui.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace rad {

void bringForwardInArea(QMdiArea& area, QWidget* window, QSize designed) {
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    const bool fresh = !frame;
    if (fresh) {
        frame = area.addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
    }
    frame->show();
    window->show();
    if (fresh) {
        const QSize room = area.viewport()->size();
        // The frame's size minus the widget's is its title bar and borders, measured after show.
        // For example, a designed 900×600 in an 800-wide viewport gives width 800, and x is
        // clamped to 0.
        const QSize extra = frame->size() - window->size();
        const QSize size = (designed + extra).boundedTo(room);
        frame->resize(size);
        const QPoint at(std::clamp(frame->x(), 0, std::max(0, room.width() - size.width())),
                        std::clamp(frame->y(), 0, std::max(0, room.height() - size.height())));
        frame->move(at);
    }
    area.setActiveSubWindow(frame);
}

}  // namespace rad

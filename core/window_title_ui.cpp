#include "core/window_title_ui.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace rad {

int titleBarWidthFor(const QWidget& window) {
    QFont font = window.font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int text = metrics.horizontalAdvance(window.windowTitle());
    // A button of the bar is about as wide as the bar is high.
    const int button =
        std::max(window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window),
                 metrics.height() + 6);
    // The icon, three buttons and a button's width of margins and gaps.
    return text + 5 * button;
}

void keepTitleWhole(QWidget& window) {
    const int width = titleBarWidthFor(window);
    if (auto* box = qobject_cast<QBoxLayout*>(window.layout());
        box && (box->direction() == QBoxLayout::TopToBottom ||
                box->direction() == QBoxLayout::BottomToTop)) {
        // Across a vertical box: its width, also when the layout fixes the size.
        const QMargins m = box->contentsMargins();
        box->addStrut(width - m.left() - m.right());
        return;
    }
    window.setMinimumWidth(std::max(window.minimumWidth(), width));
}

}  // namespace rad

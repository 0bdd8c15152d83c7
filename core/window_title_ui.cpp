#include "core/window_title_ui.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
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
    if (auto* grid = qobject_cast<QGridLayout*>(window.layout())) {
        // A message box sizes itself from its grid and overrides a minimum
        // width: a spacer across the grid's columns makes the grid that wide.
        const QMargins m = grid->contentsMargins();
        grid->addItem(new QSpacerItem(width - m.left() - m.right(), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, std::max(grid->columnCount(), 1));
        return;
    }
    window.setMinimumWidth(std::max(window.minimumWidth(), width));
}

}  // namespace rad

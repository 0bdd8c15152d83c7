#pragma once

// A list window inside the main window's area: added the first time, shown
// and made active every time.

#include <QSize>

class QMdiArea;
class QWidget;

namespace rad {

// Shows `window` in `area` (adding it the first time, closed with its frame)
// and makes it the active child. A newly added window takes its designed
// size, within the area: the area would give it a size of its own choosing,
// far too small for a list of many columns.
void bringForwardInArea(QMdiArea& area, QWidget* window, QSize designed);

}  // namespace rad

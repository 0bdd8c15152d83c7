#pragma once

// Small dialogs are laid out for their contents, which can leave them
// narrower than their title: the window manager then elides it
// ("Nastav…ikácie"). These give such a window room for its whole title.

class QWidget;

namespace rad {

// The width a window needs for its whole title in its title bar: the title in
// a bold face of the window's font (title bars commonly use one) and room for
// the title bar's icon, three buttons and its margins.
int titleBarWidthFor(const QWidget& window);

// Makes `window` at least titleBarWidthFor() wide; a window whose box layout
// fixes its size gets the width through the layout, and so does a message
// box, which sizes itself from its grid.
void keepTitleWhole(QWidget& window);

}  // namespace rad

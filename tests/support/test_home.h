#pragma once

// Keeps the tests off the home of the user who runs them. Qt writes there on
// its own: the file dialog's history (~/.config/QtProject.conf), and the
// per-user folders the programs fall back on.

namespace rad::test {

// Puts Qt's standard paths in test mode and gives this process a home of its
// own: HOME and the XDG folders point into a fresh temporary folder, removed
// when the process ends. Children the tests start inherit it. Call first in
// main(), before anything reads a standard path or a QSettings.
void useTemporaryHome();

}  // namespace rad::test

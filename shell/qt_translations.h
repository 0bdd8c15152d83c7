#pragma once

// Qt's own words (the buttons of message boxes, the file dialogs) in the
// programs' language. The programs' own texts are Slovak whatever the system's
// locale, so Qt's are loaded in Slovak too.

class QCoreApplication;

namespace rad {

// Installs Qt's Slovak translations on the application; false when Qt's
// catalogue is not installed on this system (then only the standard buttons
// speak Slovak).
bool installQtTranslations(QCoreApplication& app);

}  // namespace rad

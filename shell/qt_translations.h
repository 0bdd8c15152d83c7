#pragma once

// The words of the windows in the language of this start. The programs' own
// texts are Slovak whatever the system's locale, and so are Qt's own words
// (the buttons of message boxes, the file dialogs); in English the programs'
// texts come from the catalogue built into the programs, and Qt's are its own.

#include "shell/ui_language.h"

#include <QList>

class QCoreApplication;
class QTranslator;

namespace rad {

// Installs Qt's Slovak translations on the application; false when Qt's
// catalogue is not installed on this system (then only the standard buttons
// speak Slovak).
bool installQtTranslations(QCoreApplication& app);

// The programs' English catalogue, built into the programs (":/i18n/radlab_en.qm").
QString englishCatalogue();

// Installs the translators `language` needs on the application (owned by
// it) and returns them: for Slovak Qt's Slovak words, for English the
// programs' English catalogue. Empty for English when the catalogue is
// missing (the windows then stay Slovak).
QList<QTranslator*> installTranslations(QCoreApplication& app, UiLanguage language);

}  // namespace rad

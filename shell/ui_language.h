#pragma once

// The language of the windows. Slovak is the programs' own (their texts are
// written in it), whatever the system's locale; English comes from the
// translation catalogue. The choice is kept in `jazyk.cfg` in the program
// folder, one line `lang = en`, written by "Jazyk / Language"; `--lang en`
// or `--lang sk` on the command line beats the file for one start.

#include "core/result.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace rad {

class Operator;

enum class UiLanguage { Slovak, English };

// "jazyk.cfg"
QString languageFileName();

// "sk" or "en", as on the command line and in the language file.
QString languageCode(UiLanguage language);
// The language of a code ("en", "sk", any case, blanks around); nothing for
// any other text.
std::optional<UiLanguage> languageFromCode(const QString& code);

// The value of `--lang CODE` or `--lang=CODE` (the last one given): the text
// as given, unchecked; nothing when the option is absent.
std::optional<QString> languageOptionText(const QStringList& arguments);

// The language kept in the language file of `folder`: nothing when the file
// is missing, unreadable or names no language it knows.
std::optional<UiLanguage> readLanguageFile(const QString& folder);
// Replaces the language file of `folder` (atomically) with `lang = CODE`.
Status writeLanguageFile(const QString& folder, UiLanguage language);

// The language of this start: the command line's, else the file's, else Slovak.
UiLanguage startLanguage(const QStringList& arguments, const QString& folder);

// "Jazyk / Language": keeps `language` for the next start and tells the
// person so, in both languages; a file that cannot be written is reported
// with its reason. True when the choice was kept.
bool KeepLanguageChoice(Operator& op, const QString& folder, UiLanguage language);

}  // namespace rad

/*
 * Chooses the language of the windows at start: a valid --lang option comes first, then the "lang"
 * line of jazyk.cfg in the folder, then Slovak. A choice made later is written to that same file
 * atomically, and the person is told, in both languages, that it applies from the next start.
 */
#include "shell/ui_language.h"

#include "core/file_io.h"
#include "core/operator.h"

#include <QCoreApplication>
#include <QDir>

namespace rad {

QString languageFileName() { return QStringLiteral("jazyk.cfg"); }

QString languageCode(UiLanguage language) {
    return language == UiLanguage::English ? QStringLiteral("en") : QStringLiteral("sk");
}

std::optional<UiLanguage> languageFromCode(const QString& code) {
    // Case and surrounding spaces are ignored, so " EN " gives English; any other code gives no
    // language.
    const QString c = code.trimmed().toLower();
    if (c == QLatin1String("en")) return UiLanguage::English;
    if (c == QLatin1String("sk")) return UiLanguage::Slovak;
    return std::nullopt;
}

std::optional<QString> languageOptionText(const QStringList& arguments) {
    std::optional<QString> text;
    // Index 0, the program name, is skipped; the last --lang wins, and a trailing --lang with no
    // value is ignored.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--lang")) {
            if (i + 1 < arguments.size()) text = arguments.at(++i);
        } else if (a.startsWith(QLatin1String("--lang="))) {
            // 7 is the length of "--lang=".
            text = a.mid(7);
        } else if (a == QLatin1String("--home")) {
            ++i;  // a folder, even one named "--lang"
        }
    }
    return text;
}

std::optional<UiLanguage> readLanguageFile(const QString& folder) {
    const auto data = fileio::readAll(QDir(folder).filePath(languageFileName()));
    if (!data) return std::nullopt;
    // One line "lang = en"; other lines, blanks and a CR are ignored.
    for (const QByteArray& raw : data->split('\n')) {
        const QByteArray line = raw.trimmed();
        const qsizetype eq = line.indexOf('=');
        // Only the first line whose key is lang counts; an unknown code there gives nullopt, and
        // later lines are not tried.
        if (eq < 0 || line.left(eq).trimmed().toLower() != "lang") continue;
        return languageFromCode(QString::fromLatin1(line.mid(eq + 1)));
    }
    return std::nullopt;
}

Status writeLanguageFile(const QString& folder, UiLanguage language) {
    // CRLF line end; readLanguageFile's trimmed() removes the CR again.
    const QByteArray line = "lang = " + languageCode(language).toLatin1() + "\r\n";
    return fileio::writeAtomically(QDir(folder).filePath(languageFileName()), line);
}

UiLanguage startLanguage(const QStringList& arguments, const QString& folder) {
    // An unknown option value falls through to the file instead of failing: --lang=de uses the
    // file's choice.
    if (const auto option = languageOptionText(arguments))
        if (const auto language = languageFromCode(*option)) return *language;
    return readLanguageFile(folder).value_or(UiLanguage::Slovak);
}

bool KeepLanguageChoice(Operator& op, const QString& folder, UiLanguage language) {
    const QString title = QStringLiteral("Jazyk / Language");  // both languages, not translated
    const Status written = writeLanguageFile(folder, language);
    // On a failed write the person sees the error and false is returned; the earlier choice stays
    // in the file.
    if (!written) {
        op.message({QCoreApplication::translate("Shell", "Voľbu jazyka sa nepodarilo uložiť: ") +
                        written.error().message,
                    title, Icon::Critical});
        return false;
    }
    // Said in both languages: the person has just chosen the other one.
    op.message(
        {QStringLiteral(
             "Jazyk sa zmení pri ďalšom štarte programu.\r"  // both languages, not translated
             "The language changes at the next start of the program."),
         title, Icon::Information});
    return true;
}

}  // namespace rad

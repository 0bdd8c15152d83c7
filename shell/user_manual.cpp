/*
 * Finds and opens the user manual. manualFolders lists the places it may be installed, and
 * OpenManual walks them in the windows' language and then Slovak, handing each file to an opener
 * supplied by the caller. manualProblemText then turns a ManualOpening that failed into the
 * message to show. Because the opener is passed in, the search order can be run without a desktop.
 */
#include "shell/user_manual.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace rad {

QStringList manualFolders(const QString& applicationDir) {
    const QDir dir(applicationDir);
    // Example: for /usr/bin the second entry cleans to /usr/share/doc/radlab/manual, the same as
    // the third, and removeDuplicates keeps only the first of the two.
    QStringList folders = {
        QDir::cleanPath(dir.filePath(QStringLiteral("../manual"))),
        QDir::cleanPath(dir.filePath(QStringLiteral("../share/doc/radlab/manual"))),
        QStringLiteral("/usr/share/doc/radlab/manual"),
    };
    folders.removeDuplicates();
    return folders;
}

QString manualLanguage() {
    // With no catalogue loaded this returns the source text "sk".
    return QCoreApplication::translate(
        "Manual", "sk", "the language code of the manual that matches these windows: sk or en");
}

ManualOpening OpenManual(const QStringList& folders, const QString& language,
                         const std::function<bool(const QUrl&)>& openUrl) {
    // When language is already "sk", the duplicate is dropped, so each folder is tried once.
    QStringList languages = {language, QStringLiteral("sk")};
    languages.removeDuplicates();
    // Folder order comes before language order: Slovak in the first folder wins over English in
    // the second.
    for (const QString& folder : folders) {
        for (const QString& lang : languages) {
            const QDir dir(QDir(folder).filePath(lang));
            const QString html = dir.filePath(QStringLiteral("manual.html"));
            const QString pdf = dir.filePath(QStringLiteral("manual.pdf"));
            const bool hasHtml = QFileInfo(html).isFile();
            const bool hasPdf = QFileInfo(pdf).isFile();
            // The first folder and language that hold either file decide the outcome; later ones
            // are not tried, even when opening fails.
            if (!hasHtml && !hasPdf) continue;
            if (hasHtml && openUrl(QUrl::fromLocalFile(html)))
                return {ManualOpening::Outcome::Html, html};
            if (hasPdf && openUrl(QUrl::fromLocalFile(pdf)))
                return {ManualOpening::Outcome::Pdf, pdf};
            return {ManualOpening::Outcome::NotOpened, hasPdf ? pdf : html};
        }
    }
    return {ManualOpening::Outcome::Missing, QString()};
}

QString manualProblemText(const ManualOpening& opening, const QStringList& folders) {
    switch (opening.outcome) {
        case ManualOpening::Outcome::Html:
        case ManualOpening::Outcome::Pdf:
            return QString();
        case ManualOpening::Outcome::Missing:
            return QCoreApplication::translate("Manual",
                                               "Príručka nie je nainštalovaná. Hľadaná bola v:\r%1")
                .arg(QDir::toNativeSeparators(folders.join(QLatin1Char('\r'))));
        case ManualOpening::Outcome::NotOpened:
            return QCoreApplication::translate(
                       "Manual",
                       "Príručku sa nepodarilo otvoriť: pracovná plocha nemá program na "
                       "súbor\r%1")
                .arg(QDir::toNativeSeparators(opening.file));
    }
    return QString();
}

}  // namespace rad

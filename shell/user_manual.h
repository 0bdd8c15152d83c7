#pragma once

// "?" → "Príručka": which file of the user manual to open, and the fallback
// to its PDF when the desktop has no browser for the HTML. The manual is
// built into folders per language (`sk/manual.html`, `sk/manual.pdf`,
// `en/...`); the program looks for it in the build tree beside the
// executable and in the installed documentation.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace rad {

// The folders that may hold the manual, in the order they are tried, for a
// program whose executable is in `applicationDir`: the build tree
// (build/apps → build/manual), the documentation of an install beside it
// (bin → share/doc/radlab/manual), and the package's own place.
QStringList manualFolders(const QString& applicationDir);

// The language of the manual that matches the windows: "sk", or what the
// windows' translation makes of it ("en").
QString manualLanguage();

struct ManualOpening {
    enum class Outcome {
        Html,       // the HTML went to the desktop's browser
        Pdf,        // no browser took the HTML (or there is none): the PDF was opened
        Missing,    // no folder holds the manual
        NotOpened,  // the manual is there, but the desktop opened neither file
    };
    Outcome outcome = Outcome::Missing;
    QString file;  // the file opened, or the last one tried
};

// Opens the manual in `language` (Slovak where that language is missing)
// from the first of `folders` that holds it: the HTML through `openUrl`, and
// the PDF when that fails or there is no HTML.
ManualOpening OpenManual(const QStringList& folders, const QString& language,
                         const std::function<bool(const QUrl&)>& openUrl);

// What to tell the person when the manual could not be opened; empty when it was.
QString manualProblemText(const ManualOpening& opening, const QStringList& folders);

}  // namespace rad

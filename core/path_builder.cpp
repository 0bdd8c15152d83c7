/*
 * Checks a name from outside the program before it becomes a file path and words any refusal in
 * Slovak. findProblem tests its rules in a fixed order and returns the first that fails.
 * problemText turns that problem into a message that shows the name through shownName and ends
 * with the note that nothing was written. checkName and build wrap the two into a Status or a
 * finished path, and the refusal helpers differ only in which text is checked and which text is
 * shown.
 */
#include "core/path_builder.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace rad::paths {

namespace {

// A message shows at most this many UTF-16 units of a name before it cuts the rest and adds an
// ellipsis.
constexpr qsizetype kShownCharacters = 40;

bool isControl(QChar c) {
    // Codes below 0x20 cover NUL, tab, CR and LF; the category test adds further control codes
    // such as 0x80..0x9F.
    return c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control;
}

// Starts with a blank because it is appended directly after a sentence that ends in a full stop.
QString kNothingWritten() { return QCoreApplication::translate("Core", " Nič nebolo zapísané."); }

}  // namespace

NameProblem findProblem(const QString& name, const QString& extension) {
    if (name.isEmpty()) return NameProblem::Empty;
    // Control characters are looked for before separators, so a name holding both a tab and a
    // slash reports ControlCharacter.
    for (const QChar c : name) {
        if (isControl(c)) return NameProblem::ControlCharacter;
    }
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\')) return NameProblem::Separator;
    }
    if (name == QLatin1String(".") || name == QLatin1String("..")) return NameProblem::FolderName;
    // Counts bytes in the encoding QFile::encodeName produces, extension included. Where that is
    // UTF-8, 130 letters "č" (two bytes each) make 260 bytes and are too long, while 252 ASCII
    // letters plus ".txt" make 256 and also fail.
    if (QFile::encodeName(name + extension).size() > kMaxFileNameBytes) return NameProblem::TooLong;
    return NameProblem::None;
}

QString shownName(const QString& name) {
    QString shown;
    // A 41-unit name shows its first 40 units and "…"; a 40-unit name is shown whole.
    const qsizetype length = std::min(name.size(), kShownCharacters);
    shown.reserve(length + 1);
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = name.at(i);
        shown.append(isControl(c) ? QChar(u'?') : c);
    }
    if (name.size() > kShownCharacters) shown.append(QChar(u'…'));
    return shown;
}

QString problemText(NameProblem problem, const QString& name) {
    const QString shown = shownName(name);
    switch (problem) {
        case NameProblem::None:
            return {};
        case NameProblem::Empty:
            return QCoreApplication::translate("Core", "Názov súboru je prázdny.") +
                   kNothingWritten();
        case NameProblem::Separator:
            return QCoreApplication::translate(
                       "Core",
                       "Názov \"%1\" nemožno použiť ako názov súboru: obsahuje "
                       "znak / alebo \\.")
                       .arg(shown) +
                   kNothingWritten();
        case NameProblem::FolderName:
            return QCoreApplication::translate(
                       "Core",
                       "Názov \"%1\" nemožno použiť ako názov súboru: \".\" a \"..\" "
                       "označujú priečinky.")
                       .arg(shown) +
                   kNothingWritten();
        case NameProblem::ControlCharacter:
            return QCoreApplication::translate(
                       "Core",
                       "Názov \"%1\" nemožno použiť ako názov súboru: obsahuje riadiaci "
                       "znak (zobrazený ako ?).")
                       .arg(shown) +
                   kNothingWritten();
        case NameProblem::TooLong:
            return QCoreApplication::translate(
                       "Core",
                       "Názov \"%1\" nemožno použiť ako názov súboru: je príliš dlhý "
                       "(názov súboru aj s príponou smie mať najviac %2 bajtov).")
                       .arg(shown)
                       .arg(kMaxFileNameBytes) +
                   kNothingWritten();
    }
    // Reached only for a value outside the enumeration, since every case returns.
    return {};
}

QString refusedMessage(const QString& name, const QString& extension) {
    return problemText(findProblem(name, extension), name);
}

QString refusedMessageFor(const QString& shaped, const QString& typed) {
    // No extension is passed because `shaped` already carries it; the message shows `typed` so the
    // operator sees the name they typed.
    return problemText(findProblem(shaped), typed);
}

Status checkName(const QString& name, const QString& extension) {
    const NameProblem problem = findProblem(name, extension);
    if (problem != NameProblem::None) return Error{problemText(problem, name)};
    return Ok{};
}

Result<QString> build(const QString& folder, const QString& name, const QString& extension) {
    const Status check = checkName(name, extension);
    // When the name is refused no path is made, so the error message is the only thing returned.
    if (!check) return check.error();
    return folder + QLatin1Char('/') + name + extension;
}

}  // namespace rad::paths

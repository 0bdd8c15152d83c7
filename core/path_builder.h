#pragma once

// Every file path made from a name that comes from outside the program
// (chamber names, spectrum file names, typed file names, names in a loaded
// results file) is made here. A name that could leave its folder, or that no
// file system takes as one file name, is refused before anything is written.
// Every other name is used exactly as it stands: blanks, dots, diacritics and
// a leading "-" included (the path always starts with the folder, so nothing
// can read the name as an option).

#include "core/result.h"

#include <QString>

namespace rad::paths {

// The longest file name, extension included, in bytes of the file system's
// encoding (NAME_MAX of Linux; Windows counts 255 UTF-16 units).
inline constexpr qsizetype kMaxFileNameBytes = 255;

// Why a name cannot be one file name in a folder.
enum class NameProblem {
    None,
    Empty,             // nothing at all
    Separator,         // holds "/" or "\"
    FolderName,        // is "." or ".."
    ControlCharacter,  // holds NUL, a line break, a tab, an escape, DEL, ...
    TooLong,           // name + extension longer than kMaxFileNameBytes
};

// The first problem of `name` as a file name with `extension` appended.
NameProblem findProblem(const QString& name, const QString& extension = {});

// `name` as a message may show it: control characters as "?", and cut to its
// first 40 characters and "…" when longer.
QString shownName(const QString& name);

// The Slovak message for `problem` in `name`, ready for a message box.
QString problemText(NameProblem problem, const QString& name);

// The message shown when `name` (with `extension`) is refused.
QString refusedMessage(const QString& name, const QString& extension = {});

// The message for a name the program shaped from what the operator typed
// (dots made "_", an extension added): the problem of `shaped`, told with
// the `typed` name the operator knows.
QString refusedMessageFor(const QString& shaped, const QString& typed);

// Checks that `name` + `extension` is one plain file name; the error message
// is ready to show.
Status checkName(const QString& name, const QString& extension = {});

// folder + "/" + name + extension, after checkName(name, extension).
Result<QString> build(const QString& folder, const QString& name, const QString& extension = {});

}  // namespace rad::paths

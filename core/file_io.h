#pragma once

// Whole-file reads and atomic replacement. A file replaced here is either the
// old file or the new one, whatever happens while it is written.

#include "core/result.h"

#include <QByteArray>
#include <QString>

namespace rad::fileio {

// The whole file; an Error (with the system's reason) when it cannot be read.
Result<QByteArray> readAll(const QString& path);
// Writes `data` to a temporary file beside `path`, then renames it over `path`.
// A new file gets the permissions the umask leaves; a replaced one keeps its
// own. After a save that succeeded, the leftovers of earlier saves of `path`
// are removed (see removeLeftovers).
Status writeAtomically(const QString& path, const QByteArray& data);

// A save killed between creating its temporary file and the rename leaves
// that file beside its target: the target's name, a dot and six random
// letters ("studne.rad.kPVnxZ"). This removes such files of `path` that are
// regular files and older than a minute (a save of another process may be
// writing a younger one). A name a person would give is spared: six letters
// without a capital after the first or without a small letter ("backup",
// "Backup", "BACKUP") are left alone, like anything else; so about one
// leftover in twenty stays.
void removeLeftovers(const QString& path);

// Whether `suffix` (what follows the target's name and the dot) is one that
// removeLeftovers takes for a temporary file's.
bool isLeftoverSuffix(const QString& suffix);

// A new temporary name beside `path` of the form removeLeftovers removes.
QString temporaryNameBeside(const QString& path);
// Creates an empty file when none exists; an existing file is left unchanged.
Status ensureExists(const QString& path);
// A file (not a folder) of this exact name exists.
bool fileExists(const QString& path);
// A directory `name` exists in `folder` under exactly this name (case-sensitive).
bool exactEntryExists(const QString& folder, const QString& name);

}  // namespace rad::fileio

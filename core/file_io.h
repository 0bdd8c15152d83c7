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
Status writeAtomically(const QString& path, const QByteArray& data);
// Creates an empty file when none exists; an existing file is left unchanged.
Status ensureExists(const QString& path);
// A file (not a folder) of this exact name exists.
bool fileExists(const QString& path);
// A directory `name` exists in `folder` under exactly this name (case-sensitive).
bool exactEntryExists(const QString& folder, const QString& name);

}  // namespace rad::fileio

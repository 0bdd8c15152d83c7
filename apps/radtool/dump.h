#pragma once

// `radtool dump`: any of the program's files as one JSON object whose keys are
// the program's own field names, holding the values as stored (none of the
// checks the program applies when it reads them).
//
// A file's kind is known by its name. Each kind is one entry in the table of
// kinds; a new file kind needs a dump function and one more entry.

#include "core/result.h"
#include "json_value.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace rad {

struct DumpKind {
    // A file name ("komory.cfg") or a wildcard pattern ("*.plt"), compared
    // with the file's name case-insensitively.
    QString namePattern;
    // The file's contents as JSON. Readers trust nothing: a short, empty or
    // damaged file gives what it holds, never a crash.
    Result<JsonValue> (*dump)(const QByteArray& data);
};

const std::vector<DumpKind>& dumpKinds();

// The kind of the file at `path`, by its name; nothing when it is unknown.
const DumpKind* dumpKindFor(const QString& path);

// Reads the file and dumps it. An unknown kind or an unreadable file is an error.
Result<JsonValue> dumpFile(const QString& path);

}  // namespace rad

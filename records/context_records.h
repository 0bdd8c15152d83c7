#pragma once

// What the program's operations hand to the technical records of their
// folder. Every change is journaled after the file it concerns is written;
// the records' own failures are theirs to tell (their notice, once), so none
// of these ever fails the operation that calls it, and none does anything
// when the program keeps no records.

#include "records/journal.h"

#include <QJsonObject>
#include <QString>

namespace rad {

struct Context;

// Writes one entry to the program folder's records; nothing without records.
void journalChange(Context& ctx, records::EntryKind kind, const records::Subject& subject,
                   const QJsonObject& details);

// The results file the route tables belong to, as the records name it
// (absolute, cleaned): the one they were last read from or written to, or
// the one the run under way writes them to (see Records::tablesFile); else
// the run's results file, else the one the caption names; empty when none
// names a file.
QString currentResultsFile(const Context& ctx);

// The route tables now belong to `path` (read from it, written to it, or a
// run writes them to it); an empty path: new tables, which belong to no file.
void setTablesFile(Context& ctx, const QString& path);

// A stored single-precision value as its shortest text that reads back to
// the same value ("0.1", not "0.100000001").
QString storedNumberText(float value);

// {"old": old, "new": new}.
QJsonObject oldNew(const QJsonValue& before, const QJsonValue& after);

}  // namespace rad

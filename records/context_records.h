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

// The results file the program works on, as the records name it (absolute,
// cleaned): the one a run saves to, else the one the caption names; empty
// when neither names a file.
QString currentResultsFile(const Context& ctx);

// A stored single-precision value as its shortest text that reads back to
// the same value ("0.1", not "0.100000001").
QString storedNumberText(float value);

// {"old": old, "new": new}.
QJsonObject oldNew(const QJsonValue& before, const QJsonValue& after);

}  // namespace rad

#pragma once

// What the route tables hold beyond their results file. A results file is
// the only way the tables outlive the program, so the exit and the end of a
// session look here: the tables are compared, as the file would hold them,
// with what was last read from or written to their file. An edit undone is
// no change; a cell changed by a command that marks nothing still is.

#include <QByteArray>
#include <QString>

namespace rad {

struct Context;

// The tables now stand as `path` holds them (`bytes`, in the results-file
// layout): after a load or a save.
void noteTablesSaved(Context& ctx, const QString& path, const QByteArray& bytes);
// The tables belong to no file: new tables, or tables restored after a session end.
void noteTablesWithoutFile(Context& ctx);

// Whether any data row of either table holds text.
bool tablesHoldData(const Context& ctx);

// Whether ending now would lose something: the tables differ from their
// file, or, when they belong to no file, hold anything.
bool tablesHaveUnsavedChanges(const Context& ctx);

// The file a save proposes: the one the tables came from or went to, else
// the results file a run keeps up to date; empty when there is none.
QString proposedResultsFile(const Context& ctx);

}  // namespace rad

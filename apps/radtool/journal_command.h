#pragma once

// radtool journal verify | show: the technical records' journal of a
// program folder.
//   verify  walks the hash chain; exit 0 when it is whole, 1 naming the
//           first entry changed, removed or inserted, 2 when there is no
//           store to check.
//   show [--since DATE] [--until DATE] [--file NAME] [--kind KIND]
//           prints each entry's payload, one JSON object per line.

#include <QString>
#include <QStringList>

#include <ostream>

namespace rad {

int runJournalCommand(const QString& home, const QStringList& arguments, std::ostream& out,
                      std::ostream& err);

}  // namespace rad

#pragma once

// radtool register import | search: the technical records' register of
// results rows of a program folder.
//   import PATH...  back-fills the register from results files and folders
//                   (recursively, *.rad); journals nothing. A file that cannot
//                   be read is listed with its reason and skipped. Exit 0, 1
//                   when a file was skipped, 2 when the store cannot be used.
//   search [--text T] [--kind K] [--chamber C] [--from DATE] [--to DATE]
//          [--sample ID]  (the rows whose sample number is the laboratory ID)
//                   prints {"Rows": [...]} on one line.

#include <QString>
#include <QStringList>

#include <ostream>

namespace rad {

int runRegisterCommand(const QString& home, const QStringList& arguments, std::ostream& out,
                       std::ostream& err);

}  // namespace rad

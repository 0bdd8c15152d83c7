#pragma once

// Saving a list of the records' windows (the journal, the register) to a file
// the operator chooses: the save dialog in "DATA", the question before an
// existing file is replaced, the writing, and a failure shown with the file's
// name and the reason. The status line names the file written.

#include "core/result.h"

#include <QString>

#include <functional>

namespace rad {

struct Context;

namespace records {

struct ListExport {
    QString title;   // the save dialog's title
    QString filter;  // in the program's filter form, "CSV (*.csv)|*.csv"
    // Writes the list to the path; whole or not at all.
    std::function<Status(const QString& path)> write;
};

// True when a file was written.
bool exportList(Context& ctx, const ListExport& list);

QString csvFilter();   // "CSV (*.csv)|*.csv"
QString xlsxFilter();  // "Zošit Excel (*.xlsx)|*.xlsx"

}  // namespace records
}  // namespace rad

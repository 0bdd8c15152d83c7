#pragma once

// How radtool reads a program folder's records: from the server that
// zaznamy.cfg names when it answers, else from the folder's own store, which
// is never created by reading it.

#include "core/result.h"
#include "records/records_store.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace rad::records {

struct FolderReading {
    std::unique_ptr<RecordsReader> reader;
    bool server = false;   // the folder's records go to a server
    bool offline = false;  // ... which is away: `reader` is the folder's own store
    QStringList notes;     // in English, for the person at the command line
};

Result<FolderReading> openFolderReading(const QString& folder);

}  // namespace rad::records

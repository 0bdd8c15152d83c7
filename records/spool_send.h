#pragma once

// Sending a station's spool to the server: its entries in order, then the
// register rows of the files written since the last send. An entry reaches
// the server once: it is identified by station and sequence number, and the
// local store notes how far the server has it only after the server has
// committed, so a send cut short is simply sent again.

#include "core/result.h"
#include "records/records_config.h"
#include "records/records_store.h"

#include <QString>

#include <memory>

namespace rad::records {

class SqliteRecordsStore;
class PostgresRecordsStore;

struct SendOutcome {
    std::int64_t entries = 0;  // added to the server now
    std::int64_t files = 0;    // files whose register rows were sent
    SpoolCount left;           // what the spool still holds
};

Result<SendOutcome> sendSpool(SqliteRecordsStore& local, PostgresRecordsStore& server,
                              const QString& station);

// A station whose local chain has not begun continues the chain the server
// holds for it (a new PC or a new program folder under an old station name).
Status continueServerChain(SqliteRecordsStore& local, PostgresRecordsStore& server,
                           const QString& station);

// radtool's `journal sync`: sends the folder's spool now.
struct SyncReport {
    bool serverAway = false;
    QString problem;  // why the server could not be used, or what went wrong
    SendOutcome outcome;
};
SyncReport syncFolder(const QString& folder, const ServerSettings& server);

}  // namespace rad::records

/*
 * Opens a reader for a folder's records. When the folder's settings name a server, that server is
 * tried first. If it does not open, the reading is marked offline and falls back to the folder's
 * own store file, which is opened only if it already exists. Problems with the settings and the
 * fallback are added to the notes rather than failing the reading.
 */
#include "records/folder_reading.h"

#include "records/postgres_records_store.h"
#include "records/records.h"
#include "records/records_config.h"
#include "records/sqlite_records_store.h"

#include <QDir>

namespace rad::records {

Result<FolderReading> openFolderReading(const QString& folder) {
    FolderReading reading;
    const RecordsSettingsRead settings = readRecordsSettings(folder);
    if (settings.problem)
        reading.notes << settings.problem->message() +
                             QStringLiteral("; reading this folder's store");
    if (const std::optional<ServerSettings>& server = settings.settings.server) {
        reading.server = true;
        auto opened = PostgresRecordsStore::open(*server);
        if (opened) {
            reading.reader = std::move(opened).value();
            return reading;
        }
        reading.offline = true;
        reading.notes << QStringLiteral(
                             "the records server is away (%1); reading this "
                             "station's own store")
                             .arg(opened.error().message);
    }
    auto local = SqliteRecordsStore::open(QDir(folder).filePath(storeFileName()),
                                          SqliteRecordsStore::Open::ExistingOnly);
    // Only the local store's open can make the whole reading fail.
    if (!local) return local.error();
    reading.reader = std::move(local).value();
    return reading;
}

}  // namespace rad::records

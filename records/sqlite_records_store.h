#pragma once

// The records in one SQLite file (Qt SQL's QSQLITE driver), written ahead
// (WAL) and synced in full at every commit. The schema carries its version in
// `PRAGMA user_version` and is brought up to date by ordered migrations.

#include "records/records_store.h"

#include <memory>

namespace rad::records {

class SqliteRecordsStore final : public RecordsStore {
public:
    enum class Open { CreateIfMissing, ExistingOnly };

    // The schema version this program writes.
    static constexpr int kSchemaVersion = 1;

    // Opens (or creates) the store at `path`. A file that is not a store of
    // ours, or of a newer schema, is refused and left exactly as it is.
    static Result<std::unique_ptr<SqliteRecordsStore>> open(const QString& path,
                                                            Open mode = Open::CreateIfMissing);
    ~SqliteRecordsStore() override;
    SqliteRecordsStore(const SqliteRecordsStore&) = delete;
    SqliteRecordsStore& operator=(const SqliteRecordsStore&) = delete;

    QString location() const override { return path_; }
    Result<WriteOutcome> write(const RecordsWrite& write) override;
    Result<std::vector<JournalRow>> journalRows(const JournalQuery& query) override;
    Result<JournalHead> journalHead() override;
    Result<std::optional<KnownFile>> knownFile(const QString& file) override;
    Result<std::vector<RegisterRow>> searchRegister(const RegisterQuery& query) override;

private:
    SqliteRecordsStore(QString path, QString connection);
    Status prepare();

    QString path_;
    QString connection_;
};

// "%" and "_" of a person's text taken literally in LIKE ... ESCAPE '\'.
QString escapeLike(const QString& text);

}  // namespace rad::records

#pragma once

// The records in one SQLite file (Qt SQL's QSQLITE driver), written ahead
// (WAL) and synced in full at every commit. The schema carries its version in
// `PRAGMA user_version` and is brought up to date by ordered migrations.

#include "records/records_store.h"

#include <QStringList>
#include <QVariantList>

#include <memory>

namespace rad::records {

class SqliteRecordsStore final : public RecordsStore {
public:
    enum class Open { CreateIfMissing, ExistingOnly };

    // The schema version this program writes.
    static constexpr int kSchemaVersion = 3;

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
    Result<std::vector<JournalHead>> journalHeads() override;
    // Reads tables of a layer above the records (see RecordsWrite::within).
    Status readWithin(const std::function<Status(QSqlDatabase& db)>& read);
    // The one chain of this store.
    Result<JournalHead> journalHead();
    Result<std::optional<KnownFile>> knownFile(const QString& file) override;
    Result<std::vector<RegisterRow>> searchRegister(const RegisterQuery& query) override;

    // The spool of a station that writes to a server, oldest first.
    Result<std::vector<SpoolEntry>> unsentEntries(int limit);
    // The entries up to `seq` have reached the server.
    Status markSent(std::int64_t seq);
    Result<std::vector<SpoolFile>> unsentFiles();
    Result<std::vector<RegisterRow>> registerRowsOf(const QString& file);
    // The rows of the file as they were at `file.version` have reached the server.
    Status markFileSent(const SpoolFile& file);
    Result<SpoolCount> unsent();
    // Commits on this connection are no longer synced one by one, only at
    // the log's checkpoints. For the sender's notes of what the server has:
    // one lost at a power cut means the entries are sent again, which
    // changes nothing, and the saves beside it no longer wait on its syncs.
    Status relaxSync();
    // Continues the chain after an entry kept elsewhere; false (and nothing
    // changed) when this store's chain has already begun.
    Result<bool> adoptChain(std::int64_t seq, const QByteArray& hash);

private:
    SqliteRecordsStore(QString path, QString connection);
    Status prepare();

    QString path_;
    QString connection_;
};

// "%" and "_" of a person's text taken literally in LIKE ... ESCAPE '\'.
QString escapeLike(const QString& text);

// A WHERE clause and the values it binds, in the SQL that SQLite and
// PostgreSQL both speak.
struct SqlFilter {
    QStringList where;
    QVariantList values;
    QString clause() const;  // " WHERE a AND b", or empty
};
// The journal's columns as a query filters them.
SqlFilter journalFilter(const JournalQuery& query);

}  // namespace rad::records

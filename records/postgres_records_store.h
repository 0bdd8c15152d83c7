#pragma once

// The records of several stations on a PostgreSQL server (Qt SQL's QPSQL
// driver, which is libpq). Stations never write here directly: each writes
// its own SQLite store first, and its spool is sent here in order, so that a
// measurement never waits on the network. An entry's identity is its station
// and sequence number; one the server holds already is left as it is.
//
// The tables come from packaging/postgresql/schema.sql, run by the
// laboratory's administrator; a station's role may only add to the journal
// and read it, and the server lets it write only the stations its owner
// bound to it (radlab_bind_station).

#include "records/records_config.h"
#include "records/records_store.h"

#include <memory>

namespace rad::records {

class PostgresRecordsStore final : public RecordsReader {
public:
    // Connects and checks that the tables are there; gives up after a few
    // seconds when the server does not answer.
    static Result<std::unique_ptr<PostgresRecordsStore>> open(const ServerSettings& settings);
    ~PostgresRecordsStore() override;
    PostgresRecordsStore(const PostgresRecordsStore&) = delete;
    PostgresRecordsStore& operator=(const PostgresRecordsStore&) = delete;

    QString location() const override;
    Result<std::vector<JournalRow>> journalRows(const JournalQuery& query) override;
    Result<std::vector<JournalHead>> journalHeads() override;
    Result<std::vector<RegisterRow>> searchRegister(const RegisterQuery& query) override;

    // The last entry the server holds of a station; seq 0 when none.
    Result<JournalHead> stationHead(const QString& station);
    // Adds the entries of a station in one transaction. An entry the server
    // holds already is skipped; one it holds with other contents (two
    // folders writing under one station name) is refused, and nothing of
    // the batch is added.
    Result<int> sendEntries(const QString& station, const std::vector<SpoolEntry>& entries);
    // Makes the server's register rows of a station's file these rows.
    Status replaceRegisterRows(const QString& station, const QString& file,
                               const std::vector<RegisterRow>& rows);

    // Whether the connection still answers.
    bool alive();

private:
    PostgresRecordsStore(ServerSettings settings, QString connection);

    ServerSettings settings_;
    QString connection_;
};

// Why an entry was refused: the server holds another one under its station
// and number (two folders write under one station name); and whether a
// problem is that one.
QString stationTakenMessage(std::int64_t seq, const QString& station);
bool isStationTaken(const QString& problem);

// The connection options QPSQL hands to libpq.
QString connectOptions(const ServerSettings& settings);

// Where a server's records are, for messages: postgresql://user@host:port/dbname.
QString serverLocation(const ServerSettings& settings);
// A connection name no other connection of this process has.
QString newServerConnectionName();
// Adds the Qt SQL connection `name` to the server and opens it; gives up
// after a few seconds when the server does not answer. The caller removes
// the connection, opened or not.
Status openServerConnection(const ServerSettings& settings, const QString& name);

}  // namespace rad::records

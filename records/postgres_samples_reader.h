#pragma once

// The laboratory's customers, received samples and personnel as the records
// server keeps them: every station's, in tables the server fills from the
// stations' journal entries (packaging/postgresql/schema.sql). Nobody
// writes them from here; this only reads.
//
// Each row comes back as the object its journal entries carry in
// details.New, with the same keys (a sample's Id, Customer, Reference, ...;
// times as dd.MM.yyyy hh:mm, empty when none), beside the station that
// wrote it and the entry that last set it. A sample's Station is the
// station whose entries it comes from.

#include "core/result.h"
#include "records/records_config.h"

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QVariantList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;

namespace rad::records {

struct ServerRecord {
    QString station;
    std::int64_t seq = 0;  // the journal entry that set it
    QJsonObject object;
    friend bool operator==(const ServerRecord&, const ServerRecord&) = default;
};

// Every filter that is set must hold.
struct ServerSampleQuery {
    std::optional<QString> station;
    std::optional<QString> state;  // "received", "in work", ...
    // The customer's Id; customers are numbered within each station.
    std::optional<std::int64_t> customer;
    std::optional<QDate> from;  // received on or after
    std::optional<QDate> to;    // received on or before
    // Any part of the ID, point, reference or note, ignoring case.
    std::optional<QString> text;
    std::optional<QString> determination;  // "222Rn", "226Ra"
};

class PostgresSamplesReader {
public:
    // Connects and checks that the server has the tables.
    static Result<std::unique_ptr<PostgresSamplesReader>> open(const ServerSettings& settings);
    ~PostgresSamplesReader();
    PostgresSamplesReader(const PostgresSamplesReader&) = delete;
    PostgresSamplesReader& operator=(const PostgresSamplesReader&) = delete;

    // By station and Id; all stations' when none is named.
    Result<std::vector<ServerRecord>> customers(const std::optional<QString>& station = {});
    // By the time received (none first), station and ID.
    Result<std::vector<ServerRecord>> samples(const ServerSampleQuery& query = {});
    Result<std::optional<ServerRecord>> sample(const QString& id);
    // By station and Id.
    Result<std::vector<ServerRecord>> personnel(const std::optional<QString>& station = {});

private:
    PostgresSamplesReader(ServerSettings settings, QString connection);
    Result<std::vector<ServerRecord>> read(const QString& what, const QString& sql,
                                           const QVariantList& values,
                                           ServerRecord (*row)(const QSqlQuery&));

    ServerSettings settings_;
    QString connection_;
};

}  // namespace rad::records

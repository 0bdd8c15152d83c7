#pragma once

// A PostgreSQL server of the test's own, from Debian's `postgresql`
// package: a cluster made by initdb in a temporary folder, listening on a
// Unix socket in that folder only (no TCP), stopped when the test binary
// ends. PostgreSQL refuses to run as root, so under root it runs as the
// unprivileged `postgres` user the package creates.
//
// When the server's programs are missing the tests that need one are
// skipped, unless RAD_REQUIRE_POSTGRESQL is set (as CI does): then they fail.

#include "records/records_config.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace rad::test {

class PostgresServer {
public:
    // The binary's server, started at the first call; null (with the reason)
    // when there is none.
    static PostgresServer* shared(QString* why);

    ~PostgresServer();

    Q_DISABLE_COPY_MOVE(PostgresServer)

    // A new database with the records' tables, and a station role of its
    // own bound to the station: returns the settings a station's
    // zaznamy.cfg would hold.
    records::ServerSettings newDatabase(const QString& station);
    // The schema the administrator runs (packaging/postgresql/schema.sql).
    static QString schema();

    // The database's auditor role's settings.
    records::ServerSettings auditor(const records::ServerSettings& station);

    // Runs SQL as the superuser; false with psql's words in `output`.
    bool sql(const QString& database, const QString& statements, QString* output = nullptr,
             const QString& role = QStringLiteral("postgres"));

    bool stop();
    bool start();

    QString socketFolder() const { return folder_.path(); }
    int port() const { return port_; }
    QString version() const { return version_; }

private:
    PostgresServer() = default;
    bool make(QString* why);
    bool run(const QString& program, const QStringList& arguments, QString* output);

    QTemporaryDir folder_;
    QString bin_;
    QString version_;
    int port_ = 0;
    int databases_ = 0;
    bool running_ = false;
};

// The settings for zaznamy.cfg as a file's lines.
QByteArray recordsConfig(const records::ServerSettings& settings);

}  // namespace rad::test

// Gets the shared server or skips (fails under RAD_REQUIRE_POSTGRESQL).
#define RAD_NEED_POSTGRESQL(server)                                                          \
    QString server##Why;                                                                     \
    ::rad::test::PostgresServer* server = ::rad::test::PostgresServer::shared(&server##Why); \
    if (!server) {                                                                           \
        if (qEnvironmentVariableIsSet("RAD_REQUIRE_POSTGRESQL")) {                           \
            FAIL() << server##Why.toStdString();                                             \
        } else {                                                                             \
            GTEST_SKIP() << server##Why.toStdString();                                       \
        }                                                                                    \
    }

/*
 * Brings up one throwaway PostgreSQL cluster for each test binary and hands tests new databases in
 * it. shared() builds the instance on its first call and keeps either it or the reason it failed.
 * make() finds the newest installed server, prepares the temporary folder (giving it to the
 * postgres user under root), runs initdb and then start(). run() launches the server's programs,
 * through runuser when root. sql() feeds statements to psql over the Unix socket in the folder.
 * newDatabase() creates numbered databases with the schema and the roles, and the destructor stops
 * the server.
 */
#include "postgres_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>

#include <pwd.h>
#include <unistd.h>

#ifndef RAD_SOURCE_DIR
#error "RAD_SOURCE_DIR names the source tree: the schema comes from there"
#endif

namespace rad::test {

namespace {

const char* const kServerUser = "postgres";

bool runningAsRoot() { return geteuid() == 0; }

// The newest server installed from Debian's packages.
QString serverBin() {
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Folder names are compared as numbers, highest first, so "16" comes before "9". A name that
    // is not a number reads as 0 and sorts last.
    std::sort(found.begin(), found.end(),
              [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& version : found) {
        const QString bin = versions.filePath(version + QStringLiteral("/bin"));
        // A version folder without an executable initdb is skipped for the next lower one. If none
        // qualifies, bin_ stays empty and make fails.
        if (QFileInfo(bin + QStringLiteral("/initdb")).isExecutable()) return bin;
    }
    return {};
}

}  // namespace

PostgresServer* PostgresServer::shared(QString* why) {
    static std::unique_ptr<PostgresServer> server;
    static QString failure;
    static bool tried = false;
    // tried is set before make runs, so a failed setup is never attempted again. Every later call
    // gets the same null and the stored reason, and `why` may be null.
    if (!tried) {
        tried = true;
        std::unique_ptr<PostgresServer> made(new PostgresServer);
        if (made->make(&failure)) server = std::move(made);
    }
    if (!server && why) *why = failure;
    return server.get();
}

PostgresServer::~PostgresServer() { stop(); }

bool PostgresServer::run(const QString& program, const QStringList& arguments, QString* output) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // Under root the server programs run as the postgres user through runuser, while psql runs as
    // the calling process.
    if (runningAsRoot() && program != QLatin1String("psql")) {
        p.start(QStringLiteral("runuser"),
                QStringList{QStringLiteral("-u"), QString::fromLatin1(kServerUser),
                            QStringLiteral("--"), bin_ + QLatin1Char('/') + program} +
                    arguments);
    } else {
        p.start(bin_ + QLatin1Char('/') + program, arguments);
    }
    // The limit is 120 s for initdb and pg_ctl. The output is read even after a timeout, so the
    // caller still gets whatever was written.
    const bool finished = p.waitForFinished(120000);
    const QString said = QString::fromLocal8Bit(p.readAll());
    if (output) *output = said;
    return finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool PostgresServer::make(QString* why) {
    bin_ = serverBin();
    if (bin_.isEmpty()) {
        *why = QStringLiteral(
            "no PostgreSQL server under /usr/lib/postgresql (Debian package "
            "postgresql)");
        return false;
    }
    // version_ is the name of bin's parent folder: for /usr/lib/postgresql/16/bin it is "16".
    version_ = QFileInfo(QFileInfo(bin_).path()).fileName();
    if (!folder_.isValid()) {
        *why = QStringLiteral("no temporary folder");
        return false;
    }
    if (runningAsRoot()) {
        const passwd* user = getpwnam(kServerUser);
        if (!user) {
            *why = QStringLiteral(
                "running as root and there is no user postgres to run the "
                "server as");
            return false;
        }
        // Mode 0705 gives the owner full rights and others read and search. After the chown the
        // owner is postgres, who must create the data folder, the log and the socket in it.
        QFile::setPermissions(folder_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther);
        if (chown(QFile::encodeName(folder_.path()).constData(), user->pw_uid, user->pw_gid) != 0) {
            *why = QStringLiteral("cannot hand %1 to the user postgres").arg(folder_.path());
            return false;
        }
    }
    // The socket lives in a folder of our own, so any number names it; the
    // process number keeps the log lines of parallel tests apart.
    port_ = 20000 + int(getpid() % 20000);
    // For example, process 41234 gets port 20000 + 41234 % 20000 = 21234, so ports stay within
    // 20000..39999.
    QString output;
    const QString data = folder_.filePath(QStringLiteral("data"));
    // The cluster's superuser is postgres. Trust authentication lets psql connect without a
    // password, -N skips syncing files to disk, and the encoding is UTF8 with the C.UTF-8 locale.
    if (!run(QStringLiteral("initdb"),
             {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("postgres"),
              QStringLiteral("--auth=trust"), QStringLiteral("-N"), QStringLiteral("-E"),
              QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8")},
             &output)) {
        *why = QStringLiteral("initdb failed: %1").arg(output);
        return false;
    }
    if (!start()) {
        *why = QStringLiteral("the server did not start: %1").arg(QString::fromLocal8Bit([&] {
            QFile log(folder_.filePath(QStringLiteral("server.log")));
            return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        }()));
        return false;
    }
    return true;
}

bool PostgresServer::start() {
    // Calling start on a running server does nothing and reports success.
    if (running_) return true;
    // An empty listen_addresses turns off TCP. -k puts the socket in the temporary folder, -p sets
    // the port that names the socket file, and fsync is off.
    const QString options = QStringLiteral("-c listen_addresses='' -k %1 -p %2 -c fsync=off")
                                .arg(folder_.path())
                                .arg(port_);
    // -w makes pg_ctl wait until the server accepts connections, so running_ becomes true only
    // once it is usable.
    running_ = run(QStringLiteral("pg_ctl"),
                   {QStringLiteral("-D"), folder_.filePath(QStringLiteral("data")),
                    QStringLiteral("-l"), folder_.filePath(QStringLiteral("server.log")),
                    QStringLiteral("-o"), options, QStringLiteral("-w"), QStringLiteral("start")},
                   nullptr);
    return running_;
}

bool PostgresServer::stop() {
    if (!running_) return true;
    // -m fast ends open sessions instead of waiting for them. If pg_ctl fails, running_ stays
    // true, so a later stop or the destructor tries again.
    running_ =
        !run(QStringLiteral("pg_ctl"),
             {QStringLiteral("-D"), folder_.filePath(QStringLiteral("data")), QStringLiteral("-m"),
              QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")},
             nullptr);
    return !running_;
}

bool PostgresServer::sql(const QString& database, const QString& statements, QString* output,
                         const QString& role) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // psql connects as `role`, with the socket folder as host. -X skips any psqlrc, -q quiets it,
    // ON_ERROR_STOP makes the first failing statement end psql with a nonzero exit, and -f - reads
    // the script from standard input.
    p.start(bin_ + QStringLiteral("/psql"),
            {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
             QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), folder_.path(),
             QStringLiteral("-p"), QString::number(port_), QStringLiteral("-U"), role,
             QStringLiteral("-d"), database, QStringLiteral("-f"), QStringLiteral("-")});
    p.write(statements.toUtf8());
    // Closing the write channel signals end of input. Without it psql would wait for more
    // statements until the timeout.
    p.closeWriteChannel();
    const bool finished = p.waitForFinished(60000);
    const QString said = QString::fromLocal8Bit(p.readAll());
    if (output) *output = said;
    return finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString PostgresServer::schema() {
    QFile file(QStringLiteral(RAD_SOURCE_DIR "/packaging/postgresql/schema.sql"));
    // A missing schema records a non-fatal test failure and returns empty text, so the caller goes
    // on.
    if (!file.open(QIODevice::ReadOnly)) ADD_FAILURE() << "no schema.sql";
    return QString::fromUtf8(file.readAll());
}

records::ServerSettings PostgresServer::newDatabase(const QString& station) {
    // Each call takes the next number of this instance, giving records_1, records_2 and so on, so
    // tests never share tables.
    const QString name = QStringLiteral("records_%1").arg(++databases_);
    QString output;
    // Each failing step records a non-fatal failure, and the later steps still run.
    if (!sql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1;").arg(name), &output))
        ADD_FAILURE() << output.toStdString();
    if (!sql(name, schema(), &output)) ADD_FAILURE() << output.toStdString();
    // A login role of the station, as the administrator adds and binds one;
    // roles belong to the whole cluster, so they may exist from a test before.
    const QString role =
        QStringLiteral("%1_login").arg(station).replace(QLatin1Char('-'), QLatin1Char('_'));
    // Both role creations first check pg_roles, so they also work when an earlier database in the
    // same cluster already made the roles. The station role joins radlab_station and auditor_login
    // joins radlab_auditor, then radlab_bind_station is called with the station and the role.
    const QString add = QStringLiteral(
                            "DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = '%1') "
                            "THEN CREATE ROLE %1 LOGIN IN ROLE radlab_station; END IF; END $$;\n"
                            "DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = "
                            "'auditor_login') THEN CREATE ROLE auditor_login LOGIN IN ROLE "
                            "radlab_auditor; END IF; END $$;\n"
                            "SELECT radlab_bind_station('%2', '%1');\n")
                            .arg(role, station);
    if (!sql(name, add, &output)) ADD_FAILURE() << output.toStdString();
    records::ServerSettings s;
    // The host is the socket folder, not a host name. libpq treats a host that begins with '/' as
    // a socket directory.
    s.host = folder_.path();
    s.port = port_;
    s.dbname = name;
    s.user = role;
    s.station = station;
    return s;
}

records::ServerSettings PostgresServer::auditor(const records::ServerSettings& station) {
    // A copy of the station's settings with only the user swapped, so it points at the same
    // socket, port and database.
    records::ServerSettings s = station;
    s.user = QStringLiteral("auditor_login");
    return s;
}

// Writes a comment line, store = postgresql, then host, port, dbname, user and station, each as
// "key = value" in UTF-8.
QByteArray recordsConfig(const records::ServerSettings& s) {
    QByteArray text =
        "# records of this station on the laboratory's server\n"
        "store = postgresql\n";
    text += "host = " + s.host.toUtf8() + "\n";
    text += "port = " + QByteArray::number(s.port) + "\n";
    text += "dbname = " + s.dbname.toUtf8() + "\n";
    text += "user = " + s.user.toUtf8() + "\n";
    text += "station = " + s.station.toUtf8() + "\n";
    return text;
}

}  // namespace rad::test

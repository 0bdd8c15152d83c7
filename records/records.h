#pragma once

// The records of one program folder as the programs and radtool use them:
// entries are stamped with the time, the person, the host and the program,
// and written with the known state and register rows they go with. A store
// that is missing, locked or damaged never stops anything: the records say so
// once, and go on in a new spool file beside it; the damaged file is never
// written to.

#include "records/journal.h"
#include "records/records_config.h"
#include "records/records_store.h"
#include "records/spool_send.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace rad {
class Clock;
}

namespace rad::records {

class SqliteRecordsStore;
class PostgresRecordsStore;
class SpoolSender;

// What the records take from outside the program: who and where, and the time.
struct RecordsSeams {
    Origin origin;
    std::function<QDateTime()> utcNow;
    std::function<QDateTime()> localNow;  // naive local time
};

// The operating-system user and host, this program and version, the real
// clock (the local time from `clock` when given).
RecordsSeams systemSeams(const QString& program, const QString& folder,
                         const Clock* clock = nullptr);

// The store's file in a program folder.
QString storeFileName();  // "zaznamy.sqlite"

// The notice given once when the store cannot be used: %1 the store, %2 why,
// %3 the spool file.
QString spoolNotice(const QString& store, const QString& reason, const QString& spool);
// The same when not even a spool could be opened.
QString noRecordsNotice(const QString& store, const QString& reason);
// The notices about the server: away (%1 the server, %2 why), back, and a
// spool the server refuses.
QString serverAwayNotice(const QString& server, const QString& reason);
QString serverBackNotice(const QString& server);
QString sendRefusedNotice(const QString& server, const QString& reason);
// The server holds other entries under this folder's station name (%1):
// another folder writes under it too.
QString stationTakenNotice(const QString& station);
// What a search says when it read this station's own store instead.
QString offlineSearchNote();

// What a search reads: the server when the records go there and it answers,
// else this folder's own store.
struct Reading {
    RecordsReader* reader = nullptr;
    bool offline = false;  // the server is away: `reader` is the local store
};

class Records {
public:
    using Notice = std::function<void(const QString& text)>;
    // Whether the spool is sent in a thread of its own (the programs) or
    // only when asked (radtool, tests).
    enum class Sending { OnRequest, Background };

    Records(QString folder, RecordsSeams seams, Notice notice = {},
            Sending sending = Sending::OnRequest);
    ~Records();
    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;

    // The store in use: the folder's, or the spool after it failed; null when
    // neither could be opened. Opened at the first use.
    RecordsStore* store();
    // The spool file in use, if any.
    std::optional<QString> spoolPath() const { return spoolPath_; }
    // Why the folder's store could not be used, when the records went to a spool.
    const QString& spoolReason() const { return spoolReason_; }

    // Writes an entry (when given) with the known state and register rows
    // that go with it, all or nothing. A failure of the folder's store moves
    // the records to the spool and writes there.
    Result<WriteOutcome> write(const std::optional<Entry>& entry,
                               const std::optional<KnownFile>& known = std::nullopt,
                               const std::optional<RegisterUpdate>& rows = std::nullopt);
    Result<WriteOutcome> journal(const Entry& entry) { return write(entry); }

    // Work of a layer above the records on its own tables of the store in
    // use, and the details of the entry that journals it, in one
    // transaction. An error of `work` is a refusal: nothing is written and
    // the records stay where they are.
    using Within = std::function<Result<QJsonObject>(QSqlDatabase& db)>;
    Result<WriteOutcome> writeWithin(const Entry& entry, const Within& work);
    // Reads such tables of the store in use (the folder's, or its spool).
    Status readWithin(const std::function<Status(QSqlDatabase& db)>& read);

    // The person of the personnel list who logs in as a user ("" for none);
    // set by the layer that keeps the list. Every entry written after it
    // names the person of its origin's user.
    using PersonOf = std::function<QString(const QString& user)>;
    void setPersonOf(PersonOf personOf) { personOf_ = std::move(personOf); }

    // The server the records go to, as zaznamy.cfg names it; none when they
    // stay in the folder (also when the file has a bad line).
    const std::optional<ServerSettings>& server();
    Reading reading();
    // Sends the spool now, in this thread.
    Result<SendOutcome> sendNow();

    const RecordsSeams& seams() const { return seams_; }
    const QString& folder() const { return folder_; }

    // The results file the route tables belong to, as the records name it:
    // the one they were last read from or written to, or the one the run
    // under way writes them to; empty for new tables. Entries about the
    // tables' rows (an evaluation, a run, a row's history) concern this file.
    const QString& tablesFile() const { return tablesFile_; }
    void setTablesFile(const QString& file) { tablesFile_ = file; }

private:
    void open();
    void moveToSpool(const QString& reason);
    // Says once that the server is away, and once that it is back.
    void serverAnswered(bool away, const QString& problem);
    void say(const QString& text);
    bool serverReachable();
    // The origin of an entry written now: the person of its user added.
    Origin stampedOrigin();

    QString folder_;
    RecordsSeams seams_;
    Notice notice_;
    bool opened_ = false;
    bool noticeGiven_ = false;
    bool onSpool_ = false;
    Sending sending_;
    std::optional<ServerSettings> server_;
    std::unique_ptr<SqliteRecordsStore> store_;
    std::optional<QString> spoolPath_;
    QString spoolReason_;
    bool keptMarked_ = false;
    bool stationTakenSaid_ = false;
    QString tablesFile_;
    PersonOf personOf_;
    std::unique_ptr<PostgresRecordsStore> reader_;  // this thread's connection to the server
    std::mutex serverMutex_;
    bool offline_ = false;
    QString lastProblem_;
    // Cleared when the records go: a notice posted from the sending thread
    // is then dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unique_ptr<SpoolSender> sender_;  // last: stopped first
};

}  // namespace rad::records

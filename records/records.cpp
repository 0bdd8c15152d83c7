/*
 * Keeps a folder's journal, opening it lazily on the first call that needs the store. Opening
 * reads the folder's settings and opens the SQLite store; when the store was lost or will not
 * open, it opens a new spool file beside it instead. When a server is configured, opening may
 * continue the server's chain for a new station and start a background SpoolSender. Writes go to
 * the local store and wake the sender; a failed write on the main store moves the records to a
 * spool and is retried there once. The server's state is kept under serverMutex_ and turned into
 * at most one notice per change, which say delivers on the application's thread.
 */
#include "records/records.h"

#include "core/clock.h"
#include "records/postgres_records_store.h"
#include "records/spool_sender.h"
#include "records/sqlite_records_store.h"
#include "records/store_loss.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace rad::records {

namespace {

QString operatingSystemUser() {
    // The first non-empty variable wins. On Unix the password entry of the effective user is the
    // fallback, and "?" is used when nothing names the user.
    for (const char* name : {"USER", "LOGNAME", "USERNAME"}) {
        const QString user = qEnvironmentVariable(name);
        if (!user.isEmpty()) return user;
    }
#ifdef Q_OS_UNIX
    // Services and cron jobs may run without USER set.
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
#endif
    return QStringLiteral("?");
}

// A spool file name not yet taken: zaznamy-spool-<UTC time>[-n].sqlite.
QString freeSpoolPath(const QString& folder, const QDateTime& utc) {
    // The stamp has one-second resolution. When the plain name is taken, -2, -3 and so on are
    // tried, and the loop ends only at a name not yet present.
    const QString stamp = utc.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QDir dir(folder);
    for (int n = 1;; ++n) {
        const QString name = n == 1
                                 ? QStringLiteral("zaznamy-spool-%1.sqlite").arg(stamp)
                                 : QStringLiteral("zaznamy-spool-%1-%2.sqlite").arg(stamp).arg(n);
        const QString path = dir.filePath(name);
        if (!QFileInfo::exists(path)) return path;
    }
}

}  // namespace

// The origin is made from the operating system user, the host name, the program, the version from
// the build macros and the folder's cleaned absolute path. localNow uses the given clock when
// there is one.
RecordsSeams systemSeams(const QString& program, const QString& folder, const Clock* clock) {
    RecordsSeams seams;
    seams.origin = {operatingSystemUser(), QSysInfo::machineHostName(), program,
                    QStringLiteral("%1.%2.%3")
                        .arg(RAD_VERSION_MAJOR)
                        .arg(RAD_VERSION_MINOR)
                        .arg(RAD_VERSION_PATCH),
                    QDir::cleanPath(QDir(folder).absolutePath())};
    seams.utcNow = [] { return QDateTime::currentDateTimeUtc(); };
    if (clock) {
        seams.localNow = [clock] { return clock->localNow(); };
    } else {
        seams.localNow = [] {
            const QDateTime now = QDateTime::currentDateTime();
            return QDateTime(now.date(), now.time());
        };
    }
    return seams;
}

QString storeFileName() { return QStringLiteral("zaznamy.sqlite"); }

// Each notice is translated in the "Records" context, and its arguments fill %1, %2 and so on in
// order.
QString spoolNotice(const QString& store, const QString& reason, const QString& spool) {
    return QCoreApplication::translate(
               "Records",
               "Záznamy: úložisko %1 nie je dostupné (%2), záznamy idú do náhradného súboru %3.")
        .arg(store, reason, spool);
}

QString noRecordsNotice(const QString& store, const QString& reason) {
    return QCoreApplication::translate(
               "Records",
               "Záznamy: úložisko %1 nie je dostupné (%2) a náhradný súbor sa nedá založiť; "
               "záznamy sa nezapisujú.")
        .arg(store, reason);
}

QString serverAwayNotice(const QString& server, const QString& reason) {
    return QCoreApplication::translate("Records",
                                       "Záznamy: server %1 nie je dostupný (%2). Záznamy sa "
                                       "ukladajú v tomto počítači a odošlú sa, keď bude server "
                                       "dostupný.")
        .arg(server, reason);
}

QString serverBackNotice(const QString& server) {
    return QCoreApplication::translate("Records",
                                       "Záznamy: server %1 je opäť dostupný, záznamy z tohto "
                                       "počítača sa odosielajú.")
        .arg(server);
}

QString sendRefusedNotice(const QString& server, const QString& reason) {
    return QCoreApplication::translate("Records", "Záznamy sa nedajú odoslať na server %1: %2")
        .arg(server, reason);
}

QString stationTakenNotice(const QString& station) {
    return QCoreApplication::translate(
               "Records",
               "Záznamy: názov stanice %1 používa aj iný priečinok a server drží jeho záznamy. "
               "Záznamy z tohto priečinka sa na server nedostanú; dajte mu v zaznamy.cfg "
               "vlastný názov stanice.")
        .arg(station);
}

QString offlineSearchNote() {
    return QCoreApplication::translate(
        "Records", "server záznamov nie je dostupný, prehľadané sú záznamy tohto počítača");
}

namespace {

// Host, port and database only, for naming the server in notices.
QString serverName(const ServerSettings& s) {
    return QStringLiteral("%1:%2/%3").arg(s.host).arg(s.port).arg(s.dbname);
}

// The store's message without the server's address, which the notice names already.
QString reasonOnly(const QString& message) {
    const QLatin1String scheme("postgresql://");
    if (!message.startsWith(scheme)) return message;
    const qsizetype colon = message.indexOf(QLatin1String(": "));
    return colon < 0 ? message : message.mid(colon + 2);
}

}  // namespace

// Construction does no I/O; everything waits for open.
Records::Records(QString folder, RecordsSeams seams, Notice notice, Sending sending)
    : folder_(std::move(folder)),
      seams_(std::move(seams)),
      notice_(std::move(notice)),
      sending_(sending) {}

Records::~Records() {
    // The sender goes first, because its callback captures this. Clearing alive_ afterwards makes
    // any notice already queued to the application's thread do nothing.
    sender_.reset();
    *alive_ = false;
}

RecordsStore* Records::store() {
    // The first call opens the store; later calls return whatever open left, which may be null.
    if (!opened_) open();
    return store_.get();
}

const std::optional<ServerSettings>& Records::server() {
    if (!opened_) open();
    return server_;
}

void Records::open() {
    // Set first, so that open runs once even when it returns early or ends without a store.
    opened_ = true;
    const QString path = QDir(folder_).filePath(storeFileName());
    const RecordsSettingsRead settings = readRecordsSettings(folder_);
    if (settings.problem) {
        say(QCoreApplication::translate("Records", "%1. Záznamy sa vedú v tomto počítači (%2).")
                .arg(settings.problem->slovakMessage(), path));
    }
    server_ = settings.settings.server;
    // The entries carry the station name from the settings.
    if (server_) seams_.origin.station = server_->station;

    // A folder that kept records does not start them again from nothing.
    if (const std::optional<StoreLoss> lost = lostStore(folder_)) {
        // A lost store is never recreated in place; its text becomes the spool's reason.
        moveToSpool(lost->slovakText());
        return;
    }
    auto opened = SqliteRecordsStore::open(path);
    if (!opened) {
        moveToSpool(opened.error().message);
        return;
    }
    store_ = std::move(opened).value();
    // Without a server, the records stay local and no sender is started.
    if (!server_) return;
    // A station's first entry continues what the server holds of it. Only
    // a folder whose chain has not begun asks, so this waits on the server
    // once in a station's life at most.
    if (const Result<JournalHead> head = store_->journalHead(); head && head->seq == 0) {
        // When the server cannot be reached, the chain is not continued now, and serverReachable
        // has already reported the server away.
        if (serverReachable()) {
            if (Status s = continueServerChain(*store_, *reader_, server_->station); !s)
                serverAnswered(false, s.error().message);
        }
    }
    // A folder on a spool has returned before this, so the sender only ever sends the main store.
    // The sender reports each round through serverAnswered, which may run on its thread.
    if (sending_ == Sending::Background) {
        sender_ = std::make_unique<SpoolSender>(path, *server_, [this](const SendRound& round) {
            serverAnswered(round.serverAway, round.problem);
        });
    }
}

bool Records::serverReachable() {
    if (!server_) return false;
    // A reader that no longer answers is dropped and reopened. Each call against a dead server
    // therefore tries a new connection, which can wait a few seconds.
    if (reader_ && !reader_->alive()) reader_.reset();
    if (!reader_) {
        auto opened = PostgresRecordsStore::open(*server_);
        if (!opened) {
            serverAnswered(true, opened.error().message);
            return false;
        }
        reader_ = std::move(opened).value();
    }
    return true;
}

// The text is chosen under the mutex because the sender's thread calls here too, and it is said
// outside the lock. The away notice comes only when the server goes from answering to away, and
// the back notice only on the reverse. The station-taken notice is given once for the lifetime of
// this object. Any other problem is announced only when it differs from the last one; a success
// stores an empty problem, so the same problem repeated after a success is announced again. This
// method requires server_ to be set.
void Records::serverAnswered(bool away, const QString& problem) {
    QString text;
    {
        std::lock_guard lock(serverMutex_);
        const QString server = serverName(*server_);
        if (away) {
            if (!offline_) text = serverAwayNotice(server, reasonOnly(problem));
            offline_ = true;
        } else {
            if (offline_) text = serverBackNotice(server);
            offline_ = false;
            if (isStationTaken(problem)) {
                // Said once: every later round finds the same.
                if (!stationTakenSaid_) text = stationTakenNotice(server_->station);
                stationTakenSaid_ = true;
            } else if (!problem.isEmpty() && problem != lastProblem_) {
                text = sendRefusedNotice(server, reasonOnly(problem));
            }
            lastProblem_ = problem;
        }
    }
    if (!text.isEmpty()) say(text);
}

void Records::say(const QString& text) {
    if (!notice_) return;
    QCoreApplication* app = QCoreApplication::instance();
    // With no application, or already on its thread, the notice is given at once.
    if (!app || app->thread() == QThread::currentThread()) {
        notice_(text);
        return;
    }
    // From the sending thread: the notice is shown by the thread the
    // program's windows live in, and not at all once the records are gone.
    std::weak_ptr<bool> alive = alive_;
    QMetaObject::invokeMethod(
        app,
        [alive, notice = notice_, text] {
            if (const auto on = alive.lock(); on && *on) notice(text);
        },
        Qt::QueuedConnection);
}

Reading Records::reading() {
    RecordsStore* local = store();
    // The second value is true only when a server is configured but cannot be reached.
    if (!server_) return {local, false};
    if (!serverReachable()) return {local, true};
    // What this station wrote a moment ago is on the server before it is searched.
    if (store_ && !onSpool_) {
        const Result<SendOutcome> sent = sendSpool(*store_, *reader_, server_->station);
        serverAnswered(false, sent ? QString() : sent.error().message);
    }
    return {reader_.get(), false};
}

Result<SendOutcome> Records::sendNow() {
    // Each refusal returns before the server is contacted.
    if (!store()) return Error{QStringLiteral("no records store")};
    if (!server_) return Error{QStringLiteral("the records are kept in this folder only")};
    if (onSpool_) return Error{QStringLiteral("the folder's records store cannot be used")};
    if (!serverReachable()) return Error{QStringLiteral("the records server is away")};
    Result<SendOutcome> sent = sendSpool(*store_, *reader_, server_->station);
    // A failed send with a connection that no longer answers means the server is away, so the
    // reader is dropped. Otherwise the problem is reported, and an empty one on success clears
    // lastProblem_.
    if (!sent && !reader_->alive()) {
        reader_.reset();
        serverAnswered(true, sent.error().message);
    } else {
        serverAnswered(false, sent ? QString() : sent.error().message);
    }
    return sent;
}

void Records::moveToSpool(const QString& reason) {
    const QString main = QDir(folder_).filePath(storeFileName());
    // The failing main store is closed before the spool opens.
    store_.reset();
    onSpool_ = true;
    spoolReason_ = reason;
    const QString path = freeSpoolPath(folder_, seams_.utcNow());
    auto spool = SqliteRecordsStore::open(path);
    QString text;
    if (spool) {
        store_ = std::move(spool).value();
        spoolPath_ = path;
        text = spoolNotice(main, reason, path);
    } else {
        text = noRecordsNotice(main, reason);
    }
    // Only the first move is announced. If no spool could be opened, store_ stays null and later
    // writes fail with "no records store".
    if (!noticeGiven_) {
        noticeGiven_ = true;
        if (notice_) notice_(text);
    }
}

Result<WriteOutcome> Records::write(const std::optional<Entry>& entry,
                                    const std::optional<KnownFile>& known,
                                    const std::optional<RegisterUpdate>& rows) {
    // Opening reads zaznamy.cfg, which names the station the entry carries.
    RecordsStore* const opened = store();
    RecordsWrite w;
    if (entry) {
        const EntryStamp stamp{seams_.utcNow(), seams_.localNow()};
        // This copy gets the normalised path; the caller's entry is left unchanged.
        Entry e = *entry;
        // One file, one name: "./komory.cfg" and its absolute path are the
        // same file, and a search by either must find every entry about it.
        e.subject.file = journalPath(e.subject.file);
        const Origin origin = stampedOrigin();
        // The store calls this with the sequence number it assigns, so the payload is built inside
        // the store's write.
        w.entry = [e, origin, stamp](std::int64_t seq) {
            return entryPayload(seq, e, origin, stamp);
        };
        w.index = entryIndex(e, stamp);
    }
    w.known = known;
    w.rows = rows;
    if (!opened) return Error{QStringLiteral("no records store")};
    Result<WriteOutcome> written = store_->write(w);
    if (written && sender_) sender_->wake();
    // The folder is marked once per object, after the first successful write to the main store;
    // the result of marking is ignored.
    if (written && !onSpool_ && !keptMarked_) {
        // From now on a missing or empty store in this folder is a lost one.
        keptMarked_ = true;
        (void)markJournalKept(folder_);
    }
    // A success, or a failure already on a spool, is returned as it is, so a spool write is never
    // retried.
    if (written || onSpool_) return written;
    moveToSpool(written.error().message);
    // When no spool could be opened, the main store's error is returned; otherwise the same write
    // is tried once on the spool.
    if (!store_) return written;
    return store_->write(w);
}

}  // namespace rad::records

namespace rad::records {

Origin Records::stampedOrigin() {
    Origin origin = seams_.origin;
    // With no lookup set, the origin is left as the seams give it.
    if (personOf_) origin.person = personOf_(origin.user);
    return origin;
}

Result<WriteOutcome> Records::writeWithin(const Entry& entry, const Within& work) {
    RecordsStore* const opened = store();
    if (!opened) return Error{QStringLiteral("no records store")};
    // Read before the transaction: the lookup reads the same store.
    const Origin origin = stampedOrigin();
    const EntryStamp stamp{seams_.utcNow(), seams_.localNow()};
    Entry e = entry;
    e.subject.file = journalPath(e.subject.file);
    // What the work found goes into the entry written after it, in the same transaction.
    auto details = std::make_shared<QJsonObject>();
    RecordsWrite w;
    w.within = [work, details](QSqlDatabase& db) -> Status {
        Result<QJsonObject> done = work(db);
        if (!done) return done.error();
        *details = std::move(done).value();
        return Ok{};
    };
    w.entry = [e, origin, stamp, details](std::int64_t seq) {
        Entry full = e;
        full.details = *details;
        return entryPayload(seq, full, origin, stamp);
    };
    w.index = entryIndex(e, stamp);
    // A failure is either the work's refusal or the store's; neither moves
    // the records to a spool, where the customers and samples are not.
    Result<WriteOutcome> written = store_->write(w);
    if (written) {
        if (sender_) sender_->wake();
        if (!onSpool_ && !keptMarked_) {
            keptMarked_ = true;
            (void)markJournalKept(folder_);
        }
    }
    return written;
}

Status Records::readWithin(const std::function<Status(QSqlDatabase& db)>& read) {
    if (!store()) return Error{QStringLiteral("no records store")};
    // Runs the caller's reads through the store's readWithin, once the lazy open has provided a
    // store.
    return store_->readWithin(read);
}

}  // namespace rad::records

#include "records/records.h"

#include "core/clock.h"
#include "records/sqlite_records_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace rad::records {

namespace {

QString operatingSystemUser() {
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

Records::Records(QString folder, RecordsSeams seams, Notice notice)
    : folder_(std::move(folder)), seams_(std::move(seams)), notice_(std::move(notice)) {}

Records::~Records() = default;

RecordsStore* Records::store() {
    if (!opened_) {
        opened_ = true;
        auto opened = SqliteRecordsStore::open(QDir(folder_).filePath(storeFileName()));
        if (opened)
            store_ = std::move(opened).value();
        else
            moveToSpool(opened.error().message);
    }
    return store_.get();
}

void Records::moveToSpool(const QString& reason) {
    const QString main = QDir(folder_).filePath(storeFileName());
    store_.reset();
    onSpool_ = true;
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
    if (!noticeGiven_) {
        noticeGiven_ = true;
        if (notice_) notice_(text);
    }
}

Result<WriteOutcome> Records::write(const std::optional<Entry>& entry,
                                    const std::optional<KnownFile>& known,
                                    const std::optional<RegisterUpdate>& rows) {
    RecordsWrite w;
    if (entry) {
        const EntryStamp stamp{seams_.utcNow(), seams_.localNow()};
        const Entry e = *entry;
        const Origin origin = seams_.origin;
        w.entry = [e, origin, stamp](std::int64_t seq) {
            return entryPayload(seq, e, origin, stamp);
        };
        w.index = entryIndex(e, stamp);
    }
    w.known = known;
    w.rows = rows;
    if (!store()) return Error{QStringLiteral("no records store")};
    Result<WriteOutcome> written = store_->write(w);
    if (written || onSpool_) return written;
    moveToSpool(written.error().message);
    if (!store_) return written;
    return store_->write(w);
}

}  // namespace rad::records

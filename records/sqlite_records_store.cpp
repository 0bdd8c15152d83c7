/*
 * Keeps a station's records in one SQLite file through a Qt SQL connection that each store object
 * names for itself. The file holds a hash-chained journal, the register of rows per file, the
 * known files, and the spool bookkeeping that tells what the server still lacks. `open` adds the
 * connection and calls `prepare`, which applies pending migrations in one transaction and turns on
 * write-ahead logging; every other method looks the connection up by name, so the store must be
 * used on the thread that opened it. `write` appends a journal entry and replaces a file's
 * register rows inside one IMMEDIATE transaction, and the unsent and mark methods serve the spool
 * sender.
 */
#include "records/sqlite_records_store.h"

#include "records/journal.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <map>
#include <tuple>

namespace rad::records {

namespace {

// The migrations, in order: entry i brings the schema from version i to i + 1.
// A migration once released is never changed; a new one is appended.
const std::vector<QStringList>& migrations() {
    // The vector's size is the latest schema version. `prepare` sets user_version to it, so a
    // store at 1 runs steps 1 and 2, and one at 3 runs none.
    static const std::vector<QStringList> steps = {
        {
            QStringLiteral("CREATE TABLE journal ("
                           " seq INTEGER PRIMARY KEY,"
                           " utc TEXT NOT NULL,"
                           " local TEXT NOT NULL,"
                           " kind TEXT NOT NULL,"
                           " file TEXT NOT NULL,"
                           " route INTEGER NOT NULL,"
                           " row INTEGER NOT NULL,"
                           " payload TEXT NOT NULL,"
                           " hash TEXT NOT NULL)"),
            QStringLiteral("CREATE INDEX journal_subject ON journal (file, route, row)"),
            // The last entry written, so that one removed from the end shows.
            QStringLiteral("CREATE TABLE journal_head ("
                           " id INTEGER PRIMARY KEY CHECK (id = 1),"
                           " seq INTEGER NOT NULL,"
                           " hash TEXT NOT NULL)"),
            QStringLiteral("CREATE TABLE known_files ("
                           " file TEXT PRIMARY KEY,"
                           " sha256 TEXT NOT NULL,"
                           " cells TEXT NOT NULL)"),
            // The value columns are REAL: a number is stored as one, any other
            // text stays text.
            QStringLiteral("CREATE TABLE register ("
                           " file TEXT NOT NULL,"
                           " route INTEGER NOT NULL,"
                           " row INTEGER NOT NULL,"
                           " kind TEXT NOT NULL,"
                           " sample_code TEXT NOT NULL,"
                           " description TEXT NOT NULL,"
                           " chamber TEXT NOT NULL,"
                           " sampling TEXT NOT NULL,"
                           " circulation TEXT NOT NULL,"
                           " start TEXT NOT NULL,"
                           " day TEXT,"
                           " background_counts REAL,"
                           " background_time REAL,"
                           " sample_counts REAL,"
                           " sample_time REAL,"
                           " activity REAL,"
                           " uncertainty REAL,"
                           " nva REAL,"
                           " nda REAL,"
                           " efficiency REAL,"
                           " search_text TEXT NOT NULL,"
                           " PRIMARY KEY (file, route, row))"),
            QStringLiteral("CREATE INDEX register_day ON register (day)"),
            // A text search scans this narrow index instead of the whole table.
            QStringLiteral("CREATE INDEX register_text ON register (search_text)"),
        },
        {
            // Where the chain starts when its first entries are kept on a
            // server only; absent: at the chain start.
            QStringLiteral("CREATE TABLE journal_base ("
                           " id INTEGER PRIMARY KEY CHECK (id = 1),"
                           " seq INTEGER NOT NULL,"
                           " hash TEXT NOT NULL)"),
            // The spool of a station that writes to a server: the entries up
            // to `seq` are sent, and the files named here have register rows
            // the server does not have yet (`version` grows with every write).
            QStringLiteral("CREATE TABLE spool_sent ("
                           " id INTEGER PRIMARY KEY CHECK (id = 1),"
                           " seq INTEGER NOT NULL)"),
            QStringLiteral("CREATE TABLE spool_files ("
                           " file TEXT PRIMARY KEY,"
                           " version INTEGER NOT NULL)"),
            // A folder that turns to a server later sends all it holds.
            QStringLiteral("INSERT INTO spool_files (file, version)"
                           " SELECT file, 1 FROM register UNION SELECT file, 1 FROM known_files"),
        },
        {
            // The laboratory's customers, received samples and personnel
            // (samples/ writes them through RecordsWrite::within). A sample
            // is never deleted; its ID is unique whatever its case, and its
            // number counts up within the year of receipt.
            QStringLiteral("CREATE TABLE customers ("
                           " id INTEGER PRIMARY KEY,"
                           " name TEXT NOT NULL,"
                           " address TEXT NOT NULL,"
                           " contact TEXT NOT NULL,"
                           " email TEXT NOT NULL,"
                           " phone TEXT NOT NULL)"),
            QStringLiteral("CREATE TABLE samples ("
                           " id TEXT NOT NULL COLLATE NOCASE,"
                           " year INTEGER NOT NULL,"
                           " number INTEGER NOT NULL,"
                           " customer INTEGER NOT NULL REFERENCES customers (id),"
                           " reference TEXT NOT NULL,"
                           " point TEXT NOT NULL,"
                           " sampled TEXT NOT NULL,"
                           " sampled_by TEXT NOT NULL,"
                           " received TEXT NOT NULL,"
                           " received_by TEXT NOT NULL,"
                           " condition TEXT NOT NULL,"
                           " volume REAL,"
                           " container TEXT NOT NULL,"
                           " determination TEXT NOT NULL,"
                           " note TEXT NOT NULL,"
                           " state TEXT NOT NULL,"
                           " reason TEXT NOT NULL,"
                           " station TEXT NOT NULL,"
                           " CONSTRAINT sample_id_unique UNIQUE (id),"
                           " CONSTRAINT sample_number_unique UNIQUE (station, year, number))"),
            QStringLiteral("CREATE INDEX samples_state ON samples (state, determination)"),
            QStringLiteral("CREATE TABLE personnel ("
                           " id INTEGER PRIMARY KEY,"
                           " name TEXT NOT NULL,"
                           " function TEXT NOT NULL,"
                           " certificate TEXT NOT NULL,"
                           " authorisations TEXT NOT NULL)"),
            // A login names one person at most.
            QStringLiteral("CREATE TABLE personnel_users ("
                           " login TEXT PRIMARY KEY,"
                           " person INTEGER NOT NULL REFERENCES personnel (id),"
                           " position INTEGER NOT NULL)"),
            QStringLiteral("CREATE INDEX register_sample ON register (sample_code COLLATE NOCASE)"),
        },
    };
    return steps;
}

// The order fixes the indexes `registerRowFrom` reads (0 to 19) and the order `bindRegisterRow`
// binds in. `search_text` is added only for inserts.
const char* const kRegisterColumns =
    "file, route, row, kind, sample_code, description, chamber, sampling, circulation, start, "
    "day, background_counts, background_time, sample_counts, sample_time, activity, "
    "uncertainty, nva, nda, efficiency";

Error sqlError(const QString& what, const QSqlError& error) {
    return Error{QStringLiteral("%1: %2").arg(what, error.text())};
}

// A stored value as the register hands it on: null, a double or a text.
QVariant valueOf(const QVariant& stored) {
    // Integer and double results both become double, and anything else non-null becomes text, so a
    // row read back holds only null, double or QString values.
    if (stored.isNull()) return {};
    switch (stored.typeId()) {
        case QMetaType::Double:
        case QMetaType::LongLong:
        case QMetaType::Int:
            return stored.toDouble();
        default:
            return stored.toString();
    }
}

// A value that was never set becomes a null of the given type, so the column receives NULL rather
// than an invalid variant.
QVariant bindable(const QVariant& value, QMetaType::Type nullType) {
    return value.isValid() ? value : QVariant(QMetaType(nullType));
}

// A null QString binds as NULL; the text columns hold "" for an empty text.
QString text(const QString& t) { return t.isNull() ? QStringLiteral("") : t; }

// A NULL day leaves `r.day` at its default. The nine value columns are read from indexes 11 to 19
// through `valueOf`.
RegisterRow registerRowFrom(const QSqlQuery& q) {
    RegisterRow r;
    r.file = q.value(0).toString();
    r.route = q.value(1).toInt();
    r.row = q.value(2).toInt();
    r.kind = q.value(3).toString();
    r.sampleCode = q.value(4).toString();
    r.description = q.value(5).toString();
    r.chamber = q.value(6).toString();
    r.sampling = q.value(7).toString();
    r.circulation = q.value(8).toString();
    r.start = q.value(9).toString();
    if (!q.value(10).isNull()) r.day = QDate::fromString(q.value(10).toString(), Qt::ISODate);
    QVariant* values[] = {&r.backgroundCounts, &r.backgroundTime, &r.sampleCounts, &r.sampleTime,
                          &r.activity,         &r.uncertainty,    &r.nva,          &r.nda,
                          &r.efficiency};
    // The order of `values` must follow the column order from index 11 on.
    for (int i = 0; i < 9; ++i) *values[i] = valueOf(q.value(11 + i));
    return r;
}

// Binds 21 positional values: the 20 of `kRegisterColumns`, then `search_text`. The insert in
// `write` has exactly 21 placeholders to match. A date that is not valid binds as a NULL string.
void bindRegisterRow(QSqlQuery& q, const RegisterRow& r) {
    q.addBindValue(text(r.file));
    q.addBindValue(r.route);
    q.addBindValue(r.row);
    q.addBindValue(text(r.kind));
    q.addBindValue(text(r.sampleCode));
    q.addBindValue(text(r.description));
    q.addBindValue(text(r.chamber));
    q.addBindValue(text(r.sampling));
    q.addBindValue(text(r.circulation));
    q.addBindValue(text(r.start));
    q.addBindValue(r.day.isValid() ? QVariant(r.day.toString(Qt::ISODate))
                                   : QVariant(QMetaType(QMetaType::QString)));
    for (const QVariant* v :
         {&r.backgroundCounts, &r.backgroundTime, &r.sampleCounts, &r.sampleTime, &r.activity,
          &r.uncertainty, &r.nva, &r.nda, &r.efficiency}) {
        q.addBindValue(bindable(*v, QMetaType::Double));
    }
    // Qt folds case for every script; SQLite's lower() knows ASCII only.
    q.addBindValue(QString(r.sampleCode + QLatin1Char('\n') + r.description).toCaseFolded());
}

// One counter is shared by all stores and counts atomically, so stores opened on different threads
// get distinct names; the first is "rad-records-1".
QString nextConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("rad-records-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(QSqlDatabase& db) : db_(db) {}
    // Rollback runs only after a successful `begin` and before a successful `commit`. If `commit`
    // fails, `open_` stays true and the transaction is rolled back here; the result of the
    // rollback is ignored.
    ~Transaction() {
        if (open_) QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
    }
    Status begin() {
        QSqlQuery q(db_);
        // IMMEDIATE takes the write lock now: the head read below is the one written after.
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
            return sqlError(QStringLiteral("cannot begin"), q.lastError());
        open_ = true;
        return Ok{};
    }
    Status commit() {
        QSqlQuery q(db_);
        if (!q.exec(QStringLiteral("COMMIT")))
            return sqlError(QStringLiteral("cannot commit"), q.lastError());
        open_ = false;
        return Ok{};
    }

private:
    QSqlDatabase& db_;
    bool open_ = false;
};

}  // namespace

// Puts a backslash before each backslash, `%` and `_`, for use with `ESCAPE '\'`. For example,
// "a_b%" becomes "a\_b\%".
QString escapeLike(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_') escaped.append(u'\\');
        escaped.append(c);
    }
    return escaped;
}

// Gives an empty string when there are no conditions, otherwise " WHERE " and the conditions
// joined by AND. `values` must be bound in the same order.
QString SqlFilter::clause() const {
    return where.isEmpty() ? QString()
                           : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
}

// The dates are compared as text with the first ten characters of `local`, as yyyy-MM-dd. A file
// matches its exact name or any path ending in "/" plus that name: "a.xlsx" matches "x/y/a.xlsx"
// but not "ba.xlsx", and `escapeLike` keeps a `_` in the name literal.
SqlFilter journalFilter(const JournalQuery& query) {
    SqlFilter f;
    if (query.since) {
        f.where << QStringLiteral("substr(local, 1, 10) >= ?");
        f.values << query.since->toString(Qt::ISODate);
    }
    if (query.until) {
        f.where << QStringLiteral("substr(local, 1, 10) <= ?");
        f.values << query.until->toString(Qt::ISODate);
    }
    if (query.file) {
        f.where << QStringLiteral("(file = ? OR file LIKE ? ESCAPE '\\')");
        f.values << *query.file << QString(QStringLiteral("%/") + escapeLike(*query.file));
    }
    if (query.kind) {
        f.where << QStringLiteral("kind = ?");
        f.values << *query.kind;
    }
    if (query.route) {
        f.where << QStringLiteral("route = ?");
        f.values << *query.route;
    }
    if (query.row) {
        f.where << QStringLiteral("row = ?");
        f.values << *query.row;
    }
    return f;
}

SqliteRecordsStore::SqliteRecordsStore(QString path, QString connection)
    : path_(std::move(path)), connection_(std::move(connection)) {}

// The QSqlDatabase handle lives in an inner scope so it is gone before `removeDatabase`, which
// warns while a handle is still held.
SqliteRecordsStore::~SqliteRecordsStore() {
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isValid()) db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

Result<std::unique_ptr<SqliteRecordsStore>> SqliteRecordsStore::open(const QString& path,
                                                                     Open mode) {
    // Refuses a missing file before SQLite could create an empty one at that path.
    if (mode == Open::ExistingOnly && !QFileInfo(path).isFile())
        return Error{QStringLiteral("%1: no records store").arg(path)};
    const QString name = nextConnectionName();
    // The store object exists before its connection, so on every failure below its destructor
    // removes the connection again.
    std::unique_ptr<SqliteRecordsStore> store(new SqliteRecordsStore(path, name));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        if (!db.isValid())
            return Error{QStringLiteral("%1: the SQLite driver of Qt SQL is missing").arg(path)};
        db.setDatabaseName(path);
        // With this busy timeout, a statement waits up to 3000 ms for another connection's lock
        // before failing as busy.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
        if (!db.open()) return sqlError(path, db.lastError());
    }
    const Status prepared = store->prepare();
    if (!prepared) return Error{QStringLiteral("%1: %2").arg(path, prepared.error().message)};
    return store;
}

Status SqliteRecordsStore::prepare() {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    // Read first: a file that is not a database fails here, before anything is written to it.
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return sqlError(QStringLiteral("not a records store"), q.lastError());
    // Compatibility is decided from user_version: below 0 the file is refused, above
    // `migrations().size()` it is refused as newer, and at 0 it is accepted only if empty.
    // Otherwise the missing steps run in order. For example, a store at 1 with latest 3 runs steps
    // 1 and 2 and then writes user_version 3.
    const int version = q.value(0).toInt();
    const int latest = static_cast<int>(migrations().size());
    // user_version is any 32-bit number another tool wrote; ours count from 0.
    if (version < 0) return Error{QStringLiteral("not a records store")};
    if (version > latest)
        return Error{QStringLiteral("the records store has schema %1, newer than this program's %2")
                         .arg(version)
                         .arg(latest)};
    if (version == 0) {
        // A database holding tables of something else is not ours to write into.
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next())
            return sqlError(QStringLiteral("not a records store"), q.lastError());
        if (q.value(0).toInt() != 0) return Error{QStringLiteral("not a records store")};
    }
    // Every step in one transaction: a store that a later step refuses (a
    // damaged or foreign table) is left exactly as it was, not half migrated.
    if (version < latest) {
        Transaction t(db);
        if (Status s = t.begin(); !s) return s;
        for (int step = version; step < latest; ++step) {
            for (const QString& statement : migrations()[static_cast<std::size_t>(step)]) {
                if (!q.exec(statement))
                    return sqlError(QStringLiteral("cannot migrate"), q.lastError());
            }
        }
        // The version is set inside the same transaction as the steps, so a store is never marked
        // newer than the tables it holds.
        if (!q.exec(QStringLiteral("PRAGMA user_version=%1").arg(latest)))
            return sqlError(QStringLiteral("cannot migrate"), q.lastError());
        if (Status s = t.commit(); !s) return s;
    }
    // Only a store this program can use turns to write-ahead logging.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return sqlError(QStringLiteral("cannot use write-ahead logging"), q.lastError());
    // FULL is the default for the program's own writes; `relaxSync` lowers it for the sender's
    // connection.
    if (!q.exec(QStringLiteral("PRAGMA synchronous=FULL")))
        return sqlError(QStringLiteral("cannot set synchronous writes"), q.lastError());
    return Ok{};
}

// Steps run in this order: the `within` callback, the journal entry, the known file, the register
// rows with the spool bump, then commit. Any failure returns before commit, and the Transaction
// then rolls everything back, the callback's changes included.
Result<WriteOutcome> SqliteRecordsStore::write(const RecordsWrite& w) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    WriteOutcome outcome;
    Transaction t(db);
    if (Status s = t.begin(); !s) return s.error();
    if (w.within) {
        if (Status s = w.within(db); !s) return s.error();
    }
    QSqlQuery q(db);
    if (w.entry) {
        if (!q.exec(QStringLiteral("SELECT seq, hash FROM journal_head WHERE id = 1")))
            return sqlError(QStringLiteral("cannot read the journal"), q.lastError());
        // The next seq follows the head; with no head it follows the base; with neither it is 1,
        // chained to `chainStart()`. For example, an adopted base at seq 40 with no head gives a
        // first local entry 41, chained to the base's hash.
        std::int64_t seq = 1;
        QByteArray previous = chainStart();
        if (q.next()) {
            seq = q.value(0).toLongLong() + 1;
            previous = q.value(1).toString().toUtf8();
        } else if (!q.exec(QStringLiteral("SELECT seq, hash FROM journal_base WHERE id = 1"))) {
            return sqlError(QStringLiteral("cannot read the journal"), q.lastError());
        } else if (q.next()) {
            seq = q.value(0).toLongLong() + 1;
            previous = q.value(1).toString().toUtf8();
        }
        // `entry` receives the seq before it produces its payload, and the hash covers the
        // previous hash and that payload.
        const QByteArray payload = w.entry(seq);
        const QByteArray hash = chainHash(previous, payload);
        q.prepare(
            QStringLiteral("INSERT INTO journal (seq, utc, local, kind, file, route, row, "
                           "payload, hash) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        q.addBindValue(static_cast<qlonglong>(seq));
        q.addBindValue(text(w.index.utc));
        q.addBindValue(text(w.index.local));
        q.addBindValue(text(w.index.kind));
        q.addBindValue(text(w.index.file));
        q.addBindValue(w.index.route);
        q.addBindValue(w.index.row);
        q.addBindValue(QString::fromUtf8(payload));
        q.addBindValue(QString::fromLatin1(hash));
        if (!q.exec())
            return sqlError(QStringLiteral("cannot append to the journal"), q.lastError());
        // The single head row (id 1) is replaced on each append, so it always names the last entry
        // written.
        q.prepare(
            QStringLiteral("INSERT OR REPLACE INTO journal_head (id, seq, hash) VALUES (1, ?, ?)"));
        q.addBindValue(static_cast<qlonglong>(seq));
        q.addBindValue(QString::fromLatin1(hash));
        if (!q.exec())
            return sqlError(QStringLiteral("cannot append to the journal"), q.lastError());
        outcome.seq = seq;
    }
    if (w.known) {
        q.prepare(QStringLiteral(
            "INSERT OR REPLACE INTO known_files (file, sha256, cells) VALUES (?, ?, ?)"));
        q.addBindValue(text(w.known->file));
        q.addBindValue(QString::fromLatin1(w.known->sha256));
        q.addBindValue(QString::fromUtf8(w.known->cells));
        if (!q.exec()) return sqlError(QStringLiteral("cannot note the file"), q.lastError());
    }
    if (w.rows) {
        // Existing rows are keyed by (route, row). Each incoming row is counted unchanged and
        // skipped, changed, or added, and whatever stays in the map is deleted. For example, with
        // (1,1) and (1,2) held and a file now holding an equal (1,1) and a new (1,3), the counts
        // are 1 unchanged, 1 added and 1 removed.
        std::map<std::pair<int, int>, RegisterRow> held;
        q.prepare(QStringLiteral("SELECT %1 FROM register WHERE file = ?")
                      .arg(QLatin1String(kRegisterColumns)));
        q.addBindValue(w.rows->file);
        if (!q.exec()) return sqlError(QStringLiteral("cannot read the register"), q.lastError());
        while (q.next()) {
            RegisterRow r = registerRowFrom(q);
            held.emplace(std::pair{r.route, r.row}, std::move(r));
        }
        const QString columns = QLatin1String(kRegisterColumns) + QStringLiteral(", search_text");
        const QString insert =
            QStringLiteral("INSERT OR REPLACE INTO register (%1) VALUES (%2)")
                .arg(columns, QStringList(21, QStringLiteral("?")).join(QLatin1Char(',')));
        for (const RegisterRow& r : w.rows->rows) {
            const auto it = held.find({r.route, r.row});
            if (it != held.end()) {
                const bool same = it->second == r;
                held.erase(it);
                if (same) {
                    ++outcome.counts.unchanged;
                    continue;
                }
                ++outcome.counts.changed;
            } else {
                ++outcome.counts.added;
            }
            RegisterRow stored = r;
            // The row is stored under the write's file name, whatever file its own field names.
            stored.file = w.rows->file;
            q.prepare(insert);
            bindRegisterRow(q, stored);
            if (!q.exec())
                return sqlError(QStringLiteral("cannot write the register"), q.lastError());
        }
        // Rows gone from the file leave the register; the journal keeps their history.
        for (const auto& [key, row] : held) {
            q.prepare(
                QStringLiteral("DELETE FROM register WHERE file = ? AND route = ? AND row = ?"));
            q.addBindValue(w.rows->file);
            q.addBindValue(key.first);
            q.addBindValue(key.second);
            if (!q.exec())
                return sqlError(QStringLiteral("cannot write the register"), q.lastError());
            ++outcome.counts.removed;
        }
        // The version goes up on every rows write, even one with nothing changed. A sender that
        // read version 4 then finds 5, and `markFileSent` leaves the file queued.
        q.prepare(
            QStringLiteral("INSERT INTO spool_files (file, version) VALUES (?, 1) "
                           "ON CONFLICT (file) DO UPDATE SET version = version + 1"));
        q.addBindValue(text(w.rows->file));
        if (!q.exec()) return sqlError(QStringLiteral("cannot write the register"), q.lastError());
    }
    q.finish();
    if (Status s = t.commit(); !s) return s.error();
    return outcome;
}

// Filter values are bound in the order `journalFilter` produced them. The error is checked again
// after the loop because a step can fail while reading.
Result<std::vector<JournalRow>> SqliteRecordsStore::journalRows(const JournalQuery& query) {
    const SqlFilter filter = journalFilter(query);
    QString sql = QStringLiteral(
        "SELECT seq, payload, hash, kind, file, route, row, utc, local FROM journal");
    sql += filter.clause();
    sql += QStringLiteral(" ORDER BY seq");
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : filter.values) q.addBindValue(v);
    if (!q.exec()) return sqlError(QStringLiteral("cannot read the journal"), q.lastError());
    std::vector<JournalRow> rows;
    while (q.next()) {
        JournalRow row;
        row.seq = q.value(0).toLongLong();
        row.payload = q.value(1).toString().toUtf8();
        row.hash = q.value(2).toString().toUtf8();
        row.columns = {q.value(3).toString(), q.value(4).toString(), q.value(5).toInt(),
                       q.value(6).toInt(),    q.value(7).toString(), q.value(8).toString()};
        rows.push_back(std::move(row));
    }
    if (q.lastError().isValid())
        return sqlError(QStringLiteral("cannot read the journal"), q.lastError());
    return rows;
}

// The base, if any, is taken first and a head row overrides it. For example, base 40 and no head
// gives seq 40 with `baseSeq` 40; two local writes later, seq is 42. With neither row, the
// JournalHead defaults stay.
Result<JournalHead> SqliteRecordsStore::journalHead() {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    JournalHead head;
    if (!q.exec(QStringLiteral("SELECT seq, hash FROM journal_base WHERE id = 1")))
        return sqlError(QStringLiteral("cannot read the journal"), q.lastError());
    if (q.next()) {
        head.baseSeq = q.value(0).toLongLong();
        head.baseHash = q.value(1).toString().toUtf8();
        head.seq = head.baseSeq;
        head.hash = head.baseHash;
    }
    if (!q.exec(QStringLiteral("SELECT seq, hash FROM journal_head WHERE id = 1")))
        return sqlError(QStringLiteral("cannot read the journal"), q.lastError());
    if (q.next()) {
        head.seq = q.value(0).toLongLong();
        head.hash = q.value(1).toString().toUtf8();
    }
    return head;
}

// One store holds one station's chain, so the list always has exactly one head.
Result<std::vector<JournalHead>> SqliteRecordsStore::journalHeads() {
    Result<JournalHead> head = journalHead();
    if (!head) return head.error();
    return std::vector<JournalHead>{head.value()};
}

// Entries at or below the base count as sent, since they are the server's own. With base 40 and
// `spool_sent` at 45, reading starts at 46; with neither row, `coalesce` gives 0 and every entry
// is unsent.
Result<std::vector<SpoolEntry>> SqliteRecordsStore::unsentEntries(int limit) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT seq, utc, local, kind, file, route, row, payload, hash FROM journal "
                       "WHERE seq > (SELECT coalesce(max(seq), 0) FROM "
                       "(SELECT seq FROM spool_sent UNION ALL SELECT seq FROM journal_base)) "
                       "ORDER BY seq LIMIT ?"));
    q.addBindValue(limit);
    if (!q.exec()) return sqlError(QStringLiteral("cannot read the spool"), q.lastError());
    std::vector<SpoolEntry> entries;
    while (q.next()) {
        SpoolEntry e;
        e.seq = q.value(0).toLongLong();
        e.index = {q.value(3).toString(), q.value(4).toString(), q.value(5).toInt(),
                   q.value(6).toInt(),    q.value(1).toString(), q.value(2).toString()};
        e.payload = q.value(7).toString().toUtf8();
        e.hash = q.value(8).toString().toUtf8();
        entries.push_back(std::move(e));
    }
    if (q.lastError().isValid())
        return sqlError(QStringLiteral("cannot read the spool"), q.lastError());
    return entries;
}

Status SqliteRecordsStore::markSent(std::int64_t seq) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    // Another sender (radtool beside the program) may have got further.
    q.prepare(
        QStringLiteral("INSERT INTO spool_sent (id, seq) VALUES (1, ?) "
                       "ON CONFLICT (id) DO UPDATE SET seq = max(seq, excluded.seq)"));
    // With `max`, the marker never moves back, even when a slower sender marks a lower seq.
    q.addBindValue(static_cast<qlonglong>(seq));
    if (!q.exec()) return sqlError(QStringLiteral("cannot note the spool sent"), q.lastError());
    return Ok{};
}

// Each file comes with the version it had when read; `markFileSent` needs that version back.
Result<std::vector<SpoolFile>> SqliteRecordsStore::unsentFiles() {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QStringLiteral("SELECT file, version FROM spool_files ORDER BY file")))
        return sqlError(QStringLiteral("cannot read the spool"), q.lastError());
    std::vector<SpoolFile> files;
    while (q.next()) files.push_back({q.value(0).toString(), q.value(1).toLongLong()});
    return files;
}

Result<std::vector<RegisterRow>> SqliteRecordsStore::registerRowsOf(const QString& file) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM register WHERE file = ? ORDER BY route, row")
                  .arg(QLatin1String(kRegisterColumns)));
    q.addBindValue(file);
    if (!q.exec()) return sqlError(QStringLiteral("cannot read the register"), q.lastError());
    std::vector<RegisterRow> rows;
    while (q.next()) rows.push_back(registerRowFrom(q));
    return rows;
}

// The delete matches only the version that was read. For example, version 4 was read and sent, and
// a save meanwhile raised it to 5: nothing is deleted and the file waits for the next send.
Status SqliteRecordsStore::markFileSent(const SpoolFile& file) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    // A file written again while it was being sent stays in the spool.
    q.prepare(QStringLiteral("DELETE FROM spool_files WHERE file = ? AND version = ?"));
    q.addBindValue(file.file);
    q.addBindValue(static_cast<qlonglong>(file.version));
    if (!q.exec()) return sqlError(QStringLiteral("cannot note the spool sent"), q.lastError());
    return Ok{};
}

// The entries are counted with the same boundary as `unsentEntries`, and the files are every row
// of `spool_files`.
Result<SpoolCount> SqliteRecordsStore::unsent() {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QStringLiteral(
            "SELECT (SELECT count(*) FROM journal WHERE seq > (SELECT coalesce(max(seq), 0) FROM "
            "(SELECT seq FROM spool_sent UNION ALL SELECT seq FROM journal_base))), "
            "(SELECT count(*) FROM spool_files)")) ||
        !q.next())
        return sqlError(QStringLiteral("cannot read the spool"), q.lastError());
    return SpoolCount{q.value(0).toLongLong(), q.value(1).toLongLong()};
}

// Affects only this connection. `prepare` set FULL for every connection that opens the store.
Status SqliteRecordsStore::relaxSync() {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
        return sqlError(QStringLiteral("cannot set the writes"), q.lastError());
    return Ok{};
}

// Inside an IMMEDIATE transaction, no write can come between the check for an existing head or
// base and the insert. Returns false, with nothing written, when either row already exists.
Result<bool> SqliteRecordsStore::adoptChain(std::int64_t seq, const QByteArray& hash) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    Transaction t(db);
    if (Status s = t.begin(); !s) return s.error();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT (SELECT count(*) FROM journal_head) + "
                               "(SELECT count(*) FROM journal_base)")) ||
        !q.next())
        return sqlError(QStringLiteral("cannot read the journal"), q.lastError());
    // Only a chain that has not begun can be continued from elsewhere.
    if (q.value(0).toInt() != 0) return false;
    q.prepare(QStringLiteral("INSERT INTO journal_base (id, seq, hash) VALUES (1, ?, ?)"));
    q.addBindValue(static_cast<qlonglong>(seq));
    q.addBindValue(QString::fromLatin1(hash));
    if (!q.exec()) return sqlError(QStringLiteral("cannot write the journal"), q.lastError());
    if (Status s = t.commit(); !s) return s.error();
    return true;
}

// Hands over the connection with no transaction opened around `read`.
Status SqliteRecordsStore::readWithin(const std::function<Status(QSqlDatabase& db)>& read) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    return read(db);
}

// A file with no row gives an empty optional, not an error.
Result<std::optional<KnownFile>> SqliteRecordsStore::knownFile(const QString& file) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("SELECT sha256, cells FROM known_files WHERE file = ?"));
    q.addBindValue(file);
    if (!q.exec()) return sqlError(QStringLiteral("cannot read the records"), q.lastError());
    if (!q.next()) return std::optional<KnownFile>();
    return std::optional<KnownFile>(
        KnownFile{file, q.value(0).toString().toLatin1(), q.value(1).toString().toUtf8()});
}

// Conditions are joined with AND; no conditions returns every row. Empty search text adds no
// condition. The text is case-folded like `search_text` and then escaped, so "50%" becomes the
// pattern "%50\%%".
Result<std::vector<RegisterRow>> SqliteRecordsStore::searchRegister(const RegisterQuery& query) {
    QStringList where;
    QVariantList values;
    if (query.text && !query.text->isEmpty()) {
        where << QStringLiteral(
            "rowid IN (SELECT rowid FROM register WHERE search_text LIKE ? "
            "ESCAPE '\\')");
        values << QString(QLatin1Char('%') + escapeLike(query.text->toCaseFolded()) +
                          QLatin1Char('%'));
    }
    // Kind and chamber as a person types them: ignoring case.
    if (query.kind) {
        where << QStringLiteral("kind = ? COLLATE NOCASE");
        values << *query.kind;
    }
    if (query.chamber) {
        where << QStringLiteral("chamber = ? COLLATE NOCASE");
        values << *query.chamber;
    }
    if (query.from) {
        where << QStringLiteral("day >= ?");
        values << query.from->toString(Qt::ISODate);
    }
    if (query.to) {
        where << QStringLiteral("day <= ?");
        values << query.to->toString(Qt::ISODate);
    }
    if (query.sample) {
        where << QStringLiteral("sample_code = ? COLLATE NOCASE");
        // The sample code is trimmed before comparing, so surrounding spaces typed with it still
        // match.
        values << query.sample->trimmed();
    }
    QString sql = QStringLiteral("SELECT %1 FROM register").arg(QLatin1String(kRegisterColumns));
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // "+day": sorting the rows found is cheaper than visiting every row in day order.
    sql += QStringLiteral(" ORDER BY +day, file, route, row");
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) return sqlError(QStringLiteral("cannot search the register"), q.lastError());
    std::vector<RegisterRow> rows;
    while (q.next()) rows.push_back(registerRowFrom(q));
    // Checked again after the loop because a step can fail partway through the results.
    if (q.lastError().isValid())
        return sqlError(QStringLiteral("cannot search the register"), q.lastError());
    return rows;
}

}  // namespace rad::records

/*
 * Stores the journal and the register on a PostgreSQL server through Qt SQL's QPSQL driver. open()
 * registers a connection under a unique name, opens it, and checks that the journal and register
 * tables answer; each later method looks that connection up by name, and the destructor closes and
 * removes it. Journal entries are keyed by station and seq, and an entry already on the server is
 * accepted only when its hash matches. Register writes replace one station's rows for one file
 * inside a transaction. Value columns are stored as text and read back as numbers only when the
 * text round-trips exactly.
 */
#include "records/postgres_records_store.h"

#include "records/sqlite_records_store.h"

#include <QAtomicInteger>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace rad::records {

namespace {

// The 21 columns in the order registerRowFrom reads them (indices 0 to 20) and replaceRegisterRows
// binds them; the insert adds search_text as a 22nd.
const char* const kRegisterColumns =
    "station, file, route, row, kind, sample_code, description, chamber, sampling, circulation, "
    "start, day, background_counts, background_time, sample_counts, sample_time, activity, "
    "uncertainty, nva, nda, efficiency";
// The last nine columns of kRegisterColumns, from index 12, hold the measured values.
constexpr int kValueColumns = 9;

Error sqlError(const QString& what, const QSqlError& error) {
    // libpq's text ends with a line break of its own.
    return Error{QStringLiteral("%1: %2").arg(what, error.text().trimmed())};
}

// The server's refusal of a write of a station its role is not bound to
// (row-level security, or a missing grant: SQLSTATE 42501).
bool refusedByRole(const QSqlError& error) {
    return error.nativeErrorCode() == QLatin1String("42501");
}

// Errors other than a role refusal go through sqlError; a refusal gets a message that names the
// role, the station and the statement the owner would run.
Error writeError(const QString& what, const QSqlError& error, const ServerSettings& settings,
                 const QString& station) {
    if (!refusedByRole(error)) return sqlError(what, error);
    return Error{
        QStringLiteral("%1: the server does not let role %2 write the records of station "
                       "%3 (its owner binds them: SELECT radlab_bind_station('%3', '%2');)")
            .arg(what, settings.user, station)};
}

// Qt keeps connections in a registry by name, so each store gets its own name. The atomic counter
// keeps names distinct across threads, and the first name ends in 1.
QString nextConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("rad-records-server-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// A null QString is replaced by an empty, non-null one before it is bound.
QString text(const QString& t) { return t.isNull() ? QStringLiteral("") : t; }

// The value columns are text on the server: a number as the shortest text
// that reads back as the same double, any other cell text as it is.
QVariant storedValue(const QVariant& value) {
    // A missing value is bound as a null of string type, which matches the text column.
    if (!value.isValid() || value.isNull()) return QVariant(QMetaType(QMetaType::QString));
    if (value.typeId() == QMetaType::Double)
        return QLocale::c().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return value.toString();
}

// The inverse of storedValue: a text becomes a double only if reformatting that double gives back
// the same text. "0.1" reads as 0.1, but "0.10" stays text because its shortest form is "0.1", and
// "abc" stays text, so cell texts keep their written form.
QVariant valueOf(const QVariant& stored) {
    if (stored.isNull()) return {};
    const QString t = stored.toString();
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (ok && QLocale::c().toString(v, 'g', QLocale::FloatingPointShortest) == t) return v;
    return t;
}

// The indices follow kRegisterColumns; day stays default when the column is NULL.
RegisterRow registerRowFrom(const QSqlQuery& q) {
    RegisterRow r;
    r.station = q.value(0).toString();
    r.file = q.value(1).toString();
    r.route = q.value(2).toInt();
    r.row = q.value(3).toInt();
    r.kind = q.value(4).toString();
    r.sampleCode = q.value(5).toString();
    r.description = q.value(6).toString();
    r.chamber = q.value(7).toString();
    r.sampling = q.value(8).toString();
    r.circulation = q.value(9).toString();
    r.start = q.value(10).toString();
    if (!q.value(11).isNull()) r.day = q.value(11).toDate();
    // The pointers follow the order of the nine value columns.
    QVariant* values[kValueColumns] = {
        &r.backgroundCounts, &r.backgroundTime, &r.sampleCounts, &r.sampleTime,
        &r.activity,         &r.uncertainty,    &r.nva,          &r.nda,
        &r.efficiency};
    for (int i = 0; i < kValueColumns; ++i) *values[i] = valueOf(q.value(12 + i));
    return r;
}

// Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(QSqlDatabase& db) : db_(db) {}
    ~Transaction() {
        if (open_) db_.rollback();
    }
    Status begin() {
        if (!db_.transaction()) return sqlError(QStringLiteral("cannot begin"), db_.lastError());
        open_ = true;
        return Ok{};
    }
    Status commit() {
        if (!db_.commit()) return sqlError(QStringLiteral("cannot commit"), db_.lastError());
        open_ = false;
        return Ok{};
    }

private:
    QSqlDatabase& db_;
    bool open_ = false;
};

}  // namespace

// isStationTaken recognizes this message by its opening words, so the two texts must change
// together.
QString stationTakenMessage(std::int64_t seq, const QString& station) {
    return QStringLiteral(
               "the server holds another entry %1 of station %2: is the "
               "station name used by two program folders?")
        .arg(seq)
        .arg(station);
}

bool isStationTaken(const QString& problem) {
    return problem.contains(QLatin1String("the server holds another entry "));
}

// The options are separated by ';' for the QPSQL driver. The libpq connect_timeout is in seconds,
// and sslmode is added only when set.
QString connectOptions(const ServerSettings& settings) {
    // No password here: libpq reads ~/.pgpass, or the server trusts the
    // socket's peer or a client certificate.
    QStringList options = {QStringLiteral("connect_timeout=5"),
                           QStringLiteral("application_name=radlab-%1").arg(settings.station)};
    if (!settings.sslmode.isEmpty()) options << QStringLiteral("sslmode=%1").arg(settings.sslmode);
    return options.join(QLatin1Char(';'));
}

PostgresRecordsStore::PostgresRecordsStore(ServerSettings settings, QString connection)
    : settings_(std::move(settings)), connection_(std::move(connection)) {}

// The inner scope destroys the QSqlDatabase handle before removeDatabase, which Qt requires for a
// connection that is no longer in use.
PostgresRecordsStore::~PostgresRecordsStore() {
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isValid()) db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

Result<std::unique_ptr<PostgresRecordsStore>> PostgresRecordsStore::open(
    const ServerSettings& settings) {
    const QString name = nextConnectionName();
    // The store is created before the connection, so location() can name it in errors, and any
    // early return lets the destructor remove the registered connection.
    std::unique_ptr<PostgresRecordsStore> store(new PostgresRecordsStore(settings, name));
    const QString where = store->location();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        if (!db.isValid())
            return Error{
                QStringLiteral("%1: the PostgreSQL driver of Qt SQL is missing").arg(where)};
        db.setHostName(settings.host);
        db.setPort(settings.port);
        db.setDatabaseName(settings.dbname);
        db.setUserName(settings.user);
        db.setConnectOptions(connectOptions(settings));
        // libpq's first line says why; the rest are hints for its own tools.
        if (!db.open())
            return Error{QStringLiteral("%1: %2").arg(
                where, db.lastError().databaseText().trimmed().section(QLatin1Char('\n'), 0, 0))};
        QSqlQuery q(db);
        // LIMIT 0 checks that both tables exist and can be queried without reading any rows.
        if (!q.exec(QStringLiteral("SELECT 1 FROM journal LIMIT 0")) ||
            !q.exec(QStringLiteral("SELECT 1 FROM register LIMIT 0")))
            return sqlError(QStringLiteral("%1: not a records database").arg(where), q.lastError());
    }
    return store;
}

// The location carries user, host, port and database name but no password.
QString PostgresRecordsStore::location() const {
    return QStringLiteral("postgresql://%1@%2:%3/%4")
        .arg(settings_.user, settings_.host)
        .arg(settings_.port)
        .arg(settings_.dbname);
}

// Running a trivial query tells whether the connection still answers.
bool PostgresRecordsStore::alive() {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    return q.exec(QStringLiteral("SELECT 1"));
}

// The filter's clause uses positional placeholders, bound here in the filter's order; rows come
// back sorted by station, then seq.
Result<std::vector<JournalRow>> PostgresRecordsStore::journalRows(const JournalQuery& query) {
    const SqlFilter filter = journalFilter(query);
    QString sql = QStringLiteral(
        "SELECT station, seq, payload, hash, kind, file, route, row, utc, local FROM journal");
    sql += filter.clause();
    sql += QStringLiteral(" ORDER BY station, seq");
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : filter.values) q.addBindValue(v);
    if (!q.exec()) return sqlError(QStringLiteral("cannot read the journal"), q.lastError());
    std::vector<JournalRow> rows;
    while (q.next()) {
        JournalRow row;
        row.station = q.value(0).toString();
        row.seq = q.value(1).toLongLong();
        row.payload = q.value(2).toString().toUtf8();
        row.hash = q.value(3).toString().toUtf8();
        // The columns keep the select's order: kind, file, route, row, utc, local.
        row.columns = {q.value(4).toString(), q.value(5).toString(), q.value(6).toInt(),
                       q.value(7).toInt(),    q.value(8).toString(), q.value(9).toString()};
        row.stationStored = true;
        rows.push_back(std::move(row));
    }
    // An error while fetching rows is checked after the loop, so a partial read is not returned as
    // complete.
    if (q.lastError().isValid())
        return sqlError(QStringLiteral("cannot read the journal"), q.lastError());
    return rows;
}

Result<std::vector<JournalHead>> PostgresRecordsStore::journalHeads() {
    // A station cannot remove an entry here, so its last entry is its head.
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    // DISTINCT ON with seq DESC keeps the row with the highest seq for each station.
    if (!q.exec(QStringLiteral("SELECT DISTINCT ON (station) station, seq, hash FROM journal "
                               "ORDER BY station, seq DESC")))
        return sqlError(QStringLiteral("cannot read the journal"), q.lastError());
    std::vector<JournalHead> heads;
    while (q.next()) {
        JournalHead head;
        head.station = q.value(0).toString();
        head.seq = q.value(1).toLongLong();
        head.hash = q.value(2).toString().toUtf8();
        heads.push_back(head);
    }
    return heads;
}

// A station with no entries still gets a head with its name set and seq and hash left at their
// defaults.
Result<JournalHead> PostgresRecordsStore::stationHead(const QString& station) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral(
        "SELECT seq, hash FROM journal WHERE station = ? ORDER BY seq DESC LIMIT 1"));
    q.addBindValue(station);
    if (!q.exec()) return sqlError(QStringLiteral("cannot read the journal"), q.lastError());
    JournalHead head;
    head.station = station;
    if (q.next()) {
        head.seq = q.value(0).toLongLong();
        head.hash = q.value(1).toString().toUtf8();
    }
    return head;
}

// Sends all entries in one transaction. A new (station, seq) is inserted; an existing one is
// accepted only if its stored hash equals the entry's. A mismatch or any failure returns early,
// and the Transaction rolls back the whole call. The result counts only new rows: with three
// entries, one already held with the same hash, it returns 2.
Result<int> PostgresRecordsStore::sendEntries(const QString& station,
                                              const std::vector<SpoolEntry>& entries) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    // The statements outlive the transaction: one refused rolls back before they are freed.
    QSqlQuery insert(db);
    QSqlQuery held(db);
    Transaction t(db);
    if (Status s = t.begin(); !s) return s.error();
    insert.prepare(QStringLiteral(
        "INSERT INTO journal (station, seq, utc, local, kind, file, route, row, payload, hash) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (station, seq) DO NOTHING"));
    held.prepare(QStringLiteral("SELECT hash FROM journal WHERE station = ? AND seq = ?"));
    int added = 0;
    for (const SpoolEntry& e : entries) {
        // The bound values are consumed in placeholder order by each exec and then reset, so every
        // entry binds all ten afresh.
        insert.addBindValue(station);
        insert.addBindValue(static_cast<qlonglong>(e.seq));
        insert.addBindValue(text(e.index.utc));
        insert.addBindValue(text(e.index.local));
        insert.addBindValue(text(e.index.kind));
        insert.addBindValue(text(e.index.file));
        insert.addBindValue(e.index.route);
        insert.addBindValue(e.index.row);
        insert.addBindValue(QString::fromUtf8(e.payload));
        // The hash is sent as Latin-1 text and compared below after toLatin1, so both directions
        // use the same encoding.
        insert.addBindValue(QString::fromLatin1(e.hash));
        if (!insert.exec())
            return writeError(QStringLiteral("cannot add to the journal"), insert.lastError(),
                              settings_, station);
        // One affected row means inserted; zero means ON CONFLICT skipped an existing entry, whose
        // hash is checked next.
        if (insert.numRowsAffected() == 1) {
            ++added;
            continue;
        }
        held.addBindValue(station);
        held.addBindValue(static_cast<qlonglong>(e.seq));
        if (!held.exec() || !held.next())
            return sqlError(QStringLiteral("cannot read the journal"), held.lastError());
        if (held.value(0).toString().toLatin1() != e.hash)
            return Error{stationTakenMessage(e.seq, station)};
    }
    if (Status s = t.commit(); !s) return s.error();
    return added;
}

// Deletes the station's rows for the file and inserts the new ones in one transaction, so a
// failure leaves the old rows in place; an empty list only deletes.
Status PostgresRecordsStore::replaceRegisterRows(const QString& station, const QString& file,
                                                 const std::vector<RegisterRow>& rows) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    Transaction t(db);
    if (Status s = t.begin(); !s) return s;
    q.prepare(QStringLiteral("DELETE FROM register WHERE station = ? AND file = ?"));
    q.addBindValue(station);
    q.addBindValue(file);
    if (!q.exec())
        return writeError(QStringLiteral("cannot write the register"), q.lastError(), settings_,
                          station);
    // 22 placeholders: the 21 register columns plus search_text.
    q.prepare(QStringLiteral("INSERT INTO register (%1, search_text) VALUES (%2)")
                  .arg(QLatin1String(kRegisterColumns),
                       QStringList(22, QStringLiteral("?")).join(QLatin1Char(','))));
    for (const RegisterRow& r : rows) {
        q.addBindValue(station);
        q.addBindValue(file);
        q.addBindValue(r.route);
        q.addBindValue(r.row);
        q.addBindValue(text(r.kind));
        q.addBindValue(text(r.sampleCode));
        q.addBindValue(text(r.description));
        q.addBindValue(text(r.chamber));
        q.addBindValue(text(r.sampling));
        q.addBindValue(text(r.circulation));
        q.addBindValue(text(r.start));
        // An invalid date is bound as a typed null date.
        q.addBindValue(r.day.isValid() ? QVariant(r.day) : QVariant(QMetaType(QMetaType::QDate)));
        for (const QVariant* v :
             {&r.backgroundCounts, &r.backgroundTime, &r.sampleCounts, &r.sampleTime, &r.activity,
              &r.uncertainty, &r.nva, &r.nda, &r.efficiency})
            q.addBindValue(storedValue(*v));
        // search_text is the sample code and the description, joined by a line break and
        // case-folded, so searchRegister's LIKE on folded text matches either field whatever its
        // case.
        q.addBindValue(QString(r.sampleCode + QLatin1Char('\n') + r.description).toCaseFolded());
        if (!q.exec())
            return writeError(QStringLiteral("cannot write the register"), q.lastError(), settings_,
                              station);
    }
    return t.commit();
}

// The conditions are joined with AND, and their values are appended in the same order as their
// placeholders.
Result<std::vector<RegisterRow>> PostgresRecordsStore::searchRegister(const RegisterQuery& query) {
    QStringList where;
    QVariantList values;
    // An absent or empty text adds no condition.
    if (query.text && !query.text->isEmpty()) {
        where << QStringLiteral("search_text LIKE ? ESCAPE '\\'");
        // The folded text goes through escapeLike and is wrapped in % so it matches anywhere; the
        // clause names backslash as its escape character.
        values << QString(QLatin1Char('%') + escapeLike(query.text->toCaseFolded()) +
                          QLatin1Char('%'));
    }
    // Kind and chamber as a person types them: ignoring case.
    if (query.kind) {
        where << QStringLiteral("lower(kind) = lower(?)");
        values << *query.kind;
    }
    if (query.chamber) {
        where << QStringLiteral("lower(chamber) = lower(?)");
        values << *query.chamber;
    }
    if (query.from) {
        where << QStringLiteral("day >= ?");
        values << *query.from;
    }
    if (query.to) {
        where << QStringLiteral("day <= ?");
        values << *query.to;
    }
    if (query.sample) {
        where << QStringLiteral("lower(sample_code) = lower(?)");
        // The sample code is trimmed before it is compared.
        values << query.sample->trimmed();
    }
    QString sql = QStringLiteral("SELECT %1 FROM register").arg(QLatin1String(kRegisterColumns));
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // Undated rows come first, then rows by station, file, route and row.
    sql += QStringLiteral(" ORDER BY day NULLS FIRST, station, file, route, row");
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) return sqlError(QStringLiteral("cannot search the register"), q.lastError());
    std::vector<RegisterRow> rows;
    while (q.next()) rows.push_back(registerRowFrom(q));
    // A fetch error is checked after the loop, as in journalRows.
    if (q.lastError().isValid())
        return sqlError(QStringLiteral("cannot search the register"), q.lastError());
    return rows;
}

}  // namespace rad::records

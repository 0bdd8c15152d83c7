/*
 * Reads the customers, samples and personnel tables of a records server through one Qt SQL
 * connection that the reader owns by name. open builds the reader before connecting, so that its
 * destructor removes the connection on every return path, and then probes each table with an empty
 * SELECT. Each public query builds its SQL and its bound values and hands them, with a row-mapping
 * function, to read. read runs a prepared, forward-only statement and turns every row into a
 * ServerRecord: station, seq, and a JSON object keyed like the journal entries' objects. Failures
 * come back as an Error that names the operation and carries the driver's text.
 */
#include "records/postgres_samples_reader.h"

#include "records/postgres_records_store.h"
#include "records/sqlite_records_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace rad::records {

namespace {

// Gives messages such as "cannot read the samples: <driver text>", with the driver's text stripped
// of leading and trailing whitespace.
Error sqlError(const QString& what, const QSqlError& error) {
    return Error{QStringLiteral("%1: %2").arg(what, error.text().trimmed())};
}

// A number column that may be null, as the entries write it.
QJsonValue wholeOrNull(const QVariant& v) {
    // SQL NULL becomes JSON null rather than 0, so a sample without a customer stays distinct from
    // customer 0.
    return v.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(v.toLongLong());
}

// A NULL volume stays null instead of turning into 0.0.
QJsonValue realOrNull(const QVariant& v) {
    return v.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(v.toDouble());
}

// The column arrives as JSON text, because the SELECT casts it with ::text. Text that does not
// parse as a JSON array yields an empty array.
QJsonArray listOf(const QVariant& v) {
    return QJsonDocument::fromJson(v.toString().toUtf8()).array();
}

// The times as the entries write them: in SQL, so that the client's time
// zone never moves a naive time.
const char* const kTime = "'DD.MM.YYYY HH24:MI'";

// The column order must match the SELECT in customers(): station, seq, then id and the five text
// fields. A NULL text column becomes an empty string.
ServerRecord customerRow(const QSqlQuery& q) {
    return {q.value(0).toString(), q.value(1).toLongLong(),
            QJsonObject{{QLatin1String("Id"), q.value(2).toLongLong()},
                        {QLatin1String("Name"), q.value(3).toString()},
                        {QLatin1String("Address"), q.value(4).toString()},
                        {QLatin1String("Contact"), q.value(5).toString()},
                        {QLatin1String("Email"), q.value(6).toString()},
                        {QLatin1String("Phone"), q.value(7).toString()}}};
}

// The column order must match sampleSelect(). Sampled and Received arrive already formatted by
// to_char, so a missing time becomes an empty string. The station fills both the record's station
// and the object's Station key.
ServerRecord sampleRow(const QSqlQuery& q) {
    const QString station = q.value(0).toString();
    return {station, q.value(1).toLongLong(),
            QJsonObject{{QLatin1String("Id"), q.value(2).toString()},
                        {QLatin1String("Customer"), wholeOrNull(q.value(3))},
                        {QLatin1String("Reference"), q.value(4).toString()},
                        {QLatin1String("Point"), q.value(5).toString()},
                        {QLatin1String("Sampled"), q.value(6).toString()},
                        {QLatin1String("SampledBy"), q.value(7).toString()},
                        {QLatin1String("Received"), q.value(8).toString()},
                        {QLatin1String("ReceivedBy"), q.value(9).toString()},
                        {QLatin1String("Condition"), q.value(10).toString()},
                        {QLatin1String("Volume"), realOrNull(q.value(11))},
                        {QLatin1String("Container"), q.value(12).toString()},
                        {QLatin1String("Determination"), q.value(13).toString()},
                        {QLatin1String("Note"), q.value(14).toString()},
                        {QLatin1String("State"), q.value(15).toString()},
                        {QLatin1String("Reason"), q.value(16).toString()},
                        {QLatin1String("Station"), station}}};
}

// Users and Authorisations come from the ::text casts in personnel() and are parsed back into
// arrays.
ServerRecord personRow(const QSqlQuery& q) {
    return {q.value(0).toString(), q.value(1).toLongLong(),
            QJsonObject{{QLatin1String("Id"), q.value(2).toLongLong()},
                        {QLatin1String("Name"), q.value(3).toString()},
                        {QLatin1String("Function"), q.value(4).toString()},
                        {QLatin1String("Users"), listOf(q.value(5))},
                        {QLatin1String("Certificate"), q.value(6).toString()},
                        {QLatin1String("Authorisations"), listOf(q.value(7))}}};
}

// This is the column list shared by samples() and sample(). arg replaces both %1 markers with
// kTime, so the server formats both timestamps.
QString sampleSelect() {
    return QStringLiteral(
               "SELECT station, seq, id, customer, reference, point, to_char(sampled, %1), "
               "sampled_by, to_char(received, %1), received_by, condition, volume, container, "
               "determination, note, state, reason FROM samples")
        .arg(QLatin1String(kTime));
}

}  // namespace

// Only stores the settings and the name; the connecting is done by open.
PostgresSamplesReader::PostgresSamplesReader(ServerSettings settings, QString connection)
    : settings_(std::move(settings)), connection_(std::move(connection)) {}

PostgresSamplesReader::~PostgresSamplesReader() {
    {
        // The handle lives in an inner scope so that it is gone before removeDatabase, which Qt
        // expects to find no handles to the connection still in use; false looks the connection up
        // without opening it.
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (db.isValid()) db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

Result<std::unique_ptr<PostgresSamplesReader>> PostgresSamplesReader::open(
    const ServerSettings& settings) {
    const QString name = newServerConnectionName();
    // Made first: its end removes the connection, also when it does not open.
    std::unique_ptr<PostgresSamplesReader> reader(new PostgresSamplesReader(settings, name));
    // On failure, the early return destroys the reader, whose destructor removes the half-made
    // connection.
    if (Status s = openServerConnection(settings, name); !s) return s.error();
    {
        QSqlQuery q(QSqlDatabase::database(name, false));
        for (const char* table : {"customers", "samples", "personnel"}) {
            // LIMIT 0 checks that the table exists and can be read without fetching rows. The
            // first table that fails ends open with a message naming it and the server.
            if (!q.exec(QStringLiteral("SELECT 1 FROM %1 LIMIT 0").arg(QLatin1String(table))))
                return sqlError(QStringLiteral("%1: the server keeps no %2 (is its schema.sql "
                                               "older than this program?)")
                                    .arg(serverLocation(settings), QLatin1String(table)),
                                q.lastError());
        }
    }
    return reader;
}

Result<std::vector<ServerRecord>> PostgresSamplesReader::read(
    const QString& what, const QString& sql, const QVariantList& values,
    ServerRecord (*row)(const QSqlQuery&)) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    // The rows are walked once, in order, so the query needs no way back.
    q.setForwardOnly(true);
    q.prepare(sql);
    // Values bind to the ? markers by position, so each caller must append its values in the same
    // order as its markers.
    for (const QVariant& v : values) q.addBindValue(v);
    const QString failed = QStringLiteral("cannot read the %1").arg(what);
    if (!q.exec()) return sqlError(failed, q.lastError());
    std::vector<ServerRecord> rows;
    while (q.next()) rows.push_back(row(q));
    // next() also returns false when fetching fails partway. Checking lastError keeps a broken
    // fetch from being returned as a shorter list.
    if (q.lastError().isValid()) return sqlError(failed, q.lastError());
    return rows;
}

Result<std::vector<ServerRecord>> PostgresSamplesReader::customers(
    const std::optional<QString>& station) {
    QString sql = QStringLiteral(
        "SELECT station, seq, id, name, address, contact, email, phone FROM customers");
    QVariantList values;
    // Without a station, the customers of every station are returned.
    if (station) {
        sql += QStringLiteral(" WHERE station = ?");
        values << *station;
    }
    sql += QStringLiteral(" ORDER BY station, id");
    return read(QStringLiteral("customers"), sql, values, customerRow);
}

Result<std::vector<ServerRecord>> PostgresSamplesReader::samples(const ServerSampleQuery& query) {
    QStringList where;
    QVariantList values;
    // Appending the condition and its value together keeps the ? markers and the bound values in
    // step.
    const auto equal = [&](const char* column, const QVariant& value) {
        where << QStringLiteral("%1 = ?").arg(QLatin1String(column));
        values << value;
    };
    if (query.station) equal("station", *query.station);
    if (query.state) equal("state", *query.state);
    // The cast makes the bound QVariant a 64-bit integer.
    if (query.customer) equal("customer", static_cast<qlonglong>(*query.customer));
    if (query.determination) equal("determination", *query.determination);
    if (query.from) {
        where << QStringLiteral("received >= ?");
        values << *query.from;
    }
    // The to date is inclusive: day D binds D+1 with <, so a sample received late on D still
    // matches.
    if (query.to) {
        where << QStringLiteral("received < ?");
        values << query.to->addDays(1);
    }
    // An empty text adds no filter. concat_ws skips NULL columns, and ILIKE ignores case. The
    // escaped text is wrapped in % wildcards, and the backslash is declared as the escape
    // character for escapeLike's output.
    if (query.text && !query.text->isEmpty()) {
        where << QStringLiteral(
            "concat_ws(E'\\n', id, point, reference, note) ILIKE ? ESCAPE '\\'");
        values << QString(QLatin1Char('%') + escapeLike(*query.text) + QLatin1Char('%'));
    }
    QString sql = sampleSelect();
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // Samples with no received time come first; station and then id order the ties.
    sql += QStringLiteral(" ORDER BY received NULLS FIRST, station, id");
    return read(QStringLiteral("samples"), sql, values, sampleRow);
}

// The lookup is by id across all stations, and only the first row read is returned.
Result<std::optional<ServerRecord>> PostgresSamplesReader::sample(const QString& id) {
    const Result<std::vector<ServerRecord>> found =
        read(QStringLiteral("samples"), sampleSelect() + QStringLiteral(" WHERE id = ?"), {id},
             sampleRow);
    if (!found) return found.error();
    if (found->empty()) return std::optional<ServerRecord>();
    return std::optional<ServerRecord>(found->front());
}

Result<std::vector<ServerRecord>> PostgresSamplesReader::personnel(
    const std::optional<QString>& station) {
    // The two JSON columns are cast to text for personRow to parse.
    QString sql = QStringLiteral(
        "SELECT station, seq, id, name, function, users::text, certificate, "
        "authorisations::text FROM personnel");
    QVariantList values;
    if (station) {
        sql += QStringLiteral(" WHERE station = ?");
        values << *station;
    }
    sql += QStringLiteral(" ORDER BY station, id");
    return read(QStringLiteral("personnel"), sql, values, personRow);
}

}  // namespace rad::records

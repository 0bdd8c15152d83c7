/*
 * Reads and writes the customers, samples and personnel tables through prepared Qt SQL queries,
 * turning each failed query into an Error that carries the driver's text. Rows become Customer,
 * Sample and Person values by column position, so each SELECT's column order must match the reader
 * that takes it: customerFrom, sampleFrom or personFrom. Text is stored as "" rather than NULL,
 * and times as minute-precision text. A person's logins live in their own table, which is
 * rewritten after the personnel row and read back in stored order. No function here opens a
 * transaction, so a person written in two steps commits as the caller's connection decides.
 */
#include "samples/sample_rows.h"

#include "samples/sample_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>

namespace rad::samples::rows {

namespace {

// Minute precision with no seconds or zone; storedTime writes it and timeOf reads it, and
// samples() relies on the first ten characters being the ISO date.
const QString kStoredTime = QStringLiteral("yyyy-MM-ddTHH:mm");

// sampleFrom reads these by index, id at 0 through station at 15, so a column added or moved here
// must move there too; sample() and samples() both select through this list.
const char* const kSampleColumns =
    "id, customer, reference, point, sampled, sampled_by, received, received_by, condition, "
    "volume, container, determination, note, state, reason, station";

// Called after exec or next fails; the message is the given words, a colon, then the driver's last
// error text.
Error sqlError(const QString& what, const QSqlQuery& q) {
    return Error{QStringLiteral("%1: %2").arg(what, q.lastError().text())};
}

// A null QString binds as NULL; the text columns hold "" for an empty text.
QString text(const QString& t) { return t.isNull() ? QStringLiteral("") : t; }

// A sample with no known time is stored as empty text rather than NULL, in line with text().
QString storedTime(const QDateTime& t) {
    return t.isValid() ? t.toString(kStoredTime) : QString(QLatin1String(""));
}

// A value that does not parse, including the empty text storedTime writes for an invalid time,
// reads back as an invalid QDateTime.
QDateTime timeOf(const QVariant& v) {
    const QDateTime t = QDateTime::fromString(v.toString(), kStoredTime);
    return t.isValid() ? QDateTime(t.date(), t.time()) : QDateTime();
}

// Positions follow the SELECTs in customer() and customers(): id, name, address, contact, email,
// phone.
Customer customerFrom(const QSqlQuery& q) {
    return {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
            q.value(3).toString(),   q.value(4).toString(), q.value(5).toString()};
}

// Unknown determination or state names fall back to Rn222 and Received instead of failing the
// read; volume stays empty when its column is NULL.
Sample sampleFrom(const QSqlQuery& q) {
    Sample s;
    s.id = q.value(0).toString();
    s.customer = q.value(1).toLongLong();
    s.reference = q.value(2).toString();
    s.point = q.value(3).toString();
    s.sampled = timeOf(q.value(4));
    s.sampledBy = q.value(5).toString();
    s.received = timeOf(q.value(6));
    s.receivedBy = q.value(7).toString();
    s.condition = q.value(8).toString();
    if (!q.value(9).isNull()) s.volume = q.value(9).toDouble();
    s.container = q.value(10).toString();
    s.determination = determinationFromName(q.value(11).toString()).value_or(Determination::Rn222);
    s.note = q.value(12).toString();
    s.state = stateFromName(q.value(13).toString()).value_or(SampleState::Received);
    s.reason = q.value(14).toString();
    s.station = q.value(15).toString();
    return s;
}

// Binds the fourteen fields from customer to reason, which insertSample and updateSample both list
// first before their own values. Station is not among them, so an update never changes a sample's
// station.
void bindSampleFields(QSqlQuery& q, const Sample& s) {
    q.addBindValue(static_cast<qlonglong>(s.customer));
    q.addBindValue(text(s.reference));
    q.addBindValue(text(s.point));
    q.addBindValue(storedTime(s.sampled));
    q.addBindValue(text(s.sampledBy));
    q.addBindValue(storedTime(s.received));
    q.addBindValue(text(s.receivedBy));
    q.addBindValue(text(s.condition));
    // An empty volume binds as a NULL of type double, the one column here written as NULL.
    q.addBindValue(s.volume ? QVariant(*s.volume) : QVariant(QMetaType(QMetaType::Double)));
    q.addBindValue(text(s.container));
    q.addBindValue(determinationName(s.determination));
    q.addBindValue(text(s.note));
    q.addBindValue(stateName(s.state));
    q.addBindValue(text(s.reason));
}

// Only the authorisations array of the person's JSON form is stored, as compact JSON text;
// personFrom parses it back through the same JSON form.
QString authorisationsText(const Person& p) {
    return QString::fromUtf8(
        QJsonDocument(personJson(p).value(QLatin1String("Authorisations")).toArray())
            .toJson(QJsonDocument::Compact));
}

// Deletes every login row of the person, then inserts one per login with its index as position, so
// personFrom returns them in list order. A failing insert returns at once, leaving the logins
// before it written.
Status writeLogins(QSqlDatabase& db, const Person& p) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM personnel_users WHERE person = ?"));
    q.addBindValue(static_cast<qlonglong>(p.id));
    if (!q.exec()) return sqlError(QStringLiteral("cannot write the personnel"), q);
    for (int i = 0; i < p.users.size(); ++i) {
        q.prepare(QStringLiteral(
            "INSERT INTO personnel_users (login, person, position) VALUES (?, ?, ?)"));
        q.addBindValue(p.users.at(i));
        q.addBindValue(static_cast<qlonglong>(p.id));
        q.addBindValue(i);
        if (!q.exec()) return sqlError(QStringLiteral("cannot write the personnel"), q);
    }
    return Ok{};
}

// Expects the row as id, name, function, certificate, authorisations. The authorisations pass
// through personFromJson, so they are checked like JSON input; text that does not parse becomes an
// empty array. The logins need a second query on the same connection, which is why db is passed.
Result<Person> personFrom(QSqlDatabase& db, const QSqlQuery& row) {
    Person p;
    p.id = row.value(0).toLongLong();
    p.name = row.value(1).toString();
    p.function = row.value(2).toString();
    p.certificateSha256 = row.value(3).toString();
    QJsonObject o = personJson(p);
    o.insert(QLatin1String("Authorisations"),
             QJsonDocument::fromJson(row.value(4).toString().toUtf8()).array());
    Result<Person> read = personFromJson(o);
    if (!read) return read.error();
    p.authorisations = read->authorisations;
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("SELECT login FROM personnel_users WHERE person = ? ORDER BY position"));
    q.addBindValue(static_cast<qlonglong>(p.id));
    if (!q.exec()) return sqlError(QStringLiteral("cannot read the personnel"), q);
    while (q.next()) p.users << q.value(0).toString();
    return p;
}

}  // namespace

Result<std::optional<Customer>> customer(QSqlDatabase& db, std::int64_t id) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT id, name, address, contact, email, phone FROM customers WHERE id = ?"));
    q.addBindValue(static_cast<qlonglong>(id));
    if (!q.exec()) return sqlError(QStringLiteral("cannot read the customers"), q);
    // A missing customer is a success with an empty optional, not an error.
    if (!q.next()) return std::optional<Customer>();
    return std::optional<Customer>(customerFrom(q));
}

Result<std::vector<Customer>> customers(QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral(
            "SELECT id, name, address, contact, email, phone FROM customers ORDER BY id")))
        return sqlError(QStringLiteral("cannot read the customers"), q);
    std::vector<Customer> list;
    while (q.next()) list.push_back(customerFrom(q));
    return list;
}

// The stored id comes from lastInsertId, so any id already in c is ignored.
Result<Customer> insertCustomer(QSqlDatabase& db, const Customer& c) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO customers (name, address, contact, email, phone) VALUES (?, ?, ?, ?, ?)"));
    for (const QString* v : {&c.name, &c.address, &c.contact, &c.email, &c.phone})
        q.addBindValue(text(*v));
    if (!q.exec()) return sqlError(QStringLiteral("cannot write the customers"), q);
    Customer stored = c;
    stored.id = q.lastInsertId().toLongLong();
    return stored;
}

Status updateCustomer(QSqlDatabase& db, const Customer& c) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "UPDATE customers SET name = ?, address = ?, contact = ?, email = ?, phone = ? "
        "WHERE id = ?"));
    for (const QString* v : {&c.name, &c.address, &c.contact, &c.email, &c.phone})
        q.addBindValue(text(*v));
    q.addBindValue(static_cast<qlonglong>(c.id));
    if (!q.exec()) return sqlError(QStringLiteral("cannot write the customers"), q);
    return Ok{};
}

// The id is trimmed before the lookup, so " X " finds the sample X.
Result<std::optional<Sample>> sample(QSqlDatabase& db, const QString& id) {
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("SELECT %1 FROM samples WHERE id = ?").arg(QLatin1String(kSampleColumns)));
    q.addBindValue(id.trimmed());
    if (!q.exec()) return sqlError(QStringLiteral("cannot read the samples"), q);
    if (!q.next()) return std::optional<Sample>();
    return std::optional<Sample>(sampleFrom(q));
}

// Each filter that is set adds its condition and its value in step, keeping placeholders and
// values aligned; with state and from set, the WHERE reads "state = ? AND substr(received, 1, 10)
// >= ?" with two values in that order.
Result<std::vector<Sample>> samples(QSqlDatabase& db, const SampleQuery& query) {
    QStringList where;
    QVariantList values;
    if (query.state) {
        where << QStringLiteral("state = ?");
        values << stateName(*query.state);
    }
    if (query.customer) {
        where << QStringLiteral("customer = ?");
        values << static_cast<qlonglong>(*query.customer);
    }
    if (query.determination) {
        where << QStringLiteral("determination = ?");
        values << determinationName(*query.determination);
    }
    // The stored time begins with the ISO date, so the text compares as the date.
    if (query.from) {
        where << QStringLiteral("substr(received, 1, 10) >= ?");
        values << query.from->toString(Qt::ISODate);
    }
    if (query.to) {
        where << QStringLiteral("substr(received, 1, 10) <= ?");
        values << query.to->toString(Qt::ISODate);
    }
    QString sql = QStringLiteral("SELECT %1 FROM samples").arg(QLatin1String(kSampleColumns));
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // year and number sort the rows though they are not selected, so within one received time and
    // station the samples come in numbering order.
    sql += QStringLiteral(" ORDER BY received, station, year, number");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) return sqlError(QStringLiteral("cannot read the samples"), q);
    std::vector<Sample> list;
    // The text filter runs here after the rows arrive; empty or blank text keeps every row, and
    // "ab" keeps a sample whose id, point, reference or note contains "AB".
    const QString needle = query.text.value_or(QString()).trimmed();
    while (q.next()) {
        Sample s = sampleFrom(q);
        // Qt folds the case of every script; SQLite's lower() knows ASCII only.
        if (!needle.isEmpty() && !s.id.contains(needle, Qt::CaseInsensitive) &&
            !s.point.contains(needle, Qt::CaseInsensitive) &&
            !s.reference.contains(needle, Qt::CaseInsensitive) &&
            !s.note.contains(needle, Qt::CaseInsensitive))
            continue;
        list.push_back(std::move(s));
    }
    return list;
}

// Yields the highest number used for the station in that year, or 0 when it has none, so adding
// one gives 1 for the first sample.
Result<int> lastNumber(QSqlDatabase& db, const QString& station, int year) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT coalesce(max(number), 0) FROM samples WHERE station = ? AND year = ?"));
    q.addBindValue(text(station));
    q.addBindValue(year);
    // The aggregate always yields one row, so a missing row is treated like a failed query.
    if (!q.exec() || !q.next()) return sqlError(QStringLiteral("cannot read the samples"), q);
    return q.value(0).toInt();
}

// The eighteen placeholders are the fourteen shared fields, then id, year, number and station,
// bound in that order below.
Status insertSample(QSqlDatabase& db, const Sample& s, int year, int number) {
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("INSERT INTO samples (customer, reference, point, sampled, "
                       "sampled_by, received, received_by, condition, volume, container, "
                       "determination, note, state, reason, id, year, number, station) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    bindSampleFields(q, s);
    q.addBindValue(s.id);
    q.addBindValue(year);
    q.addBindValue(number);
    q.addBindValue(text(s.station));
    if (!q.exec()) return sqlError(QStringLiteral("cannot write the samples"), q);
    return Ok{};
}

// An id that matches no row still succeeds, changing nothing; unlike sample(), the id is not
// trimmed.
Status updateSample(QSqlDatabase& db, const Sample& s) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "UPDATE samples SET customer = ?, reference = ?, point = ?, sampled = ?, sampled_by = ?, "
        "received = ?, received_by = ?, condition = ?, volume = ?, container = ?, "
        "determination = ?, note = ?, state = ?, reason = ? WHERE id = ?"));
    bindSampleFields(q, s);
    q.addBindValue(s.id);
    if (!q.exec()) return sqlError(QStringLiteral("cannot write the samples"), q);
    return Ok{};
}

// A missing person is an empty optional; a person whose authorisations or logins cannot be read is
// an error.
Result<std::optional<Person>> person(QSqlDatabase& db, std::int64_t id) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT id, name, function, certificate, authorisations FROM personnel WHERE id = ?"));
    q.addBindValue(static_cast<qlonglong>(id));
    if (!q.exec()) return sqlError(QStringLiteral("cannot read the personnel"), q);
    if (!q.next()) return std::optional<Person>();
    Result<Person> p = personFrom(db, q);
    if (!p) return p.error();
    return std::optional<Person>(std::move(p).value());
}

// One row that cannot be read fails the whole list.
Result<std::vector<Person>> personnel(QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral(
            "SELECT id, name, function, certificate, authorisations FROM personnel ORDER BY id")))
        return sqlError(QStringLiteral("cannot read the personnel"), q);
    std::vector<Person> list;
    while (q.next()) {
        Result<Person> p = personFrom(db, q);
        if (!p) return p.error();
        list.push_back(std::move(p).value());
    }
    return list;
}

// Returns the id of another person already holding the login, skipping the one given as except, or
// 0 when there is none; passing a person's own id lets an edit keep their login.
Result<std::int64_t> personOfLogin(QSqlDatabase& db, const QString& login, std::int64_t except) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT person FROM personnel_users WHERE login = ? AND person <> ?"));
    q.addBindValue(login);
    q.addBindValue(static_cast<qlonglong>(except));
    if (!q.exec()) return sqlError(QStringLiteral("cannot read the personnel"), q);
    return q.next() ? static_cast<std::int64_t>(q.value(0).toLongLong()) : std::int64_t{0};
}

// Writes the row, takes the new id, then writes the logins under it; if the logins fail, the
// personnel row stays written.
Result<Person> insertPerson(QSqlDatabase& db, const Person& p) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO personnel (name, function, certificate, authorisations) VALUES (?, ?, ?, ?)"));
    q.addBindValue(text(p.name));
    q.addBindValue(text(p.function));
    q.addBindValue(text(p.certificateSha256));
    q.addBindValue(authorisationsText(p));
    if (!q.exec()) return sqlError(QStringLiteral("cannot write the personnel"), q);
    Person stored = p;
    stored.id = q.lastInsertId().toLongLong();
    if (Status s = writeLogins(db, stored); !s) return s.error();
    return stored;
}

// The personnel row is updated first, then the logins are replaced through writeLogins.
Status updatePerson(QSqlDatabase& db, const Person& p) {
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("UPDATE personnel SET name = ?, function = ?, certificate = ?, "
                       "authorisations = ? WHERE id = ?"));
    q.addBindValue(text(p.name));
    q.addBindValue(text(p.function));
    q.addBindValue(text(p.certificateSha256));
    q.addBindValue(authorisationsText(p));
    q.addBindValue(static_cast<qlonglong>(p.id));
    if (!q.exec()) return sqlError(QStringLiteral("cannot write the personnel"), q);
    return writeLogins(db, p);
}

}  // namespace rad::samples::rows

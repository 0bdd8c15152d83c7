/*
 * Converts customers, samples and persons to and from QJsonObject under fixed key names. The
 * writers emit every field. The readers take missing or non-string text keys as empty strings, but
 * return an Error naming the object and field when one cannot be read: a numeric ID (the customer
 * number for a sample), a sample's Volume, Determination or State, or an authorisation's role or
 * dates. Sample date-times travel as "dd.MM.yyyy hh:mm" text and authorisation dates as ISO dates,
 * with "" meaning none both ways.
 */
#include "samples/sample_json.h"

#include <QJsonArray>

namespace rad::samples {

namespace {

// Shared by writing and reading, so that a written time reads back as the same minute.
const QString kTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm");

QString dateText(const QDate& date) {
    // ISO form "yyyy-MM-dd". A null date gives "", which personFromJson reads back as a null date
    // (open-ended).
    return date.isValid() ? date.toString(Qt::ISODate) : QString(QLatin1String(""));
}

// For example, badField("sample", "Volume") gives "sample: Volume is missing or not valid".
Error badField(const char* what, const char* field) {
    return Error{QStringLiteral("%1: %2 is missing or not valid")
                     .arg(QLatin1String(what), QLatin1String(field))};
}

}  // namespace

QString sampleTimeText(const QDateTime& time) {
    // Seconds are not written, so any seconds in `time` are lost on the way to text.
    return time.isValid() ? time.toString(kTimeFormat) : QString(QLatin1String(""));
}

QDateTime sampleTimeFromText(const QString& text) {
    // The text must match the format exactly after trimming. Anything else, "" included, gives a
    // null QDateTime.
    const QDateTime parsed = QDateTime::fromString(text.trimmed(), kTimeFormat);
    if (!parsed.isValid()) return {};
    // Rebuilt from date and time alone, so the result carries the default local time spec,
    // whatever fromString attached.
    return QDateTime(parsed.date(), parsed.time());
}

// Volume is written as JSON null when the sample has none, and as a number otherwise.
QJsonObject sampleJson(const Sample& s) {
    return {{QLatin1String("Id"), s.id},
            {QLatin1String("Customer"), static_cast<qint64>(s.customer)},
            {QLatin1String("Reference"), s.reference},
            {QLatin1String("Point"), s.point},
            {QLatin1String("Sampled"), sampleTimeText(s.sampled)},
            {QLatin1String("SampledBy"), s.sampledBy},
            {QLatin1String("Received"), sampleTimeText(s.received)},
            {QLatin1String("ReceivedBy"), s.receivedBy},
            {QLatin1String("Condition"), s.condition},
            {QLatin1String("Volume"), s.volume ? QJsonValue(*s.volume) : QJsonValue::Null},
            {QLatin1String("Container"), s.container},
            {QLatin1String("Determination"), determinationName(s.determination)},
            {QLatin1String("Note"), s.note},
            {QLatin1String("State"), stateName(s.state)},
            {QLatin1String("Reason"), s.reason},
            {QLatin1String("Station"), s.station}};
}

Result<Sample> sampleFromJson(const QJsonObject& o) {
    Sample s;
    s.id = o.value(QLatin1String("Id")).toString();
    // The customer must be a JSON number. The sample Id is not checked: a missing one reads as "".
    if (!o.value(QLatin1String("Customer")).isDouble()) return badField("sample", "Customer");
    s.customer = o.value(QLatin1String("Customer")).toInteger();
    s.reference = o.value(QLatin1String("Reference")).toString();
    s.point = o.value(QLatin1String("Point")).toString();
    s.sampled = sampleTimeFromText(o.value(QLatin1String("Sampled")).toString());
    s.sampledBy = o.value(QLatin1String("SampledBy")).toString();
    s.received = sampleTimeFromText(o.value(QLatin1String("Received")).toString());
    s.receivedBy = o.value(QLatin1String("ReceivedBy")).toString();
    s.condition = o.value(QLatin1String("Condition")).toString();
    const QJsonValue volume = o.value(QLatin1String("Volume"));
    // A number sets the volume, and null or an absent key leaves none. Anything else, such as the
    // string "1,5", is refused.
    if (volume.isDouble())
        s.volume = volume.toDouble();
    else if (!volume.isNull() && !volume.isUndefined())
        return badField("sample", "Volume");
    s.container = o.value(QLatin1String("Container")).toString();
    const auto determination =
        determinationFromName(o.value(QLatin1String("Determination")).toString());
    // Only names that determinationFromName knows are accepted; an absent key reads as "" and is
    // refused here too.
    if (!determination) return badField("sample", "Determination");
    s.determination = *determination;
    s.note = o.value(QLatin1String("Note")).toString();
    const auto state = stateFromName(o.value(QLatin1String("State")).toString());
    if (!state) return badField("sample", "State");
    s.state = *state;
    s.reason = o.value(QLatin1String("Reason")).toString();
    s.station = o.value(QLatin1String("Station")).toString();
    return s;
}

QJsonObject customerJson(const Customer& c) {
    return {{QLatin1String("Id"), static_cast<qint64>(c.id)},
            {QLatin1String("Name"), c.name},
            {QLatin1String("Address"), c.address},
            {QLatin1String("Contact"), c.contact},
            {QLatin1String("Email"), c.email},
            {QLatin1String("Phone"), c.phone}};
}

Result<Customer> customerFromJson(const QJsonObject& o) {
    Customer c;
    // Only the Id is required to be a number; the other keys default to empty text.
    if (!o.value(QLatin1String("Id")).isDouble()) return badField("customer", "Id");
    c.id = o.value(QLatin1String("Id")).toInteger();
    c.name = o.value(QLatin1String("Name")).toString();
    c.address = o.value(QLatin1String("Address")).toString();
    c.contact = o.value(QLatin1String("Contact")).toString();
    c.email = o.value(QLatin1String("Email")).toString();
    c.phone = o.value(QLatin1String("Phone")).toString();
    return c;
}

QJsonObject personJson(const Person& p) {
    QJsonArray authorisations;
    // One object per authorisation, in the person's own order, each with its role name and both
    // dates.
    for (const Authorisation& a : p.authorisations)
        authorisations.append(QJsonObject{{QLatin1String("Role"), roleName(a.role)},
                                          {QLatin1String("From"), dateText(a.from)},
                                          {QLatin1String("To"), dateText(a.to)}});
    return {{QLatin1String("Id"), static_cast<qint64>(p.id)},
            {QLatin1String("Name"), p.name},
            {QLatin1String("Function"), p.function},
            {QLatin1String("Users"), QJsonArray::fromStringList(p.users)},
            {QLatin1String("Certificate"), p.certificateSha256},
            {QLatin1String("Authorisations"), authorisations}};
}

Result<Person> personFromJson(const QJsonObject& o) {
    Person p;
    if (!o.value(QLatin1String("Id")).isDouble()) return badField("person", "Id");
    p.id = o.value(QLatin1String("Id")).toInteger();
    p.name = o.value(QLatin1String("Name")).toString();
    p.function = o.value(QLatin1String("Function")).toString();
    // A non-string entry in Users becomes an empty login name, not an error.
    for (const QJsonValue& u : o.value(QLatin1String("Users")).toArray()) p.users << u.toString();
    p.certificateSha256 = o.value(QLatin1String("Certificate")).toString();
    // An entry that is not an object reads as an empty object; its missing Role is then refused.
    for (const QJsonValue& v : o.value(QLatin1String("Authorisations")).toArray()) {
        const QJsonObject a = v.toObject();
        const auto role = roleFromName(a.value(QLatin1String("Role")).toString());
        if (!role) return badField("person", "Authorisations.Role");
        Authorisation auth;
        auth.role = *role;
        const QString from = a.value(QLatin1String("From")).toString();
        const QString to = a.value(QLatin1String("To")).toString();
        // An empty date leaves the bound null, meaning no limit. A non-empty one that fails to
        // parse is refused just below.
        if (!from.isEmpty()) auth.from = QDate::fromString(from, Qt::ISODate);
        if (!to.isEmpty()) auth.to = QDate::fromString(to, Qt::ISODate);
        if ((!from.isEmpty() && !auth.from.isValid()) || (!to.isEmpty() && !auth.to.isValid()))
            return badField("person", "Authorisations.From/To");
        p.authorisations.push_back(auth);
    }
    return p;
}

}  // namespace rad::samples

/*
 * Keeps the reception's customers, samples and personnel in the store behind `records::Records`,
 * together with the names, texts and moves of a sample's states. Every change runs as one
 * `writeWithin` call whose callback checks against the store, writes the row and returns the
 * journal entry's details: the record's key, a change word, and the old and new JSON. The callback
 * hands the stored row out through the captured `stored`, and the method returns it only when the
 * write succeeded. When nothing would change, the callback sets a flag and fails with an empty
 * error, and the method returns success without looking at the write's result. Reads go through
 * `readWithin` and hand back what the `rows` functions return.
 */
#include "samples/sample_book.h"

#include "records/journal.h"
#include "records/records.h"
#include "samples/sample_id.h"
#include "samples/sample_json.h"
#include "samples/sample_rows.h"

#include <QCoreApplication>
#include <QJsonValue>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <memory>

// What a write refuses, each naming the field, with nothing written:
//   customer  no name; changing one that does not exist
//   sample    an unknown customer; no sampling point; no sampling time, or
//             one after the receipt or in the future; a receipt in the
//             future; a volume not above 0; an ID the store holds already;
//             changing one that does not exist or that is reported,
//             rejected or cancelled
//   reject, cancel  no reason; a sample that does not exist, or that is
//             no longer received or in work
//   person    no name; no role; a login another person has; a certificate
//             fingerprint that is not SHA-256 hex; a validity that ends
//             before it begins

namespace rad::samples {

namespace {

// Looks the text up in the "Samples" translation context, the same context that each
// QT_TRANSLATE_NOOP in this file marks its source string with.
QString t(const char* text) { return QCoreApplication::translate("Samples", text); }

// Ties a state to its Latin-1 name, which stateName and stateFromName convert, and to the source
// text that stateText translates.
struct StateName {
    SampleState state;
    const char* name;
    const char* text;
};

// One entry per state, scanned in order by the lookups below; a state without an entry gets an
// empty name and an empty text.
constexpr std::array<StateName, 6> kStates{{
    {SampleState::Received, "received", QT_TRANSLATE_NOOP("Samples", "prijatá")},
    {SampleState::InWork, "in work", QT_TRANSLATE_NOOP("Samples", "v práci")},
    {SampleState::Evaluated, "evaluated", QT_TRANSLATE_NOOP("Samples", "vyhodnotená")},
    {SampleState::Reported, "reported", QT_TRANSLATE_NOOP("Samples", "v protokole")},
    {SampleState::Rejected, "rejected", QT_TRANSLATE_NOOP("Samples", "odmietnutá")},
    {SampleState::Cancelled, "cancelled", QT_TRANSLATE_NOOP("Samples", "zrušená")},
}};

// The order of the work; rejected and cancelled stand aside of it.
int progress(SampleState s) {
    // Rejected and Cancelled get -1, so a move that compares progress never leads into them;
    // canMove handles them in their own branch.
    switch (s) {
        case SampleState::Received:
            return 0;
        case SampleState::InWork:
            return 1;
        case SampleState::Evaluated:
            return 2;
        case SampleState::Reported:
            return 3;
        default:
            return -1;
    }
}

// The end states: canMove allows no move out of them, and changeSample refuses to edit a sample in
// any of them.
bool closed(SampleState s) {
    return s == SampleState::Reported || s == SampleState::Rejected || s == SampleState::Cancelled;
}

// Drops the seconds and milliseconds, so 10:42:37.500 becomes 10:42; an invalid time stays invalid
// rather than turning into midnight.
QDateTime toMinute(const QDateTime& t) {
    if (!t.isValid()) return {};
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
}

// An entry with only its kind set; the callback's JSON becomes its details.
records::Entry entryOf(records::EntryKind kind) {
    records::Entry e;
    e.kind = kind;
    return e;
}

// Lets an add write null as its "Old" value.
QJsonValue orNull(const std::optional<QJsonObject>& o) {
    return o ? QJsonValue(*o) : QJsonValue::Null;
}

// The details of every sample entry: the ID of the new state, the change word ("add", "change",
// "reject", "cancel", "state"), the old sample or null, and the new sample.
QJsonObject sampleDetails(const QString& change, const std::optional<Sample>& before,
                          const Sample& after) {
    return {
        {QLatin1String("Sample"), after.id},
        {QLatin1String("Change"), change},
        {QLatin1String("Old"), orNull(before ? std::optional(sampleJson(*before)) : std::nullopt)},
        {QLatin1String("New"), sampleJson(after)}};
}

// Builds the refusal for an ID that the store does not hold; callers take `.error()` from it.
Status noSample(const QString& id) {
    return Error{t(QT_TRANSLATE_NOOP("Samples", "Číslo vzorky: vzorka %1 neexistuje.")).arg(id)};
}

// The checks of what reception enters, before anything is written.
Status checkSampleInput(const Sample& s, const QDateTime& now) {
    // The checks run in this order and the first failure is returned, so a sample with several
    // faults reports only the first.
    if (s.point.trimmed().isEmpty())
        return Error{t(QT_TRANSLATE_NOOP("Samples", "Miesto odberu: chýba."))};
    // The receipt time is not checked for validity here: addSample fills it from now, and
    // changeSample refuses an empty one before calling.
    if (!s.sampled.isValid()) return Error{t(QT_TRANSLATE_NOOP("Samples", "Čas odberu: chýba."))};
    if (s.sampled > now)
        return Error{t(QT_TRANSLATE_NOOP("Samples", "Čas odberu: %1 je v budúcnosti."))
                         .arg(sampleTimeText(s.sampled))};
    if (s.received > now)
        return Error{t(QT_TRANSLATE_NOOP("Samples", "Čas príjmu: %1 je v budúcnosti."))
                         .arg(sampleTimeText(s.received))};
    // Equal times pass, so a sample taken and received in the same minute is accepted.
    if (s.sampled > s.received)
        return Error{t(QT_TRANSLATE_NOOP("Samples", "Čas odberu: %1 je neskôr ako čas príjmu %2."))
                         .arg(sampleTimeText(s.sampled), sampleTimeText(s.received))};
    // Written as `!(v > 0)` so that NaN, 0 and negative volumes are all refused; an unknown volume
    // passes.
    if (s.volume && !(*s.volume > 0))
        return Error{t(QT_TRANSLATE_NOOP("Samples", "Objem: musí byť väčší ako 0 l."))};
    return Ok{};
}

// Keeps apart a failing read, whose error is passed on, and a customer the store does not hold,
// which gets the named refusal.
Status checkCustomerExists(QSqlDatabase& db, std::int64_t id) {
    const auto found = rows::customer(db, id);
    if (!found) return found.error();
    if (!found.value())
        return Error{t(QT_TRANSLATE_NOOP("Samples", "Zákazník: zákazník %1 neexistuje.")).arg(id)};
    return Ok{};
}

// Runs inside the write's transaction, so the login check sees the store as the write will leave
// it. The checks stop at the first failure.
Status checkPersonInput(QSqlDatabase& db, const Person& p) {
    if (p.name.trimmed().isEmpty())
        return Error{t(QT_TRANSLATE_NOOP("Samples", "Meno osoby: chýba."))};
    if (p.authorisations.empty())
        return Error{
            t(QT_TRANSLATE_NOOP("Samples",
                                "Oprávnenie: osoba %1 nemá žiadnu rolu (analytik, kontrolór, "
                                "schvaľovateľ)."))
                .arg(p.name)};
    for (const Authorisation& a : p.authorisations) {
        // Only a validity with both ends set can be reversed; an open end on either side always
        // passes, and equal days pass.
        if (a.from.isValid() && a.to.isValid() && a.to < a.from)
            return Error{
                t(QT_TRANSLATE_NOOP("Samples", "Oprávnenie %1: platí do %2, skôr ako od %3."))
                    .arg(roleName(a.role), a.to.toString(Qt::ISODate),
                         a.from.toString(Qt::ISODate))};
    }
    // Lowercase only: an uppercase fingerprint of 64 digits is refused, as is any other length. An
    // empty fingerprint means no certificate and passes.
    static const QRegularExpression sha256(QStringLiteral("^[0-9a-f]{64}$"));
    if (!p.certificateSha256.isEmpty() && !sha256.match(p.certificateSha256).hasMatch())
        return Error{t(QT_TRANSLATE_NOOP("Samples", "Certifikát: %1 nie je odtlačok SHA-256."))
                         .arg(p.certificateSha256)};
    for (const QString& login : p.users) {
        // A login with blanks around it is refused rather than trimmed, so what is stored is
        // exactly what was checked.
        if (login.trimmed().isEmpty() || login.trimmed() != login)
            return Error{t(QT_TRANSLATE_NOOP("Samples",
                                             "Používateľ: prihlasovacie meno „%1“ nie je platné."))
                             .arg(login)};
        // Catches the same login given twice in this person's own list, before the store is asked
        // about other people.
        if (p.users.count(login) > 1)
            return Error{
                t(QT_TRANSLATE_NOOP("Samples", "Používateľ: %1 je zadaný viackrát.")).arg(login)};
        // Passes `p.id` so that a login this same person already holds does not count against
        // them; 0 back means nobody else holds it.
        const auto other = rows::personOfLogin(db, login, p.id);
        if (!other) return other.error();
        if (other.value() != 0) {
            // The message names the holder when the person can be read, and otherwise shows the
            // holder's number.
            const auto holder = rows::person(db, other.value());
            return Error{t(QT_TRANSLATE_NOOP("Samples", "Používateľ: %1 už patrí osobe %2."))
                             .arg(login, holder && holder.value()
                                             ? holder.value()->name
                                             : QString::number(other.value()))};
        }
    }
    return Ok{};
}

}  // namespace

// Unknown state values give an empty name.
QString stateName(SampleState state) {
    for (const StateName& s : kStates)
        if (s.state == state) return QString::fromLatin1(s.name);
    return {};
}

// The match is exact and case-sensitive; "Received" or " received" give nullopt.
std::optional<SampleState> stateFromName(const QString& name) {
    for (const StateName& s : kStates)
        if (name == QLatin1String(s.name)) return s.state;
    return std::nullopt;
}

QString stateText(SampleState state) {
    for (const StateName& s : kStates)
        if (s.state == state) return t(s.text);
    return {};
}

// Worked cases: Received→Evaluated is allowed (0 < 2), Evaluated→InWork is refused (2 > 1),
// InWork→Reported is refused because only Evaluated reports, Received→Rejected is allowed,
// Evaluated→Cancelled is refused, and a move to the same state is always refused.
bool canMove(SampleState from, SampleState to) {
    if (closed(from) || from == to) return false;
    if (to == SampleState::Rejected || to == SampleState::Cancelled)
        return from == SampleState::Received || from == SampleState::InWork;
    if (to == SampleState::Reported) return from == SampleState::Evaluated;
    return progress(to) > progress(from);
}

// Any value other than Ra226 is named "222Rn".
QString determinationName(Determination d) {
    return d == Determination::Ra226 ? QStringLiteral("226Ra") : QStringLiteral("222Rn");
}

// The match is exact, so "222rn" gives nullopt.
std::optional<Determination> determinationFromName(const QString& name) {
    if (name == QLatin1String("222Rn")) return Determination::Rn222;
    if (name == QLatin1String("226Ra")) return Determination::Ra226;
    return std::nullopt;
}

QString roleName(Role role) {
    switch (role) {
        case Role::Analyst:
            return QStringLiteral("analyst");
        case Role::Reviewer:
            return QStringLiteral("reviewer");
        case Role::Approver:
            return QStringLiteral("approver");
    }
    // Reached only by a value outside the three roles; it gives an empty name, which roleFromName
    // never matches.
    return {};
}

// Reverses roleName, so the two always agree on the names.
std::optional<Role> roleFromName(const QString& name) {
    for (Role r : {Role::Analyst, Role::Reviewer, Role::Approver})
        if (name == roleName(r)) return r;
    return std::nullopt;
}

// An invalid day at either end is open, and both ends are inclusive: a validity from 1.3. holds on
// 1.3. itself.
bool Authorisation::validOn(const QDate& day) const {
    return (!from.isValid() || day >= from) && (!to.isValid() || day <= to);
}

// True when any authorisation with this role is valid on the day; several of the same role are
// allowed.
bool Person::holds(Role role, const QDate& day) const {
    return std::any_of(authorisations.begin(), authorisations.end(),
                       [&](const Authorisation& a) { return a.role == role && a.validOn(day); });
}

// Keeps a reference only, so `records` must outlive the book.
SampleBook::SampleBook(records::Records& records) : records_(records) {}

// ------------------------------------------------------------------ customers

Result<Customer> SampleBook::addCustomer(Customer customer) {
    // A blank name is refused before any write is started.
    if (customer.name.trimmed().isEmpty())
        return Error{t(QT_TRANSLATE_NOOP("Samples", "Meno zákazníka: chýba."))};
    auto stored = std::make_shared<Customer>();
    const auto written = records_.writeWithin(
        entryOf(records::EntryKind::Customer), [&](QSqlDatabase& db) -> Result<QJsonObject> {
            Result<Customer> added = rows::insertCustomer(db, customer);
            if (!added) return added.error();
            *stored = added.value();
            // The key is the ID that the store gave the new customer, not the caller's.
            return QJsonObject{{QLatin1String("Customer"), static_cast<qint64>(stored->id)},
                               {QLatin1String("Change"), QStringLiteral("add")},
                               {QLatin1String("Old"), QJsonValue::Null},
                               {QLatin1String("New"), customerJson(*stored)}};
        });
    if (!written) return written.error();
    return *stored;
}

Result<Customer> SampleBook::changeCustomer(const Customer& customer) {
    if (customer.name.trimmed().isEmpty())
        return Error{t(QT_TRANSLATE_NOOP("Samples", "Meno zákazníka: chýba."))};
    // Set when the stored customer equals the wanted one; the method then returns the argument and
    // no entry is written.
    bool same = false;
    auto stored = std::make_shared<Customer>();
    const auto written = records_.writeWithin(
        entryOf(records::EntryKind::Customer), [&](QSqlDatabase& db) -> Result<QJsonObject> {
            const auto before = rows::customer(db, customer.id);
            if (!before) return before.error();
            if (!before.value())
                return Error{t(QT_TRANSLATE_NOOP("Samples", "Zákazník: zákazník %1 neexistuje."))
                                 .arg(customer.id)};
            // Compares the whole stored row with the caller's, so any field that differs counts as
            // a change.
            if (*before.value() == customer) {
                same = true;
                return Error{};
            }
            if (Status s = rows::updateCustomer(db, customer); !s) return s.error();
            // The entry holds the customer as the store gives it back.
            const auto after = rows::customer(db, customer.id);
            if (!after || !after.value()) return Error{QStringLiteral("cannot read the customers")};
            *stored = *after.value();
            return QJsonObject{{QLatin1String("Customer"), static_cast<qint64>(customer.id)},
                               {QLatin1String("Change"), QStringLiteral("change")},
                               {QLatin1String("Old"), customerJson(*before.value())},
                               {QLatin1String("New"), customerJson(*stored)}};
        });
    // Nothing changed: nothing to journal.
    if (same) return customer;
    if (!written) return written.error();
    return *stored;
}

// The list is whatever rows::customers gives, in its order.
Result<std::vector<Customer>> SampleBook::customers() {
    std::vector<Customer> list;
    const Status read = records_.readWithin([&](QSqlDatabase& db) -> Status {
        auto all = rows::customers(db);
        if (!all) return all.error();
        list = std::move(all).value();
        return Ok{};
    });
    if (!read) return read.error();
    return list;
}

// ------------------------------------------------------------------ samples

Result<Sample> SampleBook::addSample(Sample sample) {
    // Read once, so the default receipt and the future checks use the same moment; the truncated
    // receipt is never later than `now`.
    const QDateTime now = records_.seams().localNow();
    sample.sampled = toMinute(sample.sampled);
    // A receipt that is not given becomes the current minute.
    sample.received = sample.received.isValid() ? toMinute(sample.received) : toMinute(now);
    if (Status s = checkSampleInput(sample, now); !s) return s.error();
    // Gives the ID format and the station from the records folder; a failure here stops before any
    // write.
    const Result<SampleIdSource> source = sampleIdSource(records_.folder());
    if (!source) return source.error();
    // Whatever the caller passed, a new sample starts as Received with no reason and carries the
    // station of the ID source.
    sample.state = SampleState::Received;
    sample.reason.clear();
    sample.station = source->station;
    auto stored = std::make_shared<Sample>();
    const auto written = records_.writeWithin(
        entryOf(records::EntryKind::Sample), [&](QSqlDatabase& db) -> Result<QJsonObject> {
            if (Status s = checkCustomerExists(db, sample.customer); !s) return s.error();
            // Inside the write's transaction: no other writer takes the number meanwhile.
            const int year = sample.received.date().year();
            const Result<int> last = rows::lastNumber(db, sample.station, year);
            if (!last) return last.error();
            Sample added = sample;
            added.id = formatSampleId(source->format, source->station, year, last.value() + 1);
            // Guards against a formatted ID that the store already holds, for instance when the
            // format yields the same ID for different numbers.
            const auto existing = rows::sample(db, added.id);
            if (!existing) return existing.error();
            if (existing.value())
                return Error{t(QT_TRANSLATE_NOOP("Samples",
                                                 "Číslo vzorky: %1 už existuje; skontrolujte "
                                                 "sample_id v zaznamy.cfg."))
                                 .arg(added.id)};
            // The year and the number are stored beside the formatted ID, which is where
            // lastNumber finds them next time.
            if (Status s = rows::insertSample(db, added, year, last.value() + 1); !s)
                return s.error();
            // Read back so that both the result and the journal hold the sample as the store keeps
            // it.
            const auto read = rows::sample(db, added.id);
            if (!read || !read.value()) return Error{QStringLiteral("cannot read the samples")};
            *stored = *read.value();
            return sampleDetails(QStringLiteral("add"), std::nullopt, *stored);
        });
    if (!written) return written.error();
    return *stored;
}

Result<Sample> SampleBook::changeSample(const Sample& sample) {
    // Unlike addSample, a change must carry a receipt time; none is filled in.
    const QDateTime now = records_.seams().localNow();
    Sample wanted = sample;
    wanted.sampled = toMinute(wanted.sampled);
    wanted.received = toMinute(wanted.received);
    if (!wanted.received.isValid())
        return Error{t(QT_TRANSLATE_NOOP("Samples", "Čas príjmu: chýba."))};
    if (Status s = checkSampleInput(wanted, now); !s) return s.error();
    auto stored = std::make_shared<Sample>();
    bool same = false;
    const auto written = records_.writeWithin(
        entryOf(records::EntryKind::Sample), [&](QSqlDatabase& db) -> Result<QJsonObject> {
            const auto before = rows::sample(db, wanted.id);
            if (!before) return before.error();
            if (!before.value()) return noSample(wanted.id).error();
            const Sample& old = *before.value();
            // Checked against the stored state, not the caller's, so a sample reported meanwhile
            // can no longer be edited.
            if (closed(old.state))
                return Error{t(QT_TRANSLATE_NOOP(
                                   "Samples", "Číslo vzorky: vzorku %1 už nemožno meniť, je %2."))
                                 .arg(old.id, stateText(old.state))};
            if (Status s = checkCustomerExists(db, wanted.customer); !s) return s.error();
            Sample changed = wanted;
            // Reception changes what it entered; the ID, the state and the station stay.
            changed.id = old.id;
            changed.state = old.state;
            changed.reason = old.reason;
            changed.station = old.station;
            // Compared after the ID, state, reason and station are copied back, so only a change
            // to reception's own fields counts.
            if (changed == old) {
                same = true;
                *stored = old;
                return Error{};
            }
            if (Status s = rows::updateSample(db, changed); !s) return s.error();
            const auto after = rows::sample(db, changed.id);
            if (!after || !after.value()) return Error{QStringLiteral("cannot read the samples")};
            *stored = *after.value();
            return sampleDetails(QStringLiteral("change"), old, *stored);
        });
    // Unlike changeCustomer, an unchanged sample returns the stored row rather than the caller's
    // value.
    if (same) return *stored;
    if (!written) return written.error();
    return *stored;
}

// Shared by reject and cancel. A blank reason is refused before the write, and the reason is
// stored trimmed.
static Result<Sample> closeSample(records::Records& records, const QString& id,
                                  const QString& reason, SampleState to) {
    const bool rejects = to == SampleState::Rejected;
    if (reason.trimmed().isEmpty())
        return Error{rejects ? t(QT_TRANSLATE_NOOP("Samples", "Dôvod odmietnutia: chýba."))
                             : t(QT_TRANSLATE_NOOP("Samples", "Dôvod zrušenia: chýba."))};
    auto stored = std::make_shared<Sample>();
    const auto written = records.writeWithin(
        entryOf(records::EntryKind::Sample), [&](QSqlDatabase& db) -> Result<QJsonObject> {
            const auto before = rows::sample(db, id);
            if (!before) return before.error();
            // The lookup uses the ID as given, while the message shows it trimmed.
            if (!before.value()) return noSample(id.trimmed()).error();
            const Sample& old = *before.value();
            // canMove allows either end state only from Received or InWork.
            if (!canMove(old.state, to))
                return Error{
                    (rejects ? t(QT_TRANSLATE_NOOP("Samples",
                                                   "Číslo vzorky: vzorku %1 nemožno odmietnuť, "
                                                   "je %2."))
                             : t(QT_TRANSLATE_NOOP(
                                   "Samples", "Číslo vzorky: vzorku %1 nemožno zrušiť, je %2.")))
                        .arg(old.id, stateText(old.state))};
            // The result is the row as built here and is not read back from the store.
            Sample closedSample = old;
            closedSample.state = to;
            closedSample.reason = reason.trimmed();
            if (Status s = rows::updateSample(db, closedSample); !s) return s.error();
            *stored = closedSample;
            return sampleDetails(rejects ? QStringLiteral("reject") : QStringLiteral("cancel"), old,
                                 closedSample);
        });
    if (!written) return written.error();
    return *stored;
}

Result<Sample> SampleBook::reject(const QString& id, const QString& reason) {
    return closeSample(records_, id, reason, SampleState::Rejected);
}

Result<Sample> SampleBook::cancel(const QString& id, const QString& reason) {
    return closeSample(records_, id, reason, SampleState::Cancelled);
}

// nullopt when the store holds no sample with this ID; a failing read gives its error.
Result<std::optional<Sample>> SampleBook::sample(const QString& id) {
    std::optional<Sample> found;
    const Status read = records_.readWithin([&](QSqlDatabase& db) -> Status {
        auto one = rows::sample(db, id);
        if (!one) return one.error();
        found = std::move(one).value();
        return Ok{};
    });
    if (!read) return read.error();
    return found;
}

Result<std::vector<Sample>> SampleBook::samples(const SampleQuery& query) {
    std::vector<Sample> list;
    const Status read = records_.readWithin([&](QSqlDatabase& db) -> Status {
        auto found = rows::samples(db, query);
        if (!found) return found.error();
        list = std::move(found).value();
        return Ok{};
    });
    if (!read) return read.error();
    return list;
}

// The samples a program of this determination may take: received ones only.
Result<std::vector<Sample>> SampleBook::offerable(Determination determination) {
    SampleQuery query;
    query.state = SampleState::Received;
    query.determination = determination;
    return samples(query);
}

// Rows with a blank sample code are skipped. A row with a non-blank activity counts as Evaluated,
// one without as InWork. Codes are compared case-insensitively and the first spelling is kept, so
// "A1" without activity and "a1" with one merge into ("A1", Evaluated).
Status SampleBook::followSavedRows(const std::vector<records::RegisterRow>& rows) {
    // The furthest state each named sample's rows reach.
    std::vector<std::pair<QString, SampleState>> reached;
    for (const records::RegisterRow& r : rows) {
        const QString code = r.sampleCode.trimmed();
        if (code.isEmpty()) continue;
        // The activity must be a valid, non-null variant whose text is not blank; "  " counts as
        // no activity.
        const bool hasActivity = r.activity.isValid() && !r.activity.isNull() &&
                                 !r.activity.toString().trimmed().isEmpty();
        const SampleState state = hasActivity ? SampleState::Evaluated : SampleState::InWork;
        const auto it = std::find_if(reached.begin(), reached.end(), [&](const auto& p) {
            return p.first.compare(code, Qt::CaseInsensitive) == 0;
        });
        if (it == reached.end())
            reached.emplace_back(code, state);
        else if (progress(state) > progress(it->second))
            it->second = state;
    }
    // Most codes name no sample of the book: one read sorts them out, and
    // only a real move takes the write lock.
    std::vector<std::pair<QString, SampleState>> moves;
    // Looks codes up as merged; a move uses the store's own ID, and a move that canMove refuses is
    // dropped, including one back from Evaluated to InWork.
    const Status read = records_.readWithin([&](QSqlDatabase& db) -> Status {
        for (const auto& [code, state] : reached) {
            const auto found = rows::sample(db, code);
            if (!found) return found.error();
            if (found.value() && canMove(found.value()->state, state))
                moves.emplace_back(found.value()->id, state);
        }
        return Ok{};
    });
    if (!read) return read;
    // Each move is its own write and the first failure stops the rest, while earlier moves stay
    // written. moveForward checks canMove again inside its write, so a sample changed since the
    // read stays as it is.
    for (const auto& move : moves)
        if (Status moved = moveForward(move.first, move.second); !moved) return moved;
    return Ok{};
}

// Only Evaluated samples move to Reported; IDs that name no sample or another state are passed
// over without an error, and the first failing write stops the loop.
Status SampleBook::markReported(const QStringList& ids) {
    for (const QString& id : ids)
        if (Status moved = moveForward(id, SampleState::Reported); !moved) return moved;
    return Ok{};
}

// Moves a sample forward to `state`, journaled; a code that names no sample,
// or a sample already there or past it, stays as it is.
Status SampleBook::moveForward(const QString& code, SampleState state) {
    // Set when there is nothing to move; the empty error then only ends the write, and the method
    // reports success.
    bool stays = false;
    const auto written = records_.writeWithin(
        entryOf(records::EntryKind::Sample), [&](QSqlDatabase& db) -> Result<QJsonObject> {
            const auto before = rows::sample(db, code);
            if (!before) return before.error();
            if (!before.value() || !canMove(before.value()->state, state)) {
                stays = true;
                return Error{};
            }
            Sample after = *before.value();
            after.state = state;
            if (Status s = rows::updateSample(db, after); !s) return s.error();
            // Logged with the change word "state", with the whole sample before and after.
            return sampleDetails(QStringLiteral("state"), before.value(), after);
        });
    // A failure to read or write still comes back as an error.
    if (!stays && !written) return written.error();
    return Ok{};
}

// ------------------------------------------------------------------ personnel

Result<Person> SampleBook::addPerson(Person person) {
    // The caller's ID is not used; the added person, with the ID assigned on insert, comes back
    // from insertPerson.
    person.id = 0;
    auto stored = std::make_shared<Person>();
    const auto written = records_.writeWithin(
        entryOf(records::EntryKind::Personnel), [&](QSqlDatabase& db) -> Result<QJsonObject> {
            // Checked inside the write, so a login taken by another writer is seen.
            if (Status s = checkPersonInput(db, person); !s) return s.error();
            Result<Person> added = rows::insertPerson(db, person);
            if (!added) return added.error();
            *stored = added.value();
            return QJsonObject{{QLatin1String("Person"), static_cast<qint64>(stored->id)},
                               {QLatin1String("Change"), QStringLiteral("add")},
                               {QLatin1String("Old"), QJsonValue::Null},
                               {QLatin1String("New"), personJson(*stored)}};
        });
    if (!written) return written.error();
    return *stored;
}

// The existence check runs first, then the input checks, then the comparison, so an unchanged but
// invalid person is still refused.
Result<Person> SampleBook::changePerson(const Person& person) {
    bool same = false;
    auto stored = std::make_shared<Person>();
    const auto written = records_.writeWithin(
        entryOf(records::EntryKind::Personnel), [&](QSqlDatabase& db) -> Result<QJsonObject> {
            const auto before = rows::person(db, person.id);
            if (!before) return before.error();
            if (!before.value())
                return Error{
                    t(QT_TRANSLATE_NOOP("Samples", "Osoba: osoba %1 neexistuje.")).arg(person.id)};
            if (Status s = checkPersonInput(db, person); !s) return s.error();
            if (*before.value() == person) {
                same = true;
                return Error{};
            }
            if (Status s = rows::updatePerson(db, person); !s) return s.error();
            const auto after = rows::person(db, person.id);
            if (!after || !after.value()) return Error{QStringLiteral("cannot read the personnel")};
            *stored = *after.value();
            return QJsonObject{{QLatin1String("Person"), static_cast<qint64>(person.id)},
                               {QLatin1String("Change"), QStringLiteral("change")},
                               {QLatin1String("Old"), personJson(*before.value())},
                               {QLatin1String("New"), personJson(*stored)}};
        });
    // Unchanged: the caller's person is returned and no entry is written.
    if (same) return person;
    if (!written) return written.error();
    return *stored;
}

Result<std::vector<Person>> SampleBook::personnel() {
    std::vector<Person> list;
    const Status read = records_.readWithin([&](QSqlDatabase& db) -> Status {
        auto all = rows::personnel(db);
        if (!all) return all.error();
        list = std::move(all).value();
        return Ok{};
    });
    if (!read) return read.error();
    return list;
}

// A login that no person holds gives nullopt, not an error.
Result<std::optional<Person>> SampleBook::personOfUser(const QString& user) {
    std::optional<Person> found;
    const Status read = records_.readWithin([&](QSqlDatabase& db) -> Status {
        const auto id = rows::personOfLogin(db, user);
        if (!id) return id.error();
        if (id.value() == 0) return Ok{};
        auto p = rows::person(db, id.value());
        if (!p) return p.error();
        found = std::move(p).value();
        return Ok{};
    });
    if (!read) return read.error();
    return found;
}

// Installs a lookup from a login to the person's name on `records`. The lambda holds `records` by
// reference, so it must not outlive it. Each call builds a short-lived book and does one read; no
// person, or a failing read, gives an empty name.
void nameEntriesByPerson(records::Records& records) {
    records.setPersonOf([&records](const QString& user) {
        const auto person = SampleBook(records).personOfUser(user);
        return person && person.value() ? person.value()->name : QString();
    });
}

}  // namespace rad::samples

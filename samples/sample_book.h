#pragma once

// The samples a laboratory receives, the customers who send them and the
// people who may measure, review and sign: kept in the folder's records
// store beside the journal, every change journaled (kinds "customer",
// "sample", "personnel") in the same transaction as the change itself.
//
// A sample is never deleted. Its life:
//   received -> in work (a saved results row names it) -> evaluated (that
//   row has an activity) -> reported (a test report was issued),
//   or rejected / cancelled, with a reason, from received or in work.
// A rejected or cancelled sample never enters a route table.

#include "core/result.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace rad::records {
class Records;
struct RegisterRow;
}  // namespace rad::records

namespace rad::samples {

enum class SampleState { Received, InWork, Evaluated, Reported, Rejected, Cancelled };
// "received", "in work", "evaluated", "reported", "rejected", "cancelled":
// the names the store, the journal and radtool use.
QString stateName(SampleState state);
std::optional<SampleState> stateFromName(const QString& name);
// The state as a person reads it, through the catalogue ("prijatá", ...).
QString stateText(SampleState state);
// Whether the work may move a sample from one state to the other: only
// forward, and never out of reported, rejected or cancelled.
bool canMove(SampleState from, SampleState to);

// Which program measures a sample: 222Rn (zelvan) or 226Ra (morvik).
enum class Determination { Rn222, Ra226 };
QString determinationName(Determination d);  // "222Rn", "226Ra"
std::optional<Determination> determinationFromName(const QString& name);

struct Customer {
    std::int64_t id = 0;  // given by the store
    QString name;
    QString address;
    QString contact;
    QString email;
    QString phone;
    friend bool operator==(const Customer&, const Customer&) = default;
};

struct Sample {
    QString id;  // the laboratory sample ID, given by the store
    std::int64_t customer = 0;
    QString reference;  // the customer's own
    QString point;      // the sampling point
    QDateTime sampled;  // naive local, to the minute
    QString sampledBy;
    QDateTime received;  // naive local, to the minute
    QString receivedBy;
    QString condition;  // the condition on receipt, free text
    std::optional<double> volume;  // litres
    QString container;
    Determination determination = Determination::Rn222;
    QString note;
    SampleState state = SampleState::Received;
    QString reason;  // why it was rejected or cancelled
    QString station;  // the station that received it; "" in a folder's own store
    friend bool operator==(const Sample&, const Sample&) = default;
};

struct SampleQuery {
    std::optional<SampleState> state;
    std::optional<std::int64_t> customer;
    std::optional<QDate> from;  // received on or after
    std::optional<QDate> to;    // received on or before
    std::optional<QString> text;  // any part of the ID, point, reference or note, ignoring case
    std::optional<Determination> determination;
};

enum class Role { Analyst, Reviewer, Approver };
QString roleName(Role role);  // "analyst", "reviewer", "approver"
std::optional<Role> roleFromName(const QString& name);

struct Authorisation {
    Role role = Role::Analyst;
    QDate from;  // null: since ever
    QDate to;    // null: open-ended
    bool validOn(const QDate& day) const;
    friend bool operator==(const Authorisation&, const Authorisation&) = default;
};

struct Person {
    std::int64_t id = 0;  // given by the store
    QString name;
    QString function;
    QStringList users;          // operating-system login names
    QString certificateSha256;  // lower-case hex of the DER certificate; empty: none
    std::vector<Authorisation> authorisations;
    bool holds(Role role, const QDate& day) const;
    friend bool operator==(const Person&, const Person&) = default;
};

// The customers, samples and personnel of a program folder's records.
// Every write is refused (nothing written, the reason naming the field) when
// its input is not sound; see the .cpp for the rules.
class SampleBook {
public:
    explicit SampleBook(records::Records& records);

    Result<Customer> addCustomer(Customer customer);
    Result<Customer> changeCustomer(const Customer& customer);
    Result<std::vector<Customer>> customers();

    // Gives the sample its laboratory ID (the folder's format, see
    // sample_id.h) and the state "received"; `received` null means now.
    Result<Sample> addSample(Sample sample);
    // Changes what reception may change; the ID and the state stay.
    Result<Sample> changeSample(const Sample& sample);
    Result<Sample> reject(const QString& id, const QString& reason);
    Result<Sample> cancel(const QString& id, const QString& reason);
    Result<std::optional<Sample>> sample(const QString& id);
    Result<std::vector<Sample>> samples(const SampleQuery& query);
    // What a route table of this determination may take: received, not
    // yet measured, neither rejected nor cancelled.
    Result<std::vector<Sample>> offerable(Determination determination);

    // A results file was saved with these rows: a sample a row names becomes
    // "in work", and "evaluated" once that row has an activity. Journals each move.
    Status followSavedRows(const std::vector<records::RegisterRow>& rows);
    // A test report with these samples was issued: each evaluated one becomes
    // "reported" (one that already is stays), each move journaled.
    Status markReported(const QStringList& ids);

    // The personnel list. Changes need the service lock: the caller checks it.
    Result<Person> addPerson(Person person);
    Result<Person> changePerson(const Person& person);
    Result<std::vector<Person>> personnel();
    // The person who logs in as `user`, if the list names one.
    Result<std::optional<Person>> personOfUser(const QString& user);

private:
    Status moveForward(const QString& code, SampleState state);

    records::Records& records_;
};

// Lets every journal entry written by `records` from now on name the person
// of the personnel list who logs in as the entry's user. `records` must
// outlive its use.
void nameEntriesByPerson(records::Records& records);

}  // namespace rad::samples

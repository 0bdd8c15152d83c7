// The laboratory's customers, samples and personnel on the records server:
// tables the server fills from the stations' journal entries, in which each
// station writes its own rows only, and only through its entries.

#include "radtool/journal_command.h"
#include "records/journal.h"
#include "records/postgres_records_store.h"
#include "records/postgres_samples_reader.h"
#include "records/records.h"
#include "records/sqlite_records_store.h"
#include "records_fixture.h"
#include "support/postgres_server.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>

namespace rad::records {

// Lets googletest print a ServerRecord in a failed comparison as its station, its sequence number
// and its object as compact JSON, so a mismatch in the row checks below shows readable values.
void PrintTo(const ServerRecord& r, std::ostream* os) {
    *os << r.station.toStdString() << " " << r.seq << " "
        << QJsonDocument(r.object).toJson(QJsonDocument::Compact).toStdString();
}

namespace {

using test::fixedSeams;
using test::PostgresServer;

// Writes the server settings into the file Records reads in `folder`, so a Records opened on that
// folder sends to the test database. On a failed open the ASSERT only returns from this function,
// and the caller carries on with no settings file.
void writeConfig(const QString& folder, const ServerSettings& settings) {
    QFile f(QDir(folder).filePath(recordsSettingsFileName()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(test::recordsConfig(settings));
}

// ------------------------------------------------------------ the entries

QJsonObject sampleObject(const QString& id, const QString& station, int version) {
    // Versions differ in Volume, Note and State, so a row shows which entry wrote it: version 1
    // has Volume 1.5, an empty Note and State "received"; version 2 has a null Volume, Note
    // "verzia 2" and State "in work".
    return {{QLatin1String("Id"), id},
            {QLatin1String("Customer"), 1},
            {QLatin1String("Reference"), QStringLiteral("Z-7/2026")},
            {QLatin1String("Point"), QStringLiteral("Studňa pri škole")},
            {QLatin1String("Sampled"), QStringLiteral("02.03.2026 07:45")},
            {QLatin1String("SampledBy"), QStringLiteral("Ján Novák")},
            {QLatin1String("Received"), QStringLiteral("02.03.2026 10:20")},
            {QLatin1String("ReceivedBy"), QStringLiteral("laborant")},
            {QLatin1String("Condition"), QStringLiteral("chladená")},
            {QLatin1String("Volume"), version == 1 ? QJsonValue(1.5) : QJsonValue()},
            {QLatin1String("Container"), QStringLiteral("sklo 1 l")},
            {QLatin1String("Determination"), QStringLiteral("222Rn")},
            {QLatin1String("Note"),
             version == 1 ? QString() : QStringLiteral("verzia %1").arg(version)},
            {QLatin1String("State"),
             version == 1 ? QStringLiteral("received") : QStringLiteral("in work")},
            {QLatin1String("Reason"), QString()},
            {QLatin1String("Station"), station}};
}

// Name and Phone end in the version number, so version 1 and version 3 of the same customer (Id 1)
// compare unequal.
QJsonObject customerObject(int version) {
    return {{QLatin1String("Id"), 1},
            {QLatin1String("Name"), QStringLiteral("Obec Dolná Ves %1").arg(version)},
            {QLatin1String("Address"), QStringLiteral("Hlavná 1, 900 01")},
            {QLatin1String("Contact"), QStringLiteral("Mária Kováčová")},
            {QLatin1String("Email"), QStringLiteral("obec@example.sk")},
            {QLatin1String("Phone"), QStringLiteral("+421 2 1234 567%1").arg(version)}};
}

// Every version has one analyst authorisation with an empty To, which leaves it open-ended.
QJsonObject personObject(int version) {
    QJsonArray authorisations{QJsonObject{{QLatin1String("Role"), QStringLiteral("analyst")},
                                          {QLatin1String("From"), QStringLiteral("2026-01-01")},
                                          {QLatin1String("To"), QString()}}};
    // Versions after the first add an approver authorisation with an end date, so a change also
    // grows the nested array the server has to store.
    if (version > 1)
        authorisations.append(QJsonObject{{QLatin1String("Role"), QStringLiteral("approver")},
                                          {QLatin1String("From"), QStringLiteral("2026-03-01")},
                                          {QLatin1String("To"), QStringLiteral("2027-02-28")}});
    // Certificate is empty in version 1 and 64 'a' characters later, which lets a change of that
    // field alone be seen.
    return {{QLatin1String("Id"), 1},
            {QLatin1String("Name"), QStringLiteral("Ing. Eva Horáková")},
            {QLatin1String("Function"), QStringLiteral("analytička %1").arg(version)},
            {QLatin1String("Users"), QJsonArray{QStringLiteral("ehorakova")}},
            {QLatin1String("Certificate"), version > 1 ? QString(64, u'a') : QString()},
            {QLatin1String("Authorisations"), authorisations}};
}

// The details of an entry that makes `object` the new state of what it names.
QJsonObject details(const char* key, const QJsonObject& object, const QString& change) {
    // `key` names the field that carries the Id (Sample, Customer or Person). Old is always null
    // and New is the whole object, so each entry states the full new row.
    return {{QLatin1String(key), object.value(QLatin1String("Id"))},
            {QLatin1String("Change"), change},
            {QLatin1String("Old"), QJsonValue()},
            {QLatin1String("New"), object}};
}

// The canonical payload of an entry of a kind named by its text.
QByteArray payloadOf(std::int64_t seq, const QString& kind, const Origin& origin,
                     const EntryStamp& stamp, const QJsonObject& entryDetails) {
    // Builds a real Save payload and reads it back as JSON. The `.value()` assumes readPayload
    // succeeds on a payload that entryPayload just built.
    QJsonObject o =
        readPayload(entryPayload(seq, Entry{EntryKind::Save, {}, entryDetails}, origin, stamp))
            .value();
    // Overwrites the kind with free text such as "sample" or "personnel". These are kinds that
    // EntryKind itself is not asked to name here.
    o.insert(QLatin1String("kind"), kind);
    // Compact JSON, the same form the payload had before the kind was replaced.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Journals an entry in the station's own store, as the folder's sample book
// does; sendNow then takes it to the server through the spool.
void journalInFolder(Records& records, const QString& kind, const QJsonObject& entryDetails) {
    // The store must be opened before the seams are read, because opening is what names the
    // station.
    RecordsStore* store = records.store();  // opening names the station
    ASSERT_TRUE(store);
    // Origin and stamp come from the fixed seams, so two runs write identical payloads.
    const Origin origin = records.seams().origin;
    const EntryStamp stamp{records.seams().utcNow(), records.seams().localNow()};
    RecordsWrite w;
    // The store assigns the sequence number at write time, so the payload is built lazily. The
    // lambda captures everything by value because it may run after this function's locals are
    // gone.
    w.entry = [=](std::int64_t seq) { return payloadOf(seq, kind, origin, stamp, entryDetails); };
    // The index is built as for a Save and then given the same free-text kind as the payload.
    // Otherwise the index column and the payload's kind would disagree.
    w.index = entryIndex(Entry{EntryKind::Save, {}, entryDetails}, stamp);
    w.index.kind = kind;
    // The message of a failed write is printed, so a server refusal shows its reason in the test
    // output.
    const Result<WriteOutcome> written = store->write(w);
    ASSERT_TRUE(written) << written.error().message.toStdString();
}

// Fixed origin values for every station, with only the last field varying. That field is the one
// the server compares against the journal row's station.
Origin originOf(const QString& station) {
    return {QStringLiteral("laborant"), QStringLiteral("pc"),   QStringLiteral("zelvan"),
            QStringLiteral("7.2.0"),    QStringLiteral("/lab"), station};
}

// 09:00 UTC and 10:00 local time on the given day of March 2026. The day separates entries in
// time, as stampOn(1) against stampOn(3) does below.
EntryStamp stampOn(int day) {
    return {QDateTime(QDate(2026, 3, day), QTime(9, 0), QTimeZone::utc()),
            QDateTime(QDate(2026, 3, day), QTime(10, 0))};
}

// An INSERT of a journal entry as a tool outside the program would write it.
QString journalInsert(const QString& station, std::int64_t seq, const QString& kind,
                      const QByteArray& payload) {
    // The utc and local columns are read back from the payload, so the row's columns agree with
    // what the payload says.
    const QJsonObject o = readPayload(payload).value();
    // The payload is dollar-quoted between $entry$ markers, so quotes inside the JSON need no
    // escaping. The last arg call fills %3 to %6 in one pass, so a '%' inside the payload text is
    // never taken as a marker.
    return QStringLiteral(
               "INSERT INTO journal (station, seq, utc, local, kind, file, route, row, payload, "
               "hash) VALUES ('%1', %2, '%3', '%4', '%5', '', 0, 0, $entry$%6$entry$, 'h');")
        .arg(station)
        .arg(seq)
        .arg(o.value(QLatin1String("utc")).toString(), o.value(QLatin1String("local")).toString(),
             kind, QString::fromUtf8(payload));
}

// A well-formed entry: the origin names the same station as the row, stamped on day 1. Only the
// kind and the details vary.
QString journalInsert(const QString& station, std::int64_t seq, const QString& kind,
                      const QJsonObject& entryDetails) {
    return journalInsert(station, seq, kind,
                         payloadOf(seq, kind, originOf(station), stampOn(1), entryDetails));
}

// A role that writes a second station on the test's database.
void addStation(PostgresServer& server, const QString& db, const QString& station,
                const QString& role) {
    // The DO block creates the login role only when it is missing, so a second call with the same
    // role does not fail. Membership in radlab_station gives it that role's rights, and
    // radlab_bind_station is then called with the station and the role.
    QString output;
    ASSERT_TRUE(server.sql(
        db,
        QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = '%1') "
                       "THEN CREATE ROLE %1 LOGIN IN ROLE radlab_station; END IF; END $$;\n"
                       "SELECT radlab_bind_station('%2', '%1');")
            .arg(role, station),
        &output))
        << output.toStdString();
}

// Tuples-only, unaligned output leaves bare values, with columns joined by '|' and each result on
// its own line. For example, four selected values give "1|1|1|received", and two one-value queries
// give "1\n0".
QString scalar(PostgresServer& server, const QString& db, const QString& query) {
    QString output;
    EXPECT_TRUE(server.sql(
        db, QStringLiteral("\\pset tuples_only on\n\\pset format unaligned\n") + query, &output))
        << output.toStdString();
    return output.trimmed();
}

// Returns nullptr after recording a failure, so callers can follow with ASSERT_TRUE on the
// pointer.
std::unique_ptr<PostgresSamplesReader> reader(const ServerSettings& settings) {
    auto opened = PostgresSamplesReader::open(settings);
    EXPECT_TRUE(opened) << opened.error().message.toStdString();
    return opened ? std::move(opened).value() : nullptr;
}

// What a role may do, as psql says it: a statement that ran and, when it
// writes, changed at least one row. The statement is undone after.
bool allowed(PostgresServer& server, const QString& db, const QString& statement,
             const QString& role, QString* said) {
    // Matches psql's command tag and captures its row count; "INSERT 0 n" carries an oid of 0
    // before the count. MultilineOption lets ^ and $ match at each line of psql's output.
    static const QRegularExpression changed(QStringLiteral("^(?:INSERT 0|UPDATE|DELETE) (\\d+)$"),
                                            QRegularExpression::MultilineOption);
    // QUIET off makes psql print the command tags. BEGIN and ROLLBACK undo whatever the statement
    // did, and `role` runs it under that login.
    const bool ran = server.sql(
        db, QStringLiteral("\\set QUIET off\nBEGIN;\n%1\nROLLBACK;\n").arg(statement), said, role);
    // Only the first tag is looked at, which is enough because each checked statement is a single
    // one. BEGIN and ROLLBACK do not match the pattern.
    const QRegularExpressionMatch tag = changed.match(*said);
    // A statement that ran but changed nothing counts as refused. For example, an UPDATE the
    // server lets run but whose filter leaves no row prints "UPDATE 0" and returns false. A SELECT
    // or TRUNCATE has no such tag, so it counts as allowed whenever it ran.
    return ran && (!tag.hasMatch() || tag.captured(1).toInt() > 0);
}

// --------------------------------------------------------------- the kinds

struct Kind {
    // Also the text written to the journal's kind column and to the payload's kind.
    const char* kind;   // as the journal names it
    // The table name the test writes into its SQL statements.
    const char* table;  // on the server
    // The details field that holds the Id; it is passed to details() as its key.
    const char* key;    // of the ID in the entry's details
    // Builds the entry's New object for a version, and also the object a row is expected to hold.
    std::function<QJsonObject(int version)> object;
    // Reads that kind's table through the samples reader.
    std::function<Result<std::vector<ServerRecord>>(PostgresSamplesReader&)> rows;
};

// The sample object needs the station, so it is captured. The customer and personnel objects do
// not carry one, so their builders are used directly.
std::vector<Kind> kinds(const QString& station) {
    return {
        {"sample", "samples", "Sample",
         [station](int version) {
             return sampleObject(QStringLiteral("K1-2026-0001"), station, version);
         },
         [](PostgresSamplesReader& r) { return r.samples(); }},
        {"customer", "customers", "Customer", customerObject,
         [](PostgresSamplesReader& r) { return r.customers(); }},
        {"personnel", "personnel", "Person", personObject,
         [](PostgresSamplesReader& r) { return r.personnel(); }},
    };
}

// ------------------------------------------------------------------ tests

// Sent through the station's spool: the entry that adds it, one that
// changes it, the same entries sent again, and entries that arrive out of
// order (written by hand: the spool sends in order).
TEST(ServerSamples, EachKindLandsInItsTableAndOnlyANewerEntryChangesIt) {
    // `server` is the test database server used for the rest of the test.
    RAD_NEED_POSTGRESQL(server);
    for (const Kind& k : kinds(QStringLiteral("k1"))) {
        SCOPED_TRACE(k.kind);
        // A fresh database for each kind, so each kind's entries start at sequence 1 with empty
        // tables.
        const ServerSettings settings = server->newDatabase(QStringLiteral("k1"));
        QTemporaryDir dir;
        writeConfig(dir.path(), settings);
        // Fixed seams give a fixed origin and clock, so the payloads compare exactly.
        Records records(dir.path(), fixedSeams(dir.path()));
        const QString kind = QLatin1String(k.kind);
        // Reads through the auditor's settings and expects exactly one row, written by station k1
        // at `seq`, holding that version's object. An ASSERT in the lambda leaves only the lambda.
        auto held = [&](std::int64_t seq, int version) {
            auto r = reader(server->auditor(settings));
            ASSERT_TRUE(r);
            const auto rows = k.rows(*r);
            ASSERT_TRUE(rows) << rows.error().message.toStdString();
            ASSERT_EQ(rows->size(), 1u);
            EXPECT_EQ(rows->front(), (ServerRecord{QStringLiteral("k1"), seq, k.object(version)}))
                << QJsonDocument(rows->front().object).toJson().toStdString();
        };

        // Sequence 1 adds version 1. sendNow carries it from the local journal through the spool
        // to the server.
        journalInFolder(records, kind, details(k.key, k.object(1), QStringLiteral("add")));
        ASSERT_TRUE(records.sendNow());
        held(1, 1);
        // Sequence 2 changes the row to version 2.
        journalInFolder(records, kind, details(k.key, k.object(2), QStringLiteral("change")));
        ASSERT_TRUE(records.sendNow());
        held(2, 2);

        // A spool retried: the server has both entries, and nothing moves.
        auto station = PostgresRecordsStore::open(settings);
        ASSERT_TRUE(station);
        // Every row of the local journal, rebuilt as spool entries with their hashes.
        const auto sent = records.store()->journalRows({});
        ASSERT_TRUE(sent);
        std::vector<SpoolEntry> again;
        for (const JournalRow& row : sent.value())
            again.push_back({row.seq, row.columns, row.payload, row.hash});
        ASSERT_EQ(again.size(), 2u);
        // Reversed, so the resend also arrives newest first. The server already has both entries,
        // so it adds none and the row stays at version 2.
        std::reverse(again.begin(), again.end());
        const Result<int> added = station.value()->sendEntries(QStringLiteral("k1"), again);
        ASSERT_TRUE(added) << added.error().message.toStdString();
        EXPECT_EQ(added.value(), 0);
        held(2, 2);

        // Entry 9 and then entry 8: the later number stays.
        QString output;
        // The station's own login: the inserts below are written as the station would write them.
        const QString role = settings.user;
        // Sequence 9 with version 3 arrives before sequence 8 with version 1, in one statement.
        // held(9, 3) then shows that the older number did not overwrite the row.
        ASSERT_TRUE(
            server->sql(settings.dbname,
                        journalInsert(QStringLiteral("k1"), 9, kind,
                                      details(k.key, k.object(3), QStringLiteral("change"))) +
                            journalInsert(QStringLiteral("k1"), 8, kind,
                                          details(k.key, k.object(1), QStringLiteral("change"))),
                        &output, role))
            << output.toStdString();
        held(9, 3);
    }
}

// Who may do what to the tables: station k1's own role, station k2's role
// and the auditor. Every statement is undone after; the last check is that
// the tables hold what they held before.
TEST(ServerSamples, OnlyAStationsOwnEntriesWriteItsRowsAndNoRoleWritesTheTables) {
    // `server` is the test database server used for the rest of the test.
    RAD_NEED_POSTGRESQL(server);
    const ServerSettings k1 = server->newDatabase(QStringLiteral("k1"));
    const QString db = k1.dbname;
    // Station k2 shares the database with k1 under its own login, k2_login.
    addStation(*server, db, QStringLiteral("k2"), QStringLiteral("k2_login"));
    QString output;
    QString setup;
    std::int64_t seq = 0;
    // Sequences 1 to 3 hold one add for each kind, so each table starts with one row.
    for (const Kind& k : kinds(QStringLiteral("k1")))
        setup += journalInsert(QStringLiteral("k1"), ++seq, QLatin1String(k.kind),
                               details(k.key, k.object(1), QStringLiteral("add")));
    ASSERT_TRUE(server->sql(db, setup, &output)) << output.toStdString();
    // A snapshot of the three counts and the sample's state, compared again at the end.
    const QString before = scalar(
        *server, db,
        QStringLiteral("SELECT (SELECT count(*) FROM samples), (SELECT count(*) FROM customers), "
                       "(SELECT count(*) FROM personnel), (SELECT state FROM samples);"));
    ASSERT_EQ(before, QStringLiteral("1|1|1|received"));

    // A new sample from k1, at sequence 10, with an Id not yet held.
    const QString k1Sample =
        journalInsert(QStringLiteral("k1"), 10, QStringLiteral("sample"),
                      details("Sample", sampleObject("K1-2026-0002", QStringLiteral("k1"), 1),
                              QStringLiteral("add")));
    // k2's first entry, adding a sample under a k2 Id.
    const QString k2Sample =
        journalInsert(QStringLiteral("k2"), 1, QStringLiteral("sample"),
                      details("Sample", sampleObject("K2-2026-0001", QStringLiteral("k2"), 1),
                              QStringLiteral("add")));
    // One statement and the expected result for each role.
    struct Case {
        QString statement;
        // The expected results for station k1's login, k2's login and auditor_login.
        bool own, other, auditor;
    };
    // The three reads work for every role. Each journal insert works only for the login bound to
    // the station the entry names. Every direct write and the direct call to radlab_apply_entry
    // are refused for all three roles.
    std::vector<Case> cases = {
        {QStringLiteral("SELECT count(*) FROM samples;"), true, true, true},
        {QStringLiteral("SELECT count(*) FROM customers;"), true, true, true},
        {QStringLiteral("SELECT count(*) FROM personnel;"), true, true, true},
        // Through the journal, under the role's own station only.
        {k1Sample, true, false, false},
        {k2Sample, false, true, false},
        // Not even its own station's rows by hand.
        {QStringLiteral("INSERT INTO samples SELECT station, 'K1-2026-0003', customer, "
                        "reference, point, sampled, sampled_by, received, received_by, "
                        "condition, volume, container, determination, note, state, reason, seq "
                        "FROM samples;"),
         false, false, false},
        {QStringLiteral("UPDATE samples SET state = 'reported';"), false, false, false},
        {QStringLiteral("UPDATE samples SET station = 'k2';"), false, false, false},
        {QStringLiteral("DELETE FROM samples;"), false, false, false},
        {QStringLiteral("TRUNCATE samples;"), false, false, false},
        {QStringLiteral("UPDATE customers SET name = 'x';"), false, false, false},
        {QStringLiteral("DELETE FROM customers;"), false, false, false},
        {QStringLiteral("INSERT INTO personnel SELECT station, 2, name, function, users, "
                        "certificate, authorisations, seq FROM personnel;"),
         false, false, false},
        {QStringLiteral("UPDATE personnel SET certificate = 'b';"), false, false, false},
        {QStringLiteral("DELETE FROM personnel;"), false, false, false},
        // The trigger's work, asked for by hand.
        {QStringLiteral("SELECT radlab_apply_entry(j) FROM journal j;"), false, false, false},
    };
    // The order matters: the expected result is picked by comparing `who` with the first and
    // second entries.
    const std::vector<std::pair<const char*, QString>> roles = {
        {"own station", k1.user},
        {"other station", QStringLiteral("k2_login")},
        {"auditor", QStringLiteral("auditor_login")}};
    for (const Case& c : cases) {
        for (const auto& [who, role] : roles) {
            SCOPED_TRACE(who);
            SCOPED_TRACE(c.statement.toStdString());
            // Maps the role's name to its column of the case.
            const bool expected = who == roles[0].first   ? c.own
                                  : who == roles[1].first ? c.other
                                                          : c.auditor;
            QString said;
            // On a mismatch, psql's own output is printed to show why.
            EXPECT_EQ(allowed(*server, db, c.statement, role, &said), expected)
                << said.toStdString();
            // Each table holds exactly one row at this point, so an allowed count must print a 1.
            if (c.statement.startsWith(QLatin1String("SELECT count")) && expected)
                EXPECT_TRUE(said.contains(QLatin1String(" 1\n"))) << said.toStdString();
        }
    }

    // A write grant given by mistake still writes nothing: no policy lets it.
    ASSERT_TRUE(server->sql(
        db, QStringLiteral("GRANT INSERT, UPDATE, DELETE ON samples TO radlab_station;"), &output))
        << output.toStdString();
    // After the grant, these writes still come back refused for k1's login, whether they fail or
    // change no row.
    for (const char* statement :
         {"INSERT INTO samples SELECT station, 'K1-2026-0003', customer, reference, point, "
          "sampled, sampled_by, received, received_by, condition, volume, container, "
          "determination, note, state, reason, seq FROM samples;",
          "UPDATE samples SET state = 'reported';", "DELETE FROM samples;"}) {
        SCOPED_TRACE(statement);
        QString said;
        EXPECT_FALSE(allowed(*server, db, QString::fromLatin1(statement), k1.user, &said))
            << said.toStdString();
    }
    // The grant is taken back, so the final comparison sees the database as set up.
    ASSERT_TRUE(server->sql(
        db, QStringLiteral("REVOKE INSERT, UPDATE, DELETE ON samples FROM radlab_station;"),
        &output));
    // All statements were rolled back and every direct write refused, so the counts and the state
    // are as before.
    EXPECT_EQ(
        scalar(*server, db,
               QStringLiteral("SELECT (SELECT count(*) FROM samples), (SELECT count(*) FROM "
                              "customers), (SELECT count(*) FROM personnel), (SELECT state FROM "
                              "samples);")),
        before);
}

// Two stations, one laboratory: what each received is in one list, and a
// sample ID one holds is refused to the other, with the whole send, and
// the station's notice says why.
TEST(ServerSamples, TheLaboratorySeesEveryStationsSamplesAndAnIdIsOneStations) {
    // `server` is the test database server used for the rest of the test.
    RAD_NEED_POSTGRESQL(server);
    const ServerSettings k1 = server->newDatabase(QStringLiteral("k1"));
    // k2 reuses k1's database and server settings and differs only in its login and station.
    ServerSettings k2 = k1;
    k2.user = QStringLiteral("k2_login");
    k2.station = QStringLiteral("k2");
    addStation(*server, k1.dbname, k2.station, k2.user);

    // A separate folder for each station, each with its own local journal and spool.
    QTemporaryDir dir1, dir2;
    writeConfig(dir1.path(), k1);
    writeConfig(dir2.path(), k2);
    QStringList notices;
    // Collects each notice the first station shows, to check the status-line text.
    Records first(dir1.path(), fixedSeams(dir1.path()),
                  [&notices](const QString& text) { notices << text; });
    Records second(dir2.path(), fixedSeams(dir2.path()));
    // The two samples differ in Received (1 March against 3 March) and in the fields that version
    // 2 changes. The late one also has Determination 226Ra and Customer 2, so each filter below
    // picks out a single sample.
    QJsonObject early = sampleObject(QStringLiteral("K1-2026-0001"), QStringLiteral("k1"), 1);
    early.insert(QLatin1String("Received"), QStringLiteral("01.03.2026 08:00"));
    QJsonObject late = sampleObject(QStringLiteral("K2-2026-0001"), QStringLiteral("k2"), 2);
    late.insert(QLatin1String("Received"), QStringLiteral("03.03.2026 12:00"));
    late.insert(QLatin1String("Determination"), QStringLiteral("226Ra"));
    late.insert(QLatin1String("Customer"), 2);
    // Each station journals and sends its own sample first, so each Id is held by the station that
    // received it.
    journalInFolder(first, QStringLiteral("sample"), details("Sample", early, "add"));
    journalInFolder(second, QStringLiteral("sample"), details("Sample", late, "add"));
    ASSERT_TRUE(first.sendNow());
    ASSERT_TRUE(second.sendNow());

    // k1 receives a sample under k2's ID, beside a customer of its own.
    journalInFolder(first, QStringLiteral("customer"),
                    details("Customer", customerObject(1), QStringLiteral("add")));
    // k1 journals a customer (its entry 2) and then a sample under k2's Id (its entry 3).
    QJsonObject clash = sampleObject(QStringLiteral("K2-2026-0001"), QStringLiteral("k1"), 1);
    journalInFolder(first, QStringLiteral("sample"), details("Sample", clash, "add"));
    // The send fails as a whole: the refused entry 3 also keeps entry 2 off the server.
    const Result<SendOutcome> refused = first.sendNow();
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().message.contains(QLatin1String(
        "sample ID K2-2026-0001 is held by station k2; no other station may receive")))
        << refused.error().message.toStdString();
    // One line in the status line: the server's reason without where it was raised.
    ASSERT_EQ(notices.size(), 1);
    // The notice is the program's heading followed by the server's reason, naming the entry and
    // the station, with nothing about where the error was raised.
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("Záznamy sa nedajú odoslať na server")) &&
                notices[0].endsWith(QLatin1String(
                    ": cannot add to the journal: journal entry 3 of station k1: sample ID "
                    "K2-2026-0001 is held by station k2; no other station may receive a sample "
                    "under it")))
        << notices[0].toStdString();
    // k1's journal on the server still holds only its first entry, and no customer row was
    // written.
    EXPECT_EQ(scalar(*server, k1.dbname,
                     QStringLiteral("SELECT count(*) FROM journal WHERE station = 'k1';"
                                    "SELECT count(*) FROM customers;")),
              QStringLiteral("1\n0"));
    // radtool's sync says the same, as a refusal.
    std::ostringstream out, err;
    // Exit code 2 is what the sync command returns for this refusal, with the server's reason
    // written to err.
    EXPECT_EQ(runJournalCommand(dir1.path(), {QStringLiteral("sync")}, out, err), 2);
    EXPECT_NE(err.str().find("sample ID K2-2026-0001 is held by station k2"), std::string::npos)
        << err.str();

    // The auditor reads every station's rows, so both samples come back.
    auto auditor = reader(server->auditor(k1));
    ASSERT_TRUE(auditor);
    const auto all = auditor->samples();
    ASSERT_TRUE(all) << all.error().message.toStdString();
    ASSERT_EQ(all->size(), 2u);
    // k1's sample comes first, then k2's, each from its own station's sequence 1.
    EXPECT_EQ(all->at(0), (ServerRecord{QStringLiteral("k1"), 1, early}));
    EXPECT_EQ(all->at(1), (ServerRecord{QStringLiteral("k2"), 1, late}));
    // A lookup by Id returns the row of the station that holds that Id.
    const auto one = auditor->sample(QStringLiteral("K2-2026-0001"));
    ASSERT_TRUE(one && *one);
    EXPECT_EQ((*one)->station, QStringLiteral("k2"));
    // An Id nobody holds comes back as an empty result, not as an error.
    EXPECT_FALSE(auditor->sample(QStringLiteral("K9-2026-0001")).value());

    // A filter and the Ids it should return, in order.
    struct Query {
        const char* name;
        ServerSampleQuery query;
        QStringList ids;
    };
    const QStringList both = {QStringLiteral("K1-2026-0001"), QStringLiteral("K2-2026-0001")};
    const QStringList k1Only = {QStringLiteral("K1-2026-0001")};
    const QStringList k2Only = {QStringLiteral("K2-2026-0001")};
    // Worked cases: from 3 March keeps only the sample received 03.03 at 12:00, so the bound is
    // inclusive. Only 2 March matches neither sample. "2026%1" would match "K1-2026-0001" if %
    // were a wildcard, so the empty result shows it is searched as a plain character.
    const std::vector<Query> queries = {
        {"everything", {}, both},
        {"station", {.station = QStringLiteral("k2")}, k2Only},
        {"state", {.state = QStringLiteral("in work")}, k2Only},
        {"customer", {.customer = 1}, k1Only},
        {"received from, inclusive", {.from = QDate(2026, 3, 3)}, k2Only},
        {"received to, inclusive", {.to = QDate(2026, 3, 1)}, k1Only},
        {"a day between", {.from = QDate(2026, 3, 2), .to = QDate(2026, 3, 2)}, {}},
        {"text ignoring case", {.text = QStringLiteral("STUDŇA")}, both},
        {"text in the note", {.text = QStringLiteral("VERZIA 2")}, k2Only},
        {"a percent sign is a percent sign", {.text = QStringLiteral("2026%1")}, {}},
        {"determination", {.determination = QStringLiteral("226Ra")}, k2Only},
    };
    // Each filter reads through the auditor and compares only the Ids, in the order returned.
    for (const Query& q : queries) {
        SCOPED_TRACE(q.name);
        const auto found = auditor->samples(q.query);
        ASSERT_TRUE(found) << found.error().message.toStdString();
        QStringList ids;
        for (const ServerRecord& r : found.value())
            ids << r.object.value(QLatin1String("Id")).toString();
        EXPECT_EQ(ids, q.ids);
    }
}

// Payloads the tables cannot take are refused with the entry, named; the
// journal and the tables stay as they were.
TEST(ServerSamples, AnEntryTheTablesCannotTakeIsRefusedAndSaysWhy) {
    RAD_NEED_POSTGRESQL(server);
    const ServerSettings k1 = server->newDatabase(QStringLiteral("k1"));
    const QString k1Name = QStringLiteral("k1");
    // Version 1 of k1's sample with one field replaced, wrapped as an add entry.
    auto sampleWith = [&](const char* key, const QJsonValue& value) {
        QJsonObject o = sampleObject(QStringLiteral("K1-2026-0001"), k1Name, 1);
        o.insert(QLatin1String(key), value);
        return details("Sample", o, QStringLiteral("add"));
    };
    // Details with no New key at all, unlike a New that is null.
    QJsonObject noNew = sampleWith("Note", QJsonValue());
    noNew.remove(QLatin1String("New"));
    // An insert and the phrase its refusal must contain.
    struct Case {
        const char* name;
        QString statement;
        const char* phrase;
    };
    // Each insert is a single entry 1 of station k1, broken in one way. Dates are read as
    // dd.mm.yyyy hh:mm, so an ISO form is refused. 30 February fails the same check, because the
    // day does not exist.
    const std::vector<Case> cases = {
        {"a payload of another kind",
         journalInsert(k1Name, 1, QStringLiteral("sample"),
                       payloadOf(1, QStringLiteral("customer"), originOf(k1Name), stampOn(1),
                                 sampleWith("Note", QString()))),
         "its payload is of kind customer, its kind column says sample"},
        {"a payload of another station",
         journalInsert(k1Name, 1, QStringLiteral("sample"),
                       payloadOf(1, QStringLiteral("sample"), originOf(QStringLiteral("k2")),
                                 stampOn(1), sampleWith("Note", QString()))),
         "its payload names station k2"},
        {"no New object", journalInsert(k1Name, 1, QStringLiteral("sample"), noNew),
         "its details hold no New object"},
        {"no ID", journalInsert(k1Name, 1, QStringLiteral("sample"), sampleWith("Id", QString())),
         "its sample has no Id"},
        {"a customer's ID as text",
         journalInsert(k1Name, 1, QStringLiteral("customer"),
                       details("Customer",
                               QJsonObject{{QLatin1String("Id"), QStringLiteral("1")},
                                           {QLatin1String("Name"), QStringLiteral("x")}},
                               QStringLiteral("add"))),
         "Id is not a whole number"},
        {"a customer number as text",
         journalInsert(k1Name, 1, QStringLiteral("sample"),
                       sampleWith("Customer", QStringLiteral("Obec"))),
         "Customer is not a whole number"},
        {"a volume as text",
         journalInsert(k1Name, 1, QStringLiteral("sample"),
                       sampleWith("Volume", QStringLiteral("1,5 l"))),
         "Volume is not a number"},
        {"a time in another form",
         journalInsert(k1Name, 1, QStringLiteral("sample"),
                       sampleWith("Sampled", QStringLiteral("2026-03-02 07:45"))),
         "Sampled is not a time dd.mm.yyyy hh:mm: 2026-03-02 07:45"},
        {"a day that does not exist",
         journalInsert(k1Name, 1, QStringLiteral("sample"),
                       sampleWith("Received", QStringLiteral("30.02.2026 10:00"))),
         "Received is not a time dd.mm.yyyy hh:mm: 30.02.2026 10:00"},
        {"a person's users not a list",
         journalInsert(k1Name, 1, QStringLiteral("personnel"),
                       details("Person",
                               QJsonObject{{QLatin1String("Id"), 1},
                                           {QLatin1String("Users"), QStringLiteral("ehorakova")}},
                               QStringLiteral("add"))),
         "Users is not a list"},
    };
    // Each insert is run under k1's own login. It must be refused, with the message naming entry 1
    // of station k1 and then the phrase.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString said;
        EXPECT_FALSE(allowed(*server, k1.dbname, c.statement, k1.user, &said));
        EXPECT_TRUE(said.contains(QStringLiteral("journal entry 1 of station k1: ") +
                                  QLatin1String(c.phrase)))
            << said.toStdString();
    }
    // Without the key at all, or with null: an empty text, no time, no volume.
    QJsonObject sparse{{QLatin1String("Id"), QStringLiteral("K1-2026-0001")},
                       {QLatin1String("Volume"), QJsonValue()}};
    // An entry holding only the Id and a null Volume is accepted.
    QString output;
    ASSERT_TRUE(server->sql(k1.dbname,
                            journalInsert(k1Name, 1, QStringLiteral("sample"),
                                          details("Sample", sparse, QStringLiteral("add"))),
                            &output, k1.user))
        << output.toStdString();
    // The station's own settings can read the samples table too.
    auto r = reader(k1);
    ASSERT_TRUE(r);
    const auto rows = r->samples();
    ASSERT_TRUE(rows && rows->size() == 1u);
    const QJsonObject held = rows->front().object;
    // A missing time comes back as an empty text, not as null.
    EXPECT_EQ(held.value(QLatin1String("Sampled")), QJsonValue(QString()));
    // A missing text field comes back as an empty text.
    EXPECT_EQ(held.value(QLatin1String("Point")), QJsonValue(QString()));
    // A null Volume comes back as null.
    EXPECT_TRUE(held.value(QLatin1String("Volume")).isNull());
    // A missing Customer comes back as null rather than 0.
    EXPECT_TRUE(held.value(QLatin1String("Customer")).isNull());
}

// A program newer than its server's schema says what is missing.
TEST(ServerSamples, AServerWithoutTheTablesSaysSo) {
    // `server` is the test database server used for the rest of the test.
    RAD_NEED_POSTGRESQL(server);
    const ServerSettings k1 = server->newDatabase(QStringLiteral("k1"));
    QString output;
    // Without the personnel table, opening the reader must fail.
    ASSERT_TRUE(server->sql(k1.dbname, QStringLiteral("DROP TABLE personnel;"), &output))
        << output.toStdString();
    // The open fails and its message names the missing table.
    const auto opened = PostgresSamplesReader::open(k1);
    ASSERT_FALSE(opened);
    EXPECT_TRUE(opened.error().message.contains(QLatin1String("the server keeps no personnel")))
        << opened.error().message.toStdString();
}

// A server upgraded after its stations had sent such entries: running
// schema.sql again fills the tables from the journal. A sample ID two
// stations used before the tables existed stays with the first and is named.
TEST(ServerSamples, RunningTheSchemaAgainFillsTheTablesFromTheJournal) {
    // `server` is the test database server used for the rest of the test.
    RAD_NEED_POSTGRESQL(server);
    const ServerSettings k1 = server->newDatabase(QStringLiteral("k1"));
    const QString db = k1.dbname;
    QString output;
    // With the trigger dropped, the inserts below land in the journal but fill no table.
    ASSERT_TRUE(server->sql(db, QStringLiteral("DROP TRIGGER journal_derive ON journal;"), &output))
        << output.toStdString();
    // The same sample in versions 1 and 2, written at k1's sequences 1 and 2.
    const QJsonObject taken = sampleObject(QStringLiteral("K1-2026-0001"), QStringLiteral("k1"), 1);
    const QJsonObject changed =
        sampleObject(QStringLiteral("K1-2026-0001"), QStringLiteral("k1"), 2);
    // k1 adds, changes and records a person. k2 then adds the same sample Id, stamped a day after
    // k1's add.
    ASSERT_TRUE(server->sql(
        db,
        journalInsert(QStringLiteral("k1"), 1, QStringLiteral("sample"),
                      payloadOf(1, QStringLiteral("sample"), originOf(QStringLiteral("k1")),
                                stampOn(1), details("Sample", taken, QStringLiteral("add")))) +
            journalInsert(QStringLiteral("k1"), 2, QStringLiteral("sample"),
                          payloadOf(2, QStringLiteral("sample"), originOf(QStringLiteral("k1")),
                                    stampOn(3), details("Sample", changed, "change"))) +
            journalInsert(
                QStringLiteral("k1"), 3, QStringLiteral("personnel"),
                payloadOf(3, QStringLiteral("personnel"), originOf(QStringLiteral("k1")),
                          stampOn(3), details("Person", personObject(2), QStringLiteral("add")))) +
            journalInsert(QStringLiteral("k2"), 1, QStringLiteral("sample"),
                          payloadOf(1, QStringLiteral("sample"), originOf(QStringLiteral("k2")),
                                    stampOn(2), details("Sample", taken, QStringLiteral("add")))),
        &output))
        << output.toStdString();
    // The journal holds the entries, but the samples table is still empty.
    ASSERT_EQ(scalar(*server, db, QStringLiteral("SELECT count(*) FROM samples;")),
              QStringLiteral("0"));

    // Run twice: the second run must leave the tables as the first did and warn about k2's entry
    // again.
    const QString schemaText = PostgresServer::schema();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(server->sql(db, schemaText, &output)) << output.toStdString();
        // The warning names k2's entry and the station that keeps the Id.
        EXPECT_TRUE(output.contains(QLatin1String(
            "WARNING:  journal entry 1 of station k2: sample ID K1-2026-0001 is held by station "
            "k1")))
            << output.toStdString();
        auto r = reader(server->auditor(k1));
        ASSERT_TRUE(r);
        const auto samples = r->samples();
        ASSERT_TRUE(samples);
        ASSERT_EQ(samples->size(), 1u);
        // Only k1's row, in the version of its sequence 2. k2's clashing add was not applied.
        EXPECT_EQ(samples->front(), (ServerRecord{QStringLiteral("k1"), 2, changed}));
        const auto people = r->personnel();
        ASSERT_TRUE(people);
        ASSERT_EQ(people->size(), 1u);
        // The personnel entry is derived too, holding version 2's object.
        EXPECT_EQ(people->front().object, personObject(2));
    }
    // And the trigger is back.
    ASSERT_TRUE(server->sql(db,
                            journalInsert(QStringLiteral("k1"), 4, QStringLiteral("customer"),
                                          details("Customer", customerObject(1), "add")),
                            &output, k1.user))
        << output.toStdString();
    // Inserted as k1's login after the schema runs: a customer row appearing shows the trigger
    // again fills the tables as entries arrive.
    EXPECT_EQ(scalar(*server, db, QStringLiteral("SELECT count(*) FROM customers;")),
              QStringLiteral("1"));
}

}  // namespace
}  // namespace rad::records

// The records on a PostgreSQL server beside the folder's own SQLite store:
// the same behaviour on both, the server's roles, a server that goes away
// in the middle of a run, and several stations at once.

#include "radtool/journal_command.h"
#include "radtool/register_command.h"
#include "records/journal.h"
#include "records/postgres_records_store.h"
#include "records/records.h"
#include "records/records_config.h"
#include "records/spool_send.h"
#include "records/sqlite_records_store.h"
#include "records_fixture.h"
#include "support/postgres_server.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

namespace rad::records {
namespace {

using test::fixedSeams;

// Replaces the folder's settings file with the given text. A failed open ends only this helper, so
// callers carry on without a settings file. QFile closes and flushes the file when it goes out of
// scope, before the caller creates a Records on the folder.
void writeConfig(const QString& folder, const QByteArray& text) {
    QFile f(QDir(folder).filePath(recordsSettingsFileName()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Each entry's payload holds its own number n, so no two saves in a run have the same payload.
Entry saveEntry(const QString& file, int n) {
    return {EntryKind::Save, {file, 0, 0}, QJsonObject{{QLatin1String("n"), n}}};
}

// Builds one register row whose sample code, description and day all follow n. The day is day n of
// the month, so the date-range query further down picks rows by n alone.
RegisterRow row(const QString& file, int n, const QVariant& activity) {
    RegisterRow r;
    r.file = file;
    r.route = 1;
    r.row = n;
    r.kind = QStringLiteral("VZO");
    r.sampleCode = QStringLiteral("V-%1").arg(n);
    r.description = QStringLiteral("Studňa č. %1").arg(n);
    r.chamber = QStringLiteral("K1");
    r.sampling = QStringLiteral("01.03.2024 08:00");
    r.day = QDate(2024, 3, n);
    r.activity = activity;
    // For example, n = 2 gives 2.1, which the search later compares against QVariant(2.1) exactly.
    r.uncertainty = 0.1 + n;  // not a short decimal: must come back as the same double
    r.nda = QStringLiteral("< MDA");
    return r;
}

// Sums up one server's journal. whole stays true only if no station's chain reported a first bad
// entry. stations lists names in the order verifyStations returns them.
struct ServerChecks {
    std::int64_t entries = 0;
    bool whole = false;
    QStringList stations;
};

// Reads every journal row and every chain head through a fresh connection, then checks each
// station's chain. If the connection fails, it returns the defaults: zero entries and whole false.
ServerChecks checkServer(const ServerSettings& settings) {
    ServerChecks checks;
    auto server = PostgresRecordsStore::open(settings);
    EXPECT_TRUE(server) << server.error().message.toStdString();
    if (!server) return checks;
    const auto rows = server.value()->journalRows({});
    const auto heads = server.value()->journalHeads();
    EXPECT_TRUE(rows && heads);
    checks.entries = static_cast<std::int64_t>(rows->size());
    checks.whole = true;
    // Each chain that breaks adds its own failure naming the station. The caller still gets the
    // counts, so it can check them as well.
    for (const StationCheck& c : verifyStations(rows.value(), heads.value())) {
        checks.stations << c.station;
        if (c.check.firstBad) {
            checks.whole = false;
            ADD_FAILURE() << c.station.toStdString() << ": " << c.check.message().toStdString();
        }
    }
    return checks;
}

// Runs the journal command in-process and captures both of its streams. The exit codes the tests
// expect are 0 when done, 1 when the server is away, and 2 when the server refuses.
int runJournal(const QString& home, const QStringList& words, std::string* out = nullptr,
               std::string* err = nullptr) {
    std::ostringstream o, e;
    const int code = runJournalCommand(home, words, o, e);
    if (out) *out = o.str();
    if (err) *err = e.str();
    return code;
}

// ---------------------------------------------------------------- settings

TEST(RecordsSettings, NamesTheFirstBadLineAndNeverTakesAPassword) {
    // One settings text and the problem expected from it. line is the 1-based line the parser
    // blames, -1 when the text must parse cleanly, and 0 for a problem with the file as a whole.
    struct Case {
        const char* name;
        QByteArray text;
        int line;            // of the problem; -1: none
        const char* phrase;  // in the English text
    };
    const QByteArray server =
        "store = postgresql\nhost = db.lab\ndbname = radlab\n"
        "user = st1\nstation = st-1\n";
    // The "missing station" case has no single line to blame, so it expects 0. The quote case
    // expects the parser to refuse quotes before they reach a libpq connection string.
    const std::vector<Case> cases = {
        {"absent keys mean sqlite", "# nothing\n\n", -1, ""},
        {"sqlite", "store = sqlite\n", -1, ""},
        {"a server", server + "port = 5433 # own port\nsslmode = require\n", -1, ""},
        {"no equals sign", "store = postgresql\nhost db.lab\n", 2, "key = value"},
        {"unknown key", "store = sqlite\nhots = x\n", 2, "unknown key"},
        {"a password", server + "password = secret\n", 6, "password does not belong"},
        {"repeated key", server + "host = other\n", 6, "more than once"},
        {"bad port", server + "port = 70000\n", 6, "port"},
        {"bad sslmode", server + "sslmode = maybe\n", 6, "sslmode"},
        {"bad station", "store = postgresql\nhost = h\ndbname = d\nuser = u\nstation = a b\n", 5,
         "blank"},
        {"unknown store", "store = mysql\n", 1, "sqlite or postgresql"},
        {"a server key with sqlite", "store = sqlite\nhost = db.lab\n", 2, "belongs to"},
        {"missing station", "store = postgresql\nhost = h\ndbname = d\nuser = u\n", 0,
         "needs station"},
        {"a sign that would add a libpq option", server + "sslmode = 'require'\n", 6, "quote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordsSettingsRead read = parseRecordsSettings(c.text);
        // gtest evaluates the streamed message only when the expectation fails, which is exactly
        // when problem is set. So the dereference never touches an empty optional.
        if (c.line < 0) {
            EXPECT_FALSE(read.problem) << read.problem->message().toStdString();
            continue;
        }
        ASSERT_TRUE(read.problem);
        // Any problem also drops the server settings, so a folder with a broken file falls back to
        // its own store.
        EXPECT_FALSE(read.settings.server);
        EXPECT_EQ(read.problem->line, c.line);
        EXPECT_TRUE(read.problem->text.contains(QLatin1String(c.phrase)))
            << read.problem->text.toStdString();
        // The Slovak text always opens with the file name, whatever the problem.
        EXPECT_TRUE(read.problem->slovakMessage().startsWith(QStringLiteral("zaznamy.cfg")));
    }
    // A well-formed server file keeps the port and station as given, here 5433 and st-1.
    const RecordsSettingsRead good = parseRecordsSettings(server + "port = 5433\n");
    ASSERT_TRUE(good.settings.server);
    EXPECT_EQ(good.settings.server->port, 5433);
    EXPECT_EQ(good.settings.server->station, QStringLiteral("st-1"));
}

TEST(RecordsSettings, ABadFileKeepsTheRecordsInTheFolderAndSaysWhichLine) {
    QTemporaryDir dir;
    writeConfig(dir.path(), "store = postgresql\nhost = db.lab\nport = many\n");
    QStringList notices;
    // The notice callback collects every message that Records would show a person.
    Records records(dir.path(), fixedSeams(dir.path()),
                    [&notices](const QString& text) { notices << text; });
    // Journaling works even though the settings are broken, because the entry goes to the SQLite
    // store inside the folder.
    ASSERT_TRUE(records.journal(saveEntry(QStringLiteral("/lab/a.rad"), 1)));
    EXPECT_FALSE(records.server());
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("zaznamy.cfg, riadok 3: ")))
        << notices[0].toStdString();
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(storeFileName())));
    // No server was usable, so reading is not marked offline. Offline means a server is configured
    // but cannot be reached.
    EXPECT_FALSE(records.reading().offline);
}

// ---------------------------------------------------------- both stores

enum class StoreKind { Sqlite, Postgresql };

// Runs each test once on the folder's SQLite store and once on a fresh PostgreSQL database. The
// settings file must exist before Records is constructed, because Records reads it only when it is
// created.
class BothStores : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        if (GetParam() == StoreKind::Postgresql) {
            RAD_NEED_POSTGRESQL(server);
            settings = server->newDatabase(QStringLiteral("stanica-a"));
            writeConfig(dir.path(), test::recordsConfig(settings));
        }
        records = std::make_unique<Records>(dir.path(), fixedSeams(dir.path()));
    }

    // dir is declared before records, so records is destroyed first and the folder still exists
    // while Records shuts down.
    QTemporaryDir dir;
    ServerSettings settings;
    std::unique_ptr<Records> records;
};

TEST_P(BothStores, TheJournalAndTheRegisterReadTheSame) {
    const QString file = QStringLiteral("/lab/DATA/voda.rad");
    const QString other = QStringLiteral("/lab/DATA/ine.rad");
    RegisterUpdate first{
        file,
        {row(file, 1, 12.5), row(file, 2, QStringLiteral("chyba")), row(file, 3, QVariant())}};
    // The first save sets three rows for the file: a number, an error text, and no activity at
    // all.
    ASSERT_TRUE(records->write(saveEntry(file, 1), std::nullopt, first));
    // An evaluation entry with no register update still takes a sequence number in the journal.
    ASSERT_TRUE(records->write(Entry{EntryKind::Evaluation, {file, 1, 2}, {}}));
    // The second save drops row 3 and changes row 2.
    RegisterUpdate second{file, {row(file, 1, 12.5), row(file, 2, 7.25)}};
    // A register update replaces all of a file's rows. After this save the file has rows 1 and 2
    // only.
    ASSERT_TRUE(records->write(saveEntry(file, 2), std::nullopt, second));
    ASSERT_TRUE(records->write(saveEntry(other, 3), std::nullopt,
                               RegisterUpdate{other, {row(other, 4, 1e-9)}}));

    const Reading reading = records->reading();
    ASSERT_TRUE(reading.reader);
    EXPECT_FALSE(reading.offline);
    const auto rows = reading.reader->journalRows({});
    const auto heads = reading.reader->journalHeads();
    ASSERT_TRUE(rows && heads);
    // There are four entries: three saves and one evaluation.
    ASSERT_EQ(rows->size(), 4u);
    const std::vector<StationCheck> checks = verifyStations(rows.value(), heads.value());
    // Both stores keep a single chain here. On the server it belongs to the configured station,
    // and in SQLite to the folder.
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_FALSE(checks[0].check.firstBad) << checks[0].check.message().toStdString();
    const QJsonObject firstPayload = readPayload(rows->front().payload).value();
    // The server store writes the station into each payload. The folder store leaves it out, so
    // the same code reads payloads from either store.
    if (GetParam() == StoreKind::Postgresql) {
        EXPECT_EQ(checks[0].station, QStringLiteral("stanica-a"));
        EXPECT_EQ(firstPayload.value(QLatin1String("station")).toString(),
                  QStringLiteral("stanica-a"));
    } else {
        EXPECT_FALSE(firstPayload.contains(QLatin1String("station")));
    }

    JournalQuery history;
    // A bare file name matches entries stored under the full path, and the kind is given in lower
    // case.
    history.file = QStringLiteral("voda.rad");
    history.kind = QStringLiteral("save");
    const auto saves = reading.reader->journalRows(history);
    ASSERT_TRUE(saves);
    ASSERT_EQ(saves->size(), 2u);
    // The second save is seq 3, because the evaluation took seq 2.
    EXPECT_EQ(saves->at(1).seq, 3);

    RegisterQuery query;
    // The upper-case text, with its accented letter, still matches the mixed-case descriptions.
    // Rows 1 and 2 of one file and row 4 of the other match; row 3 was dropped.
    query.text = QStringLiteral("STUDŇA");
    const auto found = reading.reader->searchRegister(query);
    ASSERT_TRUE(found) << found.error().message.toStdString();
    ASSERT_EQ(found->size(), 3u);
    EXPECT_EQ(found->at(0).row, 1);
    // Row 2 shows the activity from the second save, and uncertainty 0.1 + 2 comes back as the
    // same double.
    EXPECT_EQ(found->at(1).activity, QVariant(7.25));
    EXPECT_EQ(found->at(1).uncertainty, QVariant(2.1));
    EXPECT_EQ(found->at(1).nda, QVariant(QStringLiteral("< MDA")));
    // row() never sets sampleCounts, so the store must give back an invalid QVariant rather than
    // zero.
    EXPECT_FALSE(found->at(1).sampleCounts.isValid());
    EXPECT_EQ(found->at(2).activity, QVariant(1e-9));
    // Rows carry day n. Row 3 is gone and row 4 falls outside the range, so only row 2 is left for
    // days 2 to 3.
    RegisterQuery late;
    late.from = QDate(2024, 3, 2);
    late.to = QDate(2024, 3, 3);
    const auto dated = reading.reader->searchRegister(late);
    ASSERT_TRUE(dated);
    ASSERT_EQ(dated->size(), 1u);
    EXPECT_EQ(dated->front().sampleCode, QStringLiteral("V-2"));
    // A laboratory sample ID: the whole sample number, in any case.
    RegisterQuery sample;
    sample.sample = QStringLiteral("v-2");
    const auto named = reading.reader->searchRegister(sample);
    ASSERT_TRUE(named) << named.error().message.toStdString();
    ASSERT_EQ(named->size(), 1u);
    EXPECT_EQ(named->front().sampleCode, QStringLiteral("V-2"));
    // A prefix of a sample code matches nothing, because the sample filter compares whole codes.
    sample.sample = QStringLiteral("V-");
    EXPECT_TRUE(reading.reader->searchRegister(sample)->empty());

    // Kind and chamber as a person types them, in small letters.
    RegisterQuery typed;
    // Both filters match the stored upper-case values regardless of case, giving the three live
    // rows.
    typed.kind = QStringLiteral("vzo");
    typed.chamber = QStringLiteral("k1");
    const auto picked = reading.reader->searchRegister(typed);
    ASSERT_TRUE(picked) << picked.error().message.toStdString();
    EXPECT_EQ(picked->size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Records, BothStores,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Postgresql),
                         [](const auto& info) {
                             // These names become the suffixes of the test names.
                             return info.param == StoreKind::Sqlite ? "sqlite" : "postgresql";
                         });

// ---------------------------------------------------------------- server

TEST(RecordsServer, AStationMayAddAndReadTheJournalButNeverChangeOrRemoveIt) {
    RAD_NEED_POSTGRESQL(server);
    QTemporaryDir dir;
    const ServerSettings settings = server->newDatabase(QStringLiteral("stanica-r"));
    writeConfig(dir.path(), test::recordsConfig(settings));
    Records records(dir.path(), fixedSeams(dir.path()));
    // Writes and sends one entry, so the server starts with exactly one journal row and one
    // register row.
    ASSERT_TRUE(records.write(
        saveEntry(QStringLiteral("/lab/a.rad"), 1), std::nullopt,
        RegisterUpdate{QStringLiteral("/lab/a.rad"), {row(QStringLiteral("/lab/a.rad"), 1, 1.0)}}));
    ASSERT_TRUE(records.sendNow());

    struct Case {
        const char* statement;
        const char* role;
        bool allowed;
    };
    // The station's login role is the user from the generated settings. The auditor uses a fixed
    // login.
    const QString station = settings.user;
    // A station may read the journal and change register rows, but never update, delete or
    // truncate the journal. The auditor may only read.
    const std::vector<Case> cases = {
        {"SELECT count(*) FROM journal;", "station", true},
        {"UPDATE journal SET payload = '{}' WHERE seq = 1;", "station", false},
        {"DELETE FROM journal;", "station", false},
        {"TRUNCATE journal;", "station", false},
        {"UPDATE register SET activity = '2' WHERE row = 1;", "station", true},
        {"SELECT count(*) FROM register;", "auditor", true},
        {"INSERT INTO journal VALUES ('x', 9, '', '', '', '', 0, 0, '{}', '');", "auditor", false},
        {"DELETE FROM register;", "auditor", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        QString output;
        const QString role = QLatin1String(c.role) == QLatin1String("station")
                                 ? station
                                 : QStringLiteral("auditor_login");
        // sql() reports whether psql ran the statement without error. Refused statements must fail
        // with the server's permission message.
        EXPECT_EQ(server->sql(settings.dbname, QString::fromLatin1(c.statement), &output, role),
                  c.allowed)
            << output.toStdString();
        if (!c.allowed) EXPECT_TRUE(output.contains(QLatin1String("permission denied")));
    }
    // None of the refused statements changed the journal: it still holds the one sent entry, and
    // the chain still verifies.
    EXPECT_EQ(checkServer(server->auditor(settings)).entries, 1);
}

// What the server lets each login role do to station k1's records: its own
// role (bound to k1), another station's role (bound to k2) and the auditor.
// "Allowed" is a statement that ran and changed at least one row: the
// server refuses some with an error, and lets others find no row to touch.
TEST(RecordsServer, EachRoleWritesOnlyTheStationsBoundToIt) {
    RAD_NEED_POSTGRESQL(server);
    // The database and the k1 station role come from the fixture's server. Everything else in this
    // test is set up as the administrator.
    const ServerSettings k1 = server->newDatabase(QStringLiteral("k1"));
    const QString db = k1.dbname;
    QString output;
    // As the administrator does it: a role for k2, bound with one call.
    ASSERT_TRUE(server->sql(
        db,
        QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = "
                       "'k2_login') THEN CREATE ROLE k2_login LOGIN IN ROLE radlab_station; "
                       "END IF; END $$;\n"
                       "SELECT radlab_bind_station('k2', 'k2_login');\n"
                       "INSERT INTO journal VALUES ('k1', 1, 'u', 'l', 'save', '/a.rad', 0, 0, "
                       "'{}', 'h1'), ('k2', 1, 'u', 'l', 'save', '/b.rad', 0, 0, '{}', 'h2');\n"
                       "INSERT INTO register (station, file, route, row, kind, sample_code, "
                       "description, chamber, sampling, circulation, start, search_text) VALUES "
                       "('k1', '/a.rad', 1, 1, 'VZO', 'V1', '', 'K1', '', '', '', ''), "
                       "('k2', '/b.rad', 1, 1, 'VZO', 'V2', '', 'K1', '', '', '', '');"),
        &output))
        << output.toStdString();

    // A new k1 entry at seq 2, which k1 may add and nobody else may.
    const QString journalRow = QStringLiteral(
        "INSERT INTO journal VALUES ('k1', 2, 'u', 'l', 'save', '/a.rad', 0, 0, '{}', 'h');");
    const QString registerRow = QStringLiteral(
        "INSERT INTO register (station, file, route, row, kind, sample_code, description, "
        "chamber, sampling, circulation, start, search_text) VALUES "
        "('k1', '/a.rad', 1, 2, 'VZO', 'V3', '', 'K1', '', '', '', '');");
    // The expected outcome of one statement for each of the three roles.
    struct Case {
        QString statement;  // on k1's records
        bool own, other, auditor;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("SELECT count(*) FROM journal;"), true, true, true},
        {QStringLiteral("SELECT count(*) FROM register;"), true, true, true},
        {journalRow, true, false, false},
        // The forgery: a copy of another station's entry under its name.
        {QStringLiteral("INSERT INTO journal SELECT station, 999, utc, local, kind, file, route, "
                        "row, payload, hash FROM journal WHERE station = 'k1' AND seq = 1;"),
         true, false, false},
        {QStringLiteral("UPDATE journal SET payload = '{\"x\":1}' WHERE station = 'k1';"), false,
         false, false},
        {QStringLiteral("UPDATE journal SET station = 'k2' WHERE station = 'k1';"), false, false,
         false},
        {QStringLiteral("DELETE FROM journal WHERE station = 'k1';"), false, false, false},
        {QStringLiteral("TRUNCATE journal;"), false, false, false},
        {registerRow, true, false, false},
        {QStringLiteral("UPDATE register SET activity = '1' WHERE station = 'k1';"), true, false,
         false},
        // A row of one's own may not be handed to another station.
        {QStringLiteral("UPDATE register SET station = 'k2' WHERE station = 'k1';"), false, false,
         false},
        {QStringLiteral("DELETE FROM register WHERE station = 'k1';"), true, false, false},
        {QStringLiteral("TRUNCATE register;"), false, false, false},
        // Only the owner binds.
        {QStringLiteral("SELECT radlab_bind_station('k1', current_user);"), false, false, false},
        {QStringLiteral("INSERT INTO station_roles VALUES ('k1', current_user);"), false, false,
         false},
    };
    // The order matters: the lookup of the expected column below compares each role against the
    // first two entries.
    const std::vector<std::pair<const char*, QString>> roles = {
        {"own station", k1.user},
        {"other station", QStringLiteral("k2_login")},
        {"auditor", QStringLiteral("auditor_login")}};
    // Matches psql's command tags, such as "UPDATE 0". MultilineOption lets ^ and $ match at each
    // line of the output.
    static const QRegularExpression changed(QStringLiteral("^(?:INSERT 0|UPDATE|DELETE) (\\d+)$"),
                                            QRegularExpression::MultilineOption);
    for (const Case& c : cases) {
        for (const auto& [who, role] : roles) {
            SCOPED_TRACE(who);
            SCOPED_TRACE(c.statement.toStdString());
            const bool expected = who == roles[0].first   ? c.own
                                  : who == roles[1].first ? c.other
                                                          : c.auditor;
            // Each statement on its own, undone after: the next one sees the same rows.
            QString said;
            // QUIET off makes psql print the command tags. ROLLBACK undoes any change, so every
            // statement and role starts from the same two rows per station.
            const bool ran = server->sql(
                db, QStringLiteral("\\set QUIET off\nBEGIN;\n%1\nROLLBACK;\n").arg(c.statement),
                &said, role);
            const QRegularExpressionMatch tag = changed.match(said);
            // A statement counts as allowed only if it ran and either has no row-count tag, as
            // with SELECT, or changed at least one row. For example, another station's update of
            // k1's register rows prints "UPDATE 0" and counts as refused.
            const bool allowed = ran && (!tag.hasMatch() || tag.captured(1).toInt() > 0);
            EXPECT_EQ(allowed, expected) << said.toStdString();
            // Every role reads every station's rows, so each count shows 2.
            if (c.statement.startsWith(QLatin1String("SELECT count")) && ran)
                EXPECT_TRUE(said.contains(QLatin1String(" 2\n")))
                    << "every station's rows: " << said.toStdString();
        }
    }
    // The program's own sync under an unbound station name is refused, and says how to bind it.
    QTemporaryDir dir;
    // Uses k1's login under station k3, which no role is bound to.
    ServerSettings unbound = k1;
    unbound.station = QStringLiteral("k3");
    writeConfig(dir.path(), test::recordsConfig(unbound));
    {
        // The block ends before the command runs, so only one Records works on the folder at a
        // time.
        Records records(dir.path(), fixedSeams(dir.path()));
        ASSERT_TRUE(records.journal(saveEntry(QStringLiteral("/c.rad"), 1)));
    }
    std::string out, err;
    // Exit code 2 means the server refused. The error output gives the exact bind call, with the
    // new station and the login it would use.
    EXPECT_EQ(runJournal(dir.path(), {QStringLiteral("sync")}, &out, &err), 2);
    EXPECT_NE(err.find("SELECT radlab_bind_station('k3', 'k1_login');"), std::string::npos) << err;
}

// Entries written while the folder kept its records alone carry no station
// and stay byte for byte as they were; sent later, they still verify beside
// the entries that do carry it.
TEST(RecordsServer, EntriesWrittenBeforeAServerWasNamedStillVerify) {
    RAD_NEED_POSTGRESQL(server);
    QTemporaryDir dir;
    // The database is created first, but the folder only learns of it after its first entry.
    const ServerSettings settings = server->newDatabase(QStringLiteral("stanica-s"));
    {
        // No settings file yet, so entry 1 goes only to the folder's store, without a station.
        Records records(dir.path(), fixedSeams(dir.path()));
        ASSERT_TRUE(records.journal(saveEntry(QStringLiteral("/a.rad"), 1)));
    }
    writeConfig(dir.path(), test::recordsConfig(settings));
    {
        // The second Records reads the new settings. Entry 2 carries the station, and sendNow
        // sends both entries.
        Records records(dir.path(), fixedSeams(dir.path()));
        ASSERT_TRUE(records.journal(saveEntry(QStringLiteral("/a.rad"), 2)));
        ASSERT_TRUE(records.sendNow());
    }
    auto reader = PostgresRecordsStore::open(server->auditor(settings));
    ASSERT_TRUE(reader);
    const auto rows = reader.value()->journalRows({});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    // Entry 1 arrives without a station field, exactly as it was written, and still verifies in
    // one chain with entry 2.
    EXPECT_FALSE(readPayload(rows->at(0).payload)->contains(QLatin1String("station")));
    EXPECT_EQ(readPayload(rows->at(1).payload)->value(QLatin1String("station")).toString(),
              QStringLiteral("stanica-s"));
    EXPECT_TRUE(checkServer(server->auditor(settings)).whole);
}

TEST(RecordsServer, AServerStoppedInTheMiddleOfARunOfSavesLosesNothing) {
    RAD_NEED_POSTGRESQL(server);
    QTemporaryDir dir;
    const ServerSettings settings = server->newDatabase(QStringLiteral("stanica-v"));
    writeConfig(dir.path(), test::recordsConfig(settings));
    QStringList notices;
    Records records(dir.path(), fixedSeams(dir.path()),
                    [&notices](const QString& text) { notices << text; });
    const QString file = QStringLiteral("/lab/DATA/beh.rad");
    // The rows build up across the loop, so each save's update carries every row so far, and the
    // register ends with 15 rows.
    std::vector<RegisterRow> rows;
    for (int n = 1; n <= 15; ++n) {
        // The server stops before save 6. Saves 1 to 5 have already been sent, and saves 6 to 15
        // stay in the folder's store.
        if (n == 6) ASSERT_TRUE(server->stop());
        rows.push_back(row(file, n, double(n)));
        ASSERT_TRUE(records.write(saveEntry(file, n), std::nullopt, RegisterUpdate{file, rows}))
            << "a save waits on nothing but the folder's own store";
        // What the program's sender does after every write.
        (void)records.sendNow();
    }
    // The person searches while the server is away: this station's own rows, and it says so.
    const Reading offline = records.reading();
    // With the server configured but unreachable, reading falls back to the folder's store and
    // says so through offline.
    EXPECT_TRUE(offline.offline);
    const auto localRows = offline.reader->searchRegister({});
    ASSERT_TRUE(localRows);
    EXPECT_EQ(localRows->size(), 15u);
    std::string out, err;
    std::ostringstream searchOut, searchErr;
    // The search still succeeds (exit code 0) and notes on its error stream that the server is
    // away.
    EXPECT_EQ(runRegisterCommand(dir.path(), {QStringLiteral("search")}, searchOut, searchErr), 0);
    EXPECT_NE(searchErr.str().find("server is away"), std::string::npos) << searchErr.str();

    // While the server is down, sync exits with 1.
    EXPECT_EQ(runJournal(dir.path(), {QStringLiteral("sync")}, &out, &err), 1) << err;
    // Ten failed sends and one failed sync produce a single unavailability notice, not one per
    // attempt.
    ASSERT_EQ(notices.filter(QStringLiteral("nie je dostupný")).size(), 1)
        << notices.join(u'\n').toStdString();

    ASSERT_TRUE(server->start());
    // After the restart, sync sends the ten held entries, all from one file, and leaves none
    // behind.
    EXPECT_EQ(runJournal(dir.path(), {QStringLiteral("sync")}, &out, &err), 0) << err;
    EXPECT_EQ(
        QJsonDocument::fromJson(QByteArray::fromStdString(out)).object(),
        (QJsonObject{
            {QLatin1String("Sent"), 10}, {QLatin1String("Files"), 1}, {QLatin1String("Left"), 0}}))
        << out;
    // Sending again changes nothing: every entry is on the server once.
    EXPECT_EQ(runJournal(dir.path(), {QStringLiteral("sync")}, &out, &err), 0) << err;
    // A second sync finds nothing left to send.
    EXPECT_NE(out.find("\"Sent\":0"), std::string::npos) << out;
    // The first successful send from this Records raises the single notice that the server is
    // back.
    ASSERT_TRUE(records.sendNow());
    EXPECT_EQ(notices.filter(QStringLiteral("opäť dostupný")).size(), 1);

    const ServerChecks checks = checkServer(server->auditor(settings));
    EXPECT_EQ(checks.entries, 15);
    EXPECT_TRUE(checks.whole);
    QString count;
    // tuples_only prints bare values: "15 | 15" for the journal, then "15" for the register.
    ASSERT_TRUE(server->sql(settings.dbname,
                            QStringLiteral("\\pset tuples_only on\nSELECT count(*), "
                                           "count(DISTINCT seq) FROM journal;\n"
                                           "SELECT count(*) FROM register;"),
                            &count));
    // simplified() folds the lines and padding into single spaces. An equal count of distinct seq
    // values shows that no entry arrived twice.
    EXPECT_EQ(count.simplified(), QStringLiteral("15 | 15 15")) << count.toStdString();
    // verify reports on the server's chain for this folder's station.
    EXPECT_EQ(runJournal(dir.path(), {QStringLiteral("verify")}, &out, &err), 0) << err;
    EXPECT_NE(out.find("\"Station\":\"stanica-v\""), std::string::npos) << out;
}

TEST(RecordsServer, TwoStationsWritingAtOnceBothKeepWholeChains) {
    RAD_NEED_POSTGRESQL(server);
    const ServerSettings first = server->newDatabase(QStringLiteral("stanica-1"));
    // The second station's settings are then pointed at the first station's database, so both
    // stations share one journal.
    ServerSettings second = server->newDatabase(QStringLiteral("stanica-2"));
    second.dbname = first.dbname;  // both stations on one database
    QString output;
    // Creates and binds a login for stanica-2 on that shared database, since newDatabase set up
    // the first one.
    ASSERT_TRUE(server->sql(first.dbname,
                            QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE "
                                           "rolname = 'stanica_2_login') THEN CREATE ROLE "
                                           "stanica_2_login LOGIN IN ROLE radlab_station; END IF; "
                                           "END $$;\n"
                                           "SELECT radlab_bind_station('stanica-2', "
                                           "'stanica_2_login');"),
                            &output))
        << output.toStdString();
    constexpr int kEntries = 60;
    // Each thread gets its own copy of the settings, its own folder and its own Records. They
    // share only the server.
    auto station = [](ServerSettings settings, bool* ok) {
        QTemporaryDir dir;
        writeConfig(dir.path(), test::recordsConfig(settings));
        Records records(dir.path(), fixedSeams(dir.path()));
        *ok = true;
        for (int n = 1; n <= kEntries; ++n) {
            const QString file = QStringLiteral("/%1/a.rad").arg(settings.station);
            *ok = *ok && bool(records.write(saveEntry(file, n), std::nullopt,
                                            RegisterUpdate{file, {row(file, 1, double(n))}}));
            // Sends happen every fifth entry, ending with a send at entry 60, so every entry
            // should reach the server.
            if (n % 5 == 0) *ok = *ok && bool(records.sendNow());
        }
    };
    bool firstOk = false, secondOk = false;
    std::thread a(station, first, &firstOk);
    std::thread b(station, second, &secondOk);
    a.join();
    b.join();
    EXPECT_TRUE(firstOk);
    EXPECT_TRUE(secondOk);
    const ServerChecks checks = checkServer(server->auditor(first));
    // 120 entries: 60 from each station, interleaved on the server, and each station's chain must
    // still verify on its own.
    EXPECT_EQ(checks.entries, 2 * kEntries);
    EXPECT_TRUE(checks.whole);
    EXPECT_EQ(checks.stations,
              (QStringList{QStringLiteral("stanica-1"), QStringLiteral("stanica-2")}));
}

TEST(RecordsServer, ANewFolderContinuesItsStationsChainAndAClashingOneIsRefused) {
    RAD_NEED_POSTGRESQL(server);
    const ServerSettings settings = server->newDatabase(QStringLiteral("stanica-n"));
    QTemporaryDir old, fresh, clash;
    // Both old and fresh name the same station on the same database. clash gets its settings
    // later.
    for (const QTemporaryDir* dir : {&old, &fresh})
        writeConfig(dir->path(), test::recordsConfig(settings));
    {
        Records records(old.path(), fixedSeams(old.path()));
        for (int n = 1; n <= 3; ++n) ASSERT_TRUE(records.journal(saveEntry("/a.rad", n)));
        ASSERT_TRUE(records.sendNow());
    }
    {
        // A new PC, or a folder set up again, under the same station name.
        Records records(fresh.path(), fixedSeams(fresh.path()));
        // The fresh folder's entry must be sent as entry 4 of the station. The chain then
        // continues from what the server already holds.
        ASSERT_TRUE(records.journal(saveEntry("/a.rad", 4)));
        const auto sent = records.sendNow();
        ASSERT_TRUE(sent) << sent.error().message.toStdString();
    }
    ServerChecks checks = checkServer(server->auditor(settings));
    EXPECT_EQ(checks.entries, 4);
    EXPECT_TRUE(checks.whole);

    // A folder that kept its own records first, then names the same station:
    // its entry 1 is not the server's entry 1.
    {
        // Written with no settings file, so this entry is the folder's own entry 1.
        Records records(clash.path(), fixedSeams(clash.path()));
        ASSERT_TRUE(records.journal(saveEntry("/b.rad", 1)));
    }
    writeConfig(clash.path(), test::recordsConfig(settings));
    std::string out, err;
    // The server already has a different entry 1 for this station, so sync refuses it with exit
    // code 2.
    EXPECT_EQ(runJournal(clash.path(), {QStringLiteral("sync")}, &out, &err), 2);
    EXPECT_NE(err.find("another entry 1 of station stanica-n"), std::string::npos) << err;
    checks = checkServer(server->auditor(settings));
    // The refused sync added nothing; the server still holds four entries.
    EXPECT_EQ(checks.entries, 4);
}

TEST(RecordsServer, TheProgramSendsItsEntriesInTheBackground) {
    RAD_NEED_POSTGRESQL(server);
    QTemporaryDir dir;
    const ServerSettings settings = server->newDatabase(QStringLiteral("stanica-b"));
    writeConfig(dir.path(), test::recordsConfig(settings));
    // Background sending means no call here sends anything; Records sends the entries by itself.
    Records records(dir.path(), fixedSeams(dir.path()), {}, Records::Sending::Background);
    for (int n = 1; n <= 5; ++n) ASSERT_TRUE(records.journal(saveEntry("/a.rad", n)));
    auto reader = PostgresRecordsStore::open(server->auditor(settings));
    ASSERT_TRUE(reader);
    // Nobody asks: the sender does it. Bounded so that a lost wake-up fails
    // instead of hanging.
    std::size_t held = 0;
    // Polls for up to 600 × 50 ms, 30 seconds in all, and stops as soon as all five entries are
    // visible.
    for (int tries = 0; tries < 600 && held < 5; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        held = reader.value()->journalRows({})->size();
    }
    EXPECT_EQ(held, 5u);
}

}  // namespace
}  // namespace rad::records

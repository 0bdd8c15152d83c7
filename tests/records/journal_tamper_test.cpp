// What `journal verify` says about a journal changed behind the programs'
// back, on the folder's own store and on the server: every change must be
// found, and named as what it is. And the check an auditor runs with
// sqlite3 alone, exactly as apps/radtool/README.md writes it.

#include "radtool/journal_command.h"
#include "records/journal.h"
#include "records/records.h"
#include "records/records_config.h"
#include "records/sqlite_records_store.h"
#include "records_fixture.h"
#include "support/postgres_server.h"
#include "support/source_tree.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sstream>

namespace rad::records {
namespace {

using test::fixedSeams;
using test::outsideSql;

// The path of the records store inside the given folder.
QString storeIn(const QString& folder) { return QDir(folder).filePath(storeFileName()); }

// Five run entries on route 1, rows 1..5 of one file; in a folder that
// continues its station's chain, they are 71..75 after a base of 70.
void writeEntries(const QString& folder, std::int64_t base = 0) {
    // adoptChain seeds the store with a base seq and a previous hash (64 'b' characters), so with
    // base 70 the five entries get seq 71 to 75.
    if (base > 0) {
        auto store = SqliteRecordsStore::open(storeIn(folder));
        ASSERT_TRUE(store);
        ASSERT_TRUE(store.value()->adoptChain(base, QByteArray(64, 'b')).value());
    }
    Records records(folder, fixedSeams(folder));
    for (int i = 1; i <= 5; ++i) {
        // Only entry 3 names K1, so replacing K1 in payloads changes exactly one entry.
        Entry e{EntryKind::Run,
                {QStringLiteral("/lab/DATA/den.rad"), 1, i},
                QJsonObject{{QLatin1String("chamber"), i == 3 ? "K1" : "K2"}}};
        ASSERT_TRUE(records.journal(e)) << i;
    }
    // When the folder is set up for a server, the entries are sent now, so the server holds them
    // before any tampering.
    if (records.server()) ASSERT_TRUE(records.sendNow());
}

struct Verdict {
    int exit = -1;
    QJsonObject report;  // the folder's report, or the broken station's on a server
    std::string err;
};

// Runs `verify` on captured streams and parses stdout as JSON. A server report lists Stations; the
// loop keeps the last station whose Whole is false, so the checks read FirstBad, Fault and Column
// in the same way for both stores. If no station is broken, the top-level report stays.
Verdict verify(const QString& folder) {
    std::ostringstream out, err;
    Verdict v;
    v.exit = runJournalCommand(folder, {QStringLiteral("verify")}, out, err);
    v.err = err.str();
    v.report = QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object();
    for (const QJsonValue& station : v.report.value(QLatin1String("Stations")).toArray()) {
        if (!station.toObject().value(QLatin1String("Whole")).toBool())
            v.report = station.toObject();
    }
    return v;
}

// Bit flags: Both is Folder | Server, and the test selects cases by masking with the store under
// test.
enum Where { Folder = 1, Server = 2, Both = 3 };

struct Tampering {
    const char* name;
    Where where;
    std::int64_t base;  // where the folder's chain starts
    QStringList sql;    // as an outsider with write access to the store
    // The seq that verify must report as the first bad entry.
    std::int64_t firstBad;
    const char* fault;
    const char* column;   // "" when the fault names none
    const char* message;  // after "journal broken: "
};

// Built once and shared by both instances. Each swap goes through a spare seq (1002, 1004), so
// that at no step do two rows hold the same seq.
const std::vector<Tampering>& tamperings() {
    static const std::vector<Tampering> cases = {
        {"payload",
         Both,
         0,
         {QStringLiteral(
             "UPDATE journal SET payload = replace(payload, 'K1', 'K7') WHERE seq = 3")},
         3,
         "changed",
         "",
         "entry 3 was changed"},
        // Each column a search or a window's filter reads: an entry moved out
        // of its file's history, or out of a kind, a row or a date.
        {"kind",
         Both,
         0,
         {QStringLiteral("UPDATE journal SET kind = 'save' WHERE seq = 3")},
         3,
         "changed",
         "kind",
         "entry 3 was changed: its kind column differs from its payload"},
        {"file",
         Both,
         0,
         {QStringLiteral("UPDATE journal SET file = '/lab/DATA/iny.rad' WHERE seq = 3")},
         3,
         "changed",
         "file",
         "entry 3 was changed: its file column differs from its payload"},
        {"route",
         Both,
         0,
         {QStringLiteral("UPDATE journal SET route = 2 WHERE seq = 3")},
         3,
         "changed",
         "route",
         "entry 3 was changed: its route column differs from its payload"},
        {"row",
         Both,
         0,
         {QStringLiteral("UPDATE journal SET row = 9 WHERE seq = 3")},
         3,
         "changed",
         "row",
         "entry 3 was changed: its row column differs from its payload"},
        {"utc",
         Both,
         0,
         {QStringLiteral("UPDATE journal SET utc = '2020-01-01T00:00:00.000Z' WHERE seq = 3")},
         3,
         "changed",
         "utc",
         "entry 3 was changed: its utc column differs from its payload"},
        {"local",
         Both,
         0,
         {QStringLiteral("UPDATE journal SET local = '2020-01-01T01:00:00.000' WHERE seq = 3")},
         3,
         "changed",
         "local",
         "entry 3 was changed: its local column differs from its payload"},
        {"an entry put under another station's name",
         Server,
         0,
         {QStringLiteral("UPDATE journal SET station = 'cudzia'")},
         1,
         "changed",
         "station",
         "entry 1 was changed: its station column differs from its payload"},
        {"two entries swapped",
         Both,
         0,
         {QStringLiteral("UPDATE journal SET seq = 1002 WHERE seq = 2"),
          QStringLiteral("UPDATE journal SET seq = 2 WHERE seq = 3"),
          QStringLiteral("UPDATE journal SET seq = 3 WHERE seq = 1002")},
         2,
         "reordered",
         "",
         "order changed at 2"},
        {"the last two swapped",
         Both,
         0,
         {QStringLiteral("UPDATE journal SET seq = 1004 WHERE seq = 4"),
          QStringLiteral("UPDATE journal SET seq = 4 WHERE seq = 5"),
          QStringLiteral("UPDATE journal SET seq = 5 WHERE seq = 1004")},
         4,
         "reordered",
         "",
         "order changed at 4"},
        // The server keeps no head of a station's own (its last entry is
        // its head), so only the folder's store shows an end cut off.
        {"the end cut off",
         Folder,
         0,
         {QStringLiteral("DELETE FROM journal WHERE seq = 5")},
         5,
         "removed",
         "",
         "entry 5 was removed"},
        {"the head's hash",
         Folder,
         0,
         {QStringLiteral("UPDATE journal_head SET hash = '%1'").arg(QString(64, u'a'))},
         5,
         "head",
         "",
         "the head differs from entry 5"},
        {"the head moved back",
         Folder,
         0,
         {QStringLiteral("UPDATE journal_head SET seq = 4")},
         4,
         "head",
         "",
         "the head differs from entry 4"},
        {"the base's hash",
         Folder,
         70,
         {QStringLiteral("UPDATE journal_base SET hash = '%1'").arg(QString(64, u'c'))},
         71,
         "base",
         "",
         "entry 71 does not continue from the base (journal_base)"},
        {"the base's number",
         Folder,
         70,
         {QStringLiteral("UPDATE journal_base SET seq = 69")},
         71,
         "base",
         "",
         "entry 71 does not continue from the base (journal_base)"},
        {"a payload after a base",
         Folder,
         70,
         {QStringLiteral(
             "UPDATE journal SET payload = replace(payload, 'K1', 'K7') WHERE seq = 73")},
         73,
         "changed",
         "",
         "entry 73 was changed"},
    };
    return cases;
}

enum class Store { Folder, Server };

class JournalTampering : public ::testing::TestWithParam<Store> {};

// Each case starts from a fresh folder (and on a server a fresh database named in the folder's
// settings file). It writes the entries and first requires verify to pass, so a later failure
// comes only from the case's SQL. It then tampers and expects exit 1 with the case's FirstBad,
// Fault, Column and stderr message.
TEST_P(JournalTampering, VerifyFindsEachChangeAndNamesIt) {
    const bool onServer = GetParam() == Store::Server;
    test::PostgresServer* server = nullptr;
    if (onServer) {
        RAD_NEED_POSTGRESQL(shared);
        server = shared;
    }
    for (const Tampering& c : tamperings()) {
        // Skips cases whose Where flag does not include the store under test.
        if (!(c.where & (onServer ? Server : Folder))) continue;
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ServerSettings settings;
        if (onServer) {
            settings = server->newDatabase(QStringLiteral("stanica-t"));
            QFile config(QDir(dir.path()).filePath(recordsSettingsFileName()));
            ASSERT_TRUE(config.open(QIODevice::WriteOnly));
            config.write(test::recordsConfig(settings));
        }
        writeEntries(dir.path(), c.base);
        const Verdict before = verify(dir.path());
        ASSERT_EQ(before.exit, 0) << before.err;
        if (onServer) {
            QString output;
            // The statements are joined into one script with a final ';', so all of them run in a
            // single call.
            ASSERT_TRUE(
                server->sql(settings.dbname, c.sql.join(QStringLiteral(";\n")) + u';', &output))
                << output.toStdString();
        } else {
            outsideSql(storeIn(dir.path()), c.sql);
        }
        const Verdict after = verify(dir.path());
        EXPECT_EQ(after.exit, 1) << after.err;
        // The default true makes a report without the Whole key fail this check.
        EXPECT_FALSE(after.report.value(QLatin1String("Whole")).toBool(true));
        EXPECT_EQ(after.report.value(QLatin1String("FirstBad")).toInteger(), c.firstBad);
        EXPECT_EQ(after.report.value(QLatin1String("Fault")).toString(), QLatin1String(c.fault));
        // A missing Column key reads as "", which matches cases that name no column.
        EXPECT_EQ(after.report.value(QLatin1String("Column")).toString(), QLatin1String(c.column));
        const std::string message = std::string("journal broken: ") + c.message + "\n";
        EXPECT_NE(after.err.find(message), std::string::npos) << after.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Records, JournalTampering, ::testing::Values(Store::Folder, Store::Server),
                         [](const auto& info) {
                             // Names the two instances "folder" and "server".
                             return info.param == Store::Folder ? "folder" : "server";
                         });

// ------------------------------------------------------- the auditor's check

// The shell script of the README's "How an auditor checks the records", as
// the README shows it (the list item's indentation taken off).
QByteArray auditorRecipe() {
    // Finds the auditor's section, takes the first ```sh block after it, strips the opening
    // fence's indentation from each line and stops at the closing fence. It returns empty if the
    // README, the section or a closed block is missing.
    QFile readme(test::sourceFile(QStringLiteral("apps/radtool/README.md")));
    if (!readme.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype section =
        text.indexOf(QStringLiteral("#### How an auditor checks the records"));
    if (section < 0) return {};
    const QStringList lines = text.mid(section).split(u'\n');
    QByteArray script;
    QString indent;
    bool inside = false;
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (!inside && trimmed == QLatin1String("```sh")) {
            inside = true;
            // The indentation is whatever comes before the first backtick on the fence line.
            indent = line.left(line.indexOf(u'`'));
            continue;
        }
        if (!inside) continue;
        if (trimmed == QLatin1String("```")) return script;
        // A line indented less than the fence fails here instead of being silently cut.
        EXPECT_TRUE(line.isEmpty() || line.startsWith(indent)) << line.toStdString();
        script += line.mid(indent.size()).toUtf8() + '\n';
    }
    return {};
}

struct RecipeRun {
    int exit = -1;
    QString said;
};

// Writes the recipe to a temporary script and runs it with sh, with the store's path as its
// argument and output and errors merged. It waits up to 60 s and reports exit -1 if the shell did
// not exit normally.
RecipeRun runRecipe(const QString& folder) {
    QTemporaryDir scripts;
    const QString path = QDir(scripts.path()).filePath(QStringLiteral("check-chain.sh"));
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(auditorRecipe());
    script.close();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("sh"), {path, storeIn(folder)});
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAll())};
}

// An entry 6 added after the last one with its hash computed as the
// programs compute it, as a forger who knows the rule would.
QString chainedAppend(const QString& store) {
    auto opened = SqliteRecordsStore::open(store, SqliteRecordsStore::Open::ExistingOnly);
    EXPECT_TRUE(opened);
    if (!opened) return {};
    const JournalRow last = opened.value()->journalRows({}).value().back();
    QByteArray payload = last.payload;
    payload.replace("\"seq\":5", "\"seq\":6");
    return QStringLiteral(
               "INSERT INTO journal SELECT 6, utc, local, kind, file, route, row, '%1', '%2' "
               "FROM journal WHERE seq = 5")
        .arg(QString::fromUtf8(payload), QString::fromLatin1(chainHash(last.hash, payload)));
}

TEST(AuditorRecipe, TheReadmesCheckWithSqlite3AloneFindsWhatVerifyFinds) {
    // The recipe needs the sqlite3 command, so the test is skipped where it is not found.
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        GTEST_SKIP() << "no sqlite3 (scripts/install-deps.sh installs it)";
    ASSERT_FALSE(auditorRecipe().isEmpty()) << "no ```sh block in the auditor's section";
    struct Case {
        const char* name;
        std::int64_t base;
        QStringList sql;
        bool whole;
    };
    const std::vector<Case> cases = {
        {"whole", 0, {}, true},
        {"whole, continuing a station's chain", 70, {}, true},
        {"a payload",
         0,
         {QStringLiteral("UPDATE journal SET payload = "
                         "replace(payload, 'K1', 'K7') WHERE seq = 3")},
         false},
        {"a payload after a base",
         70,
         {QStringLiteral("UPDATE journal SET payload = "
                         "replace(payload, 'K1', 'K7') WHERE seq = 73")},
         false},
        {"a column",
         0,
         {QStringLiteral("UPDATE journal SET file = '/x/iny.rad' WHERE seq = 2")},
         false},
        {"the end cut off", 0, {QStringLiteral("DELETE FROM journal WHERE seq = 5")}, false},
        {"the end cut off after a base",
         70,
         {QStringLiteral("DELETE FROM journal WHERE seq = 75")},
         false},
        {"an end appended that chains", 0, {QStringLiteral("append")}, false},
        {"two swapped",
         0,
         {QStringLiteral("UPDATE journal SET seq = 1002 WHERE seq = 2"),
          QStringLiteral("UPDATE journal SET seq = 2 WHERE seq = 3"),
          QStringLiteral("UPDATE journal SET seq = 3 WHERE seq = 1002")},
         false},
        {"the base", 70, {QStringLiteral("UPDATE journal_base SET seq = 69")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        writeEntries(dir.path(), c.base);
        // The "append" marker is replaced by the statement chainedAppend builds from the store as
        // written just before.
        if (c.sql == QStringList{QStringLiteral("append")})
            outsideSql(storeIn(dir.path()), {chainedAppend(storeIn(dir.path()))});
        else if (!c.sql.isEmpty())
            outsideSql(storeIn(dir.path()), c.sql);
        const RecipeRun run = runRecipe(dir.path());
        EXPECT_EQ(run.exit, c.whole ? 0 : 1) << run.said.toStdString();
        // radtool agrees.
        EXPECT_EQ(verify(dir.path()).exit, c.whole ? 0 : 1);
        if (c.whole) {
            // A whole store must also make the recipe name its range: 71 to 75 after a base of 70,
            // otherwise 1 to 5.
            const QString range = c.base ? QStringLiteral("whole: entries 71 to 75")
                                         : QStringLiteral("whole: entries 1 to 5");
            EXPECT_TRUE(run.said.contains(range)) << run.said.toStdString();
        }
    }
}

}  // namespace
}  // namespace rad::records

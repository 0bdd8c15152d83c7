// What the technical records cost (bench/records.sh runs it):
//   - the time journaling adds to a results save: the save entry, the known
//     state and the register update of one 40-row results file (20 rows a
//     route), one cell changed each time, against a store that already holds
//     a history of 2,000 saves of 50 files;
//   - importing 1,000 results files of 40 rows into an empty register;
//   - a text search over a register of 100,000 rows.
// With a PostgreSQL server (--server), also against the server:
//   - the time journaling adds to a save when the records go to the server
//     (the spool write; the send is the background thread's);
//   - a text search over 100,000 register rows on the server;
//   - sending a spool of 10,000 entries.
// Each is timed several times; the median and the slowest are printed.
//
//   bench_records FOLDER [RUNS] [--server HOST PORT DBNAME USER]
//
// FOLDER must be empty; the stores and files are made there.

#include "core/cp1250.h"
#include "output/results_records.h"
#include "records/postgres_records_store.h"
#include "records/records.h"
#include "records/spool_send.h"
#include "records/sqlite_records_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace rad;

struct Timing {
    double medianMs;
    double slowestMs;
};

// Sorts its own copy and takes the element at size/2 as the median, so with an even count it is
// the upper middle value (4 runs give index 2, the third fastest). Every caller that reaches it
// has at least one timing, since runs is at least 1.
Timing summary(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

// Each cell is encoded to CP1250 and followed by a tab, the last one included, and the line ends
// with CRLF.
QByteArray line(const QStringList& cells) {
    QByteArray text;
    for (const QString& cell : cells) text += cp1250::encode(cell) + '\t';
    return text + "\r\n";
}

// A results file of 20 rows a route; `variant` changes one cell and the codes.
QByteArray resultsFile(int file, int variant) {
    // Gives 25 header columns H1..H25. Column 7 (index 6) gets a label with non-ASCII letters, so
    // the header passes through cp1250::encode like the data rows.
    QStringList header;
    for (int c = 1; c <= 25; ++c) header << QStringLiteral("H%1").arg(c);
    header[6] = QStringLiteral("Čas odberu");
    QByteArray text = "NEW\r\n 20 \r\n";
    // Two routes, each with its own header line and 20 rows. That makes 40 data rows a file, the
    // figure benchImport checks as 1,000 × 40 = 40,000.
    for (int route = 1; route <= 2; ++route) {
        text += line(header);
        for (int row = 1; row <= 20; ++row) {
            // QStringList(25) starts with 25 empty cells. Cells 7, 8 and 17 to 24 stay empty.
            QStringList cells(25);
            cells[0] = QStringLiteral("VZO");
            // The code is unique per file, route and row: file 3, route 2, row 5 gives S3-2-5.
            cells[1] = QStringLiteral("S%1-%2-%3").arg(file).arg(route).arg(row);
            cells[2] = QStringLiteral("K%1").arg(route);
            // file % 97 sets the town number, so only files whose number leaves 42 are given
            // "Žitná 42". This is what the search query aims at.
            cells[3] = QStringLiteral("Studňa č. %1, obec Žitná %2").arg(row).arg(file % 97);
            cells[4] = QStringLiteral("600/1");
            cells[5] = QStringLiteral("1");
            // The day is 1 + (file + row) % 28, padded to two digits. For file 7, row 1 that is 8,
            // giving "08.03.2024 08:30".
            cells[6] = QStringLiteral("%1.03.2024 08:30")
                           .arg(1 + (file + row) % 28, 2, 10, QLatin1Char('0'));
            cells[9] = QStringLiteral("120/600");
            cells[10] = QStringLiteral("0,0123");
            // This is the only cell that depends on variant. Two saves of the same file with
            // different variants differ in this column in all 40 rows: row 3 with variant 10,000
            // gives 14003/600.
            cells[11] = QStringLiteral("%1/600").arg(4000 + row + variant);
            cells[12] = QStringLiteral("02.04.2024 10:00");
            cells[13] = QStringLiteral("1,234E+01");
            cells[14] = QStringLiteral("0,52");
            cells[15] = QStringLiteral("1,04");
            cells[16] = QStringLiteral("0,8");
            text += line(cells);
        }
    }
    return text;
}

// Every Records here gets system seams named "bench" rooted at the folder it works in.
records::RecordsSeams seams(const QString& folder) {
    return records::systemSeams(QStringLiteral("bench"), folder);
}

// benchSave and benchSend call this before they construct Records on the folder, so the config
// file is in place when the folder is opened. The port goes in as a number; dbname, user and
// station fill %3 to %5.
void writeServerConfig(const QString& folder, const records::ServerSettings& server) {
    QDir().mkpath(folder);
    QFile f(folder + QStringLiteral("/zaznamy.cfg"));
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(QStringLiteral("store = postgresql\nhost = %1\nport = %2\ndbname = %3\nuser = %4\n"
                           "station = %5\n")
                .arg(server.host)
                .arg(server.port)
                .arg(server.dbname, server.user, server.station)
                .toUtf8());
}

Timing benchSave(const QString& folder, int runs,
                 const std::optional<records::ServerSettings>& server = std::nullopt) {
    QDir().mkpath(folder);
    if (server) writeServerConfig(folder, *server);
    // Notices go to stderr. Sending is Background only when a server is given, and OnRequest
    // otherwise.
    records::Records records(
        folder, seams(folder),
        [](const QString& notice) { std::fprintf(stderr, "%s\n", qPrintable(notice)); },
        server ? records::Records::Sending::Background : records::Records::Sending::OnRequest);
    // History: 2,000 saves over 50 files.
    for (int i = 0; i < 2000; ++i) {
        // Cycling over 50 files gives each file 40 saves. Variant i makes every save of a file
        // differ from the last one.
        const int file = i % 50;
        (void)noteSavedResultsFile(records, QStringLiteral("%1/DATA/f%2.rad").arg(folder).arg(file),
                                   resultsFile(file, i));
    }
    // f7 already has 40 saves in the history, so each timed save updates a file the store knows.
    const QString path = QStringLiteral("%1/DATA/f7.rad").arg(folder);
    // Saves come minutes apart: each one is timed with the sender idle, as
    // a save meets it, not while it still sends the one before.
    std::unique_ptr<records::SqliteRecordsStore> spool;
    // The spool's own SQLite file is opened a second time only with a server. It is used just to
    // poll for unsent entries.
    if (server) {
        auto opened = records::SqliteRecordsStore::open(folder + QStringLiteral("/zaznamy.sqlite"));
        if (opened) spool = std::move(opened).value();
    }
    const auto waitForTheSender = [&spool] {
        if (!spool) return;
        // Polls up to 2,000 times, 5 ms apart (about 10 s). If entries are still left, it prints
        // what remains and timing goes on regardless.
        for (int tries = 0; tries < 2000; ++tries) {
            const auto left = spool->unsent();
            // A failed unsent() call counts as nothing left, the same as an empty spool.
            if (!left || left->empty()) return;
            QThread::msleep(5);
        }
        const auto left = spool->unsent();
        std::fprintf(stderr, "the spool was not sent: %lld entries, %lld files left\n",
                     left ? static_cast<long long>(left->entries) : -1LL,
                     left ? static_cast<long long>(left->files) : -1LL);
    };
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        waitForTheSender();
        // Variants from 10,000 up never occur in the history (i < 2,000) and differ between runs,
        // so every timed save changes the file.
        const QByteArray bytes = resultsFile(7, 10'000 + i);
        QElapsedTimer t;
        // Only noteSavedResultsFile is timed. Making the bytes and waiting for the sender happen
        // before the timer starts.
        t.start();
        const auto noted = noteSavedResultsFile(records, path, bytes);
        ms.push_back(t.nsecsElapsed() / 1e6);
        // A save that failed or got sequence 0 is reported, but its time still counts.
        if (!noted || noted->seq == 0) std::fprintf(stderr, "save not journaled\n");
    }
    return summary(ms);
}

Timing benchImport(const QString& folder, int runs) {
    const QString data = folder + QStringLiteral("/DATA");
    QDir().mkpath(data);
    QStringList files;
    // The 1,000 files are written once, named f0000..f0999, and shared by all runs. Each run
    // imports them into a new homeN folder, so the register starts empty every time.
    for (int i = 0; i < 1000; ++i) {
        files << QStringLiteral("%1/f%2.rad").arg(data).arg(i, 4, 10, QLatin1Char('0'));
        QFile f(files.last());
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(resultsFile(i, 0));
    }
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        const QString home = QStringLiteral("%1/home%2").arg(folder).arg(run);
        QDir().mkpath(home);
        QElapsedTimer t;
        t.start();
        {
            // Records lives inside the timed block, so the time spent destroying it is counted
            // too.
            records::Records records(home, seams(home));
            int added = 0;
            for (const QString& file : files) {
                QFile f(file);
                if (!f.open(QIODevice::ReadOnly)) continue;
                const auto noted = importResultsFile(records, file, f.readAll());
                // A failed import adds nothing, so a shortfall shows up as a count other than
                // 40,000.
                if (noted) added += noted->counts.added;
            }
            if (added != 40'000) std::fprintf(stderr, "imported %d rows\n", added);
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return summary(ms);
}

// found receives the row count of the last run, or -1 if that search failed.
Timing benchSearch(const QString& folder, int runs, int& found) {
    QDir().mkpath(folder);
    auto store = records::SqliteRecordsStore::open(folder + QStringLiteral("/zaznamy.sqlite"));
    if (!store) return {};
    // 2,500 files × 40 rows = 100,000 register rows. They are written straight to the store as
    // register updates only (the other three parts empty), with no journal entries.
    for (int file = 0; file < 2500; ++file) {
        records::RegisterUpdate update{QStringLiteral("/lab/DATA/f%1.rad").arg(file), {}};
        const auto parsed = parseResultsFile(resultsFile(file, 0));
        update.rows = resultsRegisterRows(update.file, *parsed);
        (void)store.value()->write({{}, {}, {}, update});
    }
    std::vector<double> ms;
    // The same query is reused in every run, so each timing measures an identical search.
    records::RegisterQuery query;
    query.text = QStringLiteral("žitná 42");  // one file in 97
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const auto rows = store.value()->searchRegister(query);
        ms.push_back(t.nsecsElapsed() / 1e6);
        found = rows ? static_cast<int>(rows->size()) : -1;
    }
    return summary(ms);
}

Timing benchServerSearch(const records::ServerSettings& settings, int runs, int& found) {
    auto server = records::PostgresRecordsStore::open(settings);
    if (!server) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error().message));
        return {};
    }
    // Builds the same 100,000 rows as the local search, this time on the server under the
    // configured station name.
    for (int file = 0; file < 2500; ++file) {
        const QString name = QStringLiteral("/lab/DATA/f%1.rad").arg(file);
        const auto parsed = parseResultsFile(resultsFile(file, 0));
        (void)server.value()->replaceRegisterRows(settings.station, name,
                                                  resultsRegisterRows(name, *parsed));
    }
    std::vector<double> ms;
    records::RegisterQuery query;
    query.text = QStringLiteral("žitná 42");
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const auto rows = server.value()->searchRegister(query);
        ms.push_back(t.nsecsElapsed() / 1e6);
        found = rows ? static_cast<int>(rows->size()) : -1;
    }
    return summary(ms);
}

Timing benchSend(const QString& folder, const records::ServerSettings& settings, int runs) {
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        records::ServerSettings station = settings;
        // Each run uses its own station name and folder (bench-send-N, sendN), so no run sends
        // into another run's spool.
        station.station = QStringLiteral("bench-send-%1").arg(run);
        const QString home = QStringLiteral("%1/send%2").arg(folder).arg(run);
        writeServerConfig(home, station);
        {
            // Records is destroyed before the timer starts, so journaling the 10,000 entries is
            // not part of the send time.
            records::Records records(home, seams(home));
            for (int i = 0; i < 10'000; ++i) {
                // The entries cycle over 50 file names, and each payload carries its own index, so
                // every entry differs.
                const records::Entry entry{records::EntryKind::Save,
                                           {QStringLiteral("/lab/DATA/f%1.rad").arg(i % 50), 0, 0},
                                           QJsonObject{{QLatin1String("n"), i}}};
                (void)records.journal(entry);
            }
        }
        QElapsedTimer t;
        t.start();
        // Only syncFolder is timed: it reads the folder's config and spool and sends them to the
        // server.
        const records::SyncReport report = records::syncFolder(home, station);
        ms.push_back(t.nsecsElapsed() / 1e6);
        // A reported problem, or a count other than 10,000, is printed, but the time still counts.
        if (!report.problem.isEmpty() || report.outcome.entries != 10'000)
            std::fprintf(stderr, "sent %lld: %s\n", static_cast<long long>(report.outcome.entries),
                         qPrintable(report.problem));
    }
    return summary(ms);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_records FOLDER [RUNS]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // RUNS is read only when argv[2] does not start with '-', so "FOLDER --server ..." keeps the
    // default of 5. A non-numeric value gives 0, which is raised to 1.
    const int runs = argc > 2 && argv[2][0] != '-' ? std::max(1, std::atoi(argv[2])) : 5;
    std::optional<records::ServerSettings> server;
    // i + 4 < argc makes sure four values follow --server. If --server appears more than once, the
    // last one wins.
    for (int i = 2; i + 4 < argc; ++i) {
        if (std::strcmp(argv[i], "--server") != 0) continue;
        server = records::ServerSettings{};
        server->host = QString::fromLocal8Bit(argv[i + 1]);
        server->port = std::atoi(argv[i + 2]);
        server->dbname = QString::fromLocal8Bit(argv[i + 3]);
        server->user = QString::fromLocal8Bit(argv[i + 4]);
        // The station is fixed as "bench"; benchSend replaces it with a name for each run.
        server->station = QStringLiteral("bench");
    }

    // The save and search benchmarks run at least 21 times; with 21 runs the median is the 11th
    // fastest.
    const Timing save = benchSave(folder + QStringLiteral("/save"), std::max(runs, 21));
    std::printf(
        "journaling a 40-row results save: median %.2f ms (slowest %.2f ms), goal <= 5 ms\n",
        save.medianMs, save.slowestMs);
    // Flushing shows each result before the next benchmark starts, even when stdout is piped.
    std::fflush(stdout);
    const Timing import = benchImport(folder + QStringLiteral("/import"), runs);
    std::printf(
        "importing 1,000 results files of 40 rows: median %.2f s (slowest %.2f s), "
        "goal <= 10 s\n",
        import.medianMs / 1000, import.slowestMs / 1000);
    std::fflush(stdout);
    int found = 0;
    const Timing search =
        benchSearch(folder + QStringLiteral("/search"), std::max(runs, 21), found);
    std::printf(
        "text search over 100,000 register rows (%d found): median %.2f ms "
        "(slowest %.2f ms), goal <= 50 ms\n",
        found, search.medianMs, search.slowestMs);
    std::fflush(stdout);
    // Without --server the program stops after the three local benchmarks.
    if (!server) return 0;

    const Timing serverSave =
        benchSave(folder + QStringLiteral("/server-save"), std::max(runs, 21), server);
    std::printf(
        "server: journaling a 40-row results save (spool write): median %.2f ms (slowest "
        "%.2f ms), goal <= 5 ms\n",
        serverSave.medianMs, serverSave.slowestMs);
    std::fflush(stdout);
    const Timing serverSearch = benchServerSearch(*server, std::max(runs, 21), found);
    std::printf(
        "server: text search over 100,000 register rows (%d found): median %.2f ms "
        "(slowest %.2f ms), goal <= 50 ms\n",
        found, serverSearch.medianMs, serverSearch.slowestMs);
    std::fflush(stdout);
    // benchSend works in FOLDER itself, creating send0, send1 and so on next to the other
    // subfolders.
    const Timing send = benchSend(folder, *server, runs);
    std::printf(
        "server: sending a spool of 10,000 entries: median %.2f s (slowest %.2f s), "
        "goal <= 10 s\n",
        send.medianMs / 1000, send.slowestMs / 1000);
    return 0;
}

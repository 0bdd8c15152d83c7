/*
 * Runs spool sends on a worker thread. The constructor starts `run()`, which waits on `woken_`
 * until `wake()` or the destructor sets a flag, then runs a round with stores it opened itself and
 * hands the result to `report_`. After a round that had a problem or left something, the next wait
 * lasts at most `retry_`, so sending resumes without a wake. The stores are opened lazily in
 * `round` and kept across rounds; a server connection found dead is dropped and opened again in a
 * later round.
 */
#include "records/spool_sender.h"

#include "records/postgres_records_store.h"
#include "records/sqlite_records_store.h"

#include <memory>

namespace rad::records {

// The connections of the sending thread: Qt SQL ties a connection to the
// thread that opened it.
struct SpoolSender::Connections {
    std::unique_ptr<SqliteRecordsStore> local;
    std::unique_ptr<PostgresRecordsStore> server;
};

// `thread_` is declared last, so every other member is initialised before `run()` starts reading
// it.
SpoolSender::SpoolSender(QString storePath, ServerSettings server, Report report,
                         std::chrono::milliseconds retry)
    : storePath_(std::move(storePath)),
      server_(std::move(server)),
      report_(std::move(report)),
      retry_(retry),
      thread_([this] { run(); }) {}

// The flag is set under the mutex and then signalled. `run()` notices it at its next wait, after
// the round under way, and `join` waits for that.
SpoolSender::~SpoolSender() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    woken_.notify_all();
    thread_.join();
}

void SpoolSender::wake() {
    {
        std::lock_guard lock(mutex_);
        pending_ = true;
    }
    woken_.notify_all();
}

void SpoolSender::run() {
    // The connections live on this thread's stack, so they are opened, used and closed on this
    // thread only.
    Connections own;
    bool again = false;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (again)
                woken_.wait_for(lock, retry_, [this] { return stopping_ || pending_; });
            else
                woken_.wait(lock, [this] { return stopping_ || pending_; });
            if (stopping_) break;
            // Clearing the flag before the round means a `wake()` during the round sets it again,
            // so the next wait returns at once and the new write is sent.
            pending_ = false;
        }
        const SendRound done = round(own);
        // With no problem and nothing left, the thread waits with no timeout until the next wake.
        again = !done.problem.isEmpty() || !done.outcome.left.empty();
        if (report_) report_(done);
    }
}

SendRound SpoolSender::round(Connections& c) {
    SendRound done;
    if (!c.local) {
        auto local = SqliteRecordsStore::open(storePath_, SqliteRecordsStore::Open::ExistingOnly);
        if (!local) {
            done.problem = local.error().message;
            return done;
        }
        c.local = std::move(local).value();
        (void)c.local->relaxSync();
    }
    // A dead connection is dropped so the block below opens a new one in this same round.
    if (c.server && !c.server->alive()) c.server.reset();
    if (!c.server) {
        auto server = PostgresRecordsStore::open(server_);
        if (!server) {
            done.serverAway = true;
            done.problem = server.error().message;
            // The spool is counted even though the server is away, so the report tells what waits;
            // a failed count leaves `left` at its default.
            if (const Result<SpoolCount> left = c.local->unsent()) done.outcome.left = left.value();
            return done;
        }
        c.server = std::move(server).value();
    }
    const Result<SendOutcome> sent = sendSpool(*c.local, *c.server, server_.station);
    if (!sent) {
        done.problem = sent.error().message;
        // The connection is dropped only when it is dead; a failure on a live connection keeps it
        // for the retry.
        done.serverAway = !c.server->alive();
        if (done.serverAway) c.server.reset();
        if (const Result<SpoolCount> left = c.local->unsent()) done.outcome.left = left.value();
        return done;
    }
    done.outcome = sent.value();
    return done;
}

}  // namespace rad::records

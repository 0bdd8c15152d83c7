#pragma once

// Sends a station's spool to the server in a thread of its own, so that a
// save or a measurement never waits on the network: woken after each write,
// and trying again every little while when the server is away or something
// is left.

#include "records/records_config.h"
#include "records/spool_send.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace rad::records {

// How a round went; `problem` is empty when the server took everything.
struct SendRound {
    bool serverAway = false;
    QString problem;
    SendOutcome outcome;
};

class SpoolSender {
public:
    // `report` is called in the sender's thread after every round.
    using Report = std::function<void(const SendRound& round)>;

    SpoolSender(QString storePath, ServerSettings server, Report report,
                std::chrono::milliseconds retry = std::chrono::seconds(30));
    // Finishes the round under way, then stops; nothing sent is lost, and
    // what is not sent stays in the spool.
    ~SpoolSender();
    SpoolSender(const SpoolSender&) = delete;
    SpoolSender& operator=(const SpoolSender&) = delete;

    void wake();

private:
    struct Connections;
    void run();
    SendRound round(Connections& c);

    QString storePath_;
    ServerSettings server_;
    Report report_;
    std::chrono::milliseconds retry_;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool pending_ = true;  // a first round at start: the spool may hold entries
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace rad::records

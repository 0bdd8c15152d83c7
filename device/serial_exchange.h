#pragma once

// A transaction over the serial port: for each attempt the port is closed,
// given a pause, opened, the command written and the reply collected within
// its time-out; the reply is checked by code and, when it is wrong or late,
// the command is sent again as often as its code allows. A start goes on to
// wait out the measurement and collect the block the analyser sends at its end.

#include "device/analyser_exchange.h"

#include <QByteArray>

#include <cstdint>

namespace rad {

class SerialPort;

struct AnalyserTimings {
    // No complete reply within this: the attempt has timed out.
    std::int64_t replyTimeoutMs = 3000;
    // The same for the 1027 bytes of a send command.
    std::int64_t transferTimeoutMs = 5000;
    // A measurement whose block is this late is ended by the program.
    std::int64_t lateMarginMs = 5000;
    // Between closing the port and opening it again.
    float reopenPauseSeconds = 0.1f;
};

class SerialExchange final : public AnalyserExchange {
public:
    SerialExchange(SerialPort& port, const AnalyserTimings& timings)
        : port_(port), timings_(timings) {}
    void run(Transaction& t) override;

private:
    enum class Wait { Complete, TimedOut, ReadFailed, Stopped };
    enum class Next { Retry, Done };

    Wait awaitReply(Transaction& t);
    // The checks of a reply that came in full (or a failed read's "ERR").
    Next checkReply(Transaction& t);
    // Another attempt while fewer than `attempts` have been made, else the error exit.
    Next retryOrFail(Transaction& t, int attempts);
    // After an accepted start acknowledgement; a failed read retries the start.
    Next awaitMeasurement(Transaction& t);

    void normalExit(Transaction& t);
    void errorExit(Transaction& t);
    // An open or a write that failed: the caller sees the reply, no box.
    void abandon(Transaction& t, const QByteArray& reply);
    void stoppedExit(Transaction& t);

    SerialPort& port_;
    const AnalyserTimings& timings_;
};

}  // namespace rad

#pragma once

// The analyser ("MCA") as the rest of the program talks to it: one complete
// transaction per `SendAnalyserCommand`, reported step by step in status
// panel 1. With `ComPort` 0 the transactions are simulated; otherwise they go
// over the serial port `ComPort` of the given port layer.
//
// One transaction at a time: a call made while another runs (from a window
// event handled during its waits) is refused. Every wait blocks in the
// Operator's waitUntil and looks at `RunState` at least every 100 ms, so the
// operator's stop request ends a transaction within that time.

#include "device/serial_exchange.h"
#include "device/simulated_exchange.h"

#include <QByteArray>

#include <cstdint>

namespace rad {

struct Context;
class SerialPort;

class Analyser {
public:
    Analyser(Context& ctx, SerialPort& port, AnalyserTimings timings = {});
    ~Analyser();
    Analyser(const Analyser&) = delete;
    Analyser& operator=(const Analyser&) = delete;

    // `SendAnalyserCommand`(code, hi, lo, reply). What the caller relies on afterwards:
    // - reply: the accepted reply ("UL", "UP", "UT"; the 1026-byte block of a start,
    //   the 1028 bytes of a stop, the 1027 of a send command; the byte answering a
    //   synchronisation); "ERROpen" when the port could not be opened; "ERR" when a
    //   write or read failed, no complete reply came, the operator stopped the
    //   transaction, or the call was refused; the last wrong reply when wrong replies
    //   used up the attempts. Unchanged when `RunState` was 2 on entry, and in simulation.
    // - `RunState`: 2 after a failure (its error box shown), a stop command or the
    //   operator's stop; 4 when the analyser did not end a measurement in time; 0 after
    //   an accepted start (its block received) and after a send command; 1 after a
    //   simulated start; otherwise as it was.
    // - `Channels`: refreshed when a start received its block and when a stop succeeded.
    void SendAnalyserCommand(std::int16_t code, std::int16_t hi, std::int16_t lo,
                             QByteArray& reply);

    // True while a transaction runs; commands that talk to the analyser stay idle meanwhile.
    bool transactionInProgress() const { return busy_; }

    SerialPort& port() { return port_; }

private:
    Context& ctx_;
    SerialPort& port_;
    AnalyserTimings timings_;
    SerialExchange serial_;
    SimulatedExchange simulated_;
    bool busy_ = false;
    std::int16_t code_ = 0;
};

}  // namespace rad

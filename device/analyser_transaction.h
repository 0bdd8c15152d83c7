#pragma once

// One call of `SendAnalyserCommand`: the command, the caller's reply text, the
// attempt count, and the steps every attempt begins with, whether the
// analyser is on a port or simulated.

#include "device/analyser_command.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace rad {

struct Context;

struct Transaction {
    Context& ctx;
    const std::int16_t code;
    const CommandFrame frame;
    QByteArray& reply;
    int attempt = 0;

    // Status "?", the link indicator on, then the step's own status text and
    // what the step does to `RunState` (1 for a start, 2 for a stop) and to
    // the transfer progress bar (shown from 0 for a send command).
    void beginAttempt();

    // The operator's stop request ends every wait of a transaction except
    // those of the stop command itself, which runs with `RunState` 2.
    bool stopRequested() const;

    // The number and the status prefix of the port: "COM" + `ComPort`.
    std::int16_t port() const;
    QString portName() const;

    void status(const QString& text) const;
};

// The live status line while a measurement runs, with the remaining seconds
// when some remain. `numberPrefix` differs between the port and the simulation.
QString measurementStatus(const Context& ctx, double remainingSeconds, const QString& numberPrefix);

}  // namespace rad

#pragma once

// How a transaction reaches the analyser: over the serial port, or, with no
// port set, through the simulation. Each carries out the whole transaction
// once the common checks have passed.

namespace rad {

struct Transaction;

class AnalyserExchange {
public:
    virtual ~AnalyserExchange() = default;
    virtual void run(Transaction& t) = 0;
};

}  // namespace rad

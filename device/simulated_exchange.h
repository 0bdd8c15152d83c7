#pragma once

// The analyser when no port is set (`ComPort` 0): every command succeeds at
// once without a byte on any line, and a start waits out the measuring time
// with the live status line. The counts come from DecodeSpectrumBlock, which
// makes them up while `ComPort` is 0.

#include "device/analyser_exchange.h"

namespace rad {

class SimulatedExchange final : public AnalyserExchange {
public:
    void run(Transaction& t) override;
};

}  // namespace rad

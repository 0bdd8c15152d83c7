/*
 * Runs one analyser transaction per call. A call is refused when the operator has stopped, another
 * transaction is running or the code is unknown. Otherwise it marks itself busy, clears status
 * panel 1 and hands a Transaction to the simulated or serial exchange. The constructor installs a
 * wait interrupt on the port, and the destructor removes it again.
 */
#include "device/analyser.h"

#include "core/context.h"
#include "device/analyser_transaction.h"
#include "device/serial_port.h"

namespace rad {

Analyser::Analyser(Context& ctx, SerialPort& port, AnalyserTimings timings)
    : ctx_(ctx), port_(port), timings_(timings), serial_(port, timings_) {
    // A read collecting a reply gives up waiting when the operator stops the transaction.
    port_.setWaitInterrupt(
        [this] { return busy_ && code_ != analyser::kStop && ctx_.state.RunState == 2; });
}

Analyser::~Analyser() { port_.setWaitInterrupt({}); }

void Analyser::SendAnalyserCommand(std::int16_t code, std::int16_t hi, std::int16_t lo,
                                   QByteArray& reply) {
    // Returning here comes before the busy and code checks, so even a call that would be refused
    // leaves `reply` as the caller passed it.
    if (ctx_.state.RunState == 2) return;
    const std::optional<CommandFrame> frame = buildCommand(code, hi, lo);
    if (busy_ || !frame) {
        reply = QByteArrayLiteral("ERR");
        return;
    }
    busy_ = true;
    code_ = code;
    ctx_.op.setStatus(1, QString());
    Transaction t{ctx_, code, *frame, reply};
    // `ComPort` 0 selects the simulation; any other value uses the serial exchange.
    AnalyserExchange& exchange =
        ctx_.state.ComPort == 0 ? static_cast<AnalyserExchange&>(simulated_) : serial_;
    exchange.run(t);
    busy_ = false;
}

}  // namespace rad

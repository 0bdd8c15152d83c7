// Whatever the analyser sends back, to every command the programs send it: the
// whole transaction over a port whose replies are the input, with every
// check, retry, time-out and the decoding of the spectrum block.
//
// Input: the command (1 byte), the measuring time in seconds (1 byte), then
// chunks, each a length byte L, a pause byte P and L bytes. A read returns the
// next chunk after P x 20 ms; L = 255 is a failing read. When the input is
// used up the analyser is silent and the transaction's time-outs end it.

#include "core/program_state.h"
#include "device/analyser.h"
#include "device/analyser_command.h"
#include "device/serial_port.h"
#include "fuzz_program.h"

#include <algorithm>

namespace {

class InputPort final : public rad::SerialPort {
public:
    InputPort(rad::FakeClock& clock, const std::uint8_t* data, std::size_t size)
        : clock_(clock), data_(data), size_(size) {}

    std::int32_t CommOpen(std::int16_t, const QString&, const QString&) override { return 0; }
    std::int32_t CommClose(std::int16_t) override { return 0; }
    std::int32_t CommWrite(std::int16_t, const QByteArray& bytes) override {
        return std::int32_t(bytes.size());
    }
    std::int32_t CommRead(std::int16_t, QByteArray& bytes, std::int32_t maximum) override {
        bytes.clear();
        if (at_ + 2 > size_) {
            clock_.advanceMs(500);
            return 0;
        }
        const std::size_t length = data_[at_];
        clock_.advanceMs(std::int64_t(data_[at_ + 1]) * 20);
        at_ += 2;
        if (length == 255) {
            recordError(5, QStringLiteral("CommRead (ReadFile)"), QStringLiteral("I/O error"));
            return -1;
        }
        const std::size_t n = std::min({length, size_ - at_, std::size_t(maximum)});
        bytes = QByteArray(reinterpret_cast<const char*>(data_ + at_), qsizetype(n));
        at_ += n;
        return std::int32_t(n);
    }
    std::int32_t CommSet(std::int16_t, const QString&) override { return 0; }
    std::int32_t CommFlush(std::int16_t) override { return 0; }
    std::int32_t CommReadCD(std::int16_t, std::int16_t, std::int16_t& state) override {
        state = 0;
        return 0;
    }
    std::int32_t CommSetLine(std::int16_t, std::int16_t, std::int16_t) override { return 0; }

private:
    rad::FakeClock& clock_;
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

constexpr std::int16_t kCommands[] = {rad::analyser::kSync,     rad::analyser::kVoltage1,
                                      rad::analyser::kVoltage2, rad::analyser::kMeasuringTime,
                                      rad::analyser::kStart,    rad::analyser::kStop,
                                      rad::analyser::kSendData};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    rad::fuzz::FuzzProgram& p = rad::fuzz::zelvanProgram();
    p.resetState();
    p.ctx.state.ComPort = 1;
    p.ctx.state.MeasuringTime = std::int16_t(data[1]);
    const std::int16_t code = kCommands[data[0] % std::size(kCommands)];
    InputPort port(p.clock, data + 2, size - 2);
    rad::Analyser analyser(p.ctx, port);
    QByteArray reply;
    analyser.SendAnalyserCommand(code, 4, 0xE2, reply);
    return 0;
}

/*
 * Maps a command code to its frame bytes and reply length. Sync is the single byte "U", which
 * waits for one byte. Every other known command is four bytes: "U", a letter and two data bytes.
 */
#include "device/analyser_command.h"

namespace rad {

std::optional<CommandFrame> buildCommand(std::int16_t code, std::int16_t hi, std::int16_t lo) {
    const auto frame = [&](char letter, int expected, bool withData) {
        QByteArray b("U");
        b.append(letter);
        // Only the low 8 bits of each value are sent: hi 0x104 sends 0x04, and hi -1 sends 0xFF.
        b.append(withData ? char(hi & 0xFF) : '\0');
        b.append(withData ? char(lo & 0xFF) : '\0');
        return CommandFrame{b, expected};
    };
    switch (code) {
        case analyser::kSync:
            return CommandFrame{QByteArray("U"), 1};
        case analyser::kVoltage1:
            return frame('L', 2, true);
        case analyser::kVoltage2:
            return frame('P', 2, true);
        case analyser::kMeasuringTime:
            return frame('T', 2, true);
        // The start, stop and send commands carry no value.
        case analyser::kStart:
            return frame('S', 2, false);
        case analyser::kStop:
            return frame('H', 1028, false);
        case analyser::kSendData:
            return frame('R', 1027, false);
        // Code 4 and any other unlisted code give nothing, which SendAnalyserCommand answers with
        // "ERR".
        default:
            return std::nullopt;
    }
}

}  // namespace rad

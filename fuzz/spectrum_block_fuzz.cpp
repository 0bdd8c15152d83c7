// The analyser's spectrum block: decoded from a reply of any length, with
// counting windows as the settings file may hold them (any 16-bit bounds).
//
// Input: index (1 byte), RoiMode (1 byte), RoiFrom, RoiTo, PlateauRoiFrom,
// PlateauRoiTo of both routes (8 x 2 bytes, little-endian), then the reply.

#include "core/program_state.h"
#include "device/spectrum_block.h"
#include "fuzz_program.h"

#include <QRandomGenerator>

namespace {
constexpr std::size_t kHeader = 2 + 16;

std::int16_t i16At(const std::uint8_t* data, std::size_t at) {
    return std::int16_t(std::uint16_t(data[at] | (data[at + 1] << 8)));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeader) return 0;
    rad::ProgramState state;
    const std::int16_t index = std::int16_t(data[0] % 8);
    state.RoiMode = std::int16_t(data[1] % 4);
    std::size_t at = 2;
    for (auto* bounds :
         {&state.RoiFrom, &state.RoiTo, &state.PlateauRoiFrom, &state.PlateauRoiTo}) {
        for (int route = 1; route <= 2; ++route, at += 2)
            (*bounds)[std::size_t(route)] = i16At(data, at);
    }
    const QByteArray reply = rad::fuzz::bytesOf(data + kHeader, size - kHeader);
    (void)rad::spectrumBlockOffset(reply.size());
    state.ComPort = 1;
    rad::DecodeSpectrumBlock(state, reply, index);
    // With no port the counts are random, the windows summed the same way.
    state.ComPort = 0;
    QRandomGenerator random(7);
    rad::DecodeSpectrumBlock(state, reply, index, random);
    return 0;
}

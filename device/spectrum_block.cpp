/*
 * Decodes the analyser's spectrum block into ProgramState. The reply length picks the block's
 * offset, and each 16-bit big-endian pair becomes one of 512 channel counts. windowSum then adds
 * up each route's counting window chosen by RoiMode. Without a port, random counts fill the
 * channels instead. The two sums go to RoiSums only for rows 1..5.
 */
#include "device/spectrum_block.h"

#include "core/program_state.h"

#include <QRandomGenerator>

#include <algorithm>

namespace rad {

namespace {

constexpr int kRouteChannels = 256;
constexpr int kBlockCounts = 2 * kRouteChannels;

// Σ Channels(base + c) for c = from..to, held within the route's own channels.
std::int32_t windowSum(const ProgramState& s, int base, int from, int to) {
    // Bounds are clamped to 1..256: a window from 250 to 300 sums channels 250..256, and a window
    // whose from exceeds its to sums 0.
    from = std::max(from, 1);
    to = std::min(to, kRouteChannels);
    std::int32_t sum = 0;
    // A base of 256 puts route 2's channel c at Channels[256 + c], which are counts 257..512.
    for (int c = from; c <= to; ++c) sum += s.Channels[std::size_t(base + c)];
    return sum;
}

}  // namespace

int spectrumBlockOffset(qsizetype replyLength) {
    switch (replyLength) {
        case 1026:
            return 0;
        case 1027:
            return 1;
        case 1028:
            return 2;
        default:
            return -1;
    }
}

void DecodeSpectrumBlock(ProgramState& state, const QByteArray& reply, std::int16_t index) {
    // Uses the global generator; the overload that takes a generator accepts a seeded one instead.
    DecodeSpectrumBlock(state, reply, index, *QRandomGenerator::global());
}

void DecodeSpectrumBlock(ProgramState& state, const QByteArray& reply, std::int16_t index,
                         QRandomGenerator& random) {
    std::int32_t sum1 = 0;
    std::int32_t sum2 = 0;
    // Without a port the offset is 0 whatever the length, so random counts are always made.
    const int offset = state.ComPort > 0 ? spectrumBlockOffset(reply.size()) : 0;
    // With an offset of -1 the sums stay 0, and they are still written to RoiSums below.
    if (offset >= 0) {
        for (int k = 1; k <= kBlockCounts; ++k) {
            if (state.ComPort > 0) {
                const auto* pair = reinterpret_cast<const unsigned char*>(reply.constData()) +
                                   offset + 2 * (k - 1);
                // High byte first: the bytes 0x01 and 0x2C make 300.
                state.Channels[std::size_t(k)] = pair[0] * 256 + pair[1];
            } else {
                // bounded(1, 101) excludes its upper bound, which gives counts 1..100.
                state.Channels[std::size_t(k)] = std::int32_t(random.bounded(1, 101));
            }
        }
        switch (state.RoiMode) {
            case 1:
                sum1 = windowSum(state, 0, state.RoiFrom[1], state.RoiTo[1]);
                sum2 = windowSum(state, kRouteChannels, state.RoiFrom[2], state.RoiTo[2]);
                break;
            case 2:
                sum1 = windowSum(state, 0, state.PlateauRoiFrom[1], state.PlateauRoiTo[1]);
                sum2 = windowSum(state, kRouteChannels, state.PlateauRoiFrom[2],
                                 state.PlateauRoiTo[2]);
                break;
            default:
                sum1 = windowSum(state, 0, 1, kRouteChannels);
                sum2 = windowSum(state, kRouteChannels, 1, kRouteChannels);
                break;
        }
    }
    // Rows 1..5 of the sums; row 0 is the callers' own.
    if (index > 0 && std::size_t(index) < state.RoiSums.size()) {
        state.RoiSums[std::size_t(index)][1] = float(sum1);
        state.RoiSums[std::size_t(index)][2] = float(sum2);
    }
}

}  // namespace rad

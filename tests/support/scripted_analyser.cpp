/*
 * Builds the four-byte analyser commands (0x55, a letter code, a 16-bit value high byte first) and
 * the reply blocks that scripted-port tests expect and send.
 */
#include "support/scripted_analyser.h"

#include <algorithm>

namespace rad::test {

QByteArray voltageCommand(int route, int volts) {
    // Only the low 16 bits are sent: 1250 volts gives 0x04, 0xE2.
    return bytes({0x55, route == 1 ? 0x4C : 0x50, (volts >> 8) & 0xFF, volts & 0xFF});
}

QByteArray voltageReply(int route) { return route == 1 ? "UL" : "UP"; }

QByteArray timeCommand(int seconds) {
    return bytes({0x55, 0x54, (seconds >> 8) & 0xFF, seconds & 0xFF});
}

QByteArray startCommand() { return bytes({0x55, 0x53, 0x00, 0x00}); }

QByteArray countsBlock(int route1, int route2) {
    std::vector<int> counts(512, 0);
    counts[0] = route1;
    // Index 0 is channel 1 of route 1 and index 256 is channel 1 of route 2.
    counts[256] = route2;
    return spectrumReply({}, counts, QByteArray(2, '\0'));
}

QByteArray plateauBlock(int route1, int route2) {
    std::vector<int> counts(512, 0);
    for (int c = 0; c < 4; ++c) {
        // Each channel takes at most 65535: 100000 on route 1 gives 65535, 34465, 0, 0.
        counts[std::size_t(c)] = std::clamp(route1 - 65535 * c, 0, 65535);
        counts[std::size_t(256 + c)] = std::clamp(route2 - 65535 * c, 0, 65535);
    }
    return spectrumReply({}, counts, QByteArray(2, '\0'));
}

}  // namespace rad::test

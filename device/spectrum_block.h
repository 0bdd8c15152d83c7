#pragma once

// The analyser's spectrum block: 512 counts of 16 bits, high byte first;
// counts 1..256 are route 1, 257..512 route 2. Where it lies in a reply
// depends on the reply: byte 1 of the 1026 bytes that end a measurement,
// byte 2 of the 1027 of a send command, byte 3 of the 1028 of a stop command.

#include <QByteArray>

#include <cstdint>

class QRandomGenerator;

namespace rad {

struct ProgramState;

// Refreshes `Channels` from the reply (with `ComPort` 0: random counts 1..100,
// whatever the reply) and sums the counting windows chosen by `RoiMode`:
// 1 the measurement windows, 2 the plateau windows, otherwise whole routes.
// With index 1..5 the sums go to `RoiSums`(index, 1) and `RoiSums`(index, 2).
// A reply of any other length leaves `Channels` as they are and sums 0.
// A window reaching beyond its route's 256 channels counts only the
// channels it has there.
void DecodeSpectrumBlock(ProgramState& state, const QByteArray& reply, std::int16_t index);
void DecodeSpectrumBlock(ProgramState& state, const QByteArray& reply, std::int16_t index,
                         QRandomGenerator& random);

// Where the block starts in a reply of this length (0-based); -1 for any other length.
int spectrumBlockOffset(qsizetype replyLength);

}  // namespace rad

// DecodeSpectrumBlock: where the block lies in each reply, the counts, the
// window sums of each RoiMode; and the encoding of the data bytes.

#include "device/spectrum_block.h"
#include "core/program_state.h"
#include "device/data_bytes.h"
#include "device/scripted_port.h"
#include "support/test_context.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace rad {
namespace {

using test::spectrumReply;

// Checks DecodeSpectrumBlock on replies built by spectrumReply, then checks PadZeros4, HexToNumber
// and encodeDataBytes. Counts from numberedCounts equal their 1-based channel number, so a decoded
// value shows where it came from, and window sums have closed forms through sumOfNumbers. Most
// decode tests start from onPort, because with ComPort 0 the decoder ignores the reply and fills
// random counts. The third argument of DecodeSpectrumBlock selects the RoiSums row it writes.
// Channels are indexed 1..256 for route 1 and 257..512 for route 2, and RoiSums columns 1 and 2
// hold the two routes.
std::vector<int> numberedCounts() {
    std::vector<int> c(512);
    for (int k = 0; k < 512; ++k) c[std::size_t(k)] = k + 1;
    return c;
}

// Σ k for k = from..to.
std::int32_t sumOfNumbers(int from, int to) { return (from + to) * (to - from + 1) / 2; }

// A nonzero ComPort makes the decoder read the reply instead of inventing counts.
ProgramState onPort() {
    ProgramState s;
    s.ComPort = 1;
    return s;
}

// The block is found from the reply's length. Tail-only is 1026 bytes (1024 data plus 2), one head
// byte makes 1027, and two make 1028.
TEST(DecodeSpectrumBlock, FindsTheBlockByTheReplysLength) {
    std::vector<int> counts = numberedCounts();
    // 258 is 0x0102, so channel 1 reading 258 and not 513 proves the high byte comes first.
    counts[0] = 258;      // 01 02
    counts[511] = 65535;  // FF FF: counts are unsigned
    const struct {
        QByteArray head;
        QByteArray tail;
    } cases[] = {
        {{}, QByteArray(2, '\x7F')},    // 1026: the end of a measurement
        {"R", QByteArray(2, '\x7F')},   // 1027: send command
        {"UH", QByteArray(2, '\x7F')},  // 1028: stop command
    };
    for (const auto& c : cases) {
        const QByteArray reply = spectrumReply(c.head, counts, c.tail);
        SCOPED_TRACE(reply.size());
        ProgramState s = onPort();
        DecodeSpectrumBlock(s, reply, 0);
        EXPECT_EQ(s.Channels[1], 258);
        EXPECT_EQ(s.Channels[2], 2);
        EXPECT_EQ(s.Channels[256], 256);
        EXPECT_EQ(s.Channels[257], 257);
        EXPECT_EQ(s.Channels[512], 65535);
    }
}

// A 1025-byte reply matches none of the three lengths. The channels keep their old 9s, but row 2
// of RoiSums is still reset to 0.
TEST(DecodeSpectrumBlock, AReplyOfAnyOtherLengthKeepsTheChannelsAndSumsZero) {
    ProgramState s = onPort();
    s.Channels.fill(9);
    s.RoiSums[2][1] = s.RoiSums[2][2] = 5;
    DecodeSpectrumBlock(s, spectrumReply({}, numberedCounts(), "x").left(1025), 2);
    EXPECT_EQ(s.Channels[1], 9);
    EXPECT_EQ(s.Channels[512], 9);
    EXPECT_EQ(s.RoiSums[2][1], 0);
    EXPECT_EQ(s.RoiSums[2][2], 0);
}

// Mode 1 sums the RoiFrom..RoiTo window, and mode 2 sums the PlateauRoi window. On route 2 both
// are shifted by 256: plateau 5..6 sums channels 261 and 262, giving 523. Modes 0 and 7 sum the
// whole route, 1..256 and 257..512.
TEST(DecodeSpectrumBlock, SumsTheWindowsThatRoiModeChooses) {
    const struct {
        std::int16_t mode;
        std::int32_t sum1, sum2;
    } cases[] = {
        // Measurement windows 10..20 on both routes: route 2 adds channels 266..276.
        {1, sumOfNumbers(10, 20), sumOfNumbers(266, 276)},
        {2, sumOfNumbers(100, 150), sumOfNumbers(256 + 5, 256 + 6)},
        {0, sumOfNumbers(1, 256), sumOfNumbers(257, 512)},
        {7, sumOfNumbers(1, 256), sumOfNumbers(257, 512)},
    };
    // "UH" plus 1024 data bytes plus "zz" is 1028 bytes. The tail's content is not checked.
    const QByteArray reply = spectrumReply("UH", numberedCounts(), "zz");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ProgramState s = onPort();
        s.RoiMode = c.mode;
        s.RoiFrom = {0, 10, 10};
        s.RoiTo = {0, 20, 20};
        s.PlateauRoiFrom = {0, 100, 5};
        s.PlateauRoiTo = {0, 150, 6};
        DecodeSpectrumBlock(s, reply, 3);
        EXPECT_EQ(s.RoiSums[3][1], float(c.sum1));
        EXPECT_EQ(s.RoiSums[3][2], float(c.sum2));
        EXPECT_EQ(s.RoiSums[0][1], 0);  // index 3 writes row 3 only
    }
}

// A window of 250..300 is cut at the route's end. Route 1 sums 250..256 = 1771, and route 2 sums
// 506..512 = 3563, never crossing into the other route.
TEST(DecodeSpectrumBlock, AWindowBeyondItsRouteCountsOnlyItsOwnChannels) {
    ProgramState s = onPort();
    s.RoiMode = 1;
    s.RoiFrom = {0, 250, 250};
    s.RoiTo = {0, 300, 300};
    DecodeSpectrumBlock(s, spectrumReply({}, numberedCounts(), "zz"), 1);
    EXPECT_EQ(s.RoiSums[1][1], float(sumOfNumbers(250, 256)));
    EXPECT_EQ(s.RoiSums[1][2], float(sumOfNumbers(256 + 250, 512)));
}

// With ComPort 0 the reply text is ignored. The seeded generator makes the random counts
// repeatable, and row 1's route-1 sum is still taken from them.
TEST(DecodeSpectrumBlock, WithoutAPortTheCountsAreRandom1To100) {
    ProgramState s;  // ComPort 0
    s.Channels.fill(-1);
    QRandomGenerator random(42);
    DecodeSpectrumBlock(s, QByteArrayLiteral("whatever the reply"), 1, random);
    std::int32_t total = 0;
    for (int k = 1; k <= 512; ++k) {
        ASSERT_GE(s.Channels[std::size_t(k)], 1) << k;
        ASSERT_LE(s.Channels[std::size_t(k)], 100) << k;
        if (k <= 256) total += s.Channels[std::size_t(k)];
    }
    EXPECT_EQ(s.RoiSums[1][1], float(total));
}

// PadZeros4 pads on the left to four characters and never shortens longer text. HexToNumber reads
// only upper-case digits and wraps to 32 bits, so FFFFFFFF gives -1.
TEST(DataBytes, PadZeros4AndHexToNumber) {
    EXPECT_EQ(PadZeros4(QStringLiteral("4E2")), QStringLiteral("04E2"));
    EXPECT_EQ(PadZeros4(QString()), QStringLiteral("0000"));
    EXPECT_EQ(PadZeros4(QStringLiteral("10000")), QStringLiteral("10000"));
    EXPECT_EQ(HexToNumber(QStringLiteral("04E2")), 1250);
    EXPECT_EQ(HexToNumber(QStringLiteral("FF")), 255);
    // Anything but 0-9 and A-F counts as the digit 0, lower case included.
    EXPECT_EQ(HexToNumber(QStringLiteral("1g1")), 0x101);
    EXPECT_EQ(HexToNumber(QStringLiteral("ff")), 0);
    EXPECT_EQ(HexToNumber(QStringLiteral("FFFFFFFF")), -1);
}

// The value is rounded half to even and written as hex. 1251.5 becomes 1252, which is 0x04E4.
// 65536 gives the five digits "10000", whose first four make 0x1000. -1 gives FF FF.
TEST(DataBytes, EncodeTheValueHighByteFirst) {
    const struct {
        double value;
        int high, low;
    } cases[] = {
        {1250, 0x04, 0xE2},
        {16382, 0x3F, 0xFE},
        {0, 0, 0},
        {1250.5, 0x04, 0xE2},  // halves go to the even neighbour
        {1251.5, 0x04, 0xE4},
        {65535, 0xFF, 0xFF},
        // Five hex digits "10000": the first four are taken.
        {65536, 0x10, 0x00},
        {-1, 0xFF, 0xFF},
    };
    for (const auto& c : cases) {
        const DataBytes b = encodeDataBytes(c.value);
        EXPECT_EQ(b.high, c.high) << c.value;
        EXPECT_EQ(b.low, c.low) << c.value;
    }
}

}  // namespace
}  // namespace rad

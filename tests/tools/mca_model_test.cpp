// The emulated analyser's answers to each command, its measurement and the
// faults it can be told to show.

#include "mca_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rad::emu {
namespace {

std::string only(const std::vector<Reply>& replies) {
    EXPECT_EQ(replies.size(), 1u);
    return replies.empty() ? std::string("<none>") : replies.front().bytes;
}

// Letter 0 is the synchronising "U", which the model echoes as "U"; commands without a value take
// 0.
HostCommand cmd(char letter, std::uint16_t value = 0) { return {letter, value}; }

TEST(McaModel, AnswersEveryCommand) {
    EmulatorOptions o;
    o.memorySeconds = 0;
    McaModel m(o);
    EXPECT_EQ(only(m.answer(cmd(0), 0)), "U");
    const auto ack = m.answer(cmd('L', 1250), 0);
    EXPECT_EQ(only(ack), "UL");
    EXPECT_TRUE(ack.front().burst);  // an acknowledgement arrives as one unit
    EXPECT_EQ(m.voltage(1), 1250);
    EXPECT_EQ(only(m.answer(cmd('P', 990), 0)), "UP");
    EXPECT_EQ(m.voltage(2), 990);
    EXPECT_EQ(only(m.answer(cmd('T', 100), 0)), "UT");
    EXPECT_EQ(m.measuringTime(), 100);

    const auto stop = m.answer(cmd('H'), 0);
    // The stop reply is "UH" plus 1026 bytes, the size of the block a finished start delivers; the
    // 'R' reply below is one byte shorter.
    EXPECT_EQ(only(stop).size(), 1028u);
    EXPECT_EQ(stop.front().bytes.substr(0, 2), "UH");
    EXPECT_FALSE(stop.front().burst);  // a block is paced byte by byte
    EXPECT_EQ(only(m.answer(cmd('R'), 0)).size(), 1027u);
}

TEST(McaModel, AStartEndsWithItsBlockAfterTheScaledTime) {
    EmulatorOptions o;
    o.timeScale = 0.01;
    McaModel m(o);
    m.answer(cmd('T', 100), 0);
    EXPECT_EQ(only(m.answer(cmd('S'), 5.0)), "US");
    EXPECT_TRUE(m.measuring());
    // T 100 scaled by 0.01 is 1 s, so a start at 5.0 falls due at 6.0.
    EXPECT_DOUBLE_EQ(m.nextDue(), 6.0);
    EXPECT_FALSE(m.due(5.99));
    const auto block = m.due(6.0);
    ASSERT_TRUE(block);
    ASSERT_EQ(block->bytes.size(), 1026u);
    EXPECT_FALSE(m.measuring());
    // The block is the memory, high bytes first.
    const Memory& memory = m.memory();
    long total = 0;
    for (int k = 0; k < kMemoryChannels; ++k) {
        EXPECT_EQ(std::uint8_t(block->bytes[2 * k]) * 256 + std::uint8_t(block->bytes[2 * k + 1]),
                  memory[k]);
        total += memory[k];
    }
    EXPECT_GT(total, 0);
}

TEST(McaModel, AStopEndsTheMeasurementWithWhatWasCounted) {
    EmulatorOptions o;
    o.memorySeconds = 0;
    McaModel m(o);
    m.answer(cmd('T', 1000), 0);
    m.answer(cmd('S'), 0);
    m.answer(cmd('H'), 1.0);  // after 1 s of 1000
    EXPECT_FALSE(m.measuring());
    EXPECT_LT(m.nextDue(), 0);
    long total = 0;
    for (auto c : m.memory()) total += c;
    EXPECT_GT(total, 0);
    EXPECT_LT(total, 1000);  // about 90 counts a second on both routes
}

TEST(McaModel, FaultsChangeWhatItSays) {
    const auto first = [](Fault f, HostCommand c) {
        EmulatorOptions o;
        o.fault = f;
        McaModel m(o);
        return m.answer(c, 0);
    };
    EXPECT_TRUE(first(Fault::Silent, cmd(0)).empty());
    EXPECT_EQ(only(first(Fault::WrongAck, cmd('L', 1))), "UX");
    EXPECT_EQ(only(first(Fault::WrongAck, cmd('S'))), "UX");
    EXPECT_EQ(only(first(Fault::LongAck, cmd('S'))), "USS");
    // ShortBlock cuts one byte from each block reply: 1028 becomes 1027 for 'H', and 1027 becomes
    // 1026 for 'R'.
    EXPECT_EQ(only(first(Fault::ShortBlock, cmd('H'))).size(), 1027u);
    EXPECT_EQ(only(first(Fault::ShortBlock, cmd('R'))).size(), 1026u);
    // Garbage puts at least one noise byte before the normal acknowledgement, which stays at the
    // end.
    const std::string noisy = only(first(Fault::Garbage, cmd('T', 5)));
    EXPECT_GE(noisy.size(), 3u);
    EXPECT_EQ(noisy.substr(noisy.size() - 2), "UT");
    EXPECT_EQ(first(Fault::SlowLine, cmd('R')).front().byteMicros, 10 * 1042);
    const Reply dropped = first(Fault::Drop, cmd('H')).front();
    EXPECT_EQ(dropped.failAfter, 514);
    EXPECT_FALSE(dropped.hangup);
    EXPECT_TRUE(first(Fault::Hangup, cmd('R')).front().hangup);

    EmulatorOptions o;
    o.fault = Fault::Endless;
    McaModel endless(o);
    // With Endless a start never finishes: the model stays measuring with no due time, and even
    // due(1e6) yields nothing.
    endless.answer(cmd('S'), 0);
    EXPECT_TRUE(endless.measuring());
    EXPECT_LT(endless.nextDue(), 0);
    EXPECT_FALSE(endless.due(1e6));
}

TEST(McaModel, AFaultCountSpoilsOnlyTheFirstReplies) {
    EmulatorOptions o;
    o.fault = Fault::WrongAck;
    o.faultCount = 2;
    McaModel m(o);
    // Only acknowledgements use up faultCount: the first and third 'L' are spoiled, the sync
    // between them is not counted, so the fourth reply is normal.
    EXPECT_EQ(only(m.answer(cmd('L', 1), 0)), "UX");
    EXPECT_EQ(only(m.answer(cmd(0), 0)), "U");  // not an acknowledgement: not counted
    EXPECT_EQ(only(m.answer(cmd('L', 1), 0)), "UX");
    EXPECT_EQ(only(m.answer(cmd('L', 1), 0)), "UL");

    McaModel dead(EmulatorOptions{});
    // After lineFailed() the model answers nothing, not even a sync.
    dead.lineFailed();
    EXPECT_TRUE(dead.answer(cmd(0), 0).empty());
}

// The analyser cannot see what is on its detectors; the measuring time the
// host sets tells it which source is counted. Other times count the
// detectors' own plateau rates.
TEST(McaModel, TheMeasuringTimeChoosesTheSourceCounted) {
    EmulatorOptions o;
    o.memorySeconds = 0;
    o.route1.plateauRate = 50;
    o.route2.plateauRate = 40;
    // Measuring time 100 s maps to rates 2000 on route 1 and 0.5 on route 2; 60 s has no entry, so
    // the plateau rates 50 and 40 apply.
    o.sources[100] = {2000, 0.5};
    McaModel m(o);
    m.answer(cmd('L', 1000), 0);
    m.answer(cmd('P', 1000), 0);
    // Sets T, starts, forces the block with a far due time and sums one route's channels; route r
    // starts at channel (r-1)·kRouteChannels.
    const auto count = [&](std::uint16_t seconds, int route) {
        m.answer(cmd('T', seconds), 0);
        m.answer(cmd('S'), 0);
        EXPECT_TRUE(m.due(1e6));
        long total = 0;
        for (int c = 0; c < kRouteChannels; ++c)
            total += m.memory()[(route - 1) * kRouteChannels + c];
        return double(total);
    };
    struct Case {
        std::uint16_t seconds;
        int route;
        double rate;
    };
    for (const Case& c :
         {Case{100, 1, 2000}, Case{100, 2, 0.5}, Case{60, 1, 50}, Case{60, 2, 40}}) {
        DetectorModel d = c.route == 1 ? o.route1 : o.route2;
        d.plateauRate = c.rate;
        // 'L' and 'P' set both routes to 1000 V, so the expectation is the detector's rate at 1000
        // V with the case's rate as its plateau, times the seconds.
        const double expected = countRate(d, 1000) * c.seconds;
        // The tolerance is four Poisson standard deviations, plus 1 so that a tiny expectation
        // still has room.
        EXPECT_NEAR(count(c.seconds, c.route), expected, 4 * std::sqrt(expected) + 1)
            << c.seconds << " s, route " << c.route;
    }
}

TEST(EmulatorOptions, ASourceIsSecondsAndTheRatesOfBothRoutes) {
    const auto good = parseSource("30=148.5,0.1");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->first, 30);
    EXPECT_DOUBLE_EQ(good->second.route1, 148.5);
    EXPECT_DOUBLE_EQ(good->second.route2, 0.1);
    EXPECT_TRUE(parseSource("16382=0,0"));
    // These are rejected: missing rates, a non-integer, 0 or 16383 seconds, a negative rate,
    // trailing text and empty fields; 16382 above is accepted.
    for (const char* bad : {"30", "30=1", "x=1,2", "0=1,2", "16383=1,2", "1.5=1,2", "30=-1,2",
                            "30=1,2x", "=1,2", "30=,2"})
        EXPECT_FALSE(parseSource(bad)) << bad;
}

}  // namespace
}  // namespace rad::emu

// The emulator's reading of the host's bytes: four-byte commands, the lone
// synchronising "U", and noise.

#include "command_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rad::emu {
namespace {

// The commands in `bytes`, all received at time 0, as "L1250"-like texts;
// then whatever the gap turns into.
std::vector<std::string> parse(const std::string& bytes) {
    CommandParser p;
    std::vector<std::string> out;
    const auto note = [&](const HostCommand& c) {
        out.push_back(c.letter ? std::string(1, c.letter) + std::to_string(c.value) : "sync");
    };
    for (const char b : bytes) {
        if (auto c = p.feed(std::uint8_t(b), 0.0)) note(*c);
    }
    if (auto c = p.expire(1.0)) note(*c);
    EXPECT_LT(p.deadline(), 0);
    return out;
}

TEST(CommandParser, SplitsTheHostsBytesIntoCommands) {
    const struct {
        std::string bytes;
        std::vector<std::string> commands;
    } cases[] = {
        {"UL\x04\xE2", {"L1250"}},
        {std::string("UT\x00\x3C", 4), {"T60"}},
        {"U", {"sync"}},
        {std::string("UUS\x00\x00", 5), {"sync", "S0"}},
        // Noise outside a command is ignored; a "U" followed by noise was a sync.
        {std::string("\x13\x37UH\x00\x00", 6), {"H0"}},
        {"Ux", {"sync"}},
        // A command cut short is forgotten.
        {"UL\x04", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.bytes), c.commands) << c.bytes;
}

TEST(CommandParser, ALoneUWaitsForItsGap) {
    CommandParser p;
    EXPECT_FALSE(p.feed('U', 10.0));
    EXPECT_DOUBLE_EQ(p.deadline(), 10.0 + CommandParser::kGapSeconds);
    EXPECT_FALSE(p.expire(10.01));
    const auto sync = p.expire(10.03);
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->letter, 0);
}

}  // namespace
}  // namespace rad::emu

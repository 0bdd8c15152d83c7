#pragma once

// Splits the bytes the host sends into the analyser's commands. Every command
// starts with "U" (0x55); the synchronising command is that byte alone, the
// others are "U", a letter and two data bytes (high byte first). A lone "U" is
// recognised by nothing following it within a short gap, because the host
// writes a four-byte command in one piece.

#include <cstdint>
#include <optional>

namespace rad::emu {

struct HostCommand {
    char letter = 0;          // 0 for the synchronising byte; 'L', 'P', 'T', 'S', 'H' or 'R'
    std::uint16_t value = 0;  // the data bytes, high byte first
};

class CommandParser {
public:
    // Seconds a lone "U" waits for its letter before it counts as synchronisation.
    static constexpr double kGapSeconds = 0.02;

    // One received byte at time `now` (seconds). A command when this byte completed one.
    std::optional<HostCommand> feed(std::uint8_t byte, double now);
    // A lone "U" whose gap has passed becomes a synchronisation; a command cut
    // short is forgotten.
    std::optional<HostCommand> expire(double now);
    // When expire() has something to do; negative when nothing is pending.
    double deadline() const;

private:
    enum class State { Idle, GotU, GotLetter, GotHigh };
    State state_ = State::Idle;
    char letter_ = 0;
    std::uint8_t high_ = 0;
    double since_ = 0;
};

}  // namespace rad::emu

/*
 * Turns the host's bytes into commands with a four-state machine: feed() advances it one byte at a
 * time, and since_ records the last state change so that expire() and deadline() can end a pending
 * command once kGapSeconds pass with no byte.
 */
#include "command_parser.h"

#include <cstring>

namespace rad::emu {

namespace {

// The zero test is needed because strchr also finds the string's terminating null, so a 0 byte
// would otherwise count as a letter.
bool isCommandLetter(std::uint8_t b) { return b != 0 && std::strchr("LPTSHR", b) != nullptr; }

}  // namespace

std::optional<HostCommand> CommandParser::feed(std::uint8_t byte, double now) {
    switch (state_) {
        case State::Idle:
            // Anything outside a command is line noise.
            if (byte == 0x55) {
                state_ = State::GotU;
                since_ = now;
            }
            return std::nullopt;
        case State::GotU:
            if (isCommandLetter(byte)) {
                state_ = State::GotLetter;
                letter_ = char(byte);
                since_ = now;
                return std::nullopt;
            }
            // The "U" before stood alone; a second "U" may start the next command.
            state_ = byte == 0x55 ? State::GotU : State::Idle;
            since_ = now;
            // Any byte other than a second U that follows the lone U is dropped.
            return HostCommand{};
        case State::GotLetter:
            high_ = byte;
            state_ = State::GotHigh;
            since_ = now;
            return std::nullopt;
        case State::GotHigh:
            state_ = State::Idle;
            // Example: a high byte 0x01 and a low byte 0x2C give the value 300.
            return HostCommand{letter_, std::uint16_t(high_ << 8 | byte)};
    }
    return std::nullopt;
}

std::optional<HostCommand> CommandParser::expire(double now) {
    if (state_ == State::Idle || now - since_ < kGapSeconds) return std::nullopt;
    const bool lone = state_ == State::GotU;
    state_ = State::Idle;
    // A command stopped after its letter or high byte returns nothing; only a lone U is turned
    // into something.
    if (lone) return HostCommand{};
    return std::nullopt;
}

double CommandParser::deadline() const { return state_ == State::Idle ? -1 : since_ + kGapSeconds; }

}  // namespace rad::emu

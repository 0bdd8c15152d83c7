#pragma once

// The emulated analyser without its line: what it holds (two high voltages,
// a measuring time, a 512-channel memory), how it answers each command and
// when a started measurement ends. The faults that change what it says are
// decided here; the line (emulator.h) only carries the bytes at its pace.

#include "command_parser.h"
#include "emulator_options.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace rad::emu {

inline constexpr int kMemoryChannels = 2 * kRouteChannels;
using Memory = std::array<std::uint16_t, kMemoryChannels>;

// One reply as it goes onto the line.
struct Reply {
    std::string bytes;
    // An acknowledgement reaches the host as one unit; a block is paced byte by byte.
    bool burst = false;
    int byteMicros = 1042;
    // The line fails after this many bytes of the reply (negative: it does not).
    int failAfter = -1;
    // When it fails: the device disappears (true) or the line just goes dead.
    bool hangup = false;
};

class McaModel {
public:
    explicit McaModel(const EmulatorOptions& options);

    // The replies to one command received at `now` (seconds).
    std::vector<Reply> answer(const HostCommand& command, double now);
    // The block a started measurement sends when its time has passed.
    std::optional<Reply> due(double now);
    // When due() will have a block; negative when no measurement runs.
    double nextDue() const;

    // Once the line has failed the analyser hears nothing more.
    void lineFailed() { lineDead_ = true; }
    bool lineDead() const { return lineDead_; }

    const Memory& memory() const { return memory_; }
    double voltage(int route) const { return route == 2 ? voltage2_ : voltage1_; }
    std::uint16_t measuringTime() const { return measuringTime_; }
    bool measuring() const { return measuring_; }

private:
    // Whether the configured fault spoils this reply; counts it down.
    bool spoil(Fault kind);
    Reply make(std::string bytes, bool burst);
    Reply block(std::string head, const Memory& memory, std::string tail);
    // The memory of the running measurement after `measuredSeconds`.
    Memory countFor(double measuredSeconds);

    EmulatorOptions options_;
    std::mt19937_64 rng_;
    Memory memory_{};
    double voltage1_;
    double voltage2_;
    std::uint16_t measuringTime_;
    bool measuring_ = false;
    bool endless_ = false;
    double startedAt_ = 0;
    int faultsLeft_;
    bool lineDead_ = false;
};

}  // namespace rad::emu

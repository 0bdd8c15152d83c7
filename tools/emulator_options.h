#pragma once

// How the emulated analyser behaves: its pace, its detectors and the fault it
// is told to show.

#include "spectrum_model.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace rad::emu {

enum class Fault {
    None,
    Silent,      // answers nothing
    WrongAck,    // acknowledges voltage, time and start with "U" and a wrong letter
    LongAck,     // acknowledges a start with three bytes "USS", sent as one unit
    ShortBlock,  // every spectrum block one byte short
    Endless,     // acknowledges a start but never ends the measurement
    Garbage,     // a few random bytes before every reply
    SlowLine,    // replies at a tenth of the line's speed
    Drop,        // the line goes dead halfway through a block and stays dead
    Hangup,      // halfway through a block the device disappears
};

// The counting rates on the plateau of route 1 and route 2 while the chambers
// hold one source.
struct SourceRates {
    double route1 = 0;
    double route2 = 0;
};

std::optional<Fault> faultNamed(std::string_view name);
// The names faultNamed() knows, for a usage text.
std::string faultNames();
// "SECONDS=CPS1,CPS2" of --source; nothing when the text is not one.
std::optional<std::pair<std::uint16_t, SourceRates>> parseSource(std::string_view text);

struct EmulatorOptions {
    // Real seconds per measured second: 0.01 ends a 100 s measurement after 1 s.
    double timeScale = 1.0;
    // Microseconds per byte on the line; 1042 is 9600 baud with 10 bits a byte.
    int byteMicros = 1042;
    Fault fault = Fault::None;
    // How many replies the fault spoils; negative: all of them.
    int faultCount = -1;
    std::uint64_t seed = 1;
    DetectorModel route1{};
    DetectorModel route2{.plateauRate = 40, .midVoltage = 780, .dischargeVoltage = 1200};
    // What the operator has put on the detectors, told by the measuring time
    // the host sets: a measurement of that many seconds counts these rates
    // instead of the detectors' own plateau rates. The analyser cannot know
    // a chamber's content; a demo whose row kinds have counting times of
    // their own makes a background, a standard and a sample count as each
    // would.
    std::map<std::uint16_t, SourceRates> sources;
    // The voltages and measuring time the analyser holds when it is switched on,
    // and how many seconds of counting its memory holds then (it keeps the last
    // spectrum, so a stop or send command has something to return).
    double voltage1 = 1000;
    double voltage2 = 1000;
    std::uint16_t measuringTime = 60;
    double memorySeconds = 60;
};

}  // namespace rad::emu

/*
 * Maps fault names to Fault values through one table, and reads the --source text into a measuring
 * time and the counting rates of both routes.
 */
#include "emulator_options.h"

#include <cstdlib>
#include <string>

namespace rad::emu {

namespace {

struct NamedFault {
    const char* name;
    Fault fault;
};

// The table's order is the order in which faultNames() lists the names; faultNamed() matches a
// name exactly, case included.
constexpr NamedFault kFaults[] = {
    {"none", Fault::None},        {"silent", Fault::Silent},    {"wrong-ack", Fault::WrongAck},
    {"long-ack", Fault::LongAck}, {"short", Fault::ShortBlock}, {"endless", Fault::Endless},
    {"garbage", Fault::Garbage},  {"slow", Fault::SlowLine},    {"drop", Fault::Drop},
    {"hangup", Fault::Hangup},
};

}  // namespace

std::optional<Fault> faultNamed(std::string_view name) {
    for (const NamedFault& f : kFaults) {
        if (name == f.name) return f.fault;
    }
    return std::nullopt;
}

std::string faultNames() {
    std::string names;
    for (const NamedFault& f : kFaults) {
        if (!names.empty()) names += ", ";
        names += f.name;
    }
    return names;
}

std::optional<std::pair<std::uint16_t, SourceRates>> parseSource(std::string_view text) {
    const std::string s(text);
    // A part counts only when it is not empty and strtod consumed all of it, so "12x" or an empty
    // rate is refused.
    const auto number = [](const std::string& part, double* value) {
        char* end = nullptr;
        *value = std::strtod(part.c_str(), &end);
        return !part.empty() && end == part.c_str() + part.size();
    };
    const std::size_t eq = s.find('=');
    // The comma is searched for only from the '=' on. Example: "300=12.5,40" gives 300 s with 12.5
    // and 40 counts a second.
    const std::size_t comma = s.find(',', eq == std::string::npos ? 0 : eq);
    if (eq == std::string::npos || comma == std::string::npos) return std::nullopt;
    double seconds = 0;
    SourceRates rates;
    // The seconds must then be whole and within 1..16382; the range test comes before the cast, so
    // 70000 is refused before it. A value of 30.5 is refused, but a rate of zero is allowed.
    if (!number(s.substr(0, eq), &seconds) ||
        !number(s.substr(eq + 1, comma - eq - 1), &rates.route1) ||
        !number(s.substr(comma + 1), &rates.route2))
        return std::nullopt;
    // The analyser's measuring time: 1..16382 s, whole seconds.
    if (seconds < 1 || seconds > 16382 || seconds != double(std::uint16_t(seconds)) ||
        rates.route1 < 0 || rates.route2 < 0)
        return std::nullopt;
    return std::make_pair(std::uint16_t(seconds), rates);
}

}  // namespace rad::emu

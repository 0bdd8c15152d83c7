#include "emulator_options.h"

namespace rad::emu {

namespace {

struct NamedFault {
    const char* name;
    Fault fault;
};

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

}  // namespace rad::emu

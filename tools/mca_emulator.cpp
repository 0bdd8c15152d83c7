// mca_emulator: the two-route analyser on a pseudo-terminal, for trying the
// programs and radtool without the instrument. Prints the device path on
// standard output, then answers the analyser's commands until interrupted.

#include "emulator.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

// Points at the emulator only while serve() runs, so a signal outside that window does nothing.
rad::emu::Emulator* g_emulator = nullptr;

// Only asks the emulator to stop; serve() then returns and main removes the link.
void onSignal(int) {
    if (g_emulator) g_emulator->requestStop();
}

const char kUsage[] =
    "usage: mca_emulator [--time-scale X] [--byte-us N] [--fault NAME] [--fault-count N]\n"
    "                    [--seed N] [--hv1 V] [--hv2 V] [--rate1 CPS] [--rate2 CPS]\n"
    "                    [--memory-seconds S] [--source SECONDS=CPS1,CPS2]...\n"
    "                    [--link PATH] [--verbose]\n";

struct Config {
    rad::emu::EmulatorOptions options;
    std::string link;
    bool verbose = false;
};

// Accepts only when strtod used the whole text: "12x" fails, and so does an empty string, because
// end stays at text.
bool number(const char* text, double* value) {
    char* end = nullptr;
    *value = std::strtod(text, &end);
    return end != text && *end == '\0';
}

// False, with a message on stderr, for anything it does not understand.
bool parse(int argc, char** argv, Config* config) {
    rad::emu::EmulatorOptions& o = config->options;
    // Every option except --verbose and --help takes the next argument as its value, which ++i
    // then skips.
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--verbose") {
            config->verbose = true;
            continue;
        }
        // A false return makes main print the usage and exit with status 2.
        if (option == "--help" || option == "-h") return false;
        if (i + 1 >= argc) {
            std::fprintf(stderr, "mca_emulator: %s needs a value\n", option.c_str());
            return false;
        }
        const char* value = argv[++i];
        double v = 0;
        const bool numeric = number(value, &v);
        // Options with no further check need only be numeric, so any number, including a negative
        // one, is taken.
        bool ok = numeric;
        if (option == "--time-scale") {
            ok = numeric && v > 0;
            o.timeScale = v;
        } else if (option == "--byte-us") {
            ok = numeric && v >= 0;
            // int(v) truncates, e.g. 2.7 becomes 2.
            o.byteMicros = int(v);
        } else if (option == "--fault-count") {
            o.faultCount = int(v);
        } else if (option == "--seed") {
            o.seed = std::uint64_t(v);
        } else if (option == "--hv1") {
            o.voltage1 = v;
        } else if (option == "--hv2") {
            o.voltage2 = v;
        } else if (option == "--memory-seconds") {
            ok = numeric && v >= 0;
            o.memorySeconds = v;
        } else if (option == "--rate1") {
            o.route1.plateauRate = v;
        } else if (option == "--rate2") {
            o.route2.plateauRate = v;
        } else if (option == "--source") {
            // --source may be repeated; a later entry for the same key replaces the earlier one.
            const auto source = rad::emu::parseSource(value);
            ok = source.has_value();
            if (ok) o.sources[source->first] = source->second;
        } else if (option == "--fault") {
            // An unknown fault name prints the list of names and then also gets the bad-value
            // message below.
            const auto fault = rad::emu::faultNamed(value);
            ok = fault.has_value();
            if (ok)
                o.fault = *fault;
            else
                std::fprintf(stderr, "mca_emulator: faults are %s\n",
                             rad::emu::faultNames().c_str());
        } else if (option == "--link") {
            // --link takes any text as a path.
            config->link = value;
            ok = true;
        } else {
            std::fprintf(stderr, "mca_emulator: unknown option %s\n", option.c_str());
            return false;
        }
        if (!ok) {
            std::fprintf(stderr, "mca_emulator: bad value for %s: %s\n", option.c_str(), value);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Config config;
    if (!parse(argc, argv, &config)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    rad::emu::Emulator emulator(config.options);
    std::string error;
    // The pseudo-terminal must be open before devicePath() is used for the link or printed.
    if (!emulator.open(&error)) {
        std::fprintf(stderr, "mca_emulator: cannot open a pseudo-terminal (%s)\n", error.c_str());
        return 1;
    }
    if (config.verbose) {
        emulator.setLog([](const std::string& line) {
            std::fprintf(stderr, "mca_emulator: %s\n", line.c_str());
        });
    }
    // A fixed name that the port override file can point at across restarts.
    if (!config.link.empty()) {
        ::unlink(config.link.c_str());
        // The unlink before it clears any old link or file, because symlink fails when the path
        // exists; its own failure is ignored, so a missing path is fine.
        if (::symlink(emulator.devicePath().c_str(), config.link.c_str()) != 0) {
            std::fprintf(stderr, "mca_emulator: cannot create %s (%s)\n", config.link.c_str(),
                         std::strerror(errno));
            return 1;
        }
    }
    // The path is printed only after the link exists, and flushed because stdout is fully buffered
    // when piped.
    std::printf("%s\n", emulator.devicePath().c_str());
    std::fflush(stdout);

    // g_emulator is set before the handlers are installed, so a signal never finds it null while
    // serve() runs.
    g_emulator = &emulator;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // Blocks until requestStop() is called from the signal handler.
    emulator.serve();
    g_emulator = nullptr;
    // The link is removed only on a normal return from serve().
    if (!config.link.empty()) ::unlink(config.link.c_str());
    return 0;
}

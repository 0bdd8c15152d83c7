#pragma once

// The emulated analyser on a pseudo-terminal. A program opens devicePath()
// as it would open a serial port; the emulator reads its commands from the
// other end and answers them at the pace of a 9600 baud line.
//
// Two things keep a pty usable as a serial line: the emulator holds a
// descriptor of the device side open for its whole life (otherwise reads on
// its end fail while the program has the port closed between attempts; after
// a hang-up it keeps the device's name from passing to another pseudo-terminal), and
// an acknowledgement is written in one piece, so that the program's read sees
// it whole as it would on the instrument.

#include "command_parser.h"
#include "emulator_options.h"
#include "mca_model.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace rad::emu {

class Emulator {
public:
    explicit Emulator(EmulatorOptions options);
    ~Emulator();
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    // Creates the pseudo-terminal; false, with the reason, when the system refuses.
    bool open(std::string* error = nullptr);
    // What a program opens, e.g. "/dev/pts/3".
    std::string devicePath() const { return devicePath_; }

    // Serves on a thread of its own until stop() or destruction.
    void start();
    void stop();
    // Serves on the calling thread until requestStop(), which a signal handler may call.
    void serve();
    void requestStop();

    // A line for every command received and every fault of the line.
    void setLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }

    // What the emulator has heard and holds; safe to call while it serves.
    std::vector<HostCommand> received() const;
    Memory memory() const;
    double voltage(int route) const;
    std::uint16_t measuringTime() const;

private:
    struct Sending {
        Reply reply;
        std::size_t sent = 0;
        double nextAt = 0;
    };

    double now() const;
    void readHost(double now);
    void take(const HostCommand& command, double now);
    void transmit(double now);
    void failLine(bool hangup);
    // Seconds until something is due; negative when nothing is.
    double nextWake(double now) const;
    // The device disappears for a host; its name stays taken until closeDevice().
    void closeMaster();
    void closeDevice();

    EmulatorOptions options_;
    McaModel model_;
    CommandParser parser_;
    std::function<void(const std::string&)> log_;

    int master_ = -1;
    int slave_ = -1;
    int wake_[2] = {-1, -1};
    std::string devicePath_;

    std::deque<Reply> queue_;
    std::optional<Sending> current_;
    double lineFreeAt_ = 0;

    mutable std::mutex mutex_;
    std::vector<HostCommand> received_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace rad::emu

/*
 * Emulates the analyser on a pseudo-terminal: open() makes the pair and the wake pipe, then
 * serve() runs, directly or through start(), until it is stopped. Each round, under mutex_, it
 * expires the parser, queues any block the model has due and transmits what the line's pace
 * allows. It then sleeps in ppoll until nextWake() says something is due. Host bytes pass through
 * the parser into take(), whose replies join queue_ and leave one at a time as current_.
 */
#include "emulator.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace rad::emu {

namespace {

std::string describe(const HostCommand& c) {
    char text[48];
    if (c.letter == 0)
        std::snprintf(text, sizeof text, "U (synchronise)");
    else
        std::snprintf(text, sizeof text, "U%c %u", c.letter, unsigned(c.value));
    return text;
}

}  // namespace

Emulator::Emulator(EmulatorOptions options) : options_(options), model_(options) {}

// The thread is stopped before the descriptors close, so serve() never polls or writes a closed
// one.
Emulator::~Emulator() {
    stop();
    closeDevice();
    for (int fd : wake_) {
        if (fd >= 0) ::close(fd);
    }
}

double Emulator::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool Emulator::open(std::string* error) {
    // Each failure reports the errno of the named step and closes whatever part of the pair was
    // opened; the wake pipe is left as it is.
    const auto fail = [&](const char* step) {
        if (error) *error = std::string(step) + ": " + std::strerror(errno);
        closeDevice();
        return false;
    };
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0) return fail("posix_openpt");
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return fail("unlockpt");
    const char* name = ::ptsname(master_);
    if (!name) return fail("ptsname");
    devicePath_ = name;
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_ < 0) return fail("open");
    // A serial line carries bytes as they are: no echo, no line editing, no CR/LF mapping.
    termios raw{};
    if (::tcgetattr(slave_, &raw) != 0) return fail("tcgetattr");
    ::cfmakeraw(&raw);
    ::cfsetspeed(&raw, B9600);
    if (::tcsetattr(slave_, TCSANOW, &raw) != 0) return fail("tcsetattr");
    // The wake pipe is made only once, so a second open() keeps the pipe that requestStop() writes
    // to.
    if (wake_[0] < 0 && ::pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0) return fail("pipe");
    return true;
}

void Emulator::closeDevice() {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
    master_ = slave_ = -1;
}

void Emulator::start() {
    if (thread_.joinable()) return;
    stopping_ = false;
    thread_ = std::thread([this] { serve(); });
}

void Emulator::stop() {
    if (!thread_.joinable()) return;
    requestStop();
    thread_.join();
}

void Emulator::requestStop() {
    stopping_ = true;
    // One byte in the non-blocking pipe makes ppoll() return at once; if the pipe is full it is
    // already readable, so a failed write loses nothing.
    if (wake_[1] >= 0) {
        const char b = 1;
        [[maybe_unused]] const ssize_t n = ::write(wake_[1], &b, 1);
    }
}

void Emulator::serve() {
    while (!stopping_) {
        const double t = now();
        {
            std::lock_guard lock(mutex_);
            if (auto cmd = parser_.expire(t)) take(*cmd, t);
            if (auto block = model_.due(t)) queue_.push_back(std::move(*block));
            transmit(t);
        }
        // After a hang-up the master is closed and only the wake pipe is watched.
        pollfd fds[2] = {{wake_[0], POLLIN, 0}, {master_, POLLIN, 0}};
        const nfds_t count = master_ >= 0 ? 2 : 1;
        // nextWake() takes mutex_ itself, so it is called only after the block above has released
        // it.
        const double wait = nextWake(now());
        timespec timeout{};
        if (wait >= 0) {
            // Example: a wait of 0.0153 s gives tv_sec 0 and tv_nsec 15300000.
            timeout.tv_sec = time_t(wait);
            timeout.tv_nsec = long((wait - double(timeout.tv_sec)) * 1e9);
        }
        // With nothing due the timeout is null, and ppoll() waits for a host byte or a stop
        // request.
        const int ready = ::ppoll(fds, count, wait >= 0 ? &timeout : nullptr, nullptr);
        // A signal that interrupts the wait only starts the next round; any other error ends
        // serving.
        if (ready < 0 && errno != EINTR) break;
        if (ready > 0 && (fds[0].revents & POLLIN)) {
            char drain[16];
            while (::read(wake_[0], drain, sizeof drain) > 0) {
            }
        }
        if (ready > 0 && count == 2 && (fds[1].revents & POLLIN)) {
            std::lock_guard lock(mutex_);
            readHost(now());
        }
    }
}

void Emulator::readHost(double t) {
    std::uint8_t buffer[256];
    for (;;) {
        // The master is non-blocking, so the loop reads until nothing is left; every byte of this
        // wake-up carries the same time t.
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return;
        for (ssize_t i = 0; i < n; ++i) {
            if (auto cmd = parser_.feed(buffer[i], t)) take(*cmd, t);
        }
    }
}

void Emulator::take(const HostCommand& command, double t) {
    received_.push_back(command);
    if (log_) log_("received " + describe(command));
    for (Reply& r : model_.answer(command, t)) queue_.push_back(std::move(r));
}

void Emulator::transmit(double t) {
    for (;;) {
        if (!current_ && !queue_.empty()) {
            // A reply starts no earlier than the moment the last byte of the reply before it left
            // the line.
            current_ = Sending{std::move(queue_.front()), 0, std::max(t, lineFreeAt_)};
            queue_.pop_front();
        }
        if (!current_ || t < current_->nextAt || master_ < 0) return;
        Sending& s = *current_;
        const double byteTime = s.reply.byteMicros * 1e-6;
        const std::size_t left = s.reply.bytes.size() - s.sent;
        // Sends every byte whose time has come, including the one due at nextAt. Example: at 1042
        // µs a byte, with t 5 ms past nextAt, this gives 1 + 4.8, so 5 bytes. A burst goes out in
        // a single write.
        std::size_t n =
            s.reply.burst ? left : std::min(left, std::size_t(1 + (t - s.nextAt) / byteTime));
        if (s.reply.failAfter >= 0) n = std::min(n, std::size_t(s.reply.failAfter) - s.sent);
        // A full buffer means nobody is reading: the bytes are lost, as on a real line.
        if (n > 0) {
            [[maybe_unused]] const ssize_t w = ::write(master_, s.reply.bytes.data() + s.sent, n);
        }
        s.sent += n;
        // nextAt advances by whole byte times rather than jumping to t, so the long-run rate stays
        // that of the line whatever the wake-up delay.
        s.nextAt += double(n) * byteTime;
        // The reply is cut at failAfter bytes, and the rest of it is never sent.
        if (s.reply.failAfter >= 0 && s.sent >= std::size_t(s.reply.failAfter)) {
            failLine(s.reply.hangup);
            return;
        }
        if (s.sent == s.reply.bytes.size()) {
            lineFreeAt_ = s.nextAt;
            current_.reset();
        }
    }
}

// Everything waiting is dropped; the slave stays open, so a hang-up closes only the master.
void Emulator::failLine(bool hangup) {
    if (log_) log_(hangup ? "the device disappears" : "the line goes dead");
    model_.lineFailed();
    queue_.clear();
    current_.reset();
    if (hangup) closeMaster();
}

void Emulator::closeMaster() {
    // The device's node goes with the master; its number is given to the next
    // pseudo-terminal only once every descriptor of the device side is closed.
    // Holding ours keeps the name unused while the emulator lives, so that a
    // host opening it again fails as with an unplugged adapter instead of
    // reaching whatever pseudo-terminal another process made next.
    if (master_ >= 0) ::close(master_);
    master_ = -1;
}

double Emulator::nextWake(double t) const {
    std::lock_guard lock(mutex_);
    double at = -1;
    const auto consider = [&](double when) {
        if (when >= 0 && (at < 0 || when < at)) at = when;
    };
    // A reply in progress is due at its next byte; a queued reply with no current one is due at
    // once.
    if (current_)
        consider(current_->nextAt);
    else if (!queue_.empty())
        consider(t);
    consider(model_.nextDue());
    consider(parser_.deadline());
    // The result is measured from t and clamped at zero, so an overdue time makes the next poll
    // return without waiting.
    return at < 0 ? -1 : std::max(0.0, at - t);
}

std::vector<HostCommand> Emulator::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

Memory Emulator::memory() const {
    std::lock_guard lock(mutex_);
    return model_.memory();
}

double Emulator::voltage(int route) const {
    std::lock_guard lock(mutex_);
    return model_.voltage(route);
}

std::uint16_t Emulator::measuringTime() const {
    std::lock_guard lock(mutex_);
    return model_.measuringTime();
}

}  // namespace rad::emu

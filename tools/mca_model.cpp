/*
 * McaModel turns each parsed host command into the analyser's replies and keeps the state of one
 * timed measurement. answer() handles commands as they arrive, while the caller polls nextDue()
 * and due() to get the block a finished measurement sends on its own. make() and block() build
 * every reply and apply the configured fault through spoil(), which shares one countdown across
 * all fault checks. countFor() draws both routes' spectra from the one rng_, so the order of calls
 * changes the counts for a given seed. Once lineFailed() has been called, answer() returns
 * nothing.
 */
#include "mca_model.h"

#include <algorithm>

namespace rad::emu {

namespace {

// SlowLine multiplies the per-byte delay by this, e.g. 1042 µs becomes 10420 µs.
constexpr int kSlowFactor = 10;
// However short the time scale makes a measurement, its block follows the
// start's acknowledgement after at least this long, as an instrument's does
// (it counts a second at least): a host reading the acknowledgement collects
// bytes until the line goes quiet and must not find the block in them.
constexpr double kShortestMeasurementSeconds = 0.1;

}  // namespace

// memory_ starts as a spectrum of memorySeconds, so a read before any start already has counts;
// zero seconds gives all zeros.
McaModel::McaModel(const EmulatorOptions& options)
    : options_(options),
      rng_(options.seed),
      voltage1_(options.voltage1),
      voltage2_(options.voltage2),
      measuringTime_(options.measuringTime),
      faultsLeft_(options.faultCount) {
    memory_ = countFor(options.memorySeconds);
}

// Only the configured fault can match; a count of zero means it is used up, and a negative count
// is never decremented, so it spoils every chance. With a count of 2, the first two matching
// checks spoil and later ones do not.
bool McaModel::spoil(Fault kind) {
    if (options_.fault != kind || faultsLeft_ == 0) return false;
    if (faultsLeft_ > 0) --faultsLeft_;
    return true;
}

Reply McaModel::make(std::string bytes, bool burst) {
    Reply r;
    // Garbage puts 1 to 3 random bytes ahead of the real reply.
    if (spoil(Fault::Garbage)) {
        std::uniform_int_distribution<int> count(1, 3), value(0, 255);
        std::string noise;
        for (int n = count(rng_); n > 0; --n) noise.push_back(char(value(rng_)));
        bytes = noise + bytes;
    }
    r.bytes = std::move(bytes);
    r.burst = burst;
    r.byteMicros = options_.byteMicros * (spoil(Fault::SlowLine) ? kSlowFactor : 1);
    return r;
}

// Each 16-bit count goes high byte first, e.g. 300 becomes 0x01 0x2C, so 512 channels give 1024
// bytes between head and tail.
Reply McaModel::block(std::string head, const Memory& memory, std::string tail) {
    std::string bytes = std::move(head);
    for (std::uint16_t count : memory) {
        bytes.push_back(char(count >> 8));
        bytes.push_back(char(count & 0xFF));
    }
    bytes += tail;
    // ShortBlock drops the last byte, which is the tail's last byte.
    if (spoil(Fault::ShortBlock)) bytes.pop_back();
    Reply r = make(std::move(bytes), false);
    // Either fault makes the line fail halfway through the bytes, e.g. after 514 of a 1028-byte
    // "UH" block; only Hangup also makes the device disappear.
    const bool hangup = spoil(Fault::Hangup);
    if (hangup || spoil(Fault::Drop)) {
        r.failAfter = int(r.bytes.size() / 2);
        r.hangup = hangup;
    }
    return r;
}

// A source entry keyed by the current measuring time replaces both plateau rates on local copies,
// leaving options_ unchanged; route 1 fills channels 0 to 255 and route 2 fills 256 to 511.
Memory McaModel::countFor(double measuredSeconds) {
    Memory m{};
    DetectorModel route1 = options_.route1;
    DetectorModel route2 = options_.route2;
    if (const auto source = options_.sources.find(measuringTime_);
        source != options_.sources.end()) {
        route1.plateauRate = source->second.route1;
        route2.plateauRate = source->second.route2;
    }
    const RouteSpectrum one = countSpectrum(route1, voltage1_, measuredSeconds, rng_);
    const RouteSpectrum two = countSpectrum(route2, voltage2_, measuredSeconds, rng_);
    std::copy(one.begin(), one.end(), m.begin());
    std::copy(two.begin(), two.end(), m.begin() + kRouteChannels);
    return m;
}

std::vector<Reply> McaModel::answer(const HostCommand& c, double now) {
    // Silent swallows the command and still uses up one fault.
    if (lineDead_ || spoil(Fault::Silent)) return {};
    const auto ack = [&](char letter) {
        if (spoil(Fault::WrongAck)) letter = 'X';
        return make(std::string{'U', letter}, true);
    };
    switch (c.letter) {
        // A letter of 0 gets a bare "U" without going through the WrongAck check.
        case 0:
            return {make("U", true)};
        case 'L':
            voltage1_ = c.value;
            return {ack('L')};
        case 'P':
            voltage2_ = c.value;
            return {ack('P')};
        case 'T':
            measuringTime_ = c.value;
            return {ack('T')};
        case 'S': {
            // A start that is sent again starts the measurement afresh.
            measuring_ = true;
            startedAt_ = now;
            memory_.fill(0);
            // LongAck answers "USS" instead of "US"; Endless makes nextDue() negative, so only an
            // H ends this measurement.
            const bool longAck = spoil(Fault::LongAck);
            Reply r = longAck ? make("USS", true) : ack('S');
            endless_ = spoil(Fault::Endless);
            return {r};
        }
        case 'H': {
            if (measuring_) {
                // Elapsed measured time is wall time divided by the time scale and capped at the
                // measuring time, e.g. 3 s at a scale of 0.5 counts 6 s.
                memory_ = countFor(
                    std::min<double>((now - startedAt_) / options_.timeScale, measuringTime_));
                measuring_ = false;
            }
            return {block("UH", memory_, std::string(2, '\0'))};
        }
        case 'R': {
            // R does not stop the measurement: while it runs, each read is a fresh draw that is
            // not kept in memory_.
            const Memory snapshot =
                measuring_ ? countFor(std::min<double>((now - startedAt_) / options_.timeScale,
                                                       measuringTime_))
                           : memory_;
            return {block("R", snapshot, std::string(2, '\0'))};
        }
    }
    // Any other letter gets no reply.
    return {};
}

std::optional<Reply> McaModel::due(double now) {
    const double end = nextDue();
    if (end < 0 || now < end) return std::nullopt;
    // A measurement that ends on its own counts its full measuring time.
    memory_ = countFor(measuringTime_);
    measuring_ = false;
    // The block sent on its own has no head, unlike the "UH" and "R" replies.
    return block(std::string(), memory_, std::string(2, '\0'));
}

double McaModel::nextDue() const {
    if (!measuring_ || endless_) return -1;
    // e.g. a measuring time of 60 at a scale of 0.001 gives 0.06 s, which is raised to 0.1 s.
    return startedAt_ + std::max(measuringTime_ * options_.timeScale, kShortestMeasurementSeconds);
}

}  // namespace rad::emu

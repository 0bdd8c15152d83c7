#pragma once

// What the emulated analyser counts on one route: a scintillation chamber
// seen through a photomultiplier. The counting rate rises with the high
// voltage to a plateau that climbs gently, and far above the plateau the tube
// starts to discharge, which floods the low channels. The spectrum holds the
// three alpha lines of radon and its daughters on a low-energy tail; the gain,
// and with it the position of the lines, grows with the voltage.

#include <array>
#include <cstdint>
#include <random>

namespace rad::emu {

inline constexpr int kRouteChannels = 256;

struct DetectorModel {
    double plateauRate = 50;         // counts per second on the plateau
    double midVoltage = 750;         // V: half the plateau rate
    double riseWidth = 30;           // V: how sharp the rise is
    double plateauSlope = 0.0002;    // relative gain of rate per V on the plateau
    double dischargeVoltage = 1180;  // V: discharges add 5 % of the plateau rate here
    double dischargeWidth = 25;      // V for each e-fold of the discharge rate
    double referenceVoltage = 1000;  // V: the 6 MeV line sits in channel 120 here
};

using RouteSpectrum = std::array<std::uint16_t, kRouteChannels>;

// Expected counts per second in channel c (index 0 = channel 1) at `volts`.
std::array<double, kRouteChannels> expectedRates(const DetectorModel& detector, double volts);

// Expected counts per second over the whole route spectrum.
double countRate(const DetectorModel& detector, double volts);

// Poisson counts of a measurement of `seconds`, each channel held to 16 bits
// as the analyser's memory holds them.
RouteSpectrum countSpectrum(const DetectorModel& detector, double volts, double seconds,
                            std::mt19937_64& rng);

}  // namespace rad::emu

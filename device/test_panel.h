#pragma once

// The buttons of the main window's test panel (service mode) that talk to the
// analyser directly: start, stop, data transfer, high voltages, measuring time.
// Each button is one function; the window only shows what it returns.
//
// Only one transaction runs at a time: a button pressed while one runs (from
// a window event handled during its waits) does nothing.

namespace rad {

struct Context;
class Analyser;

struct TestPanelResult {
    // False when the button did nothing because a transaction was running.
    bool ran = false;
    // `Spectrum` was refilled from `Channels`: the window redraws both
    // route views (route 2 first) and tiles its children.
    bool spectraChanged = false;
};

// "Štart merania": the start command waits out the measuring time; an analyser
// that did not end the measurement in time is stopped and read by the stop
// command. Then `Spectrum` is filled from `Channels`.
TestPanelResult TestStartMeasurement(Context& ctx, Analyser& analyser);

// "Stop merania": the stop command, then `Spectrum` filled from `Channels`.
TestPanelResult TestStopMeasurement(Context& ctx, Analyser& analyser);

// "Prenos dát": the send-data command, its reply decoded into `Channels`,
// then `Spectrum` filled from `Channels`.
TestPanelResult TestSendData(Context& ctx, Analyser& analyser);

// "Nastavenie VN": asks for the high voltage of route 1 and sends it, then
// the same for route 2; an empty answer or Cancel ends the command. The
// voltages are not stored in the settings file.
TestPanelResult TestSetHighVoltage(Context& ctx, Analyser& analyser);

// "Čas merania": asks for the measuring time and sends it.
TestPanelResult TestSetMeasuringTime(Context& ctx, Analyser& analyser);

// `Spectrum`(c, 1) = `Channels`(c) and `Spectrum`(c, 2) = `Channels`(256 + c), c = 1..256.
void fillSpectrumFromChannels(Context& ctx);

}  // namespace rad

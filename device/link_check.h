#pragma once

// `CheckAnalyserLink`: proves the link to the analyser with one complete stop
// transaction, whose 1028-byte answer also ends any measurement the analyser
// was running and loads its memory into `Channels`. Run at start-up and after
// the port has been chosen.
//
// While the analyser stays silent the check offers to try again: the box
// "Komunikácia s MCA nenaviazaná." has Retry and Cancel, and Cancel gives up.

namespace rad {

struct Context;
class Analyser;

enum class LinkOutcome {
    Simulated,     // `ComPort` 0: nothing was checked; the indicator panels keep their state
    Confirmed,     // the analyser answered the stop command
    NotConfirmed,  // it did not, and the check ended (a failed open, an answer to the sync only)
    GaveUp,        // the operator cancelled the retry of a silent analyser
    Busy,          // another transaction was running; nothing was sent
};

// Link indicator panels (status panels 4 and 5): panel 5 after Confirmed,
// panel 4 after NotConfirmed and GaveUp.
LinkOutcome CheckAnalyserLink(Context& ctx, Analyser& mca);

}  // namespace rad

#pragma once

// `RunMeasurement`: counts the chosen row of each route table on the
// analyser. Both detectors count at once with one measuring time, so when
// route 1 takes part both rows are counted together with route 1's time and
// repetitions; otherwise route 2 is counted alone. After the last repetition
// each row is passed to the operation of its kind (spectrum file, background,
// activity, efficiency, working-point check), and the end step saves the
// results file.
//
// The operator's stop (`RequestStop`) is held for the whole run: every wait
// and every step between the analyser commands honours it, although the
// commands themselves reset RunState.

#include <functional>

namespace rad {

struct Context;
struct ProgramState;
class Analyser;

// What the run does with windows, when there are any.
struct MeasurementHooks {
    // A row refused by its check: its table gets the focus with the cursor on (row, 1).
    std::function<void(int route, int row)> focusRow;
    // A spectrum row has been counted: the route's spectrum view shows it.
    std::function<void(int route)> showSpectrum;
};

enum class RunEnd {
    Completed,  // the end step ran (a working-point row without time also ends there)
    Stopped,    // the operator stopped it
    Failed,     // a start failed after its retries
    Refused,    // a row lacked what its kind needs
};

struct RunOutcome {
    RunEnd end = RunEnd::Completed;
    bool saved = false;  // the end step wrote the results file
};

// STOP and "Stop merania": asks the running transaction and the run to end.
void RequestStop(ProgramState& state);

// Counts row RowPos1 of table 1 and row RowPos2 of table 2.
RunOutcome RunMeasurement(Context& ctx, Analyser& analyser, const MeasurementHooks& hooks = {});

}  // namespace rad

#pragma once

// `START_MERENI`: starts a measurement. It makes sure there is a results file
// to keep the results in, lets the operator pick the row of each route to
// count next, stamps the start into those rows, locks the interface, runs the
// sequencer and unlocks the interface again.

#include "core/service_lock.h"
#include "measurement/sequencer.h"

#include <functional>
#include <optional>

namespace rad {

struct Context;
class Analyser;

struct StartHooks {
    // The password dialog in text mode, for the results file name.
    PasswordAsker askName;
    // The row dialog: sets RowPos1 and RowPos2 (0: the route is not measured).
    std::function<void()> chooseRows;
    MeasurementHooks run;
};

// The name typed for a results file as it is stored: a name without ".RAD"
// (in any case) gets its dots turned into "_" and ".RAD" appended.
QString shapeResultsFileName(const QString& typed);

// Column 13 gets the start; VZO and UCI rows get B from it; an SPE row
// without a description is named after the results file. `typedName` is the
// name typed in this start, if one was.
void stampStartRows(Context& ctx, const QString& typedName);

// The start once the file and the rows are known (RowPos1, RowPos2): the
// stamps, the locked interface and the run.
RunOutcome MeasureChosenRows(Context& ctx, Analyser& analyser, const QString& typedName,
                             const MeasurementHooks& hooks = {});

// Nothing when the start ended before the run (no name, no rows chosen).
std::optional<RunOutcome> START_MERENI(Context& ctx, Analyser& analyser, const StartHooks& hooks);

}  // namespace rad

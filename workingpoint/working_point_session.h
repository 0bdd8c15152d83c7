#pragma once

// The working-point window's state besides what it shows: the context, the
// program's `PlateauTable`, the view, the measuring time of the scan shown
// and the fit each route got from an evaluation in this window. The window
// and radtool hand in what the commands need from outside as hooks.

#include "core/service_lock.h"
#include "workingpoint/plateau_display.h"

#include <array>
#include <cstdint>
#include <functional>

namespace rad {

struct Context;
class ServiceSettingsForm;

struct WorkingPointHooks {
    // "Voľba trasy", shown modal: sets RouteSelected1 and RouteSelected2.
    std::function<void()> chooseRoutes;
    // The password dialog, used in text mode for the file name of a scan.
    PasswordAsker askPassword;
    // Shows the service settings window and gives its form; nullptr when
    // there is none to show.
    std::function<ServiceSettingsForm*()> serviceSettings;
    // Closes the working-point window (the end of "Štart").
    std::function<void()> closeWindow;
};

struct WorkingPointSession {
    WorkingPointSession(Context& context, PlateauTable& plateauTable)
        : ctx(context), table(plateauTable) {}

    Context& ctx;
    PlateauTable& table;
    PlateauView view;
    WorkingPointHooks hooks;

    // The seconds per step of the scan in the window: the time given at
    // "Štart" or the one stored in the loaded file; 0 when there is none.
    std::int16_t measuringTime = 0;
    // Whether route 1 / 2 has a plateau line from an evaluation of the
    // curve now in the window (PlateauSlope/PlateauIntercept hold it).
    std::array<bool, 3> fitted{};

    void clearFit() { fitted = {}; }
};

}  // namespace rad

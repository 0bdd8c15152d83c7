#pragma once

// The steps of start-up and shutdown that need no window. Each start-up step
// ignores its errors and start-up goes on with the next.

#include <functional>

namespace rad {

struct Context;

// Start values written into the program state.
void writeStartValues(Context& ctx);
// Creates the data folders ("UCI", "POZ", "PLT", "DATA"; morvik without "POZ")
// unless an entry of exactly that name exists.
void createDataFolders(Context& ctx);
// Creates the empty settings file when there is none.
void createSettingsFileIfMissing(Context& ctx);

// `ExitProgram`: asks for confirmation; on Yes saves the settings and the
// window placement (through `writePlacement`) and ends the process. Returns
// false when the operator did not confirm.
// `writeSettings` saves the settings; without it the settings file is written
// as it is (the program passes the save that journals its changes).
bool ExitProgram(Context& ctx, const std::function<void()>& writePlacement,
                 const std::function<void()>& writeSettings = {});

// What the exit saves, in the program's order: the settings file and the
// window placement.
void saveOnExit(Context& ctx, const std::function<void()>& writePlacement,
                const std::function<void()>& writeSettings = {});

}  // namespace rad

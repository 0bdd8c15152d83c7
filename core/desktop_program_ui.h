#pragma once

#include "core/variant.h"

namespace rad {

// The entry of zelvan and morvik: start-up, the event loop, and the exit.
int runDesktopProgram(const Variant& variant, int argc, char** argv);

}  // namespace rad

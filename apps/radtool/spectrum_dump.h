#pragma once

// Spectrum files (*.sp1, *.sp2) as JSON: {"SpectrumTime": t, "Channels": [512 counts]}.

#include "core/result.h"
#include "json_value.h"

#include <QByteArray>

namespace rad {

// The file must hold its 513 numbers: a short file, a line that is not one
// whole number or a number out of range is an error naming the line. Lines
// after the 513th are ignored, as the programs ignore them.
Result<JsonValue> dumpSpectrumFile(const QByteArray& data);

}  // namespace rad

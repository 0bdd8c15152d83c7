#pragma once

// Plateau files (*.plt) as JSON: "Voltages" (100), "Counts" (100 of route 1,
// 100 of route 2), "HighVoltage1", "MeasuringTime" and "DateText", as stored.

#include "core/result.h"
#include "json_value.h"

#include <QByteArray>

namespace rad {

// A file of any length but 2087 bytes is an error.
Result<JsonValue> dumpPlateauFile(const QByteArray& data);

}  // namespace rad

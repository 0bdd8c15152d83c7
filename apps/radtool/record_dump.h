#pragma once

// The efficiency records (*.UCI) and background records (*.POZ) of the
// chambers as JSON.

#include "core/result.h"
#include "json_value.h"

#include <QByteArray>

namespace rad {

// "Count" as stored (null when the file is too short to hold it) and
// "Entries": the entries the count names that the file holds whole, with the
// values as stored ("DateText", "Efficiency"). A count larger than the file
// explains is shown as it stands, beside fewer entries; a count below 0 has none.
Result<JsonValue> dumpEfficiencyRecord(const QByteArray& data);
// The same with "DateText", "Background" and "BackgroundSeconds" per entry.
Result<JsonValue> dumpBackgroundRecord(const QByteArray& data);

}  // namespace rad

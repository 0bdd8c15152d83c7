#pragma once

// The chamber registry (komory.cfg) as JSON.

#include "core/result.h"
#include "json_value.h"

#include <QByteArray>

namespace rad {

// "ChamberCount" as stored (null when the file is too short to hold it) and
// "Chambers": the records the count names that the file wholly holds. A count
// larger than the file explains is shown as it stands, beside fewer records.
Result<JsonValue> dumpChamberFile(const QByteArray& data);

}  // namespace rad

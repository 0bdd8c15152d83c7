#pragma once

// The settings file (zelvan.cfg, morvik.cfg) as JSON.

#include "core/result.h"
#include "json_value.h"

#include <QByteArray>

namespace rad {

// Every field of the settings layout, in file order, as stored. Per-route
// fields are two-element arrays [route 1, route 2] placed where the route 1
// field lies. "Missing" lists the fields a short file does not (wholly) hold:
// such a field is left out, except a per-route field with one route present,
// which keeps its array with null for the missing route.
Result<JsonValue> dumpSettingsFile(const QByteArray& data);

}  // namespace rad

/*
 * Converts the raw bytes of a settings file into a JSON object by walking settingsLayout and
 * reading each field at its offset with the bin readers. Route 0 fields become plain values. Each
 * route 1 field is paired with the route 2 field of the same name in a two-element array, and
 * route 2 fields never appear on their own. Fields that cannot be read are collected and inserted
 * under "Missing" after all the others.
 */
#include "settings_dump.h"

#include "core/binary_io.h"
#include "core/settings_file.h"

#include <optional>

namespace rad {

namespace {

// Gives no value when the reader cannot read the field from `data`; Text fields are read with the
// field's width.
std::optional<JsonValue> storedValue(const QByteArray& data, const SettingsField& f) {
    switch (f.type) {
        case SettingsFieldType::Int16:
            if (auto v = bin::readI16(data, f.offset)) return JsonValue::integer(*v);
            break;
        case SettingsFieldType::Single:
            if (auto v = bin::readF32(data, f.offset)) return JsonValue::single(*v);
            break;
        case SettingsFieldType::Text:
            if (auto v = bin::readText(data, f.offset, f.width)) return JsonValue::fixedText(*v);
            break;
    }
    return std::nullopt;
}

// Linear search for the route 2 field with the same name; it gives null when the layout has none,
// and the route 1 value is then paired with null.
const SettingsField* routeTwoOf(const SettingsField& routeOne) {
    for (const SettingsField& f : settingsLayout()) {
        if (f.route == 2 && f.name == routeOne.name) return &f;
    }
    return nullptr;
}

}  // namespace

Result<JsonValue> dumpSettingsFile(const QByteArray& data) {
    JsonValue out = JsonValue::object();
    JsonValue missing = JsonValue::array();
    for (const SettingsField& f : settingsLayout()) {
        if (f.route == 2) continue;  // listed with its route 1 field
        if (f.route == 0) {
            if (auto v = storedValue(data, f)) {
                out.insert(f.name, *v);
            } else {
                missing.append(JsonValue::string(f.name));
            }
            continue;
        }
        const SettingsField* second = routeTwoOf(f);
        std::optional<JsonValue> r1 = storedValue(data, f);
        std::optional<JsonValue> r2 = second ? storedValue(data, *second) : std::nullopt;
        // A field counts as missing when either route is absent, but it is left out only when both
        // are: if r1 reads and r2 does not, the output has [value, null] and "Missing" names the
        // field.
        if (!r1 || !r2) missing.append(JsonValue::string(f.name));
        if (!r1 && !r2) continue;
        // A file cut inside the second route block still shows route 1: null
        // stands for the route the file does not hold, so both keep their place.
        out.insert(f.name, JsonValue::array({r1.value_or(JsonValue()), r2.value_or(JsonValue())}));
    }
    out.insert(QStringLiteral("Missing"), std::move(missing));
    return out;
}

}  // namespace rad

/*
 * Dumps the chambers' efficiency and background record files as JSON. Each file is parsed by the
 * chamber record readers, every parsed entry becomes an object of its stored values, and the count
 * as stored sits beside the entries.
 */
#include "record_dump.h"

#include "chambers/record_files.h"

namespace rad {

namespace {

// Fewer than 2 bytes gives null instead of the count the reader reports; for example, a 1-byte
// file shows Count null, while a 2-byte file shows its stored count.
JsonValue storedCount(const QByteArray& data, std::int16_t count) {
    // The readers take a file without a whole count as empty; the dump tells them apart.
    return data.size() >= 2 ? JsonValue::integer(count) : JsonValue();
}

}  // namespace

// Neither dump returns an error: whatever the reader makes of the bytes is shown.
Result<JsonValue> dumpEfficiencyRecord(const QByteArray& data) {
    const EfficiencyRecord record = ParseEfficiencyRecord(data, QString());
    JsonValue entries = JsonValue::array();
    for (const EfficiencyEntry& e : record.entries) {
        entries.append(JsonValue::object({
            {QStringLiteral("DateText"), JsonValue::fixedText(e.dateText)},
            {QStringLiteral("Efficiency"), JsonValue::single(e.efficiency)},
        }));
    }
    return JsonValue::object({
        {QStringLiteral("Count"), storedCount(data, record.count)},
        {QStringLiteral("Entries"), std::move(entries)},
    });
}

Result<JsonValue> dumpBackgroundRecord(const QByteArray& data) {
    const BackgroundRecord record = ParseBackgroundRecord(data, QString());
    JsonValue entries = JsonValue::array();
    // Each background entry carries its counts and its counting time in seconds.
    for (const BackgroundEntry& e : record.entries) {
        entries.append(JsonValue::object({
            {QStringLiteral("DateText"), JsonValue::fixedText(e.dateText)},
            {QStringLiteral("Background"), JsonValue::single(e.counts)},
            {QStringLiteral("BackgroundSeconds"), JsonValue::integer(e.seconds)},
        }));
    }
    return JsonValue::object({
        {QStringLiteral("Count"), storedCount(data, record.count)},
        {QStringLiteral("Entries"), std::move(entries)},
    });
}

}  // namespace rad

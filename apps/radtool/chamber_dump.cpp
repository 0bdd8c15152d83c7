/*
 * Turns the bytes of the chamber registry file into the JSON that radtool's dump prints.
 * parseChamberFile yields the records and the stored count, each record becomes one object of its
 * five fields, and the count is shown only when the file is long enough to hold its two bytes.
 */
#include "chamber_dump.h"

#include "chambers/chamber_registry.h"
#include "core/binary_io.h"

namespace rad {

Result<JsonValue> dumpChamberFile(const QByteArray& data) {
    const ChamberFileContents contents = parseChamberFile(data);
    JsonValue chambers = JsonValue::array();
    for (const ChamberRecord& r : contents.records) {
        chambers.append(JsonValue::object({
            {QStringLiteral("Name"), JsonValue::fixedText(r.Name)},
            {QStringLiteral("Background"), JsonValue::single(r.Background)},
            {QStringLiteral("Efficiency"), JsonValue::single(r.Efficiency)},
            {QStringLiteral("DateText"), JsonValue::fixedText(r.DateText)},
            {QStringLiteral("BackgroundSeconds"), JsonValue::integer(r.BackgroundSeconds)},
        }));
    }
    // parseChamberFile reads a missing count as 0; the dump tells the two apart.
    const bool holdsCount = bin::fits(data, chamberfile::kCountOffset, 2);
    // A null ChamberCount marks a file too short for the count, where storedCount would read 0 and
    // look like a real empty registry.
    return JsonValue::object({
        {QStringLiteral("ChamberCount"),
         holdsCount ? JsonValue::integer(contents.storedCount) : JsonValue()},
        {QStringLiteral("Chambers"), std::move(chambers)},
    });
}

}  // namespace rad

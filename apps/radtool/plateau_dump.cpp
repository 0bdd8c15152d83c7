/*
 * Parses a plateau file and gives its table columns and header values as one JSON object, with the
 * values as stored.
 */
#include "plateau_dump.h"

#include "workingpoint/plateau_file_layout.h"

namespace rad {

namespace {

// Reads steps 1 to kPlateauSteps of one column, since the table is indexed from 1.
JsonValue column(const PlateauTable& table, int column) {
    JsonValue values = JsonValue::array();
    for (int k = 1; k <= kPlateauSteps; ++k) values.append(JsonValue::single(table.at(k, column)));
    return values;
}

}  // namespace

Result<JsonValue> dumpPlateauFile(const QByteArray& data) {
    const Result<PlateauFileContents> file = parsePlateauFile(data);
    // A parse failure is passed on unchanged as the result's error.
    if (!file) return file.error();
    const PlateauTable& t = file->table;
    return JsonValue::object({
        {QStringLiteral("Voltages"), column(t, PlateauTable::VoltageColumn)},
        {QStringLiteral("Counts"), JsonValue::array({column(t, PlateauTable::Counts1Column),
                                                     column(t, PlateauTable::Counts2Column)})},
        {QStringLiteral("HighVoltage1"), JsonValue::single(file->highVoltage1)},
        {QStringLiteral("MeasuringTime"), JsonValue::integer(file->measuringTime)},
        {QStringLiteral("DateText"), JsonValue::fixedText(file->dateText)},
    });
}

}  // namespace rad

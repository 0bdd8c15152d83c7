#pragma once

// The laboratory sample ID: unique across all stations that share a server.
// The format is zaznamy.cfg's `sample_id` (see records/records_config.h):
// {station} the station's name, {yyyy} the year of receipt, {nnnn} the
// number within that year (4 digits, more when needed).

#include "records/records_config.h"

#include <QString>

namespace rad::samples {

QString formatSampleId(const QString& format, const QString& station, int year, int number);

// The format and station a folder's records give its new samples; an error
// when zaznamy.cfg has a line that cannot be used (naming the line).
struct SampleIdSource {
    QString format;
    QString station;  // "" without a server
};
Result<SampleIdSource> sampleIdSource(const QString& folder);

}  // namespace rad::samples

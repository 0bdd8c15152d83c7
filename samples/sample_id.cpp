#include "samples/sample_id.h"

namespace rad::samples {

QString formatSampleId(const QString& format, const QString& station, int year, int number) {
    // One pass, so that a station's name holding "{nnnn}" stays as it is.
    QString id;
    for (qsizetype i = 0; i < format.size();) {
        const QStringView rest = QStringView(format).mid(i);
        if (rest.startsWith(QLatin1String("{station}"))) {
            id += station;
            i += 9;
        } else if (rest.startsWith(QLatin1String("{yyyy}"))) {
            id += QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
            i += 6;
        } else if (rest.startsWith(QLatin1String("{nnnn}"))) {
            id += QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
            i += 6;
        } else {
            id += format.at(i);
            ++i;
        }
    }
    return id;
}

Result<SampleIdSource> sampleIdSource(const QString& folder) {
    const records::RecordsSettingsRead read = records::readRecordsSettings(folder);
    // A bad line leaves the records in the folder; an ID given then could
    // collide with another station's later.
    if (read.problem) return Error{read.problem->slovakMessage()};
    SampleIdSource source;
    source.format = records::sampleIdFormat(read.settings);
    if (read.settings.server) source.station = read.settings.server->station;
    return source;
}

}  // namespace rad::samples

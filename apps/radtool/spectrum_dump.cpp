/*
 * Checks a spectrum file with parseSpectraFile and turns a complete one into an object with its
 * spectrum time and channel counts. An incomplete file becomes an Error whose text describe builds
 * from the error kind and the line it names.
 */
#include "spectrum_dump.h"

#include "spectra/spectra_file.h"

namespace rad {

namespace {

// None has no message of its own and yields an empty string.
QString describe(const SpectraFileContents& c) {
    const int line = c.errorLine;
    switch (c.error) {
        case SpectraReadError::Short:
            return QStringLiteral("the file ends before line %1 of 513").arg(line);
        case SpectraReadError::Empty:
            return QStringLiteral("line %1 is empty").arg(line);
        case SpectraReadError::NotANumber:
            return QStringLiteral("line %1 does not hold one whole number").arg(line);
        case SpectraReadError::OutOfRange:
            return QStringLiteral("the number on line %1 is out of range").arg(line);
        case SpectraReadError::TooLong:
            return QStringLiteral("line %1 is too long").arg(line);
        case SpectraReadError::None:
            break;
    }
    return QString();
}

}  // namespace

Result<JsonValue> dumpSpectrumFile(const QByteArray& data) {
    const SpectraFileContents contents = parseSpectraFile(data);
    if (!contents.complete())
        return Error{QStringLiteral("damaged spectrum file: ") + describe(contents)};
    JsonValue channels = JsonValue::array();
    // Channels are copied from index 1 through kSpectraFileChannels, so index 0 of
    // contents.channels is not part of the array.
    for (int i = 1; i <= kSpectraFileChannels; ++i)
        channels.append(JsonValue::integer(contents.channels[size_t(i)]));
    return JsonValue::object({
        {QStringLiteral("SpectrumTime"), JsonValue::integer(contents.spectrumTime)},
        {QStringLiteral("Channels"), std::move(channels)},
    });
}

}  // namespace rad

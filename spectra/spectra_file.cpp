/*
 * Writes and reads the text form of the last analyser block. formatSpectraFile and
 * parseSpectraFile work on bytes only, and SpectraFile joins them to the program state, the atomic
 * file writer and the message box. Parsing goes line by line through readLineNumber and stops at
 * the first line it cannot take. Only a complete parse is copied into SpectrumTime and Channels,
 * so a bad file leaves the state as it was.
 */
#include "spectra/spectra_file.h"

#include "core/context.h"
#include "core/file_io.h"
#include "core/numbers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <limits>

namespace rad {

namespace {

// " 17 ", "0" as " 0 ", "-5 ".
void appendNumber(QByteArray& out, std::int64_t value) {
    // Example: 17 becomes " 17 \r\n", 0 becomes " 0 \r\n", and -5 becomes "-5 \r\n".
    if (value >= 0) out.append(' ');
    out.append(QByteArray::number(value));
    out.append(" \r\n");
}

using LineError = SpectraReadError;

// One whole number between blanks or tabs, within low..high.
LineError readLineNumber(QByteArrayView line, std::int64_t low, std::int64_t high,
                         std::int64_t& value) {
    // Blanks and tabs are trimmed from both ends first, so " 17 " and "\t17" read alike.
    qsizetype begin = 0;
    qsizetype end = line.size();
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (begin < end && blank(line[begin])) ++begin;
    while (end > begin && blank(line[end - 1])) --end;
    if (begin == end) return LineError::Empty;

    bool negative = false;
    // A sign alone, as "-" or "+", leaves no digits and is NotANumber.
    if (line[begin] == '-' || line[begin] == '+') {
        negative = line[begin] == '-';
        ++begin;
    }
    if (begin == end) return LineError::NotANumber;
    // Digits beyond the 32-bit range only need to be recognised as too large.
    constexpr std::int64_t kCap = std::int64_t(1) << 40;
    std::int64_t magnitude = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const char c = line[i];
        if (c < '0' || c > '9') return LineError::NotANumber;
        // Once the magnitude reaches 2^40, later digits are still checked but no longer added. So
        // it cannot overflow 64 bits and still falls outside every 16- or 32-bit range: a
        // twenty-digit number gives OutOfRange, while "12a" is still NotANumber.
        if (magnitude < kCap) magnitude = magnitude * 10 + (c - '0');
    }
    const std::int64_t v = negative ? -magnitude : magnitude;
    if (v < low || v > high) return LineError::OutOfRange;
    value = v;
    return LineError::None;
}

QString reasonFor(LineError error, int lineNo) {
    switch (error) {
        case LineError::Empty:
            return QCoreApplication::translate("Spectra", "riadok %1 je prázdny").arg(lineNo);
        case LineError::NotANumber:
            return QCoreApplication::translate("Spectra", "riadok %1 neobsahuje jedno celé číslo")
                .arg(lineNo);
        case LineError::OutOfRange:
            return QCoreApplication::translate("Spectra", "číslo na riadku %1 je mimo rozsahu")
                .arg(lineNo);
        case LineError::TooLong:
            return QCoreApplication::translate("Spectra", "riadok %1 je príliš dlhý").arg(lineNo);
        case LineError::Short:
            return QCoreApplication::translate("Spectra", "súbor končí predčasne, chýba riadok %1")
                .arg(lineNo);
        case LineError::None:
            break;
    }
    return QString();
}

// The same text is shown, with the error icon and the program's title, and returned as the Error.
// Callers that only check the Status need not report it again.
Status showFailure(Context& ctx, const QString& reason) {
    const QString text =
        QCoreApplication::translate("Spectra", "Chyba pri práci so súborom spektier - ") + reason;
    ctx.op.message({.text = text, .title = ctx.variant.title, .icon = Icon::Critical});
    return Error{text};
}

}  // namespace

QByteArray formatSpectraFile(std::int16_t spectrumTime,
                             const std::array<std::int32_t, 513>& channels) {
    QByteArray out;
    // The longest line written, " 2147483647 \r\n", is 14 bytes, so sixteen a line is enough.
    out.reserve(kSpectraFileLines * 16);
    appendNumber(out, spectrumTime);
    for (int i = 1; i <= kSpectraFileChannels; ++i) appendNumber(out, channels[size_t(i)]);
    return out;
}

SpectraFileContents parseSpectraFile(const QByteArray& bytes) {
    SpectraFileContents contents;
    qsizetype pos = 0;
    while (contents.numbersRead < kSpectraFileLines) {
        // Line numbers are 1-based, one more than the numbers read so far. The loop ends after 513
        // numbers, so trailing lines are never looked at.
        const int lineNo = contents.numbersRead + 1;
        // Example: a file of 100 complete lines ends the loop here with numbersRead 100 and
        // errorLine 101.
        if (pos >= bytes.size()) {
            contents.error = LineError::Short;
            break;
        }
        qsizetype next = bytes.indexOf('\n', pos);
        // A last line without an LF still counts.
        if (next < 0) next = bytes.size();
        QByteArrayView line(bytes.constData() + pos, next - pos);
        pos = next + 1;
        // Only one CR is removed, so a line "17\r\r" keeps a CR and is NotANumber.
        if (line.endsWith('\r')) line.chop(1);
        if (line.size() > kMaxSpectraLineLength) {
            contents.error = LineError::TooLong;
            break;
        }

        std::int64_t value = 0;
        const bool timeLine = lineNo == 1;
        const LineError error =
            timeLine ? readLineNumber(line, std::numeric_limits<std::int16_t>::min(),
                                      std::numeric_limits<std::int16_t>::max(), value)
                     : readLineNumber(line, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max(), value);
        if (error != LineError::None) {
            contents.error = error;
            break;
        }
        if (timeLine) {
            contents.spectrumTime = std::int16_t(value);
        } else {
            contents.channels[size_t(lineNo - 1)] = std::int32_t(value);
        }
        ++contents.numbersRead;
    }
    if (contents.error != LineError::None) {
        // numbersRead was not advanced for the failing line, so this is that line's number.
        contents.errorLine = contents.numbersRead + 1;
        contents.failure = Error{reasonFor(contents.error, contents.errorLine)};
    }
    return contents;
}

Status SpectraFile(Context& ctx, SpectraDirection direction, const QString& path) {
    ProgramState& state = ctx.state;

    if (direction == SpectraDirection::Write) {
        // The file holds the time as a 16-bit number; a time it cannot hold
        // is refused rather than wrapped into a wrong one.
        const Result<std::int16_t> time = num::roundToInt16(double(state.SpectrumTime));
        if (!time) return showFailure(ctx, time.error().message);
        const Status written =
            fileio::writeAtomically(path, formatSpectraFile(*time, state.Channels));
        if (!written) {
            // Counted only for a failed write, not for a time refused above.
            ++ctx.failedSaves;
            return showFailure(ctx, written.error().message);
        }
        return Ok{};
    }

    // Every message of a read names the file it was about.
    const auto failed = [&](const QString& reason) {
        return showFailure(ctx, QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason);
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return failed(file.errorString());
    // Every line the reader may take fits in this; whatever lies beyond is
    // ignored or belongs to a line that is refused as too long.
    constexpr qint64 kReadLimit = qint64(kSpectraFileLines) * (kMaxSpectraLineLength + 2);
    // 513 lines of at most 256 characters plus CR LF make 132354 bytes.
    const QByteArray bytes = file.read(kReadLimit);
    // A read error after a successful open is reported the same way, naming the file.
    if (file.error() != QFileDevice::NoError) return failed(file.errorString());

    // The file is read into a buffer of its own: half of one spectrum and
    // half of the last one would be shown under the new file's name.
    const SpectraFileContents contents = parseSpectraFile(bytes);
    if (contents.failure) return failed(contents.failure->message);
    // Reached only when all 513 numbers were read, so both fields are replaced together.
    state.SpectrumTime = float(contents.spectrumTime);
    state.Channels = contents.channels;
    return Ok{};
}

}  // namespace rad

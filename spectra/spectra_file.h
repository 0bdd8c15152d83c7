#pragma once

// Spectrum files (*.sp1, *.sp2): the measuring time and the 512 channels of
// the last analyser block as text, one number a line, 513 lines, each ended
// by CR LF:
//   line 1        SpectrumTime (seconds, 16-bit)
//   lines 2..513  Channels(1) .. Channels(512) (route 1, then route 2)
// A number is written as " 17 ": a blank, the digits, a blank; a negative
// one as "-5 ", its minus in the place of the leading blank. Both extensions
// hold the same block; the last letter of the name only tells the loading
// command which route to show. No header, date or channel count.

#include "core/result.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace rad {

struct Context;

inline constexpr int kSpectraFileChannels = 512;
// The time line and the channel lines.
inline constexpr int kSpectraFileLines = 1 + kSpectraFileChannels;

enum class SpectraDirection { Write = 0, Read = 1 };

// The bytes of a spectrum file holding `spectrumTime` and channels(1..512);
// element 0 of `channels` is unused.
QByteArray formatSpectraFile(std::int16_t spectrumTime,
                             const std::array<std::int32_t, 513>& channels);

// Why a reader stopped before the 513th number.
enum class SpectraReadError {
    None,
    Short,       // the file ends before line `errorLine`
    Empty,       // line `errorLine` is empty
    NotANumber,  // line `errorLine` holds something other than one whole number
    OutOfRange,  // the number on line `errorLine` does not fit its field
    TooLong,     // line `errorLine` is longer than kMaxSpectraLineLength
};

// What a reader took from a spectrum file, in file order: the time first,
// then channels 1, 2, ... A reader stops at the first line it cannot take.
struct SpectraFileContents {
    std::int16_t spectrumTime = 0;
    std::array<std::int32_t, 513> channels{};  // 1..512; element 0 unused
    // Numbers read, 0..513: 0 none, 1 the time only, 1 + n the time and channels 1..n.
    int numbersRead = 0;
    // Why reading stopped before the 513th number, in words a person can read.
    std::optional<Error> failure;
    SpectraReadError error = SpectraReadError::None;
    int errorLine = 0;  // 1..513, the line the reader could not take

    bool complete() const { return !failure && numbersRead == kSpectraFileLines; }
};

// Reads the bytes of a spectrum file. A line holds one whole number between
// blanks or tabs; line ends are CR LF or LF. The time must fit 16 bits and a
// channel 32 bits. An empty line, anything else on a line, a number out of
// range, a line longer than kMaxSpectraLineLength or fewer than 513 lines stop
// the reading with the reason. Lines after the 513th are ignored.
SpectraFileContents parseSpectraFile(const QByteArray& bytes);

// Longer lines are refused, so that a reader never has to hold more than
// kSpectraFileLines such lines of any file it is given.
inline constexpr int kMaxSpectraLineLength = 256;

// `SpectraFile`(direction, path).
// Write: writes ctx.state.SpectrumTime (rounded, halves to even, into 16 bits)
// and Channels(1..512) to `path`, replacing the file atomically: the old file
// stays whole when anything fails. A time outside the 16-bit range is an
// Overflow and writes nothing.
// Read: reads the time and the channels back, into SpectrumTime and Channels
// only when the file was read whole: a file that fails changes nothing.
// Any failure is shown as "Chyba pri práci so súborom spektier - " and the
// reason, which names the file and, for a line it could not take, the line
// (error icon, the program's title), and returned with that text.
Status SpectraFile(Context& ctx, SpectraDirection direction, const QString& path);

}  // namespace rad

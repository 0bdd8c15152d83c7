#pragma once

// The chamber registry on disk (`komory.cfg`) and its lookups.
//
// komory.cfg, little-endian, texts in code page 1250 padded with blanks:
//   offset 0                 i16   ChamberCount N
//   record i (0-based) at 2 + 40*i:
//     +0   10 bytes  Name
//     +10  f32       Background
//     +14  f32       Efficiency
//     +18  16 bytes  DateText
//     +34  i16       BackgroundSeconds
//     +36  4 bytes   reserved: never written, never read
// A record carries 36 bytes of data but records are 40 bytes apart, so a file
// written from scratch is 40*N - 2 bytes long. The file is never shortened:
// the bytes of former records behind a shorter list stay and are ignored.

#include "chambers/chamber_record.h"
#include "core/result.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace rad {

struct Context;

namespace chamberfile {
inline constexpr qsizetype kCountOffset = 0;
inline constexpr qsizetype kFirstRecord = 2;
inline constexpr qsizetype kRecordStride = 40;
inline constexpr qsizetype kRecordData = 36;
inline constexpr qsizetype kName = 0;
inline constexpr qsizetype kBackground = 10;
inline constexpr qsizetype kEfficiency = 14;
inline constexpr qsizetype kDateText = 18;
inline constexpr qsizetype kBackgroundSeconds = 34;
inline constexpr qsizetype kNameWidth = 10;
inline constexpr qsizetype kDateTextWidth = 16;

inline constexpr qsizetype recordOffset(qsizetype index) {
    return kFirstRecord + kRecordStride * index;
}
}  // namespace chamberfile

// The registry file's name in the program folder.
QString chamberFileName();

// A chamber with a blank name and date and zero values.
ChamberRecord emptyChamber();

// What komory.cfg holds, as stored: the count at offset 0 and the records the
// count names whose 36 data bytes lie inside the file (none when the count is
// 0 or less). A file too short for the count reads as count 0.
struct ChamberFileContents {
    std::int16_t storedCount = 0;
    std::vector<ChamberRecord> records;
};
ChamberFileContents parseChamberFile(const QByteArray& data);

// `existing` with the count and every record of `registry` written into the
// fields the format owns; every other byte stays, new gaps are zero.
QByteArray patchChamberFile(QByteArray existing, const ChamberRegistry& registry);

// Reads komory.cfg into ctx.chambers. A missing file is created empty. With no
// chamber in it the splash is closed, the operator is told, and the registry
// becomes one empty chamber (the file is not written).
void LoadChambers(Context& ctx);

// Writes ctx.chambers to komory.cfg (atomically, keeping the bytes it does
// not own) and makes sure every chamber has its efficiency record file
// "UCI/<Name with dots as underscores>.UCI". A blank name, or one that cannot
// be a file name, stops the save before anything is written: no chamber
// without a name is ever written. Every failure is shown to the operator,
// counted in ctx.failedSaves and returned. Once komory.cfg is written,
// ctx.chambersSaved is told.
Status SaveChambers(Context& ctx);

// What komory.cfg held before a save and holds after it; `written` once the
// new bytes are in the file.
struct ChamberFileBytes {
    QByteArray before;
    QByteArray after;
    bool written = false;
};

// SaveChambers without its journal entry, for a caller that journals the
// save itself (a calibration, once its record file has the value too).
Status WriteChambers(Context& ctx, ChamberFileBytes& bytes);

// The first chamber in use whose full 10-character Name equals `name`, or none.
ChamberRecord* FindChamber(ChamberRegistry& registry, const QString& name);
const ChamberRecord* FindChamber(const ChamberRegistry& registry, const QString& name);

// The Efficiency of the first chamber whose full 10-character Name equals
// `name`; 0 when there is none.
float LookupChamberEfficiency(const ChamberRegistry& registry, const QString& name);

// The Background of the first chamber whose Name equals `name`, with its
// BackgroundSeconds put into `seconds`; 0 and `seconds` untouched when there is none.
float LookupChamberBackground(const ChamberRegistry& registry, const QString& name,
                              std::int16_t& seconds);

// Whether `name` is no name at all: empty or nothing but blanks.
bool isBlankChamberName(const QString& name);

// Replaces every "." by "_", in place.
void DotToUnderscore(QString& text);

}  // namespace rad

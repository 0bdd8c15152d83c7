#pragma once

// The efficiency record (UCI/<Name>.UCI) and the background record
// (POZ/<Name>.POZ) of a chamber: every efficiency and background ever
// accepted for it, in the order of appending.
//
// Both files are divided into slots of 128 bytes, numbered from 1; slot k
// starts at byte 128*(k-1). Each value sits at the start of its own slot, the
// rest of the slot and the slots that hold nothing are zero filler. Numbers
// are little-endian, date texts 16 bytes of code page 1250 padded with blanks.
//
//   slot 1                  i16   number of entries (0..32767)
//   .UCI, entry n, a stride of 20 slots:
//     slot 20*(n-1) + 3     16    date text       byte 2560*(n-1) + 256
//     slot 20*(n-1) + 18    f32   efficiency      byte 2560*(n-1) + 2176
//   .POZ, entry n, a stride of 24 slots:
//     slot 24*(n-1) + 3     16    date text       byte 3072*(n-1) + 256
//     slot 24*(n-1) + 18    f32   counts          byte 3072*(n-1) + 2176
//     slot 24*(n-1) + 22    i16   seconds         byte 3072*(n-1) + 2688
//
// An append writes the whole slot of each value of the new entry, then the
// new count; a file therefore ends at the end of its last entry's last slot
// (a full .UCI is 83,883,264 bytes, a full .POZ 100,659,968), and a program
// stopped in the middle of an append leaves a count that matches the entries.

#include "core/result.h"

#include <QString>

#include <cstdint>
#include <vector>

class QByteArray;

namespace rad {

struct Context;

namespace recordfile {
inline constexpr qint64 kSlotSize = 128;
inline constexpr std::int16_t kMaxEntries = 32767;
inline constexpr qint64 kDateWidth = 16;
// Slots of an entry, counted from the entry's first slot as 1 would be for entry 1.
inline constexpr qint64 kDateSlot = 3;
inline constexpr qint64 kValueSlot = 18;
inline constexpr qint64 kSecondsSlot = 22;
inline constexpr qint64 kEfficiencyStride = 20;
inline constexpr qint64 kBackgroundStride = 24;

// Byte offset of slot `slotInEntry` of entry n (from 1) in a file of `stride` slots per entry.
inline constexpr qint64 fieldOffset(qint64 stride, qint64 entry, qint64 slotInEntry) {
    return kSlotSize * (stride * (entry - 1) + slotInEntry - 1);
}
}  // namespace recordfile

// One entry as stored.
struct EfficiencyEntry {
    QString dateText;
    float efficiency = 0;
};
struct BackgroundEntry {
    QString dateText;
    float counts = 0;
    std::int16_t seconds = 0;
};

// Appends one entry. A missing file is created. A failure (the file cannot be
// opened or written, or it is damaged: a count below 0, or fewer entries than
// its count) is shown through ctx.op (critical icon, the program's title) and
// returned; a damaged file is left as it was. A file that already holds 32767
// entries takes no more: nothing is written and the result is Ok.
// `appended`, when given, tells whether the file gained the entry.
Status SaveEfficiencyRecord(Context& ctx, const QString& path, const QString& dateText,
                            float efficiency, bool* appended = nullptr);
Status SaveBackgroundRecord(Context& ctx, const QString& path, const QString& dateText,
                            float counts, std::int16_t seconds, bool* appended = nullptr);

// What a record file holds: the stored count and the entries present, read
// slot by slot. `problem` is the text of a read failure or of damage found (a
// negative count, a count beyond the end of the file, a count of one byte);
// the entries read before it are kept. A missing or empty file holds no
// entries and has no problem.
struct EfficiencyRecord {
    std::int16_t count = 0;
    std::vector<EfficiencyEntry> entries;
    QString problem;
};
struct BackgroundRecord {
    std::int16_t count = 0;
    std::vector<BackgroundEntry> entries;
    QString problem;
};
EfficiencyRecord ReadEfficiencyRecord(const QString& path);
BackgroundRecord ReadBackgroundRecord(const QString& path);

// The same reading over the bytes of a whole file; `name` is the file's name
// in the problem text.
EfficiencyRecord ParseEfficiencyRecord(const QByteArray& data, const QString& name);
BackgroundRecord ParseBackgroundRecord(const QByteArray& data, const QString& name);

// program folder + "/UCI/" + the chamber's 10-character Name as it stands
// (trailing blanks included, dots kept) + ".UCI"; "/POZ/" and ".POZ" for the
// background record. A name that cannot be a file name, or a blank one, is an Error.
Result<QString> EfficiencyRecordPath(const Context& ctx, const QString& chamberName);
Result<QString> BackgroundRecordPath(const Context& ctx, const QString& chamberName);

}  // namespace rad

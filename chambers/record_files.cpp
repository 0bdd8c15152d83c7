#include "chambers/record_files.h"

#include "core/binary_io.h"
#include "core/context.h"
#include "core/cp1250.h"
#include "core/path_builder.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace rad {

namespace {

using namespace recordfile;

// Where the values of an entry lie; both files share the slots within an
// entry and differ in the stride and the seconds field of the background.
struct Layout {
    qint64 stride;
    bool hasSeconds;
};
constexpr Layout kEfficiencyLayout{kEfficiencyStride, false};
constexpr Layout kBackgroundLayout{kBackgroundStride, true};

// The byte after the last value of entry n: the file holds the entry whole
// when it is at least this long. The filler of the last slot is not needed.
qint64 entryEnd(const Layout& layout, qint64 entry) {
    return layout.hasSeconds ? fieldOffset(layout.stride, entry, kSecondsSlot) + 2
                             : fieldOffset(layout.stride, entry, kValueSlot) + 4;
}

// The number of entries that a file of `size` bytes holds whole.
qint64 wholeEntries(const Layout& layout, qint64 size) {
    const qint64 first = entryEnd(layout, 1);
    if (size < first) return 0;
    return (size - first) / (kSlotSize * layout.stride) + 1;
}

QString damagedText(const QString& name, const QString& what) {
    return QStringLiteral("Súbor %1 je poškodený: %2.").arg(name, what);
}

QString readFailedText(const QString& name, const QString& reason) {
    return QStringLiteral("Súbor %1 nie je možné prečítať (%2).").arg(name, reason);
}

QString saveFailedText(const QString& path, const QString& reason) {
    return QStringLiteral("Záznam nie je možné uložiť do súboru %1 (%2).").arg(path, reason);
}

QString negativeCountText(std::int16_t count) {
    return QStringLiteral("počet záznamov %1 je záporný").arg(count);
}

QString incompleteCountText() { return QStringLiteral("počet záznamov je neúplný"); }

QString missingEntriesText(std::int16_t count, qint64 present) {
    return QStringLiteral("uvádza %1 záznamov, obsahuje však len %2").arg(count).arg(present);
}

bool readAt(QIODevice& device, qint64 offset, char* out, qint64 width) {
    return device.seek(offset) && device.read(out, width) == width;
}

std::optional<std::int16_t> readI16At(QIODevice& device, qint64 offset) {
    char raw[2];
    if (!readAt(device, offset, raw, 2)) return std::nullopt;
    return bin::readI16(QByteArray::fromRawData(raw, 2), 0);
}

std::optional<float> readF32At(QIODevice& device, qint64 offset) {
    char raw[4];
    if (!readAt(device, offset, raw, 4)) return std::nullopt;
    return bin::readF32(QByteArray::fromRawData(raw, 4), 0);
}

std::optional<QString> readDateAt(QIODevice& device, qint64 offset) {
    char raw[kDateWidth];
    if (!readAt(device, offset, raw, kDateWidth)) return std::nullopt;
    return cp1250::decode(QByteArrayView(raw, kDateWidth));
}

// The stored count and how many entries to read: none for a count of 0 or
// less, at most the entries the file holds whole. Damage is described in `problem`.
struct CountCheck {
    std::int16_t count = 0;
    qint64 toRead = 0;
    QString problem;
};

CountCheck checkCount(QIODevice& device, const Layout& layout, const QString& name) {
    CountCheck check;
    const qint64 size = device.size();
    if (size == 0) return check;
    if (size < 2) {
        check.problem = damagedText(name, incompleteCountText());
        return check;
    }
    const std::optional<std::int16_t> count = readI16At(device, 0);
    if (!count) {
        check.problem = readFailedText(name, device.errorString());
        return check;
    }
    check.count = *count;
    if (*count < 0) {
        check.problem = damagedText(name, negativeCountText(*count));
        return check;
    }
    const qint64 present = wholeEntries(layout, size);
    check.toRead = std::min<qint64>(*count, present);
    if (check.toRead < *count) {
        check.problem = damagedText(name, missingEntriesText(*count, present));
    }
    return check;
}

template <typename Record, typename ReadEntry>
Record readRecord(QIODevice& device, const Layout& layout, const QString& name,
                  ReadEntry readEntry) {
    Record record;
    const CountCheck check = checkCount(device, layout, name);
    record.count = check.count;
    record.problem = check.problem;
    record.entries.reserve(size_t(check.toRead));
    for (qint64 n = 1; n <= check.toRead; ++n) {
        auto entry = readEntry(device, n);
        if (!entry) {
            record.problem = readFailedText(name, device.errorString());
            break;
        }
        record.entries.push_back(std::move(*entry));
    }
    return record;
}

std::optional<EfficiencyEntry> readEfficiencyEntry(QIODevice& device, qint64 n) {
    const qint64 stride = kEfficiencyStride;
    const std::optional<QString> date = readDateAt(device, fieldOffset(stride, n, kDateSlot));
    if (!date) return std::nullopt;
    const std::optional<float> value = readF32At(device, fieldOffset(stride, n, kValueSlot));
    if (!value) return std::nullopt;
    return EfficiencyEntry{*date, *value};
}

std::optional<BackgroundEntry> readBackgroundEntry(QIODevice& device, qint64 n) {
    const qint64 stride = kBackgroundStride;
    const std::optional<QString> date = readDateAt(device, fieldOffset(stride, n, kDateSlot));
    if (!date) return std::nullopt;
    const std::optional<float> counts = readF32At(device, fieldOffset(stride, n, kValueSlot));
    if (!counts) return std::nullopt;
    const std::optional<std::int16_t> seconds =
        readI16At(device, fieldOffset(stride, n, kSecondsSlot));
    if (!seconds) return std::nullopt;
    return BackgroundEntry{*date, *counts, *seconds};
}

// A record file read slot by slot. A missing file holds nothing; one that
// cannot be opened has the reason as its problem.
template <typename Record, typename ReadEntry>
Record readFile(const QString& path, const Layout& layout, ReadEntry readEntry) {
    if (!QFileInfo::exists(path)) return Record{};
    QFile file(path);
    // Unbuffered: only the bytes of the values are read, not the filler around them.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        Record record;
        record.problem = readFailedText(path, file.errorString());
        return record;
    }
    return readRecord<Record>(file, layout, path, readEntry);
}

template <typename Record, typename ReadEntry>
Record parseBytes(const QByteArray& data, const QString& name, const Layout& layout,
                  ReadEntry readEntry) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return readRecord<Record>(buffer, layout, name, readEntry);
}

// ---- appending --------------------------------------------------------------------

// A value's slot: the value's bytes, then zero filler.
struct SlotWrite {
    qint64 offset;
    QByteArray value;
};

QByteArray slotBytes(const QByteArray& value) {
    QByteArray slot = value.left(kSlotSize);
    slot.append(kSlotSize - slot.size(), '\0');
    return slot;
}

QByteArray i16Bytes(std::int16_t value) {
    QByteArray bytes;
    bin::writeI16(bytes, 0, value);
    return bytes;
}

QByteArray f32Bytes(float value) {
    QByteArray bytes;
    bin::writeF32(bytes, 0, value);
    return bytes;
}

Status fail(Context& ctx, const QString& text) {
    ctx.op.message({.text = text, .title = ctx.variant.title, .icon = Icon::Critical});
    return Error{text};
}

bool writeSlot(QFile& file, qint64 offset, const QByteArray& value) {
    const QByteArray slot = slotBytes(value);
    return file.seek(offset) && file.write(slot) == slot.size();
}

// Appends the entry whose values `valuesOf(n)` gives for its number n: the
// entry's slots are written and flushed before the count, so that a program
// stopped in between leaves the old count over whole entries.
template <typename ValuesOf>
Status append(Context& ctx, const QString& path, const Layout& layout, ValuesOf valuesOf) {
    QFile file(path);
    // Unbuffered: every write reaches the system before the next one starts.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        return fail(ctx, saveFailedText(path, file.errorString()));
    }
    const qint64 size = file.size();
    std::int16_t count = 0;
    // A file shorter than its count holds no entry (the first one begins at
    // byte 256), so nothing is lost when it is taken as empty.
    if (size >= 2) {
        const std::optional<std::int16_t> stored = readI16At(file, 0);
        if (!stored) return fail(ctx, saveFailedText(path, file.errorString()));
        count = *stored;
    }
    const auto damaged = [&](const QString& what) {
        return fail(ctx, saveFailedText(path, QStringLiteral("súbor je poškodený: ") + what));
    };
    if (count < 0) return damaged(negativeCountText(count));
    if (count >= kMaxEntries) return Ok{};
    // Appending behind missing entries would make blank entries of them.
    const qint64 present = wholeEntries(layout, size);
    if (count > present) return damaged(missingEntriesText(count, present));

    const std::int16_t n = std::int16_t(count + 1);
    for (const SlotWrite& w : valuesOf(n)) {
        if (!writeSlot(file, w.offset, w.value)) {
            return fail(ctx, saveFailedText(path, file.errorString()));
        }
    }
    if (!file.flush() || !writeSlot(file, 0, i16Bytes(n)) || !file.flush()) {
        return fail(ctx, saveFailedText(path, file.errorString()));
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        return fail(ctx, saveFailedText(path, file.errorString()));
    }
    return Ok{};
}

}  // namespace

Status SaveEfficiencyRecord(Context& ctx, const QString& path, const QString& dateText,
                            float efficiency) {
    return append(ctx, path, kEfficiencyLayout, [&](qint64 n) {
        const qint64 stride = kEfficiencyStride;
        return std::vector<SlotWrite>{
            {fieldOffset(stride, n, kDateSlot), cp1250::fixed(dateText, kDateWidth)},
            {fieldOffset(stride, n, kValueSlot), f32Bytes(efficiency)},
        };
    });
}

Status SaveBackgroundRecord(Context& ctx, const QString& path, const QString& dateText,
                            float counts, std::int16_t seconds) {
    return append(ctx, path, kBackgroundLayout, [&](qint64 n) {
        const qint64 stride = kBackgroundStride;
        return std::vector<SlotWrite>{
            {fieldOffset(stride, n, kDateSlot), cp1250::fixed(dateText, kDateWidth)},
            {fieldOffset(stride, n, kValueSlot), f32Bytes(counts)},
            {fieldOffset(stride, n, kSecondsSlot), i16Bytes(seconds)},
        };
    });
}

EfficiencyRecord ReadEfficiencyRecord(const QString& path) {
    return readFile<EfficiencyRecord>(path, kEfficiencyLayout, readEfficiencyEntry);
}

BackgroundRecord ReadBackgroundRecord(const QString& path) {
    return readFile<BackgroundRecord>(path, kBackgroundLayout, readBackgroundEntry);
}

EfficiencyRecord ParseEfficiencyRecord(const QByteArray& data, const QString& name) {
    return parseBytes<EfficiencyRecord>(data, name, kEfficiencyLayout, readEfficiencyEntry);
}

BackgroundRecord ParseBackgroundRecord(const QByteArray& data, const QString& name) {
    return parseBytes<BackgroundRecord>(data, name, kBackgroundLayout, readBackgroundEntry);
}

Result<QString> EfficiencyRecordPath(const Context& ctx, const QString& chamberName) {
    return paths::build(ctx.path(QStringLiteral("UCI")), chamberName, QStringLiteral(".UCI"));
}

Result<QString> BackgroundRecordPath(const Context& ctx, const QString& chamberName) {
    return paths::build(ctx.path(QStringLiteral("POZ")), chamberName, QStringLiteral(".POZ"));
}

}  // namespace rad

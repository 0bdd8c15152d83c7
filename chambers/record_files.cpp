#include "chambers/record_files.h"

#include "chambers/chamber_registry.h"
#include "core/binary_io.h"
#include "core/context.h"
#include "core/cp1250.h"
#include "core/path_builder.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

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
    return QCoreApplication::translate("Chambers", "Súbor %1 je poškodený: %2.").arg(name, what);
}

QString readFailedText(const QString& name, const QString& reason) {
    return QCoreApplication::translate("Chambers", "Súbor %1 nie je možné prečítať (%2).")
        .arg(name, reason);
}

QString saveFailedText(const QString& path, const QString& reason) {
    return QCoreApplication::translate("Chambers", "Záznam nie je možné uložiť do súboru %1 (%2).")
        .arg(path, reason);
}

QString negativeCountText(std::int16_t count) {
    return QCoreApplication::translate("Chambers", "počet záznamov %1 je záporný").arg(count);
}

QString incompleteCountText() {
    return QCoreApplication::translate("Chambers", "počet záznamov je neúplný");
}

QString missingEntriesText(std::int16_t count, qint64 present) {
    return QCoreApplication::translate("Chambers", "uvádza %1 záznamov, obsahuje však len %2")
        .arg(count)
        .arg(present);
}

// Where a record's bytes come from: a file, or the bytes of a whole file.
class SlotSource {
public:
    virtual ~SlotSource() = default;
    virtual qint64 size() const = 0;
    // Fills `out` with the `width` bytes at `offset`; false when they cannot all be read.
    virtual bool read(qint64 offset, char* out, qint64 width) = 0;
    // Why the last read failed.
    virtual QString errorString() const = 0;
};

// An open file, read value by value: only the bytes of the values are read,
// never the filler around them.
class FileSource final : public SlotSource {
public:
    explicit FileSource(QFile& file) : file_(file) {}
    qint64 size() const override { return file_.size(); }
    bool read(qint64 offset, char* out, qint64 width) override {
#if defined(Q_OS_UNIX)
        // One positioned read per value: a full record is some 100,000 values.
        qint64 done = 0;
        while (done < width) {
            const ssize_t n =
                ::pread(file_.handle(), out + done, size_t(width - done), off_t(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error_ = n < 0 ? qt_error_string(errno)
                               : QCoreApplication::translate("Chambers", "koniec súboru");
                return false;
            }
            done += n;
        }
        return true;
#else
        if (file_.seek(offset) && file_.read(out, width) == width) return true;
        error_ = file_.errorString();
        return false;
#endif
    }
    QString errorString() const override { return error_; }

private:
    QFile& file_;
    QString error_;
};

class BytesSource final : public SlotSource {
public:
    explicit BytesSource(const QByteArray& data) : data_(data) {}
    qint64 size() const override { return data_.size(); }
    bool read(qint64 offset, char* out, qint64 width) override {
        if (!bin::fits(data_, offset, width)) return false;
        std::memcpy(out, data_.constData() + offset, size_t(width));
        return true;
    }
    QString errorString() const override {
        return QCoreApplication::translate("Chambers", "koniec súboru");
    }

private:
    const QByteArray& data_;
};

std::optional<std::int16_t> readI16At(SlotSource& source, qint64 offset) {
    char raw[2];
    if (!source.read(offset, raw, 2)) return std::nullopt;
    return bin::readI16(QByteArray::fromRawData(raw, 2), 0);
}

std::optional<float> readF32At(SlotSource& source, qint64 offset) {
    char raw[4];
    if (!source.read(offset, raw, 4)) return std::nullopt;
    return bin::readF32(QByteArray::fromRawData(raw, 4), 0);
}

std::optional<QString> readDateAt(SlotSource& source, qint64 offset) {
    char raw[kDateWidth];
    if (!source.read(offset, raw, kDateWidth)) return std::nullopt;
    return cp1250::decode(QByteArrayView(raw, kDateWidth));
}

// The stored count and how many entries to read: none for a count of 0 or
// less, at most the entries the file holds whole. Damage is described in `problem`.
struct CountCheck {
    std::int16_t count = 0;
    qint64 toRead = 0;
    QString problem;
};

CountCheck checkCount(SlotSource& source, const Layout& layout, const QString& name) {
    CountCheck check;
    const qint64 size = source.size();
    if (size == 0) return check;
    if (size < 2) {
        check.problem = damagedText(name, incompleteCountText());
        return check;
    }
    const std::optional<std::int16_t> count = readI16At(source, 0);
    if (!count) {
        check.problem = readFailedText(name, source.errorString());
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
Record readRecord(SlotSource& source, const Layout& layout, const QString& name,
                  ReadEntry readEntry) {
    Record record;
    const CountCheck check = checkCount(source, layout, name);
    record.count = check.count;
    record.problem = check.problem;
    record.entries.reserve(size_t(check.toRead));
    for (qint64 n = 1; n <= check.toRead; ++n) {
        auto entry = readEntry(source, n);
        if (!entry) {
            record.problem = readFailedText(name, source.errorString());
            break;
        }
        record.entries.push_back(std::move(*entry));
    }
    return record;
}

std::optional<EfficiencyEntry> readEfficiencyEntry(SlotSource& source, qint64 n) {
    const qint64 stride = kEfficiencyStride;
    const std::optional<QString> date = readDateAt(source, fieldOffset(stride, n, kDateSlot));
    if (!date) return std::nullopt;
    const std::optional<float> value = readF32At(source, fieldOffset(stride, n, kValueSlot));
    if (!value) return std::nullopt;
    return EfficiencyEntry{*date, *value};
}

std::optional<BackgroundEntry> readBackgroundEntry(SlotSource& source, qint64 n) {
    const qint64 stride = kBackgroundStride;
    const std::optional<QString> date = readDateAt(source, fieldOffset(stride, n, kDateSlot));
    if (!date) return std::nullopt;
    const std::optional<float> counts = readF32At(source, fieldOffset(stride, n, kValueSlot));
    if (!counts) return std::nullopt;
    const std::optional<std::int16_t> seconds =
        readI16At(source, fieldOffset(stride, n, kSecondsSlot));
    if (!seconds) return std::nullopt;
    return BackgroundEntry{*date, *counts, *seconds};
}

// A record file read slot by slot. A missing file holds nothing; one that
// cannot be opened has the reason as its problem.
template <typename Record, typename ReadEntry>
Record readFile(const QString& path, const Layout& layout, ReadEntry readEntry) {
    if (!QFileInfo::exists(path)) return Record{};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        Record record;
        record.problem = readFailedText(path, file.errorString());
        return record;
    }
    FileSource source(file);
    return readRecord<Record>(source, layout, path, readEntry);
}

template <typename Record, typename ReadEntry>
Record parseBytes(const QByteArray& data, const QString& name, const Layout& layout,
                  ReadEntry readEntry) {
    BytesSource source(data);
    return readRecord<Record>(source, layout, name, readEntry);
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
    ++ctx.failedSaves;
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
Status append(Context& ctx, const QString& path, const Layout& layout, bool* appended,
              ValuesOf valuesOf) {
    if (appended) *appended = false;
    QFile file(path);
    // Unbuffered: every write reaches the system before the next one starts.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        return fail(ctx, saveFailedText(path, file.errorString()));
    }
    const qint64 size = file.size();
    std::int16_t count = 0;
    // A file too short for a whole count holds no entry either (the first
    // one begins at byte 256), so nothing is lost when it is taken as empty.
    if (size >= 2) {
        FileSource source(file);
        const std::optional<std::int16_t> stored = readI16At(source, 0);
        if (!stored) return fail(ctx, saveFailedText(path, source.errorString()));
        count = *stored;
    }
    const auto damaged = [&](const QString& what) {
        return fail(
            ctx, saveFailedText(
                     path, QCoreApplication::translate("Chambers", "súbor je poškodený: ") + what));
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
    // The new count is in the file: whatever the close says, the entry is there.
    if (appended) *appended = true;
    file.close();
    if (file.error() != QFileDevice::NoError) {
        return fail(ctx, saveFailedText(path, file.errorString()));
    }
    return Ok{};
}

}  // namespace

Status SaveEfficiencyRecord(Context& ctx, const QString& path, const QString& dateText,
                            float efficiency, bool* appended) {
    return append(ctx, path, kEfficiencyLayout, appended, [&](qint64 n) {
        const qint64 stride = kEfficiencyStride;
        return std::vector<SlotWrite>{
            {fieldOffset(stride, n, kDateSlot), cp1250::fixed(dateText, kDateWidth)},
            {fieldOffset(stride, n, kValueSlot), f32Bytes(efficiency)},
        };
    });
}

Status SaveBackgroundRecord(Context& ctx, const QString& path, const QString& dateText,
                            float counts, std::int16_t seconds, bool* appended) {
    return append(ctx, path, kBackgroundLayout, appended, [&](qint64 n) {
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

namespace {

Result<QString> recordPath(const Context& ctx, const QString& folder, const QString& chamberName) {
    // Ten blanks are a row nobody named, not a chamber: no file is made or read for it.
    if (!chamberName.isEmpty() && isBlankChamberName(chamberName))
        return Error{QCoreApplication::translate(
            "Chambers", "Komora bez mena nemá súbor záznamov. Nič nebolo zapísané.")};
    return paths::build(ctx.path(folder), chamberName, QLatin1Char('.') + folder);
}

}  // namespace

Result<QString> EfficiencyRecordPath(const Context& ctx, const QString& chamberName) {
    return recordPath(ctx, QStringLiteral("UCI"), chamberName);
}

Result<QString> BackgroundRecordPath(const Context& ctx, const QString& chamberName) {
    return recordPath(ctx, QStringLiteral("POZ"), chamberName);
}

}  // namespace rad

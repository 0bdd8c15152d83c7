#include "chambers/chamber_registry.h"

#include "chambers/chamber_journal.h"
#include "core/binary_io.h"
#include "core/context.h"
#include "core/cp1250.h"
#include "core/file_io.h"
#include "core/path_builder.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <utility>

namespace rad {

namespace {

QString kNoChambersText() {
    return QCoreApplication::translate("Chambers", "Nejsou definovány žádné komory...");
}
QString kNoChambersTitle() { return QCoreApplication::translate("Chambers", "Pozor..."); }
QString kWarningTitle() { return QCoreApplication::translate("Chambers", "Pozor"); }

QString saveFailedText(const QString& path, const QString& reason) {
    return QCoreApplication::translate("Chambers", "Komory nie je možné uložiť do súboru %1 (%2).")
        .arg(path, reason);
}

QString blankNameText(qsizetype number) {
    return QCoreApplication::translate(
               "Chambers",
               "Komora č. %1 nemá číslo. Doplňte ho alebo komoru zrušte v okne \"Zoznam "
               "používaných komôr\". Nič nebolo uložené.")
        .arg(number);
}

QString recordFileFailedText(const QString& path, const QString& reason) {
    return QCoreApplication::translate("Chambers", "Súbor %1 nie je možné vytvoriť (%2).")
        .arg(path, reason);
}

Error warn(Context& ctx, const QString& text) {
    ctx.op.message({.text = text, .title = kWarningTitle(), .icon = Icon::Exclamation});
    return Error{text};
}

// The chambers a save writes: ChamberCount of them, empty ones standing in
// should the list be shorter than its count.
qsizetype savedCount(const ChamberRegistry& registry) {
    return std::max<qsizetype>(0, registry.ChamberCount);
}

const ChamberRecord& chamberAt(const ChamberRegistry& registry, qsizetype index) {
    static const ChamberRecord empty = emptyChamber();
    return index < qsizetype(registry.Chambers.size()) ? registry.Chambers[size_t(index)] : empty;
}

ChamberRecord readRecord(const QByteArray& data, qsizetype offset) {
    using namespace chamberfile;
    ChamberRecord r;
    r.Name = bin::readText(data, offset + kName, kNameWidth).value_or(QString());
    r.Background = bin::readF32(data, offset + kBackground).value_or(0.0f);
    r.Efficiency = bin::readF32(data, offset + kEfficiency).value_or(0.0f);
    r.DateText = bin::readText(data, offset + kDateText, kDateTextWidth).value_or(QString());
    r.BackgroundSeconds = bin::readI16(data, offset + kBackgroundSeconds).value_or(0);
    return r;
}

void writeRecord(QByteArray& data, qsizetype offset, const ChamberRecord& r) {
    using namespace chamberfile;
    bin::writeText(data, offset + kName, kNameWidth, r.Name);
    bin::writeF32(data, offset + kBackground, r.Background);
    bin::writeF32(data, offset + kEfficiency, r.Efficiency);
    bin::writeText(data, offset + kDateText, kDateTextWidth, r.DateText);
    bin::writeI16(data, offset + kBackgroundSeconds, r.BackgroundSeconds);
}

}  // namespace

QString chamberFileName() { return QStringLiteral("komory.cfg"); }

ChamberRecord emptyChamber() {
    ChamberRecord r;
    r.Name = QString(chamberfile::kNameWidth, QLatin1Char(' '));
    r.DateText = QString(chamberfile::kDateTextWidth, QLatin1Char(' '));
    return r;
}

ChamberFileContents parseChamberFile(const QByteArray& data) {
    using namespace chamberfile;
    ChamberFileContents contents;
    contents.storedCount = bin::readI16(data, kCountOffset).value_or(0);
    for (qsizetype i = 0; i < contents.storedCount; ++i) {
        const qsizetype offset = recordOffset(i);
        if (!bin::fits(data, offset, kRecordData)) break;
        contents.records.push_back(readRecord(data, offset));
    }
    return contents;
}

QByteArray patchChamberFile(QByteArray existing, const ChamberRegistry& registry) {
    using namespace chamberfile;
    bin::writeI16(existing, kCountOffset, registry.ChamberCount);
    const qsizetype count = savedCount(registry);
    for (qsizetype i = 0; i < count; ++i) {
        writeRecord(existing, recordOffset(i), chamberAt(registry, i));
    }
    return existing;
}

void LoadChambers(Context& ctx) {
    const QString path = ctx.path(chamberFileName());
    // The program has always created the file when it was missing; a failure
    // here only means that there are no chambers to read.
    (void)fileio::ensureExists(path);
    QByteArray data;
    if (auto read = fileio::readAll(path)) data = read.value();

    const ChamberFileContents contents = parseChamberFile(data);
    ChamberRegistry& registry = ctx.chambers;
    if (contents.storedCount <= 0) {
        ctx.op.closeSplash();
        ctx.op.message(
            {.text = kNoChambersText(), .title = kNoChambersTitle(), .icon = Icon::Critical});
        registry.ChamberCount = 1;
        registry.Chambers = {emptyChamber()};
        return;
    }
    registry.ChamberCount = contents.storedCount;
    registry.Chambers = contents.records;
    // Records the count names but a short file does not hold.
    registry.Chambers.resize(size_t(contents.storedCount), emptyChamber());
}

Status SaveChambers(Context& ctx) {
    ChamberFileBytes bytes;
    const Status saved = WriteChambers(ctx, bytes);
    if (bytes.written) journalChamberChanges(ctx, bytes.before, bytes.after);
    return saved;
}

Status WriteChambers(Context& ctx, ChamberFileBytes& bytes) {
    const ChamberRegistry& registry = ctx.chambers;
    const qsizetype count = savedCount(registry);

    // Every name is checked before anything is written, so a refused name
    // leaves both the registry file and the record files as they were.
    const QString recordFolder = ctx.path(QStringLiteral("UCI"));
    std::vector<QString> recordFiles;
    for (qsizetype i = 0; i < count; ++i) {
        const QString chamber = cp1250::fit(chamberAt(registry, i).Name, chamberfile::kNameWidth);
        // A chamber without a name is no chamber: written, it would come back at
        // the next start as ten blanks in every pick list, and its values would
        // belong to nothing. Such a record can only be one nobody named (or a
        // file from elsewhere), so the whole save is refused and the file stays
        // as it was; the operator names or removes it in the chamber list.
        if (isBlankChamberName(chamber)) {
            ++ctx.failedSaves;
            return warn(ctx, blankNameText(i + 1));
        }
        QString name = chamber;
        DotToUnderscore(name);
        const QString extension = QStringLiteral(".UCI");
        const Result<QString> path = paths::build(recordFolder, name, extension);
        // The operator knows the name with its dots.
        if (!path) {
            ++ctx.failedSaves;
            return warn(ctx, paths::refusedMessageFor(name + extension, chamber));
        }
        recordFiles.push_back(path.value());
    }

    const QString file = ctx.path(chamberFileName());
    QByteArray existing;
    if (fileio::fileExists(file)) {
        const Result<QByteArray> read = fileio::readAll(file);
        // Writing without the old bytes would lose the ones this format does not own.
        if (!read) return warn(ctx, saveFailedText(file, read.error().message));
        existing = read.value();
    }
    const QByteArray patched = patchChamberFile(existing, registry);
    const Status written = fileio::writeAtomically(file, patched);
    if (!written) {
        ++ctx.failedSaves;
        return warn(ctx, saveFailedText(file, written.error().message));
    }
    bytes = {existing, patched, true};

    QDir().mkpath(recordFolder);
    Status status = Ok{};
    for (const QString& path : recordFiles) {
        const Status made = fileio::ensureExists(path);
        if (!made) {
            status = warn(ctx, recordFileFailedText(path, made.error().message));
            break;
        }
    }
    // komory.cfg holds the new registry: whatever shows it follows.
    ctx.chambersSaved.notify();
    return status;
}

const ChamberRecord* FindChamber(const ChamberRegistry& registry, const QString& name) {
    const qsizetype count = std::min<qsizetype>(savedCount(registry), registry.Chambers.size());
    for (qsizetype i = 0; i < count; ++i) {
        const ChamberRecord& chamber = registry.Chambers[size_t(i)];
        if (chamber.Name == name) return &chamber;
    }
    return nullptr;
}

ChamberRecord* FindChamber(ChamberRegistry& registry, const QString& name) {
    return const_cast<ChamberRecord*>(FindChamber(std::as_const(registry), name));
}

float LookupChamberEfficiency(const ChamberRegistry& registry, const QString& name) {
    const ChamberRecord* chamber = FindChamber(registry, name);
    return chamber ? chamber->Efficiency : 0;
}

float LookupChamberBackground(const ChamberRegistry& registry, const QString& name,
                              std::int16_t& seconds) {
    const ChamberRecord* chamber = FindChamber(registry, name);
    if (!chamber) return 0;
    seconds = chamber->BackgroundSeconds;
    return chamber->Background;
}

bool isBlankChamberName(const QString& name) {
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

void DotToUnderscore(QString& text) { text.replace(QLatin1Char('.'), QLatin1Char('_')); }

}  // namespace rad

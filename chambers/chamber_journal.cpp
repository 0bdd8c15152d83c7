#include "chambers/chamber_journal.h"

#include "chambers/chamber_registry.h"
#include "chambers/record_files.h"
#include "core/context.h"
#include "records/context_records.h"

#include <QJsonArray>

#include <algorithm>

namespace rad {

namespace {

QJsonObject fieldsOf(const ChamberRecord& c) {
    return {{QLatin1String("Name"), c.Name},
            {QLatin1String("Background"), storedNumberText(c.Background)},
            {QLatin1String("Efficiency"), storedNumberText(c.Efficiency)},
            {QLatin1String("DateText"), c.DateText},
            {QLatin1String("BackgroundSeconds"), int(c.BackgroundSeconds)}};
}

bool sameEfficiency(const ChamberRecord& a, const ChamberRecord& b) {
    return a.Efficiency == b.Efficiency;
}
bool sameBackground(const ChamberRecord& a, const ChamberRecord& b) {
    return a.Background == b.Background && a.BackgroundSeconds == b.BackgroundSeconds;
}

}  // namespace

ChamberChanges compareChamberFiles(const QByteArray& before, const QByteArray& after) {
    const ChamberFileContents old = parseChamberFile(before);
    const ChamberFileContents now = parseChamberFile(after);
    QJsonArray added, removed, renamed, changed;
    std::vector<Calibration> calibrations;
    bool onlyCalibrations = true;
    const std::size_t count = std::max(old.records.size(), now.records.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int number = int(i) + 1;
        if (i >= old.records.size()) {
            added.append(QJsonObject{{QLatin1String("number"), number},
                                     {QLatin1String("chamber"), fieldsOf(now.records[i])}});
            onlyCalibrations = false;
            continue;
        }
        if (i >= now.records.size()) {
            removed.append(QJsonObject{{QLatin1String("number"), number},
                                       {QLatin1String("chamber"), fieldsOf(old.records[i])}});
            onlyCalibrations = false;
            continue;
        }
        const ChamberRecord& a = old.records[i];
        const ChamberRecord& b = now.records[i];
        if (a.Name != b.Name) {
            renamed.append(QJsonObject{{QLatin1String("number"), number},
                                       {QLatin1String("old"), a.Name},
                                       {QLatin1String("new"), b.Name}});
            onlyCalibrations = false;
        }
        QJsonObject fields;
        const QJsonObject fa = fieldsOf(a);
        const QJsonObject fb = fieldsOf(b);
        for (auto it = fa.begin(); it != fa.end(); ++it) {
            if (it.key() == QLatin1String("Name") || fb.value(it.key()) == it.value()) continue;
            fields.insert(it.key(), oldNew(it.value(), fb.value(it.key())));
        }
        if (fields.isEmpty()) continue;
        changed.append(QJsonObject{{QLatin1String("number"), number},
                                   {QLatin1String("chamber"), b.Name},
                                   {QLatin1String("fields"), fields}});
        // A calibration moves the efficiency or the background, with its date.
        const bool efficiency = !sameEfficiency(a, b);
        const bool background = !sameBackground(a, b);
        if (a.Name != b.Name || efficiency == background) {
            onlyCalibrations = false;
            continue;
        }
        calibrations.push_back(
            {b.Name, efficiency ? QStringLiteral("efficiency") : QStringLiteral("background"), fa,
             fb});
    }
    ChamberChanges changes;
    if (old.storedCount != now.storedCount) {
        changes.details.insert(QLatin1String("ChamberCount"),
                               oldNew(int(old.storedCount), int(now.storedCount)));
        onlyCalibrations = false;
    }
    if (!added.isEmpty()) changes.details.insert(QLatin1String("added"), added);
    if (!removed.isEmpty()) changes.details.insert(QLatin1String("removed"), removed);
    if (!renamed.isEmpty()) changes.details.insert(QLatin1String("renamed"), renamed);
    if (!changed.isEmpty()) changes.details.insert(QLatin1String("changed"), changed);
    changes.any = !changes.details.isEmpty();
    if (changes.any && onlyCalibrations) changes.calibrations = std::move(calibrations);
    return changes;
}

void journalChamberChanges(Context& ctx, const QByteArray& before, const QByteArray& after) {
    if (!ctx.records) return;
    const ChamberChanges changes = compareChamberFiles(before, after);
    if (!changes.any) return;
    const QString registry = ctx.path(chamberFileName());
    if (changes.calibrations.empty()) {
        journalChange(ctx, records::EntryKind::Chambers, {registry, 0, 0}, changes.details);
        return;
    }
    for (const Calibration& c : changes.calibrations) {
        const bool efficiency = c.what == QLatin1String("efficiency");
        // The record file the value's history is kept in (morvik keeps no
        // background records).
        std::optional<QString> recordFile;
        if (efficiency) {
            if (auto path = EfficiencyRecordPath(ctx, c.chamber)) recordFile = *path;
        } else if (ctx.variant.keepsBackgroundRecords) {
            if (auto path = BackgroundRecordPath(ctx, c.chamber)) recordFile = *path;
        }
        QJsonObject details{{QLatin1String("chamber"), c.chamber},
                            {QLatin1String("what"), c.what},
                            {QLatin1String("old"), c.before},
                            {QLatin1String("new"), c.after},
                            {QLatin1String("registry"), registry}};
        details.insert(QLatin1String("recordFile"),
                       recordFile ? QJsonValue(*recordFile) : QJsonValue());
        journalChange(ctx, records::EntryKind::Calibration, {registry, 0, 0}, details);
    }
}

}  // namespace rad

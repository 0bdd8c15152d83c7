/*
 * Compares two serialized chamber registries record by record and turns the differences into
 * journal entries. compareFiles parses both byte arrays, pairs chambers by position and sorts each
 * difference into added, removed, renamed or changed lists, while checking whether every change is
 * a single calibration. It can also take one named chamber's fields out of the lists for the
 * caller's own entry. journalChamberChanges writes one entry per calibration or a single chambers
 * entry; journalCalibration does the same for the rest of the save, then adds the caller's
 * calibration entry. Nothing is written when ctx.records tests false.
 */
#include "chambers/chamber_journal.h"

#include "chambers/chamber_registry.h"
#include "core/context.h"
#include "records/context_records.h"

#include <QJsonArray>

#include <algorithm>

namespace rad {

namespace {

QJsonObject fieldsOf(const ChamberRecord& c) {
    // Numbers go through storedNumberText so that equal stored values compare equal as JSON
    // values; BackgroundSeconds is cast to int so QJsonValue can hold it.
    return {{QLatin1String("Name"), c.Name},
            {QLatin1String("Background"), storedNumberText(c.Background)},
            {QLatin1String("Efficiency"), storedNumberText(c.Efficiency)},
            {QLatin1String("DateText"), c.DateText},
            {QLatin1String("BackgroundSeconds"), int(c.BackgroundSeconds)}};
}

bool sameEfficiency(const ChamberRecord& a, const ChamberRecord& b) {
    return a.Efficiency == b.Efficiency;
}
// The background counts as moved when either the rate or its counting time differs.
bool sameBackground(const ChamberRecord& a, const ChamberRecord& b) {
    return a.Background == b.Background && a.BackgroundSeconds == b.BackgroundSeconds;
}

}  // namespace

namespace {

// The stored fields of the chamber a caller calibrated, as the save found and left them.
struct CalibratedFields {
    QJsonObject before;
    QJsonObject after;
    // Whether any stored field other than the name differs.
    bool changed = false;
};

// compareChamberFiles, with the change of the chamber named `calibrated`
// (the first of that name, not renamed) taken out into `calibratedFields`.
ChamberChanges compareFiles(const QByteArray& before, const QByteArray& after,
                            const QString* calibrated,
                            std::optional<CalibratedFields>* calibratedFields) {
    const ChamberFileContents old = parseChamberFile(before);
    const ChamberFileContents now = parseChamberFile(after);
    QJsonArray added, removed, renamed, changed;
    std::vector<Calibration> calibrations;
    bool onlyCalibrations = true;
    // Chambers are paired by place, not by name: inserting a chamber at the top shows every later
    // place as renamed and the last one as added.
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
        QJsonObject fields;
        const QJsonObject fa = fieldsOf(a);
        const QJsonObject fb = fieldsOf(b);
        for (auto it = fa.begin(); it != fa.end(); ++it) {
            // The name is handled as a rename below; each other field that differs goes in as an
            // old/new pair.
            if (it.key() == QLatin1String("Name") || fb.value(it.key()) == it.value()) continue;
            fields.insert(it.key(), oldNew(it.value(), fb.value(it.key())));
        }
        // Only the first chamber of that name that kept its name at its place is taken out, and it
        // is left out of every list and of the onlyCalibrations check; later chambers of the same
        // name count as ordinary changes.
        if (calibrated && calibratedFields && !calibratedFields->has_value() && a.Name == b.Name &&
            b.Name == *calibrated) {
            *calibratedFields = CalibratedFields{fa, fb, !fields.isEmpty()};
            continue;
        }
        if (a.Name != b.Name) {
            renamed.append(QJsonObject{{QLatin1String("number"), number},
                                       {QLatin1String("old"), a.Name},
                                       {QLatin1String("new"), b.Name}});
            onlyCalibrations = false;
        }
        if (fields.isEmpty()) continue;
        changed.append(QJsonObject{{QLatin1String("number"), number},
                                   {QLatin1String("chamber"), b.Name},
                                   {QLatin1String("fields"), fields}});
        // A calibration moves the efficiency or the background, with its date.
        const bool efficiency = !sameEfficiency(a, b);
        const bool background = !sameBackground(a, b);
        // A rename, both values moved together, or neither moved (for example only the date
        // changed) is no calibration; a new efficiency with its new date is one.
        if (a.Name != b.Name || efficiency == background) {
            onlyCalibrations = false;
            continue;
        }
        calibrations.push_back(
            {b.Name, efficiency ? QStringLiteral("efficiency") : QStringLiteral("background"), fa,
             fb});
    }
    ChamberChanges changes;
    // A different stored count is a change even when the records themselves match.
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
    // calibrations is filled only when every change qualified; a single other change leaves it
    // empty, and the whole save is then journaled as one chambers entry.
    if (changes.any && onlyCalibrations) changes.calibrations = std::move(calibrations);
    return changes;
}

QJsonObject calibrationDetails(const QString& chamber, const QString& what,
                               const QJsonObject& before, const QJsonObject& after,
                               const QString& registry, const std::optional<QString>& recordFile) {
    // recordFile is JSON null when no file grew.
    return {{QLatin1String("chamber"), chamber},
            {QLatin1String("what"), what},
            {QLatin1String("old"), before},
            {QLatin1String("new"), after},
            {QLatin1String("registry"), registry},
            {QLatin1String("recordFile"),
             recordFile ? QJsonValue(records::journalPath(*recordFile)) : QJsonValue()}};
}

// The changes of a save that are not the caller's calibration.
void journalOtherChanges(Context& ctx, const ChamberChanges& changes, const QString& registry) {
    if (!changes.any) return;
    if (changes.calibrations.empty()) {
        journalChange(ctx, records::EntryKind::Chambers, {registry, 0, 0}, changes.details);
        return;
    }
    // A value typed into the chamber list: no record file gains it.
    for (const Calibration& c : changes.calibrations) {
        journalChange(
            ctx, records::EntryKind::Calibration, {registry, 0, 0},
            calibrationDetails(c.chamber, c.what, c.before, c.after, registry, std::nullopt));
    }
}

}  // namespace

ChamberChanges compareChamberFiles(const QByteArray& before, const QByteArray& after) {
    return compareFiles(before, after, nullptr, nullptr);
}

void journalChamberChanges(Context& ctx, const QByteArray& before, const QByteArray& after) {
    if (!ctx.records) return;
    // The registry path in the journal's form, shared by every entry of this save.
    const QString registry = records::journalPath(ctx.path(chamberFileName()));
    journalOtherChanges(ctx, compareChamberFiles(before, after), registry);
}

void journalCalibration(Context& ctx, const QByteArray& before, const QByteArray& after,
                        const StoredCalibration& calibration) {
    if (!ctx.records) return;
    const QString registry = records::journalPath(ctx.path(chamberFileName()));
    std::optional<CalibratedFields> fields;
    // The calibrated chamber is taken out of others, so it is journaled only once, below, together
    // with the record file.
    const ChamberChanges others = compareFiles(before, after, &calibration.chamber, &fields);
    journalOtherChanges(ctx, others, registry);
    // Skipped when the record file did not grow and the chamber's stored fields did not change;
    // when the chamber was not found at the same place under the same name in both files, empty
    // old and new objects are written.
    if (!calibration.grownRecordFile && !(fields && fields->changed)) return;
    journalChange(ctx, records::EntryKind::Calibration, {registry, 0, 0},
                  calibrationDetails(calibration.chamber, calibration.what,
                                     fields ? fields->before : QJsonObject(),
                                     fields ? fields->after : QJsonObject(), registry,
                                     calibration.grownRecordFile));
}

}  // namespace rad

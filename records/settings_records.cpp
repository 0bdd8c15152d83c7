/*
 * Journals changes to the settings file. SaveSettings reads the file's bytes before and after
 * SettingsFile writes it, settingsChanges compares the two field by field, and the differences are
 * journaled as old/new pairs. Files are read only when ctx.records is set. passwordChange builds
 * an entry that names a password without holding any value.
 */
#include "records/settings_records.h"

#include "core/binary_io.h"
#include "core/context.h"
#include "core/file_io.h"
#include "core/settings_file.h"
#include "records/context_records.h"

namespace rad {

namespace {

// A field's value as the file holds it; null past the end of a short file.
QJsonValue storedValue(const QByteArray& data, const SettingsField& f) {
    // Each reader returns nothing past the end of the data, so a field missing from a short file
    // reads as null.
    switch (f.type) {
        case SettingsFieldType::Int16:
            if (auto v = bin::readI16(data, f.offset)) return int(*v);
            break;
        case SettingsFieldType::Single:
            if (auto v = bin::readF32(data, f.offset)) return storedNumberText(*v);
            break;
        case SettingsFieldType::Text:
            if (auto v = bin::readText(data, f.offset, f.width)) return *v;
            break;
    }
    return QJsonValue::Null;
}

QString fieldKey(const SettingsField& f) {
    // Example: name "Gain" on route 3 gives "Gain[3]"; route 0 keeps the plain name.
    return f.route ? QStringLiteral("%1[%2]").arg(f.name).arg(f.route) : f.name;
}

}  // namespace

QJsonObject settingsChanges(const QByteArray& before, const QByteArray& after) {
    QJsonObject changes;
    // The port leads the file whether or not the layout lists it.
    std::vector<SettingsField> fields{
        {QStringLiteral("ComPort"), 0, 0, SettingsFieldType::Int16, 2},
        {QStringLiteral("Reserved"), 0, 2, SettingsFieldType::Int16, 2}};
    for (const SettingsField& f : settingsLayout()) {
        if (f.offset >= 4) fields.push_back(f);
    }
    for (const SettingsField& f : fields) {
        const QJsonValue old = storedValue(before, f);
        const QJsonValue now = storedValue(after, f);
        // Only fields that differ are entered, each as the pair of its old and new value.
        if (old != now) changes.insert(fieldKey(f), oldNew(old, now));
    }
    return changes;
}

Status SaveSettings(Context& ctx) {
    const QString path = ctx.path(ctx.variant.settingsFileName);
    QByteArray before;
    // A missing or unreadable old file leaves `before` empty, so every field read from the new
    // file differs from null and is journaled.
    if (ctx.records && fileio::fileExists(path)) {
        if (auto read = fileio::readAll(path)) before = read.value();
    }
    const Status written = SettingsFile(ctx, SettingsMode::Write);
    // The write's status is always returned as it is; journaling never turns a success into a
    // failure.
    if (!written || !ctx.records) return written;
    const Result<QByteArray> after = fileio::readAll(path);
    if (!after) return written;
    const QJsonObject changes = settingsChanges(before, after.value());
    if (!changes.isEmpty()) journalChange(ctx, records::EntryKind::Settings, {path, 0, 0}, changes);
    return written;
}

// Example: which 2 gives {"password2": {"changed": true}}.
QJsonObject passwordChange(int which) {
    return {
        {QStringLiteral("password%1").arg(which), QJsonObject{{QLatin1String("changed"), true}}}};
}

}  // namespace rad

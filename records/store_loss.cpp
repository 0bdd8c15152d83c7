/*
 * Decides whether a folder's store file counts as lost by reading and writing a `journal = kept`
 * line in the folder's records settings file. markJournalKept appends that line when it is absent.
 * journalKeptMarked reads it back, either from raw text or from the folder's file. lostStore
 * combines the marker with the store file's existence and size to report a store that is missing
 * or empty. StoreLoss words that finding in English, in translated Slovak, and as a short kind
 * name.
 */
#include "records/store_loss.h"

#include "core/file_io.h"
#include "records/records.h"
#include "records/records_config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace rad::records {

namespace {

QString settingsPath(const QString& folder) {
    return QDir(folder).filePath(recordsSettingsFileName());
}

}  // namespace

bool journalKeptMarked(const QByteArray& settingsText) {
    // Read line by line on its own: a file with a bad line elsewhere still
    // says that the journal was kept here.
    for (QString line : QString::fromUtf8(settingsText).split(QLatin1Char('\n'))) {
        // A '#' starts a comment anywhere on a line, so the rest is cut before '=' is sought;
        // "journal = kept # note" still matches, "# journal = kept" does not.
        const qsizetype hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0) line.truncate(hash);
        // Only the first '=' splits key from value, and both sides are compared trimmed and
        // case-sensitive; lines without '=' are skipped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        if (line.left(eq).trimmed() == QLatin1String("journal") &&
            line.mid(eq + 1).trimmed() == QLatin1String("kept"))
            return true;
    }
    return false;
}

bool journalKeptMarked(const QString& folder) {
    const QString path = settingsPath(folder);
    // No settings file means not marked, and a file that cannot be read also counts as not marked.
    if (!QFileInfo::exists(path)) return false;
    const Result<QByteArray> bytes = fileio::readAll(path);
    return bytes && journalKeptMarked(bytes.value());
}

Status markJournalKept(const QString& folder) {
    const QString path = settingsPath(folder);
    QByteArray text;
    // An absent file starts as empty text, so the marker block becomes the whole new file.
    if (QFileInfo::exists(path)) {
        Result<QByteArray> bytes = fileio::readAll(path);
        if (!bytes) return bytes.error();
        text = std::move(bytes).value();
    }
    // When the marker is already present nothing is written, so repeated calls leave the file
    // unchanged.
    if (journalKeptMarked(text)) return Ok{};
    // Without this newline the first comment line of the block would be joined onto the file's
    // last line.
    if (!text.isEmpty() && !text.endsWith('\n')) text += '\n';
    text +=
        "# The journal of this folder has begun: a missing or empty zaznamy.sqlite is\n"
        "# refused, not started again. Remove this line only to start a new journal.\n"
        "journal = kept\n";
    // The old bytes followed by the marker block go back in a single write of the whole text.
    return fileio::writeAtomically(path, text);
}

QString StoreLoss::text() const {
    return kind == Kind::Missing
               ? QStringLiteral(
                     "%1 is missing, but this folder kept records (journal = kept in "
                     "%2); restore it from a backup")
                     .arg(store, recordsSettingsFileName())
               : QStringLiteral(
                     "%1 is empty (0 bytes), but this folder kept records (journal = "
                     "kept in %2); restore it from a backup")
                     .arg(store, recordsSettingsFileName());
}

QString StoreLoss::slovakText() const {
    return kind == Kind::Missing
               ? QCoreApplication::translate("Records",
                                             "súbor chýba, hoci sa v tomto priečinku záznamy "
                                             "viedli")
               : QCoreApplication::translate("Records",
                                             "súbor je prázdny, hoci sa v tomto priečinku "
                                             "záznamy viedli");
}

QString StoreLoss::kindName() const {
    return kind == Kind::Missing ? QStringLiteral("missing") : QStringLiteral("empty");
}

std::optional<StoreLoss> lostStore(const QString& folder) {
    const QString store = QDir(folder).filePath(storeFileName());
    const QFileInfo info(store);
    // A store file with at least one byte is never reported, whatever the marker says; only a
    // missing or 0-byte file is checked against it.
    if (info.exists() && info.size() > 0) return std::nullopt;
    if (!journalKeptMarked(folder)) return std::nullopt;
    // An existing file reaching here has size 0 and so is Empty; a file that does not exist is
    // Missing.
    return StoreLoss{info.exists() ? StoreLoss::Kind::Empty : StoreLoss::Kind::Missing, store};
}

}  // namespace rad::records

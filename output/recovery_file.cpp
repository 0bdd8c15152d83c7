/*
 * Keeps tables with unsaved changes in a recovery file beside the program's data, and offers that
 * file back at the next start. `keepTablesForRecovery` first moves any earlier recovery file
 * aside. It then writes both tables atomically in the results file format and journals the write
 * with its SHA-256. `OfferRecoveryFile` asks the operator whether to restore. On Yes, it parses
 * the file into the tables, journals the restore and deletes the file. On No, or when the file
 * cannot be read or parsed, it renames the file aside under a name that holds its write time and
 * journals the move.
 */
#include "output/recovery_file.h"

#include "core/context.h"
#include "core/date_text.h"
#include "core/file_io.h"
#include "output/results_file.h"
#include "output/results_records.h"
#include "output/unsaved_tables.h"
#include "records/context_records.h"
#include "records/journal.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rad {

namespace {

QString kQuestion() {
    return QCoreApplication::translate("Output", "Obnoviť neuložené tabuľky z %1?");
}
QString kTitle() { return QCoreApplication::translate("Output", "Dotaz"); }
QString kSetAsideStatus() {
    return QCoreApplication::translate("Output", "Neuložené tabuľky zostali v súbore %1.");
}
QString kUnreadable() {
    return QCoreApplication::translate("Output",
                                       "Neuložené tabuľky sa nepodarilo obnoviť (%1). "
                                       "Zostali v súbore %2.");
}

// The hex digest of the exact bytes is journaled, so a recovery file or a file set aside can later
// be matched to its entry.
QString sha256Of(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QDateTime writtenAt(const QString& path) {
    // The modification time stands for when the tables were kept; it dates the question and names
    // the file set aside.
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
}

// A free name beside the recovery file that carries the time it was written:
// "zelvan_obnova_20240301_142233.rad", with "_2", "_3" ... when taken.
QString asideName(const QString& path) {
    const QFileInfo info(path);
    const QString stem = info.completeBaseName() + QLatin1Char('_') +
                         writtenAt(path).toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QDir folder = info.absoluteDir();
    QString name = stem + QStringLiteral(".rad");
    // Suffixes start at 2, so the first free name among stem.rad, stem_2.rad, stem_3.rad and so on
    // is used.
    for (int n = 2; QFileInfo::exists(folder.filePath(name)); ++n)
        name = stem + QStringLiteral("_%1.rad").arg(n);
    return folder.filePath(name);
}

// Renames the recovery file aside; the new path, or empty when it could not be moved.
QString setAside(const QString& path) {
    const QString aside = asideName(path);
    // If the rename fails, the file stays at `path`.
    return QFile::rename(path, aside) ? aside : QString();
}

void journalRecovery(Context& ctx, records::EntryKind kind, const QString& path,
                     const QJsonObject& details) {
    journalChange(ctx, kind, {recordsFileKey(path), 0, 0}, details);
}

// Sets the recovery file aside at start and journals it; the path it now has.
QString setAsideJournaled(Context& ctx, const QString& path, const QString& sha) {
    const QString aside = setAside(path);
    // If the rename fails, nothing is journaled, and the caller names the original path as where
    // the tables remain.
    if (aside.isEmpty()) return path;
    journalRecovery(ctx, records::EntryKind::OutsideChange, path,
                    {{QLatin1String("recovery"), QLatin1String("set-aside")},
                     {QLatin1String("movedTo"), recordsFileKey(aside)},
                     {QLatin1String("sha256"), sha}});
    return aside;
}

}  // namespace

QString recoveryFilePath(const Context& ctx) {
    // E.g. a program named "Zelvan" gets "zelvan_obnova.rad" in the folder that ctx.path resolves
    // against.
    return ctx.path(ctx.variant.programName.toLower() + QStringLiteral("_obnova.rad"));
}

Status keepTablesForRecovery(Context& ctx) {
    // Without unsaved changes, nothing is written and an existing recovery file is left as it is.
    if (!tablesHaveUnsavedChanges(ctx)) return Ok{};
    const QString path = recoveryFilePath(ctx);
    // One that was never offered keeps what it holds.
    if (fileio::fileExists(path) && setAside(path).isEmpty())
        return Error{QStringLiteral("the recovery file %1 cannot be set aside").arg(path)};
    const QByteArray bytes = formatResultsFile(ctx.table1, ctx.table2);
    // A failed write returns its own error and journals nothing.
    if (Status written = fileio::writeAtomically(path, bytes); !written) return written;
    journalRecovery(
        ctx, records::EntryKind::Save, path,
        {{QLatin1String("recovery"), QLatin1String("written")},
         {QLatin1String("sha256"), sha256Of(bytes)},
         {QLatin1String("tablesFile"),
          ctx.savedTablesFile.isEmpty() ? QString() : recordsFileKey(ctx.savedTablesFile)}});
    return Ok{};
}

RecoveryOffer OfferRecoveryFile(Context& ctx) {
    const QString path = recoveryFilePath(ctx);
    if (!fileio::fileExists(path)) return RecoveryOffer::None;
    // The splash is closed before the modal question so that it cannot cover the question.
    ctx.op.closeSplash();
    const Answer answer =
        ctx.op.message({.text = kQuestion().arg(dates::formatTable(writtenAt(path))),
                        .title = kTitle(),
                        .icon = Icon::Question,
                        .buttons = Buttons::YesNo,
                        .defaultButton = Answer::Yes});
    // The file is read after the answer in either case, because both restoring and setting aside
    // journal its digest; the digest is empty when the read fails.
    const Result<QByteArray> bytes = fileio::readAll(path);
    const QString sha = bytes ? sha256Of(*bytes) : QString();

    if (answer == Answer::Yes) {
        QString problem;
        if (!bytes) {
            problem = bytes.error().message;
        } else if (const Result<ResultsFileContents> parsed = parseResultsFile(*bytes); !parsed) {
            problem = parsed.error().message;
        } else {
            // The restored tables are marked as having no file of their own, so a later save must
            // choose one.
            putIntoTables(ctx, *parsed);
            noteTablesWithoutFile(ctx);
            setTablesFile(ctx, {});
            journalRecovery(ctx, records::EntryKind::OutsideChange, path,
                            {{QLatin1String("recovery"), QLatin1String("restored")},
                             {QLatin1String("sha256"), sha}});
            // The tables hold it now, and the exit asks to save them.
            QFile::remove(path);
            return RecoveryOffer::Restored;
        }
        // On Yes with an unreadable or unparsable file, the file is set aside, and the message
        // gives the reason and where the tables remain.
        const QString kept = setAsideJournaled(ctx, path, sha);
        ctx.op.message({.text = kUnreadable().arg(problem, kept),
                        .title = QCoreApplication::translate("Output", "Pozor"),
                        .icon = Icon::Exclamation});
        return RecoveryOffer::SetAside;
    }

    // On No, the file is set aside, and status slot 1 names where it now is.
    ctx.op.setStatus(1, kSetAsideStatus().arg(setAsideJournaled(ctx, path, sha)));
    return RecoveryOffer::SetAside;
}

}  // namespace rad

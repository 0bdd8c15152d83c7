/*
 * Reads whole files, replaces them through QSaveFile, and clears the temporary files that
 * interrupted saves leave beside a target. writeAtomically writes, flushes and commits, then calls
 * removeLeftovers on the same path. removeLeftovers and temporaryNameBeside both rely on
 * isLeftoverSuffix, so every name temporaryNameBeside returns is one that removeLeftovers takes
 * once the file is a minute old.
 */
#include "core/file_io.h"

#include <cerrno>
#include <cstring>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

namespace rad::fileio {

Result<QByteArray> readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Error{file.errorString()};
    QByteArray data = file.readAll();
    // QFile::readAll can return what it got even when reading stops partway, so the device error
    // is checked afterwards to keep a truncated file from passing as whole.
    if (file.error() != QFileDevice::NoError) return Error{file.errorString()};
    return data;
}

Status writeAtomically(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return Error{file.errorString()};
    if (file.write(data) != data.size()) {
        // The reason is taken before cancelWriting, which drops the temporary file and leaves the
        // target as it was.
        const QString reason = file.errorString();
        file.cancelWriting();
        return Error{reason};
    }
    // QSaveFile's commit does not notice a buffered write that failed (a full
    // disk, a file size limit): flushing first does, and the old file stays.
    errno = 0;
    // errno is cleared first so that a value left by an earlier call is not reported as flush's
    // reason; with no errno set, the generic text is used.
    if (!file.flush()) {
        const int error = errno;
        file.cancelWriting();
        return Error{error ? QString::fromLocal8Bit(std::strerror(error))
                           : QStringLiteral("write failed")};
    }
    if (!file.commit()) return Error{file.errorString()};
    removeLeftovers(path);
    return Ok{};
}

bool isLeftoverSuffix(const QString& suffix) {
    // For example, "kPVnxZ" has small letters and a capital at index 1, so it passes. "Backup"
    // fails because its only capital is at index 0, and "kp3nxz" fails at the digit.
    if (suffix.size() != 6) return false;
    bool lower = false;
    bool laterCapital = false;
    for (qsizetype i = 0; i < suffix.size(); ++i) {
        const char16_t c = suffix.at(i).unicode();
        if (c >= u'a' && c <= u'z') {
            lower = true;
        } else if (c >= u'A' && c <= u'Z') {
            laterCapital = laterCapital || i > 0;
        } else {
            return false;
        }
    }
    return lower && laterCapital;
}

QString temporaryNameBeside(const QString& path) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString suffix;
    // Draws are repeated until the suffix passes isLeftoverSuffix, so all-lowercase draws and
    // draws with only a leading capital are discarded.
    do {
        suffix.clear();
        for (int i = 0; i < 6; ++i)
            suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(52)]);
    } while (!isLeftoverSuffix(suffix));
    return path + QLatin1Char('.') + suffix;
}

void removeLeftovers(const QString& path) {
    const QFileInfo target(path);
    const QString prefix = target.fileName() + QLatin1Char('.');
    const QDir folder = target.absoluteDir();
    const QDateTime youngest = QDateTime::currentDateTimeUtc().addSecs(-60);
    const QFileInfoList candidates =
        folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& info : candidates) {
        const QString name = info.fileName();
        if (!name.startsWith(prefix) || !isLeftoverSuffix(name.mid(prefix.size()))) continue;
        if (info.isSymLink() || !info.isFile()) continue;
        // Files modified within the last minute are skipped, and a failed remove is ignored.
        if (info.lastModified().toUTC() > youngest) continue;
        QFile::remove(info.absoluteFilePath());
    }
}

Status ensureExists(const QString& path) {
    if (QFileInfo::exists(path)) return Ok{};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // A NewOnly open fails when the file appeared after the first check, for example when
        // another process created it, and that case counts as success.
        if (QFileInfo::exists(path)) return Ok{};
        return Error{file.errorString()};
    }
    return Ok{};
}

bool fileExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool exactEntryExists(const QString& folder, const QString& name) {
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                       QDir::Hidden | QDir::System);
    return entries.contains(name, Qt::CaseSensitive);
}

}  // namespace rad::fileio

#include "core/file_io.h"

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace rad::fileio {

Result<QByteArray> readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Error{file.errorString()};
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) return Error{file.errorString()};
    return data;
}

Status writeAtomically(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return Error{file.errorString()};
    if (file.write(data) != data.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Error{reason};
    }
    // QSaveFile's commit does not notice a buffered write that failed (a full
    // disk, a file size limit): flushing first does, and the old file stays.
    errno = 0;
    if (!file.flush()) {
        const int error = errno;
        file.cancelWriting();
        return Error{error ? QString::fromLocal8Bit(std::strerror(error))
                           : QStringLiteral("write failed")};
    }
    if (!file.commit()) return Error{file.errorString()};
    return Ok{};
}

Status ensureExists(const QString& path) {
    if (QFileInfo::exists(path)) return Ok{};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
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

#include "core/instance_lock.h"

#include <QCoreApplication>
#include <QLockFile>

namespace rad {

InstanceLock::InstanceLock(const QString& programFolder, const QString& programName)
    : lock_(std::make_unique<QLockFile>(programFolder + QLatin1Char('/') + programName +
                                        QStringLiteral(".lock"))) {
    // The program runs for days: a lock is stale only when its process is gone,
    // never because of its age.
    lock_->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::acquire() {
    // tryLock takes over a lock whose process no longer runs.
    if (lock_->tryLock(0)) return true;
    // A folder we cannot write to cannot hold a lock: let the program start,
    // it will report its own file errors.
    return lock_->error() != QLockFile::LockFailedError;
}

void InstanceLock::release() { lock_->unlock(); }

QString secondCopyMessage(const QString& programName) {
    return programName + QCoreApplication::translate("Core", " už beží!");
}

}  // namespace rad

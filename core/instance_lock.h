#pragma once

// Refuses a second running copy of a program on the same program folder.
// A lock file in the folder marks the running copy; a copy that crashed leaves
// a lock whose process is gone, and such a lock is taken over. A copy that
// ends (its exit, the end of the session) removes its lock: the programs end
// with _Exit, past every destructor, so they release it themselves.

#include <QString>

#include <memory>

class QLockFile;

namespace rad {

class InstanceLock {
public:
    InstanceLock(const QString& programFolder, const QString& programName);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this process now holds the lock; false when another live copy does.
    bool acquire();
    // Removes the lock file when this process holds it; nothing otherwise.
    void release();

private:
    std::unique_ptr<QLockFile> lock_;
};

// "zelvan už beží!": the message that refuses a second copy, titled "Varování".
QString secondCopyMessage(const QString& programName);

}  // namespace rad

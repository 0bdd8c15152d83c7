#include "core/instance_lock.h"

#include "support/test_context.h"

#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rad {
namespace {

TEST(InstanceLock, ASecondCopyOnTheSameFolderIsRefused) {
    QTemporaryDir dir;
    InstanceLock first(dir.path(), "zelvan");
    ASSERT_TRUE(first.acquire());
    InstanceLock second(dir.path(), "zelvan");
    EXPECT_FALSE(second.acquire());
    // Another program, or another folder, is not a second copy.
    InstanceLock morvik(dir.path(), "morvik");
    EXPECT_TRUE(morvik.acquire());
    QTemporaryDir other;
    InstanceLock elsewhere(other.path(), "zelvan");
    EXPECT_TRUE(elsewhere.acquire());
    EXPECT_EQ(secondCopyMessage("zelvan"), "zelvan už beží!");
}

TEST(InstanceLock, ALockLeftByACrashedCopyDoesNotBlockTheNextStart) {
    QTemporaryDir dir;
    // The lock of a process that no longer runs (the highest pid is never in use here).
    test::writeFile(dir.path() + "/zelvan.lock",
                    "4194304\nzelvan\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    InstanceLock next(dir.path(), "zelvan");
    EXPECT_TRUE(next.acquire());
}

TEST(InstanceLock, TheLockIsReleasedWhenTheCopyEnds) {
    QTemporaryDir dir;
    {
        InstanceLock first(dir.path(), "zelvan");
        ASSERT_TRUE(first.acquire());
    }
    InstanceLock again(dir.path(), "zelvan");
    EXPECT_TRUE(again.acquire());
}

// The programs end past every destructor: they release the lock themselves,
// and no lock file stays in the program folder. A copy that was refused
// leaves the running copy's lock alone.
TEST(InstanceLock, ReleaseRemovesTheLockFileOfItsOwnCopyOnly) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/zelvan.lock";
    InstanceLock running(dir.path(), "zelvan");
    ASSERT_TRUE(running.acquire());
    InstanceLock refused(dir.path(), "zelvan");
    ASSERT_FALSE(refused.acquire());
    refused.release();
    EXPECT_TRUE(QFileInfo::exists(file));

    running.release();
    EXPECT_FALSE(QFileInfo::exists(file));
    InstanceLock next(dir.path(), "zelvan");
    EXPECT_TRUE(next.acquire());
}

}  // namespace
}  // namespace rad

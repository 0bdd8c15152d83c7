// Atomic saves: the permissions of a new and a replaced file, and the
// leftovers of killed saves that the next save of the same file removes.

#include "core/file_io.h"

#include "support/test_context.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace rad {
namespace {

// Sets the process umask for the life of the object.
class Umask {
public:
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }

private:
    mode_t old_;
};

mode_t modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

void writeAged(const QString& path, qint64 ageSeconds) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("left");
    ASSERT_TRUE(file.flush());  // or closing it would make it young again
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds),
                                 QFileDevice::FileModificationTime));
}

TEST(FileIo, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.rad"));
    {
        const Umask mask(027);
        ASSERT_TRUE(fileio::writeAtomically(path, "one"));
    }
    EXPECT_EQ(modeOf(path), mode_t(0640));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(fileio::writeAtomically(path, "two"));
    EXPECT_EQ(modeOf(path), mode_t(0600));
    EXPECT_EQ(test::readFile(path), "two");
}

TEST(FileIo, ASaveRemovesTheLeftoversOfKilledSavesOfItsOwnFileOnly) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("studne.rad.QwErTy")));
    struct Case {
        const char* name;
        qint64 age;  // seconds
        bool removed;
    };
    const Case cases[] = {
        {"studne.rad.kPVnxZ", 3600, true},  // what a killed save leaves
        {"studne.rad.AKxzlt", 61, true},
        {"studne.rad.kPVnxY", 5, false},     // a save of another process may be writing it
        {"studne.rad.backup", 3600, false},  // names a person gives
        {"studne.rad.Backup", 3600, false},
        {"studne.rad.BACKUP", 3600, false},
        {"studne.rad.kPVnx1", 3600, false},
        {"studne.rad.kPVnxZz", 3600, false},
        {"studne.rad.kPVnx", 3600, false},
        {"Studne.rad.kPVnxZ", 3600, false},  // another file's
        {"studne.rd.kPVnxZ", 3600, false},
        {"studne.rad2.kPVnxZ", 3600, false},
        {"xstudne.rad.kPVnxZ", 3600, false},
        {".studne.rad.kPVnxZ", 3600, false},
    };
    for (const Case& c : cases) writeAged(dir.filePath(QString::fromUtf8(c.name)), c.age);
    QFile::link(dir.filePath(QStringLiteral("studne.rad.kPVnxZ")),
                dir.filePath(QStringLiteral("studne.rad.LinKed")));

    ASSERT_TRUE(fileio::writeAtomically(dir.filePath(QStringLiteral("studne.rad")), "new"));

    for (const Case& c : cases) {
        EXPECT_EQ(QFile::exists(dir.filePath(QString::fromUtf8(c.name))), !c.removed) << c.name;
    }
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("studne.rad.QwErTy"))).isDir());
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("studne.rad.LinKed"))).isSymLink());
    EXPECT_EQ(test::readFile(dir.filePath(QStringLiteral("studne.rad"))), "new");
}

TEST(FileIo, AFailedSaveRemovesNothing) {
    QTemporaryDir dir;
    const QString leftover = dir.filePath(QStringLiteral("a.rad.kPVnxZ"));
    writeAged(leftover, 3600);
    // The target's name is taken by a folder: the rename fails.
    QDir().mkpath(dir.filePath(QStringLiteral("a.rad")));
    EXPECT_FALSE(fileio::writeAtomically(dir.filePath(QStringLiteral("a.rad")), "new"));
    EXPECT_TRUE(QFile::exists(leftover));
}

TEST(FileIo, TemporaryNamesAreOnesTheLeftoverRuleRemoves) {
    for (int i = 0; i < 200; ++i) {
        const QString name = fileio::temporaryNameBeside(QStringLiteral("/d/a.xlsx"));
        ASSERT_TRUE(name.startsWith(QStringLiteral("/d/a.xlsx."))) << name.toStdString();
        EXPECT_TRUE(fileio::isLeftoverSuffix(name.mid(10))) << name.toStdString();
    }
}

}  // namespace
}  // namespace rad

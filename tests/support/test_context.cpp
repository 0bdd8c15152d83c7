/*
 * Byte and file helpers for tests, and the fuzz-seed harvest. When RAD_FUZZ_SEEDS names a folder,
 * writeFile and the TestContext destructor copy each file of at most 64 KiB there. Each copy is
 * named by a SHA-1 prefix of its contents, then "@", then the original file name.
 */
#include "support/test_context.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace rad::test {

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    // Keeps only the low byte of each value, so 0x155 gives 0x55 and -1 gives 0xFF.
    for (int v : values) out.append(char(v & 0xFF));
    return out;
}

void harvestFuzzSeed(const QString& path, const QByteArray& data) {
    const QString seeds = qEnvironmentVariable("RAD_FUZZ_SEEDS");
    // Whole record files can be 100 MB; a seed needs only the start of a layout.
    constexpr qsizetype kLargestSeed = 64 * 1024;
    if (seeds.isEmpty() || data.size() > kLargestSeed) return;
    // Files are sorted by name later: keep the name, make the copy unique by its contents.
    const QString name = QFileInfo(path).fileName();
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex().left(12));
    QDir().mkpath(seeds);
    QFile f(seeds + QLatin1Char('/') + hash + QLatin1Char('@') + name);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(data);
}

void harvestFuzzSeeds(const QString& folder) {
    if (qEnvironmentVariableIsEmpty("RAD_FUZZ_SEEDS")) return;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // Size is checked before reading, so large record files are never loaded.
        if (f.size() <= 64 * 1024 && f.open(QIODevice::ReadOnly))
            harvestFuzzSeed(path, f.readAll());
    }
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    // A failed ASSERT returns from writeFile only; the calling test goes on unless it checks for
    // fatal failures.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(data), data.size());
    // Harvested only after the whole write succeeded.
    harvestFuzzSeed(path, data);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A missing or unreadable file gives empty bytes, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace rad::test

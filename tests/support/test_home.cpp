/*
 * Points HOME and the XDG folders into one temporary folder for the test process, each subfolder
 * created, and switches Qt's standard paths to test mode. Tests then read and write settings and
 * data away from the real home.
 */
#include "support/test_home.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace rad::test {

void useTemporaryHome() {
    QStandardPaths::setTestModeEnabled(true);
    // Lives until the process ends, then removes the folder with whatever Qt wrote.
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/radtests-home-XXXXXX"));
    if (!home.isValid()) {
        std::fprintf(stderr, "no temporary home: %s\n", qPrintable(home.errorString()));
        // Stops the whole process with code 2 instead of failing a single test.
        std::exit(2);
    }
    const struct {
        const char* variable;
        const char* folder;
    } folders[] = {
        {"HOME", ""},
        {"XDG_CONFIG_HOME", ".config"},
        {"XDG_DATA_HOME", ".local/share"},
        {"XDG_CACHE_HOME", ".cache"},
        {"XDG_STATE_HOME", ".local/state"},
        {"XDG_RUNTIME_DIR", "runtime"},
    };
    for (const auto& f : folders) {
        const QString path = home.filePath(QString::fromLatin1(f.folder));
        QDir().mkpath(path);
        // cleanPath drops the trailing slash the empty name would leave for HOME.
        qputenv(f.variable, QFile::encodeName(QDir::cleanPath(path)));
    }
    // Qt refuses a runtime folder that others may enter.
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace rad::test

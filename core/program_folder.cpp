/*
 * Chooses the folder where the program keeps its files from a `--home` argument, the executable's
 * folder or a per-user fallback, and gives the arguments with that option removed. homeOption and
 * withoutHomeOption recognise the same two spellings. resolveProgramFolder tries homeOption first,
 * then the system-folder and writability checks, and creates whichever folder it picks.
 */
#include "core/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace rad {

std::optional<QString> homeOption(const QStringList& args) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // The first `--home` found wins. A bare `--home` as the last argument has no value, so it
        // is passed over and the result stays empty.
        if (a == QLatin1String("--home") && i + 1 < args.size()) return args.at(i + 1);
        // mid(7) drops the seven characters of "--home=", so "--home=/data" gives "/data".
        if (a.startsWith(QLatin1String("--home="))) return a.mid(7);
    }
    return std::nullopt;
}

QStringList withoutHomeOption(const QStringList& args) {
    QStringList out;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // A bare `--home` also drops the argument after it as its value. When it is last, the
        // increment simply ends the loop.
        if (a == QLatin1String("--home")) {
            ++i;
            continue;
        }
        if (a.startsWith(QLatin1String("--home="))) continue;
        out.append(a);
    }
    return out;
}

bool isSystemProgramFolder(const QString& executableFolder) {
    const QString path = QDir::cleanPath(QDir(executableFolder).absolutePath());
    for (const QLatin1String prefix : {QLatin1String("/usr"), QLatin1String("/bin"),
                                       QLatin1String("/sbin")}) {
        // The prefix must be followed by a slash, so "/usrdata" is not taken for "/usr";
        // "/usr/local/bin" is.
        if (path == prefix || path.startsWith(prefix + QLatin1Char('/'))) return true;
    }
    return false;
}

QString resolveProgramFolder(const QStringList& args, const QString& executableFolder,
                             const QString& userDataFolder) {
    QString folder;
    if (auto home = homeOption(args)) {
        folder = *home;
    } else if (!isSystemProgramFolder(executableFolder) &&
               QFileInfo(executableFolder).isWritable()) {
        folder = executableFolder;
    } else {
        folder = userDataFolder;
    }
    QDir().mkpath(folder);
    // The absolute form resolves a relative `--home` value against the current working directory.
    return QDir(folder).absolutePath();
}

}  // namespace rad

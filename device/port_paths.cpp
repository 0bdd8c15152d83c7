/*
 * Turns a port number into a device path. parsePortOverrides reads "number = device" lines into a
 * map and collects a problem text for each line it cannot use. readPortOverrides loads that text
 * from the program folder on every call. devicePathForPort takes the map's entry, or else the
 * platform default, so nothing is cached and each lookup reads the file again.
 */
#include "device/port_paths.h"

#include "core/context.h"

#include <QDir>
#include <QFile>

namespace rad {

QString portOverrideFileName() { return QStringLiteral("ports.cfg"); }

PortOverrides parsePortOverrides(const QString& text) {
    PortOverrides result;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // Everything from the first '#' on is dropped, so a device path cannot contain '#'; "3 =
        // /dev/ttyUSB0 # bench" keeps "3 = /dev/ttyUSB0".
        const qsizetype hash = line.indexOf(u'#');
        if (hash >= 0) line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty()) continue;

        const QString where = QStringLiteral("line %1: ").arg(i + 1);
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) {
            result.problems.append(where + QStringLiteral("expected \"number = device\""));
            continue;
        }
        bool ok = false;
        // toInt fails on anything but a whole number, such as "3a" or an empty left side; ok then
        // stays false and the range check below reports it.
        const int port = line.left(eq).trimmed().toInt(&ok);
        const QString path = line.mid(eq + 1).trimmed();
        if (!ok || port < kFirstPort || port > kLastPort) {
            result.problems.append(
                where +
                QStringLiteral("the port number must be %1..%2").arg(kFirstPort).arg(kLastPort));
        } else if (path.isEmpty()) {
            result.problems.append(where + QStringLiteral("no device after \"=\""));
        } else {
            // A later line for the same number wins, as a technician editing the file expects.
            result.paths[port] = path;
        }
    }
    return result;
}

PortOverrides readPortOverrides(const QString& programFolder) {
    QFile file(QDir(programFolder).filePath(portOverrideFileName()));
    // A missing or unreadable file gives an empty map and no problems, so every port takes its
    // default.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return parsePortOverrides(QString::fromUtf8(file.readAll()));
}

QString defaultDevicePath(int port) {
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(port);
#else
    // Here device numbers start at 0: port 1 is /dev/ttyS0 and port 3 is /dev/ttyS2.
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
#endif
}

QString devicePathForPort(const QString& programFolder, int port) {
    // The problems list is not consulted here; a bad line loses only its own entry.
    const PortOverrides overrides = readPortOverrides(programFolder);
    const auto it = overrides.paths.find(port);
    return it != overrides.paths.end() ? it->second : defaultDevicePath(port);
}

QString devicePathForPort(const Context& ctx, int port) {
    return devicePathForPort(ctx.programFolder, port);
}

}  // namespace rad

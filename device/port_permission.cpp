/*
 * Builds the advice shown when a serial device refuses to open. The owning group is read from the
 * file system, and two texts name the device and that group: one translatable, one fixed in
 * English.
 */
#include "device/port_permission.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace rad {

PortPermission portPermission(const QString& device) {
    QString group = QFileInfo(device).group();
    // QFileInfo gives an empty group when the file is missing or its owner cannot be looked up;
    // the advice then names "dialout".
    if (group.isEmpty()) group = QStringLiteral("dialout");
    return {device, group};
}

QString portPermissionAdvice(const PortPermission& p) {
    return QCoreApplication::translate(
               "Device",
               "Nemáte oprávnenie otvoriť zariadenie %1. Pridajte svojho používateľa do "
               "skupiny %2, ktorá zariadenie vlastní (sudo adduser $USER %2), potom sa "
               "odhláste a znova prihláste.")
        .arg(p.device, p.group);
}

QString portPermissionAdviceEnglish(const PortPermission& p) {
    return QStringLiteral(
               "permission denied on %1: add your user to the group %2 that owns it "
               "(sudo adduser $USER %2), then log out and in again")
        .arg(p.device, p.group);
}

}  // namespace rad

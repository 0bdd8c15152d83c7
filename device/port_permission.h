#pragma once

// A serial device the user may not open. On Linux the device belongs to a
// group (on Debian "dialout"), and the way in is to join it; the messages say
// so, naming the device and the group.

#include <QString>

namespace rad {

struct PortPermission {
    QString device;
    QString group;  // the group that owns the device; "dialout" when it cannot be told
};

// The group that owns `device`, or "dialout" when it cannot be told.
PortPermission portPermission(const QString& device);

// What the windows say (Slovak).
QString portPermissionAdvice(const PortPermission& p);
// What radtool says (English).
QString portPermissionAdviceEnglish(const PortPermission& p);

}  // namespace rad

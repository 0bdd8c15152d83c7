#pragma once

// Settings saves with their changes journaled: every field of the settings
// file that a save changed, old -> new, in one `settings` entry; and a
// service password that changed, as no more than that.

#include "core/result.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace rad {

struct Context;

// The fields whose stored values differ between two settings files, by
// name ("StandardActivity[1]" for a route's field): {old, new} each, the
// numbers as their shortest texts, a field a file does not hold as null.
QJsonObject settingsChanges(const QByteArray& before, const QByteArray& after);

// `SettingsFile`(ctx, Write), then the changes it made journaled. Every
// settings save of the programs goes through here.
Status SaveSettings(Context& ctx);

// The entry for a service password that was changed (1 or 2): that it
// changed, never the password in any form.
QJsonObject passwordChange(int which);

}  // namespace rad

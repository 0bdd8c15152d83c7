#pragma once

// Where a program keeps its files: `--home DIR` when given; otherwise the
// folder of the executable when it is writable (a portable install) and not a
// system folder; otherwise the per-user data folder. An installed program (in
// /usr/bin) keeps its files per user even when root may write beside it.

#include <QString>
#include <QStringList>

#include <optional>

namespace rad {

// The value of `--home DIR` or `--home=DIR` in the arguments, if any.
std::optional<QString> homeOption(const QStringList& arguments);
// The arguments without the `--home` option and its value.
QStringList withoutHomeOption(const QStringList& arguments);

// True for the folders of an installed program: /usr, /bin, /sbin and below.
bool isSystemProgramFolder(const QString& executableFolder);

// The program folder for these arguments; created when it does not exist.
QString resolveProgramFolder(const QStringList& arguments, const QString& executableFolder,
                             const QString& userDataFolder);

}  // namespace rad

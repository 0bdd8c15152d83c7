#pragma once

// Every file path made from a name that comes from outside the program
// (chamber names, spectrum file names, typed file names, names in a loaded
// results file) is made here. A name that could leave its folder is refused.

#include "core/result.h"

#include <QString>

namespace rad::paths {

// Checks that `name` is one plain file name: no "/", no "\", not "." or "..",
// no control character, not empty. The error message is ready to show.
Status checkName(const QString& name);

// folder + "/" + name + extension, after checkName(name).
Result<QString> build(const QString& folder, const QString& name, const QString& extension = {});

// The message shown when a name is refused; also used for the box title "Pozor".
QString refusedMessage(const QString& name);

}  // namespace rad::paths

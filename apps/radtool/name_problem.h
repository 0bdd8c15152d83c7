#pragma once

// radtool's words for a name that cannot be a file name (the windows say it
// in Slovak through the path builder).

#include "core/path_builder.h"

#include <QString>

namespace rad {

// `"NAME" cannot be a file name: <why>`, with NAME shown as the path builder
// shows it (control characters as "?", long names cut); empty for None.
QString nameProblemText(paths::NameProblem problem, const QString& name);

}  // namespace rad

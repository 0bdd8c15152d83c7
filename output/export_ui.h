#pragma once

// "&Export do MS Excel" and the toolbar key "xls": `Form4` chooses the
// routes, the save dialog the file (.xlsx, or CSV through its filter), the
// export writes it, the status line names what was written, and the desktop's
// default application opens it; the status line says so when there is none.

#include <QString>

#include <functional>

class QWidget;

namespace rad {

struct Context;

// Opens a written file with the desktop's default application; false when
// there is none.
bool openWithDesktop(const QString& path);

void exportResultsWithDialogs(Context& ctx, QWidget* parent,
                              const std::function<bool(const QString&)>& open = openWithDesktop);

}  // namespace rad

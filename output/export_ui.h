#pragma once

// "&Export do MS Excel" and the toolbar key "xls": `Form4` chooses the
// routes, the save dialog the file (.xlsx, or CSV through its filter), the
// export writes it, and the desktop's default application opens it when
// there is one.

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

/*
 * Asks the operator for a file to save a list to, asks before replacing a file that already
 * exists, writes it with the list's own writer, and reports failure or success. Returns true only
 * when that writer succeeded.
 */
#include "records/records_export.h"

#include "core/context.h"
#include "core/file_io.h"
#include "core/operator.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace rad::records {

QString csvFilter() { return QStringLiteral("CSV (*.csv)|*.csv"); }
QString xlsxFilter() {
    return QCoreApplication::translate("Records", "Zošit Excel (*.xlsx)|*.xlsx");
}

bool exportList(Context& ctx, const ListExport& list) {
    const QString path = ctx.op.chooseFile({.mode = FileDialogMode::Save,
                                            .title = list.title,
                                            .folder = ctx.path(QStringLiteral("DATA")),
                                            .filter = list.filter});
    // An empty path means the dialog was cancelled: nothing is written and the result is false.
    if (path.isEmpty()) return false;
    if (fileio::fileExists(path)) {
        const Answer answer =
            ctx.op.message({.text = QCoreApplication::translate(
                                "Records", "Súbor s týmto menom už existuje. Chcete ho prepísať ?"),
                            .title = QCoreApplication::translate("Records", "Pozor ..."),
                            .icon = Icon::Question,
                            .buttons = Buttons::YesNo});
        // Any answer but Yes, closing the question included, leaves the existing file untouched.
        if (answer != Answer::Yes) return false;
    }
    const Status written = list.write(path);
    if (!written) {
        // The failure message names only the file's name, while the status line on success gives
        // the full path.
        ctx.op.message(
            {.text = QCoreApplication::translate("Records", "Súbor %1 sa nepodarilo zapísať: %2")
                         .arg(QFileInfo(path).fileName(), written.error().message),
             .title = QCoreApplication::translate("Records", "Pozor"),
             .icon = Icon::Exclamation});
        return false;
    }
    ctx.op.setStatus(1, QCoreApplication::translate("Records", "Exportované do %1").arg(path));
    return true;
}

}  // namespace rad::records

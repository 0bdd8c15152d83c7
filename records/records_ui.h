#pragma once

// The technical records in the main window: "&Denník zmien" and "&Register
// výsledkov" at the end of the menu "&Data" open their child windows (one of
// each, brought forward when open already) at their designed size, as far as
// the main window's area allows. A route table's row history opens the
// journal filtered to that row.

#include "core/command_entry_ui.h"
#include "records/journal_window.h"
#include "records/register_window.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace rad {

struct Context;

class RecordsUi final : public QObject {
    Q_OBJECT
public:
    // What the windows need from above the records: the workbook writer, and
    // opening a results file with the current cell on a route's row.
    struct Services {
        RegisterWindow::XlsxWriter writeXlsx;
        std::function<void(const QString& file, int route, int row)> openResultsAt;
        // The chamber names of the registry, for the register's pick list.
        std::function<QStringList()> chamberNames;
    };

    RecordsUi(Context& ctx, CommandHost& host, Services services, QObject* parent = nullptr);

    CommandEntries commands();

    JournalWindow* openJournal();
    // The journal filtered to the history of row `row` of route `route` of
    // `file` (the records' key of the results file; empty when the tables
    // come from none).
    JournalWindow* openRowHistory(const QString& file, int route, int row);
    RegisterWindow* openRegister();

    JournalWindow* journal() const { return journal_; }
    RegisterWindow* registerWindow() const { return register_; }

private:
    // Shows `window` in the area, active; a window new there gets `designed`
    // (its contents' size), kept inside the area.
    void bringForward(QWidget* window, QSize designed);
    // The journal window, made when there is none.
    JournalWindow* journalWindow();

    Context& ctx_;
    CommandHost& host_;
    Services services_;
    QPointer<JournalWindow> journal_;
    QPointer<RegisterWindow> register_;
};

}  // namespace rad

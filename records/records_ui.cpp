/*
 * Adds two commands to the Data menu, one opening the change journal and one opening the results
 * register, and keeps at most one window of each. Each window is made on first use, deletes itself
 * when closed, and its QPointer field then reads null, so the next open makes a new one. A new
 * window runs its search before it is placed, so its designed size already includes its column
 * widths. A double-click in the register reaches the results file only through
 * services_.openResultsAt.
 */
#include "records/records_ui.h"

#include "core/mdi_child_ui.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>


namespace rad {

RecordsUi::RecordsUi(Context& ctx, CommandHost& host, Services services, QObject* parent)
    : QObject(parent), ctx_(ctx), host_(host), services_(std::move(services)) {}

// Places 5 and 6 put the journal above the register in the Data menu.
CommandEntries RecordsUi::commands() {
    CommandEntries entries;
    CommandEntry journal;
    journal.menu = {.menu = CommandMenu::Data,
                    .place = 5,
                    .caption = QT_TRANSLATE_NOOP("Commands", "&Denník zmien")};
    // The lambda keeps `this`, so the entries must not be run after this object is gone.
    journal.run = CommandEntry::work([this] { openJournal(); });
    entries.push_back(std::move(journal));

    CommandEntry search;
    search.menu = {.menu = CommandMenu::Data,
                   .place = 6,
                   .caption = QT_TRANSLATE_NOOP("Commands", "&Register výsledkov")};
    search.run = CommandEntry::work([this] { openRegister(); });
    entries.push_back(std::move(search));
    return entries;
}

void RecordsUi::bringForward(QWidget* window, QSize designed) {
    bringForwardInArea(*host_.mdiArea(), window, designed);
}

JournalWindow* RecordsUi::journalWindow() {
    if (!journal_) {
        journal_ = new JournalWindow(ctx_);
        journal_->setAttribute(Qt::WA_DeleteOnClose);
    }
    return journal_;
}

JournalWindow* RecordsUi::openJournal() {
    // This is read before journalWindow() runs, because afterwards journal_ is always set and a
    // new window could not be told from an old one.
    const bool fresh = !journal_;
    JournalWindow* window = journalWindow();
    // Searched before it is placed, so that its columns have their widths.
    if (fresh) window->search();
    bringForward(window, window->designedSize());
    return window;
}

// This never calls search(); a new journal gets only the row's query, and an empty file leaves
// query.file at its default.
JournalWindow* RecordsUi::openRowHistory(const QString& file, int route, int row) {
    JournalWindow* window = journalWindow();
    records::JournalQuery query;
    if (!file.isEmpty()) query.file = file;
    window->showQuery(query, records::RowRef{route, row});
    bringForward(window, window->designedSize());
    return window;
}

RegisterWindow* RecordsUi::openRegister() {
    if (!register_) {
        register_ = new RegisterWindow(ctx_, services_.writeXlsx);
        register_->setAttribute(Qt::WA_DeleteOnClose);
        register_->setChamberNames(services_.chamberNames);
        // It opens with every row, as the journal does, so that its columns
        // take their widths and its pick lists their entries.
        register_->search();
        // This is connected only when the window is made, so each window has exactly one relay.
        connect(register_, &RegisterWindow::openRequested, this,
                [this](const QString& file, int route, int row) {
                    // If openResultsAt is unset, a double-click does nothing.
                    if (services_.openResultsAt) services_.openResultsAt(file, route, row);
                });
    }
    bringForward(register_, register_->designedSize());
    return register_;
}

}  // namespace rad

#include "records/records_ui.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace rad {

RecordsUi::RecordsUi(Context& ctx, CommandHost& host, Services services, QObject* parent)
    : QObject(parent), ctx_(ctx), host_(host), services_(std::move(services)) {}

CommandEntries RecordsUi::commands() {
    CommandEntries entries;
    CommandEntry journal;
    journal.menu = {.menu = CommandMenu::Data,
                    .place = 5,
                    .caption = QT_TRANSLATE_NOOP("Commands", "Denník zmien")};
    journal.run = CommandEntry::work([this] { openJournal(); });
    entries.push_back(std::move(journal));

    CommandEntry search;
    search.menu = {.menu = CommandMenu::Data,
                   .place = 6,
                   .caption = QT_TRANSLATE_NOOP("Commands", "Register výsledkov")};
    search.run = CommandEntry::work([this] { openRegister(); });
    entries.push_back(std::move(search));
    return entries;
}

void RecordsUi::bringForward(QWidget* window) {
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!frame) {
        frame = host_.mdiArea()->addSubWindow(window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
    }
    frame->show();
    window->show();
    host_.mdiArea()->setActiveSubWindow(frame);
}

JournalWindow* RecordsUi::journalWindow(bool& fresh) {
    fresh = !journal_;
    if (fresh) {
        journal_ = new JournalWindow(ctx_);
        journal_->setAttribute(Qt::WA_DeleteOnClose);
    }
    bringForward(journal_);
    return journal_;
}

JournalWindow* RecordsUi::openJournal() {
    bool fresh = false;
    JournalWindow* window = journalWindow(fresh);
    if (fresh) window->search();
    return window;
}

JournalWindow* RecordsUi::openRowHistory(const QString& file, int route, int row) {
    bool fresh = false;
    JournalWindow* window = journalWindow(fresh);
    records::JournalQuery query;
    if (!file.isEmpty()) query.file = file;
    window->showQuery(query, records::RowRef{route, row});
    return window;
}

RegisterWindow* RecordsUi::openRegister() {
    if (!register_) {
        register_ = new RegisterWindow(ctx_, services_.writeXlsx);
        register_->setAttribute(Qt::WA_DeleteOnClose);
        connect(register_, &RegisterWindow::openRequested, this,
                [this](const QString& file, int route, int row) {
                    if (services_.openResultsAt) services_.openResultsAt(file, route, row);
                });
    }
    bringForward(register_);
    return register_;
}

}  // namespace rad

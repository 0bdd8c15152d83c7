/*
 * Shows the folder's test reports and runs each step of a report's life from the buttons. The
 * filter fields feed search(), which reads again the roles of the person at the desk, asks the
 * report book for the rows, fills the model and sets the buttons. Each step checks
 * reportActionsFor() again, takes a fresh book from bookForStep(), runs the step, then calls
 * search() and reselect(). Model rows and reports_ are kept in the same order, because selected()
 * maps a row to reports_ by its index. Preview windows are kept per report ID in previews_.
 */
#include "reports/report_list_window.h"

#include "core/context.h"
#include "core/refresh_when_activated_ui.h"
#include "records/records.h"
#include "reports/issue_report_dialog.h"
#include "reports/new_report_dialog.h"
#include "reports/report_folder.h"
#include "reports/report_pdf_ui.h"
#include "reports/report_preview_window.h"
#include "samples/form_parts_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace rad {

namespace {

// The number of rows designedSize() passes to recordListWindowSize().
constexpr int kDesignedRows = 15;
// The samples and the replacements are shown up to this many characters wide.
constexpr int kWidestText = 36;

// The object name is how button() and updateButtons() find the button again: "new", "preview",
// "remake", "review", "issue" and "amend" must match the names given in the constructor.
QPushButton* makeButton(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

}  // namespace

// The book is built and search() runs before resize(), so designedSize() is taken from a list that
// is already filled and fitted.
ReportListWindow::ReportListWindow(Context& ctx, ShowWindow show, QWidget* parent)
    : QWidget(parent), ctx_(ctx), show_(std::move(show)), samples_(*ctx.records) {
    setObjectName(QStringLiteral("ReportList"));
    setWindowTitle(QCoreApplication::translate("Reports", "Protokoly o skúškach"));

    state_ = new QComboBox(this);
    state_->setObjectName(QStringLiteral("state"));
    // Item data -1 stands for every state; search() treats any negative data as no state filter,
    // and each real state is stored as int(s).
    state_->addItem(QCoreApplication::translate("Reports", "všetky"), -1);
    for (const reports::ReportState s : reports::allReportStates())
        state_->addItem(reports::reportStateText(s), int(s));
    customer_ = new QLineEdit(this);
    customer_->setObjectName(QStringLiteral("customer"));
    customer_->setPlaceholderText(QCoreApplication::translate("Reports", "časť mena zákazníka"));
    const QDate today = ctx_.records->seams().localNow().date();
    fromOn_ = new QCheckBox(QCoreApplication::translate("Reports", "Dátum od:"), this);
    fromOn_->setObjectName(QStringLiteral("fromOn"));
    // Both date edits start at today and stay disabled until their check box is ticked; search()
    // reads a date only while its box is checked.
    from_ = new QDateEdit(today, this);
    from_->setObjectName(QStringLiteral("from"));
    toOn_ = new QCheckBox(QCoreApplication::translate("Reports", "do:"), this);
    toOn_->setObjectName(QStringLiteral("toOn"));
    to_ = new QDateEdit(today, this);
    to_->setObjectName(QStringLiteral("to"));
    for (QDateEdit* d : {from_, to_}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        d->setEnabled(false);
    }
    connect(fromOn_, &QCheckBox::toggled, from_, &QWidget::setEnabled);
    connect(toOn_, &QCheckBox::toggled, to_, &QWidget::setEnabled);
    auto* find = makeButton(QCoreApplication::translate("Reports", "Hľadať"), "search", this);
    connect(find, &QPushButton::clicked, this, &ReportListWindow::search);
    connect(customer_, &QLineEdit::returnPressed, this, &ReportListWindow::search);
    // activated is emitted only when the person picks an item, even the same one again, so a
    // programmatic change does not start a search.
    connect(state_, &QComboBox::activated, this, &ReportListWindow::search);

    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(QCoreApplication::translate("Reports", "Stav:"), this), 0, 0);
    filters->addWidget(state_, 0, 1);
    filters->addWidget(new QLabel(QCoreApplication::translate("Reports", "Zákazník:"), this), 0, 2);
    filters->addWidget(customer_, 0, 3, 1, 2);
    auto* dates = new QHBoxLayout;
    dates->addWidget(fromOn_);
    dates->addWidget(from_);
    dates->addWidget(toOn_);
    dates->addWidget(to_);
    dates->addStretch(1);
    filters->addLayout(dates, 1, 0, 1, 4);
    filters->addWidget(find, 1, 4);
    filters->setColumnStretch(3, 1);

    model_ = new QStandardItemModel(0, reports::ReportColumnCount, this);
    model_->setHorizontalHeaderLabels(reports::reportColumnHeaders());
    list_ = samples::recordList(this, model_, QStringLiteral("reports"));
    // Any change of selection sets the buttons again from the newly selected report.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ReportListWindow::updateButtons);
    connect(list_, &QAbstractItemView::doubleClicked, this, [this] { previewSelected(); });

    auto* add = makeButton(QCoreApplication::translate("Reports", "Nový protokol"), "new", this);
    connect(add, &QPushButton::clicked, this, [this] { newReport(); });
    auto* view = makeButton(QCoreApplication::translate("Reports", "Náhľad"), "preview", this);
    connect(view, &QPushButton::clicked, this, [this] { previewSelected(); });
    auto* remake =
        makeButton(QCoreApplication::translate("Reports", "Zostaviť znova"), "remake", this);
    connect(remake, &QPushButton::clicked, this, [this] { remakeSelected(); });
    auto* review =
        makeButton(QCoreApplication::translate("Reports", "Skontrolovať"), "review", this);
    connect(review, &QPushButton::clicked, this, [this] { reviewSelected(); });
    auto* issue =
        makeButton(QCoreApplication::translate("Reports", "Vydať a podpísať…"), "issue", this);
    connect(issue, &QPushButton::clicked, this, [this] { issueSelected(); });
    auto* amend = makeButton(QCoreApplication::translate("Reports", "Zmeniť…"), "amend", this);
    connect(amend, &QPushButton::clicked, this, [this] { amendSelected(); });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, view, remake, review, issue, amend}) buttons->addWidget(b);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    buttons->addWidget(status_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    // The list reads with a setup as the folder has it; a step reads it again.
    auto setup = reports::folderReportSetupWithPdf(ctx_.records->folder());
    // When the folder's setup cannot be read, an empty ReportSetup still lets the list be read;
    // the reason is not shown here, and each step refuses later in bookForStep().
    book_.emplace(*ctx_.records, samples_,
                  setup ? std::move(setup).value() : reports::ReportSetup{});
    search();
    resize(designedSize());
    // The ID is copied before search(), because search() replaces reports_ and the pointer r into
    // it would no longer hold.
    new RefreshWhenActivated(this, [this] {
        const reports::ReportRecord* r = selected();
        const QString id = r ? r->id : QString();
        search();
        reselect(id);
    });
}

ReportListWindow::~ReportListWindow() = default;

QPushButton* ReportListWindow::button(const QString& name) const {
    return findChild<QPushButton*>(name);
}

// The roles are worked out again on every search, for the current login and today's date, so a
// change in the personnel list shows on the next refresh.
void ReportListWindow::search() {
    const QDate today = ctx_.records->seams().localNow().date();
    const QString user = ctx_.records->seams().origin.user;
    // The result has three outcomes: a lookup error, no person for this login, or a person. The
    // first two both give deskRoles() nullopt, so every role is false.
    const auto person = samples_.personOfUser(user);
    roles_ = reports::deskRoles(person ? person.value() : std::nullopt, today);

    reports::ReportFilter filter;
    if (const int s = state_->currentData().toInt(); s >= 0) filter.state = reports::ReportState(s);
    filter.customer = customer_->text();
    if (fromOn_->isChecked()) filter.from = from_->date();
    if (toOn_->isChecked()) filter.to = to_->date();
    Result<std::vector<reports::ReportRecord>> found = book_->reports(reports::queryFor(filter));
    // On failure the model and reports_ keep the previous rows, and the status text shows only the
    // book's error, not the person's.
    if (!found) {
        // Said in the window, not in a box: the window reads again each time
        // it is activated, and a box would activate it.
        status_->setText(found.error().message);
        updateButtons();
        return;
    }
    if (!person)
        status_->setText(person.error().message);
    else if (!person.value())
        status_->setText(
            QCoreApplication::translate(
                "Reports",
                "Prihlásenie %1 nemá v zozname personálu nikoho: protokoly sa dajú len "
                "prezerať.")
                .arg(user));
    else
        status_->clear();
    // reports_ is replaced before the model is rebuilt, in the same order, which is the order
    // selected() relies on.
    reports_ = std::move(found).value();

    // Removing the rows also clears the selection, so updateButtons() at the end sees no report
    // until reselect() picks one.
    model_->removeRows(0, model_->rowCount());
    for (const reports::ReportRecord& r : reports_) {
        QList<QStandardItem*> row;
        for (const QString& text : reports::reportRowTexts(r)) {
            auto* item = new QStandardItem(text);
            // The tooltip carries the full text, because fitColumns() caps some columns narrower
            // than their content.
            item->setToolTip(text);
            row << item;
        }
        model_->appendRow(row);
    }
    fitColumns();
    updateButtons();
}

// Sizes columns in three passes: each fitted to its contents, then the samples, customer and
// replacement columns capped at 36 average characters, then each column raised to a typical entry
// plus padding. With an average character of 7 px, the cap is 252 px and the padding 14 px, so a
// name column is at least 112 + 14 = 126 px wide.
void ReportListWindow::fitColumns() {
    list_->resizeColumnsToContents();
    const QFontMetrics metrics = list_->fontMetrics();
    const int widest = kWidestText * metrics.averageCharWidth();
    for (const int c : {int(reports::SamplesColumn), int(reports::CustomerColumn),
                        int(reports::ReplacementColumn)})
        list_->setColumnWidth(c, std::min(list_->columnWidth(c), widest));
    // Every column at least as wide as a typical entry, so that the window
    // opens wide enough before there is a report to measure.
    int state = 0;
    for (const reports::ReportState s : reports::allReportStates())
        state = std::max(state, metrics.horizontalAdvance(reports::reportStateText(s)));
    const int pad = 2 * metrics.averageCharWidth();
    const int name = 16 * metrics.averageCharWidth();
    // The entries must follow the order of the ReportColumn enum, one per column, so that c
    // indexes the matching typical width.
    const int typical[reports::ReportColumnCount] = {
        metrics.horizontalAdvance(QStringLiteral("P-0000-0000-Z1")),
        state,
        22 * metrics.averageCharWidth(),
        metrics.horizontalAdvance(QStringLiteral("0000-0000, 0000-0000")),
        name,
        name,
        name,
        metrics.horizontalAdvance(QStringLiteral("00.00.0000 00:00")),
        metrics.horizontalAdvance(QCoreApplication::translate("Reports", "nahradený %1")
                                      .arg(QStringLiteral("P-0000-0000-Z1")))};
    // This runs after the cap, so a capped column can grow again up to its typical width plus
    // padding when that is wider.
    for (int c = 0; c < reports::ReportColumnCount; ++c)
        list_->setColumnWidth(c, std::max(list_->columnWidth(c), typical[c] + pad));
}

QSize ReportListWindow::designedSize() const {
    return samples::recordListWindowSize(*this, *list_, kDesignedRows);
}

// The pointer goes into reports_ and holds only until the next search(); callers copy the ID or
// the record before any step that searches again. The bound check returns null when the model row
// has no record behind it.
const reports::ReportRecord* ReportListWindow::selected() const {
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return nullptr;
    const int row = rows.front().row();
    if (row < 0 || row >= int(reports_.size())) return nullptr;
    return &reports_[size_t(row)];
}

// A row out of range clears the selection; either way the selectionChanged signal then updates the
// buttons.
void ReportListWindow::select(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        list_->clearSelection();
        return;
    }
    list_->selectRow(row);
}

// If no listed report has that ID (an empty ID included), nothing is selected, and the buttons are
// updated directly because no selection signal will fire.
void ReportListWindow::reselect(const QString& id) {
    for (size_t i = 0; i < reports_.size(); ++i) {
        if (reports_[i].id == id) {
            select(int(i));
            return;
        }
    }
    updateButtons();
}

// Each button is enabled by the matching flag; with no selection only "new" can be on, and only
// for an analyst.
void ReportListWindow::updateButtons() {
    const reports::ReportActions can = reports::reportActionsFor(selected(), roles_);
    button(QStringLiteral("new"))->setEnabled(can.make);
    button(QStringLiteral("preview"))->setEnabled(can.preview);
    button(QStringLiteral("remake"))->setEnabled(can.remake);
    button(QStringLiteral("review"))->setEnabled(can.review);
    button(QStringLiteral("issue"))->setEnabled(can.issue);
    button(QStringLiteral("amend"))->setEnabled(can.amend);
}

// Reads the folder's setup again before each step, so a step uses the setup as it is now. On
// failure the book from before stays in place and the reason is shown under the step's title.
reports::ReportBook* ReportListWindow::bookForStep(const QString& title) {
    auto setup = reports::folderReportSetupWithPdf(ctx_.records->folder());
    if (!setup) {
        ctx_.op.message({setup.error().message, title, Icon::Exclamation});
        return nullptr;
    }
    book_.emplace(*ctx_.records, samples_, std::move(setup).value());
    return &*book_;
}

// The list is read again whether the step worked or not. A failure reselects the ID the step was
// called on; a success reselects the ID of the record the book returned.
bool ReportListWindow::finishStep(const Result<reports::ReportRecord>& done, const QString& title,
                                  const QString& id) {
    if (!done) {
        ctx_.op.message({done.error().message, title, Icon::Exclamation});
        search();
        reselect(id);
        return false;
    }
    search();
    reselect(done->id);
    return true;
}

bool ReportListWindow::askReport(const reports::ReportRecord* remaking,
                                 const QStringList& preticked) {
    const QString title =
        remaking
            ? QCoreApplication::translate("Reports", "Zostaviť znova protokol %1").arg(remaking->id)
            : QCoreApplication::translate("Reports", "Nový protokol");
    reports::ReportBook* book = bookForStep(title);
    if (!book) return false;
    // A new report offers the evaluated samples; a draft made again shows its
    // own, which an amendment's are no longer.
    samples::SampleQuery offered;
    // A new report offers only evaluated samples; a remake sets no state filter, so the draft's
    // own samples are offered in whatever state they are.
    if (!remaking) offered.state = samples::SampleState::Evaluated;
    auto found = samples_.samples(offered);
    auto customers = samples_.customers();
    // If both reads fail, only the samples' error is shown.
    if (!found || !customers) {
        ctx_.op.message(
            {(!found ? found.error() : customers.error()).message, title, Icon::Exclamation});
        return false;
    }
    const QString id = remaking ? remaking->id : QString();
    // The dialog calls back into the book with the request: an empty ID makes a new report, any
    // other ID remakes that draft.
    NewReportDialog dialog(
        ctx_, reports::offeredSamples(found.value(), customers.value()), preticked, remaking,
        [book, id](const reports::NewReport& request) {
            return id.isEmpty() ? book->make(request) : book->remake(id, request);
        },
        this);
    // The list is read again and the previous selection restored even when the dialog made
    // nothing.
    if (dialog.exec() != QDialog::Accepted || !dialog.made()) {
        search();
        reselect(id);
        return false;
    }
    // The made record is copied, then the list is read again, the new report selected and its file
    // previewed.
    const reports::ReportRecord made = *dialog.made();
    search();
    reselect(made.id);
    preview(made);
    return true;
}

bool ReportListWindow::newReport(const QStringList& preticked) {
    // This is checked here as well as by the disabled button, because the method is public and can
    // be called directly with pre-ticked samples.
    if (!roles_.analyst) return false;
    return askReport(nullptr, preticked);
}

bool ReportListWindow::remakeSelected() {
    const reports::ReportRecord* r = selected();
    if (!reports::reportActionsFor(r, roles_).remake) return false;
    // The copy stays valid through askReport(), whose search() replaces reports_, which r points
    // into.
    const reports::ReportRecord report = *r;
    return askReport(&report, {});
}

ReportPreviewWindow* ReportListWindow::preview(const reports::ReportRecord& report) {
    // The QPointer turns null once a window is closed and deleted (WA_DeleteOnClose), so the next
    // preview of that report opens a fresh window; map entries themselves are never removed.
    QPointer<ReportPreviewWindow>& window = previews_[report.id];
    const bool fresh = !window;
    if (fresh) {
        window = new ReportPreviewWindow(report.id);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    // The file as it is now: a draft made again, or the report issued since.
    if (const Status shown = window->showFile(report.file); !shown) {
        ctx_.op.message({shown.error().message, window->windowTitle(), Icon::Exclamation});
        if (fresh) delete window.data();
        return nullptr;
    }
    if (show_)
        show_(window, window->designedSize());
    else {
        // Only a fresh window is resized, so one the person has already resized keeps its size.
        if (fresh) window->resize(window->designedSize());
        window->show();
        window->raise();
    }
    return window;
}

ReportPreviewWindow* ReportListWindow::previewSelected() {
    const reports::ReportRecord* r = selected();
    if (!reports::reportActionsFor(r, roles_).preview) return nullptr;
    return preview(*r);
}

bool ReportListWindow::reviewSelected() {
    const reports::ReportRecord* r = selected();
    if (!reports::reportActionsFor(r, roles_).review) return false;
    // The ID and title are taken before any step, since the step's search() replaces the record r
    // points into.
    const QString id = r->id;
    const QString title = QCoreApplication::translate("Reports", "Kontrola protokolu %1").arg(id);
    // The question defaults to No, so only an explicit Yes runs the review.
    const Answer answer =
        ctx_.op.message({QCoreApplication::translate(
                             "Reports", "Skontrolovali ste protokol %1 a súhlasíte s jeho obsahom?")
                             .arg(id),
                         title, Icon::Question, Buttons::YesNo, Answer::No});
    if (answer != Answer::Yes) return false;
    reports::ReportBook* book = bookForStep(title);
    if (!book) return false;
    return finishStep(book->review(id), title, id);
}

bool ReportListWindow::issueSelected() {
    const reports::ReportRecord* r = selected();
    if (!reports::reportActionsFor(r, roles_).issue) return false;
    const QString id = r->id;
    reports::ReportBook* book =
        bookForStep(QCoreApplication::translate("Reports", "Vydať a podpísať protokol %1").arg(id));
    if (!book) return false;
    // The dialog supplies the signing key and runs the issue through this callback; the book
    // pointer is the one bookForStep() just made.
    IssueReportDialog dialog(
        ctx_, id, [book, id](const reports::SigningKey& key) { return book->issue(id, key); },
        this);
    // The list is read again whether or not the report was issued.
    const bool issued = dialog.exec() == QDialog::Accepted && dialog.issued();
    search();
    reselect(id);
    return issued;
}

bool ReportListWindow::amendSelected() {
    const reports::ReportRecord* r = selected();
    if (!reports::reportActionsFor(r, roles_).amend) return false;
    const QString id = r->id;
    const QString title = QCoreApplication::translate("Reports", "Zmena protokolu %1").arg(id);
    std::optional<QString> reason;
    // Asks again until the reason is not blank; cancelling the input ends the amendment with
    // nothing changed.
    while (!reason) {
        const std::optional<QString> typed = ctx_.op.input(
            {QCoreApplication::translate("Reports", "Dôvod zmeny protokolu:"), title, QString()});
        if (!typed) return false;
        reason = reports::amendmentReason(*typed);
        if (!reason)
            ctx_.op.message({QCoreApplication::translate(
                                 "Reports", "Dôvod zmeny: zadajte, prečo sa vydaný protokol mení."),
                             title, Icon::Exclamation});
    }
    reports::ReportBook* book = bookForStep(title);
    if (!book) return false;
    return finishStep(book->amend(id, *reason), title, id);
}

}  // namespace rad

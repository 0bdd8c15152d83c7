/*
 * The sample reception window: filters at the top, a table of matching samples, and action buttons
 * below. search() turns the filter widgets into a ReceptionFilter, asks the book through queryFor,
 * and rebuilds the model in the order of samples_. Because rows follow samples_, selected() maps a
 * row straight to a Sample. Every action that changes data calls search() and then reselect(id),
 * so the same sample stays selected. Buttons are enabled from actionsFor on the selection, and
 * each action checks actionsFor again before acting. customers_ caches the customer list for names
 * in the table and on labels, and is refreshed after the customers dialog.
 */
#include "samples/sample_reception_window.h"

#include "core/context.h"
#include "core/date_text.h"
#include "core/refresh_when_activated_ui.h"
#include "records/records.h"
#include "samples/customers_dialog.h"
#include "samples/form_parts_ui.h"
#include "samples/reception_rules.h"
#include "samples/sample_dialog.h"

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

// The number of rows the window is sized to show when it opens (see designedSize).
constexpr int kDesignedRows = 15;
// Free texts (point, reason) are shown up to this many characters wide.
constexpr int kWidestText = 36;

// The order must match columnHeaders(), the cells built in search() and the typical[] widths in
// fitColumns().
enum ListColumn {
    IdColumn,
    CustomerColumn,
    PointColumn,
    SampledColumn,
    ReceivedColumn,
    DeterminationColumn,
    StateColumn,
    ReasonColumn,
    ColumnCount
};

QStringList columnHeaders() {
    return {QCoreApplication::translate("Samples", "ID"),
            QCoreApplication::translate("Samples", "Zákazník"),
            QCoreApplication::translate("Samples", "Miesto odberu"),
            QCoreApplication::translate("Samples", "Odobratá"),
            QCoreApplication::translate("Samples", "Prijatá"),
            QCoreApplication::translate("Samples", "Stanovenie"),
            QCoreApplication::translate("Samples", "Stav"),
            QCoreApplication::translate("Samples", "Dôvod")};
}

QPushButton* makeButton(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// A null time shows as an empty cell.
QString dateTimeText(const QDateTime& t) { return t.isValid() ? dates::formatTable(t) : QString(); }

}  // namespace

// book_ is built on *ctx.records, so the context must carry records when this window is made.
SampleReceptionWindow::SampleReceptionWindow(Context& ctx, Labels labels, QWidget* parent)
    : QWidget(parent), ctx_(ctx), book_(*ctx.records), labels_(std::move(labels)) {
    setObjectName(QStringLiteral("SampleReception"));
    setWindowTitle(QCoreApplication::translate("Samples", "Príjem vzoriek"));

    state_ = new QComboBox(this);
    state_->setObjectName(QStringLiteral("state"));
    // -1 stands for all states; search() sets a state filter only for data >= 0.
    state_->addItem(QCoreApplication::translate("Samples", "všetky"), -1);
    for (const samples::SampleState s : samples::allStates())
        state_->addItem(samples::stateText(s), int(s));
    customer_ = new QComboBox(this);
    customer_->setObjectName(QStringLiteral("customer"));
    customer_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("text"));
    text_->setPlaceholderText(
        QCoreApplication::translate("Samples", "časť ID, miesta odberu, označenia alebo poznámky"));
    const QDate today = ctx_.clock.localNow().date();
    fromOn_ = new QCheckBox(QCoreApplication::translate("Samples", "Prijatá od:"), this);
    fromOn_->setObjectName(QStringLiteral("fromOn"));
    from_ = new QDateEdit(today, this);
    from_->setObjectName(QStringLiteral("from"));
    toOn_ = new QCheckBox(QCoreApplication::translate("Samples", "do:"), this);
    toOn_->setObjectName(QStringLiteral("toOn"));
    to_ = new QDateEdit(today, this);
    to_->setObjectName(QStringLiteral("to"));
    for (QDateEdit* d : {from_, to_}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        // The dates start disabled and follow their checkboxes; search() reads the checkbox, not
        // the enabled state.
        d->setEnabled(false);
    }
    connect(fromOn_, &QCheckBox::toggled, from_, &QWidget::setEnabled);
    connect(toOn_, &QCheckBox::toggled, to_, &QWidget::setEnabled);
    auto* find = makeButton(QCoreApplication::translate("Samples", "Hľadať"), "search", this);
    connect(find, &QPushButton::clicked, this, &SampleReceptionWindow::search);
    connect(text_, &QLineEdit::returnPressed, this, &SampleReceptionWindow::search);
    // A pick list applies at once: it is the quickest way through a day's samples.
    connect(state_, &QComboBox::activated, this, &SampleReceptionWindow::search);
    connect(customer_, &QComboBox::activated, this, &SampleReceptionWindow::search);

    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(QCoreApplication::translate("Samples", "Stav:"), this), 0, 0);
    filters->addWidget(state_, 0, 1);
    filters->addWidget(new QLabel(QCoreApplication::translate("Samples", "Zákazník:"), this), 0, 2);
    filters->addWidget(customer_, 0, 3);
    filters->addWidget(new QLabel(QCoreApplication::translate("Samples", "Text:"), this), 0, 4);
    filters->addWidget(text_, 0, 5, 1, 2);
    auto* dates = new QHBoxLayout;
    dates->addWidget(fromOn_);
    dates->addWidget(from_);
    dates->addWidget(toOn_);
    dates->addWidget(to_);
    dates->addStretch(1);
    filters->addLayout(dates, 1, 0, 1, 6);
    filters->addWidget(find, 1, 6);
    filters->setColumnStretch(5, 1);

    model_ = new QStandardItemModel(0, ColumnCount, this);
    model_->setHorizontalHeaderLabels(columnHeaders());
    list_ = samples::recordList(this, model_, QStringLiteral("samples"));
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SampleReceptionWindow::updateButtons);
    connect(list_, &QAbstractItemView::doubleClicked, this, [this] { changeSelected(); });

    auto* add = makeButton(QCoreApplication::translate("Samples", "Nová vzorka"), "new", this);
    connect(add, &QPushButton::clicked, this, [this] { newSample(); });
    auto* change = makeButton(QCoreApplication::translate("Samples", "Zmeniť"), "change", this);
    connect(change, &QPushButton::clicked, this, [this] { changeSelected(); });
    auto* reject = makeButton(QCoreApplication::translate("Samples", "Odmietnuť…"), "reject", this);
    connect(reject, &QPushButton::clicked, this, [this] { rejectSelected(); });
    auto* cancel =
        makeButton(QCoreApplication::translate("Samples", "Zrušiť vzorku…"), "cancel", this);
    connect(cancel, &QPushButton::clicked, this, [this] { cancelSelected(); });
    auto* print =
        makeButton(QCoreApplication::translate("Samples", "Tlačiť štítok"), "print", this);
    connect(print, &QPushButton::clicked, this, [this] { printLabel(); });
    // Print appears only when a print function was given; PDF likewise depends on labels_.write.
    print->setVisible(bool(labels_.print));
    auto* pdf = makeButton(QCoreApplication::translate("Samples", "Štítok do PDF…"), "pdf", this);
    connect(pdf, &QPushButton::clicked, this, [this] { labelToPdf(); });
    pdf->setVisible(bool(labels_.write));
    auto* customers =
        makeButton(QCoreApplication::translate("Samples", "Zákazníci…"), "customers", this);
    connect(customers, &QPushButton::clicked, this, &SampleReceptionWindow::editCustomers);
    auto* report =
        makeButton(QCoreApplication::translate("Samples", "Nový protokol"), "report", this);
    connect(report, &QPushButton::clicked, this, [this] { newReport(); });
    // Hidden until setReportMaker supplies a maker.
    report->setVisible(false);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, change, reject, cancel, print, pdf, report}) buttons->addWidget(b);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    buttons->addWidget(status_, 1);
    buttons->addWidget(customers);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    refillCustomers();
    search();
    resize(designedSize());
    // Each time the window is activated, the list is searched again and the previous selection
    // kept by ID, so changes made elsewhere show up.
    new RefreshWhenActivated(this, [this] {
        const samples::Sample* s = selected();
        const QString id = s ? s->id : QString();
        search();
        reselect(id);
    });
}

SampleReceptionWindow::~SampleReceptionWindow() = default;

QPushButton* SampleReceptionWindow::button(const QString& name) const {
    return findChild<QPushButton*>(name);
}

void SampleReceptionWindow::refillCustomers() {
    // The chosen customer ID is remembered before the box is cleared. If that customer is gone,
    // findData gives -1 and max(0, ...) falls back to "všetci".
    const qlonglong chosen = customer_->currentData().toLongLong();
    customers_.clear();
    if (auto read = book_.customers()) customers_ = std::move(read).value();
    // Blocks the box's signals while it is rebuilt.
    const QSignalBlocker block(customer_);
    customer_->clear();
    // 0 stands for all customers; search() filters only on IDs > 0.
    customer_->addItem(QCoreApplication::translate("Samples", "všetci"), qlonglong(0));
    for (const samples::Customer& c : customers_) customer_->addItem(c.name, qlonglong(c.id));
    customer_->setCurrentIndex(std::max(0, customer_->findData(chosen)));
}

void SampleReceptionWindow::search() {
    samples::ReceptionFilter filter;
    if (const int s = state_->currentData().toInt(); s >= 0) filter.state = samples::SampleState(s);
    if (const qlonglong c = customer_->currentData().toLongLong(); c > 0) filter.customer = c;
    if (fromOn_->isChecked()) filter.from = from_->date();
    if (toOn_->isChecked()) filter.to = to_->date();
    // The text is always passed, empty or not; queryFor decides what an empty text means.
    filter.text = text_->text();
    Result<std::vector<samples::Sample>> found = book_.samples(samples::queryFor(filter));
    // On failure the table keeps its previous rows, and samples_ still matches them.
    if (!found) {
        // Said in the window, not in a box: the window searches again each
        // time it is activated, and a box would activate it.
        status_->setText(found.error().message);
        return;
    }
    status_->clear();
    samples_ = std::move(found).value();

    // Rows are rebuilt in samples_ order, the correspondence selected() relies on.
    model_->removeRows(0, model_->rowCount());
    for (const samples::Sample& s : samples_) {
        QString customer;
        // A linear scan of customers_. A customer not in the cache shows as an empty name.
        for (const samples::Customer& c : customers_) {
            if (c.id == s.customer) customer = c.name;
        }
        const QStringList cells = {s.id,
                                   customer,
                                   s.point,
                                   dateTimeText(s.sampled),
                                   dateTimeText(s.received),
                                   samples::determinationName(s.determination),
                                   samples::stateText(s.state),
                                   s.reason};
        QList<QStandardItem*> row;
        for (const QString& text : cells) {
            auto* item = new QStandardItem(text);
            // The tooltip carries the full text, since fitColumns may cut free-text columns
            // narrower than their content.
            item->setToolTip(text);
            row << item;
        }
        model_->appendRow(row);
    }
    fitColumns();
    updateButtons();
}

void SampleReceptionWindow::fitColumns() {
    // Three steps: fit to content, cap the free-text columns at 36 average characters, then raise
    // every column to its typical width plus padding.
    list_->resizeColumnsToContents();
    const QFontMetrics metrics = list_->fontMetrics();
    const int widest = kWidestText * metrics.averageCharWidth();
    for (const int c : {int(CustomerColumn), int(PointColumn), int(ReasonColumn)})
        list_->setColumnWidth(c, std::min(list_->columnWidth(c), widest));
    // Every column at least as wide as a typical entry, so that the window
    // opens wide enough before there is a sample to measure.
    int state = 0;
    // The widest translated state name, so that any state fits in the state column.
    for (const samples::SampleState s : samples::allStates())
        state = std::max(state, metrics.horizontalAdvance(samples::stateText(s)));
    const int pad = 2 * metrics.averageCharWidth();
    // Sample texts for each column, in ListColumn order. Column widths can only grow from these,
    // never shrink below them.
    const int typical[ColumnCount] = {metrics.horizontalAdvance(QStringLiteral("0000-0000-0000")),
                                      22 * metrics.averageCharWidth(),
                                      28 * metrics.averageCharWidth(),
                                      metrics.horizontalAdvance(QStringLiteral("00.00.0000 00:00")),
                                      metrics.horizontalAdvance(QStringLiteral("00.00.0000 00:00")),
                                      metrics.horizontalAdvance(QStringLiteral("226Ra")),
                                      state,
                                      22 * metrics.averageCharWidth()};
    for (int c = 0; c < ColumnCount; ++c)
        list_->setColumnWidth(c, std::max(list_->columnWidth(c), typical[c] + pad));
}

QSize SampleReceptionWindow::designedSize() const {
    return samples::recordListWindowSize(*this, *list_, kDesignedRows);
}

// The pointer goes into samples_, and the next search() invalidates it. Callers copy the ID before
// anything that may search again.
const samples::Sample* SampleReceptionWindow::selected() const {
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return nullptr;
    const int row = rows.front().row();
    // Guards against the selection and samples_ falling out of step.
    if (row < 0 || row >= int(samples_.size())) return nullptr;
    return &samples_[size_t(row)];
}

// An out-of-range row clears the selection instead.
void SampleReceptionWindow::select(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        list_->clearSelection();
        return;
    }
    list_->selectRow(row);
}

// After a search the old selection is gone. If `id` is not among the results (or is empty),
// nothing is selected and the buttons are set for no selection.
void SampleReceptionWindow::reselect(const QString& id) {
    for (size_t i = 0; i < samples_.size(); ++i) {
        if (samples_[i].id == id) {
            select(int(i));
            return;
        }
    }
    updateButtons();
}

// actionsFor decides from the selected sample, or from none, which actions apply.
void SampleReceptionWindow::updateButtons() {
    const samples::SampleActions can = samples::actionsFor(selected());
    button(QStringLiteral("change"))->setEnabled(can.change);
    button(QStringLiteral("reject"))->setEnabled(can.reject);
    button(QStringLiteral("cancel"))->setEnabled(can.cancel);
    button(QStringLiteral("print"))->setEnabled(can.label);
    button(QStringLiteral("pdf"))->setEnabled(can.label);
    button(QStringLiteral("report"))->setEnabled(can.report);
}

// An empty maker hides the report button again.
void SampleReceptionWindow::setReportMaker(ReportMaker maker) {
    reportMaker_ = std::move(maker);
    button(QStringLiteral("report"))->setVisible(bool(reportMaker_));
}

bool SampleReceptionWindow::newReport() {
    const samples::Sample* s = selected();
    if (!reportMaker_ || !samples::actionsFor(s).report) return false;
    // The ID is copied because search() below invalidates `s`.
    const QString id = s->id;
    const bool made = reportMaker_({id});
    // The report's samples stay evaluated until it is issued; the list shows them as they are.
    search();
    reselect(id);
    return made;
}

bool SampleReceptionWindow::newSample() {
    SampleDialog dialog(ctx_, book_, std::nullopt, this);
    // Cancelled, or accepted without a stored sample: the list is left as it is.
    if (dialog.exec() != QDialog::Accepted || !dialog.saved()) return false;
    search();
    reselect(dialog.saved()->id);
    return true;
}

bool SampleReceptionWindow::changeSelected() {
    const samples::Sample* s = selected();
    if (!samples::actionsFor(s).change) return false;
    // The dialog gets its own copy of the sample, so the pointer is not used after the dialog
    // opens.
    SampleDialog dialog(ctx_, book_, *s, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.saved()) return false;
    search();
    reselect(dialog.saved()->id);
    return true;
}

// Asks until a reason with non-blank text is given, repeating the prompt after a warning. Returns
// the trimmed text, or nullopt when the operator cancels.
std::optional<QString> SampleReceptionWindow::askReason(const QString& title) {
    for (;;) {
        std::optional<QString> reason = ctx_.op.input(
            {QCoreApplication::translate("Samples", "Dôvod (povinný):"), title, QString()});
        if (!reason) return std::nullopt;
        if (!reason->trimmed().isEmpty()) return reason->trimmed();
        ctx_.op.message({QCoreApplication::translate("Samples", "Dôvod: zadajte, prečo."), title,
                         Icon::Exclamation});
    }
}

// Shared end of reject and cancel: a refusal is shown with the book's message, and success
// refreshes the list and selects the changed sample.
bool SampleReceptionWindow::finishRefusable(const Result<samples::Sample>& done,
                                            const QString& title) {
    if (!done) {
        ctx_.op.message({done.error().message, title, Icon::Exclamation});
        return false;
    }
    search();
    reselect(done->id);
    return true;
}

bool SampleReceptionWindow::rejectSelected() {
    const samples::Sample* s = selected();
    if (!samples::actionsFor(s).reject) return false;
    // Copied before the prompt, since the list may be searched again while the input box has
    // focus.
    const QString id = s->id;
    const QString title = QCoreApplication::translate("Samples", "Odmietnutie vzorky %1").arg(id);
    const std::optional<QString> reason = askReason(title);
    if (!reason) return false;
    return finishRefusable(book_.reject(id, *reason), title);
}

bool SampleReceptionWindow::cancelSelected() {
    const samples::Sample* s = selected();
    if (!samples::actionsFor(s).cancel) return false;
    const QString id = s->id;
    const QString title = QCoreApplication::translate("Samples", "Zrušenie vzorky %1").arg(id);
    const std::optional<QString> reason = askReason(title);
    if (!reason) return false;
    return finishRefusable(book_.cancel(id, *reason), title);
}

bool SampleReceptionWindow::printLabel() {
    const samples::Sample* s = selected();
    if (!labels_.print || !samples::actionsFor(s).label) return false;
    // A single label; the print function receives a list of labels and this window as parent.
    const Status printed = labels_.print({labelOf(*s)}, this);
    if (!printed) {
        ctx_.op.message({printed.error().message, windowTitle(), Icon::Exclamation});
        return false;
    }
    return true;
}

bool SampleReceptionWindow::labelToPdf() {
    const samples::Sample* s = selected();
    if (!labels_.write || !samples::actionsFor(s).label) return false;
    // A copy, because the file dialog can reactivate the window, and that search would invalidate
    // `s`.
    const samples::Sample sample = *s;
    FileDialog prompt;
    prompt.mode = FileDialogMode::Save;
    prompt.title = QCoreApplication::translate("Samples", "Štítok do PDF");
    prompt.folder = ctx_.programFolder;
    prompt.filter = QStringLiteral("PDF|*.pdf|PNG|*.png");
    // Slashes in the ID become hyphens for the suggested file name: "X/12" gives "X-12.pdf".
    prompt.fileName = QString(sample.id).replace(u'/', u'-') + QStringLiteral(".pdf");
    const QString path = ctx_.op.chooseFile(prompt);
    if (path.isEmpty()) return false;
    const Status written = labels_.write(labelOf(sample), path);
    if (!written) {
        ctx_.op.message({written.error().message, prompt.title, Icon::Exclamation});
        return false;
    }
    return true;
}

samples::LabelContent SampleReceptionWindow::labelOf(const samples::Sample& sample) const {
    // A customer missing from the cache still carries the sample's customer ID, with empty name
    // and other fields.
    samples::Customer customer;
    customer.id = sample.customer;
    for (const samples::Customer& c : customers_) {
        if (c.id == sample.customer) customer = c;
    }
    return samples::labelContentFor(sample, customer);
}

// After the dialog both the customer list and the samples are reread, so renamed or new customers
// appear in the filter and the table.
void SampleReceptionWindow::editCustomers() {
    CustomersDialog dialog(ctx_, book_, this);
    dialog.exec();
    refillCustomers();
    const samples::Sample* s = selected();
    const QString id = s ? s->id : QString();
    search();
    reselect(id);
}

}  // namespace rad

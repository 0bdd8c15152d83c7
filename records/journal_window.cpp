/*
 * Lists the journal entries that the records store returns for the filters, and shows the selected
 * entry in one of three stacked views. search() builds a query from the filter fields, asks the
 * current reader for journal rows, turns them into lines_, and refills the list model in the same
 * order. Selecting a list row calls showEntry with that row number, which indexes lines_ directly,
 * so the model rows and lines_ must stay aligned and unsorted. only_ narrows a search to one row's
 * history: showQuery sets it, the all-rows button clears it, and it otherwise persists across
 * searches. exportCsv writes lines_ as the last search left them.
 */
#include "records/journal_window.h"

#include "core/context.h"
#include "core/file_io.h"
#include "records/records.h"
#include "records/records_export.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace rad {

namespace {

// The first item of the kind box carries no data; queryFromFields treats index 0 as "no kind
// filter".
QString kAllKinds() { return QCoreApplication::translate("Records", "všetky"); }

// Every list cell is read-only, so the table cannot be edited in place.
QStandardItem* item(const QString& text) {
    auto* i = new QStandardItem(text);
    i->setEditable(false);
    return i;
}

// Numbers are right-aligned so their digits line up down a column.
QStandardItem* numberItem(qint64 n) {
    QStandardItem* i = item(QString::number(n));
    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// A route or row; an entry about the whole file has none, and shows none.
QStandardItem* placeItem(qint64 n) { return n > 0 ? numberItem(n) : item(QString()); }

}  // namespace

// Both date fields start at today's date but count as filters only while their checkbox is
// checked.
JournalWindow::JournalWindow(Context& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("Journal"));
    setWindowTitle(QCoreApplication::translate("Records", "Denník zmien"));

    const QDate today = QDate::currentDate();
    sinceOn_ = new QCheckBox(QCoreApplication::translate("Records", "Od:"), this);
    sinceOn_->setObjectName(QStringLiteral("sinceOn"));
    since_ = new QDateEdit(today, this);
    since_->setObjectName(QStringLiteral("since"));
    untilOn_ = new QCheckBox(QCoreApplication::translate("Records", "Do:"), this);
    untilOn_->setObjectName(QStringLiteral("untilOn"));
    until_ = new QDateEdit(today, this);
    until_->setObjectName(QStringLiteral("until"));
    // The date edits start disabled to match their unchecked boxes; the toggled connections below
    // keep the two in step.
    for (QDateEdit* d : {since_, until_}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        d->setEnabled(false);
    }
    connect(sinceOn_, &QCheckBox::toggled, since_, &QWidget::setEnabled);
    connect(untilOn_, &QCheckBox::toggled, until_, &QWidget::setEnabled);
    file_ = new QLineEdit(this);
    file_->setObjectName(QStringLiteral("file"));
    file_->setPlaceholderText(QCoreApplication::translate("Records", "meno alebo cesta súboru"));
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("kind"));
    kind_->addItem(kAllKinds());
    // Shown as words; the filter is the kind's name.
    for (const QString& name : records::entryKindNames())
        kind_->addItem(records::entryKindText(name), name);
    auto* find = new QPushButton(QCoreApplication::translate("Records", "Hľadať"), this);
    find->setObjectName(QStringLiteral("search"));
    find->setDefault(true);
    connect(find, &QPushButton::clicked, this, &JournalWindow::search);
    // Enter in the file field searches just as the button does.
    connect(file_, &QLineEdit::returnPressed, this, &JournalWindow::search);

    auto* filters = new QHBoxLayout;
    filters->addWidget(sinceOn_);
    filters->addWidget(since_);
    filters->addWidget(untilOn_);
    filters->addWidget(until_);
    filters->addWidget(new QLabel(QCoreApplication::translate("Records", "Súbor:"), this));
    filters->addWidget(file_, 1);
    filters->addWidget(new QLabel(QCoreApplication::translate("Records", "Druh:"), this));
    filters->addWidget(kind_);
    filters->addWidget(find);

    rowLabel_ = new QLabel(this);
    rowLabel_->setObjectName(QStringLiteral("rowHistory"));
    allRows_ = new QPushButton(QCoreApplication::translate("Records", "Všetky riadky"), this);
    allRows_->setObjectName(QStringLiteral("allRows"));
    // Clearing only_ before searching drops the row-history narrowing but keeps every other filter
    // as it stands.
    connect(allRows_, &QPushButton::clicked, this, [this] {
        only_.reset();
        search();
    });
    auto* rowLine = new QHBoxLayout;
    rowLine->addWidget(rowLabel_, 1);
    rowLine->addWidget(allRows_);

    model_ = new QStandardItemModel(this);
    // The exports keep the headers' source texts; the screen translates them.
    QStringList headers = records::journalHeaders();
    // The header's source text is the translation key; a text with no translation comes back
    // unchanged.
    for (QString& h : headers) h = QCoreApplication::translate("Records", h.toUtf8().constData());
    model_->setHorizontalHeaderLabels(headers);
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("entries"));
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    // The model row number is used as the index into lines_, which is valid only while rows are
    // appended in lines_ order.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showEntry(current.row()); });

    // The five columns match the five texts that showEntry puts in each row of a cell change.
    cells_ = new QTableWidget(0, 5, this);
    cells_->setObjectName(QStringLiteral("cells"));
    cells_->setHorizontalHeaderLabels({QCoreApplication::translate("Records", "Trasa"),
                                       QCoreApplication::translate("Records", "Riadok"),
                                       QCoreApplication::translate("Records", "Stĺpec"),
                                       QCoreApplication::translate("Records", "Pôvodná hodnota"),
                                       QCoreApplication::translate("Records", "Nová hodnota")});
    cells_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cells_->verticalHeader()->hide();
    cells_->horizontalHeader()->setStretchLastSection(true);
    // The three columns match the what/old/new texts of a value change.
    values_ = new QTableWidget(0, 3, this);
    values_->setObjectName(QStringLiteral("values"));
    values_->setHorizontalHeaderLabels({QCoreApplication::translate("Records", "Hodnota"),
                                        QCoreApplication::translate("Records", "Pôvodná hodnota"),
                                        QCoreApplication::translate("Records", "Nová hodnota")});
    values_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    values_->verticalHeader()->hide();
    values_->horizontalHeader()->setStretchLastSection(true);
    details_ = new QPlainTextEdit(this);
    details_->setObjectName(QStringLiteral("details"));
    details_->setReadOnly(true);
    // The order of the stacked pages is not relied on; showEntry picks its page by widget.
    entryView_ = new QStackedWidget(this);
    auto* entryView = entryView_;
    entryView->setObjectName(QStringLiteral("entryView"));
    entryView->addWidget(cells_);
    entryView->addWidget(values_);
    entryView->addWidget(details_);
    // The selected entry's summary, whole, however narrow its column is.
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* entry = new QWidget(this);
    auto* entryLayout = new QVBoxLayout(entry);
    entryLayout->setContentsMargins(0, 0, 0, 0);
    entryLayout->addWidget(summary_);
    entryLayout->addWidget(entryView, 1);

    // The list takes three parts of the height and the entry view two.
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(list_);
    split->addWidget(entry);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    auto* exportButton =
        new QPushButton(QCoreApplication::translate("Records", "Export do CSV"), this);
    exportButton->setObjectName(QStringLiteral("exportCsv"));
    connect(exportButton, &QPushButton::clicked, this, [this] { exportCsv(); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(exportButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(rowLine);
    layout->addWidget(split, 1);
    layout->addLayout(bottom);
    // The row-history line stays hidden until search() runs with only_ set.
    rowLabel_->hide();
    allRows_->hide();
    resize(1100, 620);
}

JournalWindow::~JournalWindow() = default;

// Sums the present widths of every column but the last, then adds the larger of the last column's
// content hint and its header hint, because that column stretches. The frame on both sides, the
// vertical scrollbar and the layout margins are added on top. Example: other columns 700, summary
// hint 500, frame 1, scrollbar 15, margins 9 each give 2+700+500+15+18 = 1235. The result is never
// narrower than the present width, and the height is left as it is.
QSize JournalWindow::designedSize() const {
    const QHeaderView* header = list_->horizontalHeader();
    const int last = header->count() - 1;
    int columns = 0;
    for (int c = 0; c < last; ++c) columns += header->sectionSize(c);
    // The summary stretches: its contents' width, not its present one.
    const QAbstractItemView* view = list_;  // QTableView hides the width its rows ask for
    columns += std::max(view->sizeHintForColumn(last), header->sectionSizeHint(last));
    const int listWidth =
        2 * list_->frameWidth() + columns + list_->verticalScrollBar()->sizeHint().width();
    const QMargins m = layout()->contentsMargins();
    return {std::max(width(), listWidth + m.left() + m.right()), height()};
}

// Each filter is set from the query; when a date is absent, only its checkbox is unchecked and the
// date field keeps its old value.
void JournalWindow::showQuery(const records::JournalQuery& query,
                              const std::optional<records::RowRef>& only) {
    sinceOn_->setChecked(query.since.has_value());
    if (query.since) since_->setDate(*query.since);
    untilOn_->setChecked(query.until.has_value());
    if (query.until) until_->setDate(*query.until);
    file_->setText(query.file.value_or(QString()));
    // A kind the box does not hold makes findData return -1, which max turns into index 0, the
    // no-kind-filter item.
    kind_->setCurrentIndex(query.kind ? std::max(0, kind_->findData(*query.kind)) : 0);
    // only_ is set before search() so the row history applies to this search.
    only_ = only;
    search();
}

records::JournalQuery JournalWindow::queryFromFields() const {
    records::JournalQuery query;
    if (sinceOn_->isChecked()) query.since = since_->date();
    if (untilOn_->isChecked()) query.until = until_->date();
    // The trimmed field text goes through journalFileFilter with the program folder; an empty
    // result means no file filter.
    const QString file = records::journalFileFilter(ctx_.programFolder, file_->text().trimmed());
    if (!file.isEmpty()) query.file = file;
    // Items past index 0 carry the kind's name as data, which is what the store filters on.
    if (kind_->currentIndex() > 0) query.kind = kind_->currentData().toString();
    return query;
}

void JournalWindow::search() {
    // lines_ is emptied first, so every failure path below leaves an empty list and showEntry
    // finds no stale entry.
    lines_.clear();
    const bool rowHistory = only_.has_value();
    rowLabel_->setVisible(rowHistory);
    allRows_->setVisible(rowHistory);
    if (only_)
        rowLabel_->setText(QCoreApplication::translate("Records", "História riadku %1 trasy %2")
                               .arg(only_->row)
                               .arg(only_->route));

    const records::JournalQuery query = queryFromFields();
    const records::Reading reading = ctx_.records ? ctx_.records->reading() : records::Reading{};
    records::RecordsReader* store = reading.reader;
    QString message;
    if (!store) {
        message = QCoreApplication::translate(
            "Records", "Žiadne záznamy: technické záznamy nie sú k dispozícii.");
    } else if (only_ && !query.file) {
        message = QCoreApplication::translate(
            "Records", "Tabuľky nie sú zo súboru výsledkov: história riadku nie je známa.");
    } else if (const auto rows = store->journalRows(query); !rows) {
        message = QCoreApplication::translate("Records", "Denník sa nepodarilo prečítať: %1")
                      .arg(rows.error().message);
    } else {
        // only_ is passed along so the lines can be limited to that row's history.
        lines_ = records::journalLines(rows.value(), only_);
        message = QCoreApplication::translate("Records", "Záznamov: %1").arg(lines_.size());
        // When the reading is offline, a note is appended to the count.
        if (reading.offline) message += QStringLiteral(" (%1)").arg(records::offlineSearchNote());
    }

    // The model is cleared on every path, so on an error it shows the same empty list as lines_.
    model_->removeRows(0, model_->rowCount());
    for (const records::JournalLine& l : lines_) {
        QStandardItem* summary = item(l.summary);
        summary->setToolTip(l.summary);
        // The cell order must follow the order of journalHeaders, which set the column titles.
        model_->appendRow({numberItem(l.seq), item(l.local), item(l.user),
                           item(records::entryKindText(l.kind)), item(l.file), placeItem(l.route),
                           placeItem(l.row), summary});
    }
    status_->setText(message);
    list_->resizeColumnsToContents();
    // Selecting the first row fires currentRowChanged, which shows that entry; with nothing
    // listed, showEntry(-1) clears the entry views instead.
    if (!lines_.empty())
        list_->setCurrentIndex(model_->index(0, 0));
    else
        showEntry(-1);
}

void JournalWindow::showEntry(int line) {
    // All views are cleared before the range check, so -1 or any stale index leaves them blank.
    cells_->setRowCount(0);
    values_->setRowCount(0);
    details_->clear();
    summary_->clear();
    if (line < 0 || line >= int(lines_.size())) return;
    const records::JournalLine& l = lines_[size_t(line)];
    summary_->setText(l.summary);
    // Value changes are parsed only for kinds that list values.
    const std::vector<records::ValueChange> values = records::listsValues(l.kind)
                                                         ? records::valueChanges(l.details)
                                                         : std::vector<records::ValueChange>{};
    // Cell-listing kinds take precedence, then non-empty value changes, and otherwise the plain
    // details; a value-listing kind with no values therefore falls through to the details.
    if (records::listsCells(l.kind)) {
        entryView_->setCurrentWidget(cells_);
        const std::vector<records::CellChange> changes = records::entryCells(l.details, only_);
        cells_->setRowCount(int(changes.size()));
        for (int r = 0; r < int(changes.size()); ++r) {
            const records::CellChange& c = changes[size_t(r)];
            // Row 0 holds the headers: their texts are shown as the tables show them.
            const auto shown = [&c](const QString& text) {
                return c.row == 0 ? records::columnText(text) : text;
            };
            // The order matches the five column headers set on cells_.
            const QString texts[] = {QString::number(c.route), QString::number(c.row),
                                     records::columnText(c.header), shown(c.oldText),
                                     shown(c.newText)};
            for (int col = 0; col < 5; ++col)
                cells_->setItem(r, col, new QTableWidgetItem(texts[col]));
        }
        cells_->resizeColumnsToContents();
    } else if (!values.empty()) {
        entryView_->setCurrentWidget(values_);
        values_->setRowCount(int(values.size()));
        for (int r = 0; r < int(values.size()); ++r) {
            const records::ValueChange& v = values[size_t(r)];
            const QString texts[] = {v.what, v.oldText, v.newText};
            for (int col = 0; col < 3; ++col)
                values_->setItem(r, col, new QTableWidgetItem(texts[col]));
        }
        values_->resizeColumnsToContents();
    } else {
        entryView_->setCurrentWidget(details_);
        // Each detail becomes one line of the read-only text.
        details_->setPlainText(records::detailLines(l.details).join(u'\n'));
    }
}

bool JournalWindow::exportCsv() {
    // The CSV is built once from the listed entries; the write callback then writes those bytes
    // atomically to the chosen path, and the result is exportList's.
    const QByteArray bytes = records::journalCsv(lines_);
    return records::exportList(
        ctx_,
        {.title = QCoreApplication::translate("Records", "Export denníka zmien"),
         .filter = records::csvFilter(),
         .write = [&bytes](const QString& path) { return fileio::writeAtomically(path, bytes); }});
}

}  // namespace rad

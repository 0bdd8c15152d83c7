/*
 * Builds the results register: filter fields at the top, the table of rows, then a status line and
 * the export buttons. search() turns the fields into a query, and run() sends it to the store in
 * ctx_.records, refills the model, keeps the current row and refreshes the pick lists. refresh()
 * runs the last query again only when the records' journal heads have changed. Model row i always
 * shows rows_[i]; both the double-click and the current-row lookup rely on this. The exports write
 * rows_ as last found.
 */
#include "records/register_window.h"

#include "core/context.h"
#include "core/file_io.h"
#include "core/refresh_when_activated_ui.h"
#include "records/records.h"
#include "records/records_export.h"
#include "records/register_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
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
#include <tuple>

namespace rad {

namespace {

// A field with only spaces gives nullopt, which means no filter.
std::optional<QString> fieldText(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return std::nullopt;
    return text;
}

// The box is editable so any text can be typed, and NoInsert stops Enter from adding that text as
// an entry.
QComboBox* pickBox(const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setMinimumContentsLength(10);
    return box;
}

// The entries of a pick list, keeping what the field holds.
void refill(QComboBox* box, const QStringList& entries) {
    // The typed text is saved first because clear() empties it. Signals are blocked so that
    // clearing and refilling fire no change signals.
    const QString typed = box->currentText();
    box->blockSignals(true);
    box->clear();
    // Index 0 is kept empty; queryFromFields skips it when it matches typed text.
    box->addItem(QString());  // no filter
    box->addItems(entries);
    box->setCurrentIndex(0);
    box->setEditText(typed);
    box->blockSignals(false);
}

// About as many rows as a person takes in at a glance.
constexpr int kDesignedRows = 20;
// The widest a column of free text (a path, a description) takes, in
// average characters, so that one long text does not push the others out.
constexpr int kWidestText = 28;

// Makes one read-only item per column, in RegisterColumn order, so item c sits under header c.
QList<QStandardItem*> rowItems(const records::RegisterRow& r) {
    QList<QStandardItem*> items;
    for (int c = 0; c < int(records::RegisterColumn::Count); ++c) {
        const records::RegisterValue v = records::registerValue(r, records::RegisterColumn(c));
        auto* i = new QStandardItem(v.text);
        i->setEditable(false);
        // A long path or description is shortened in its column; the whole
        // text is a pointer's rest away.
        if (v.type == records::RegisterValue::Type::Text) i->setToolTip(v.text);
        // Number cells are right-aligned so that their digits line up.
        if (v.type == records::RegisterValue::Type::Number)
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        items << i;
    }
    return items;
}

}  // namespace

RegisterWindow::RegisterWindow(Context& ctx, XlsxWriter writeXlsx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), writeXlsx_(std::move(writeXlsx)) {
    setObjectName(QStringLiteral("Register"));
    setWindowTitle(QCoreApplication::translate("Records", "Register výsledkov"));

    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("text"));
    text_->setPlaceholderText(
        QCoreApplication::translate("Records", "časť kódu vzorky alebo popisu"));
    kind_ = pickBox("kind", this);
    chamber_ = pickBox("chamber", this);
    // Both dates start at today and stay disabled until their checkbox is ticked; queryFromFields
    // reads a date only when its box is checked.
    const QDate today = QDate::currentDate();
    fromOn_ = new QCheckBox(QCoreApplication::translate("Records", "Od:"), this);
    fromOn_->setObjectName(QStringLiteral("fromOn"));
    from_ = new QDateEdit(today, this);
    from_->setObjectName(QStringLiteral("from"));
    toOn_ = new QCheckBox(QCoreApplication::translate("Records", "Do:"), this);
    toOn_->setObjectName(QStringLiteral("toOn"));
    to_ = new QDateEdit(today, this);
    to_->setObjectName(QStringLiteral("to"));
    for (QDateEdit* d : {from_, to_}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        d->setEnabled(false);
        d->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    connect(fromOn_, &QCheckBox::toggled, from_, &QWidget::setEnabled);
    connect(toOn_, &QCheckBox::toggled, to_, &QWidget::setEnabled);
    auto* find = new QPushButton(QCoreApplication::translate("Records", "Hľadať"), this);
    find->setObjectName(QStringLiteral("search"));
    find->setDefault(true);
    connect(find, &QPushButton::clicked, this, &RegisterWindow::search);
    // lineEdit() exists for the pick boxes because pickBox makes them editable.
    for (QLineEdit* field : {text_, kind_->lineEdit(), chamber_->lineEdit()})
        connect(field, &QLineEdit::returnPressed, this, &RegisterWindow::search);

    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(QCoreApplication::translate("Records", "Text:"), this), 0, 0);
    filters->addWidget(text_, 0, 1, 1, 3);
    filters->addWidget(new QLabel(QCoreApplication::translate("Records", "Druh:"), this), 0, 4);
    filters->addWidget(kind_, 0, 5);
    filters->addWidget(new QLabel(QCoreApplication::translate("Records", "Komora:"), this), 0, 6);
    filters->addWidget(chamber_, 0, 7);
    auto* dates = new QHBoxLayout;
    dates->addWidget(from_);
    dates->addWidget(toOn_);
    dates->addWidget(to_);
    dates->addStretch(1);
    filters->addWidget(fromOn_, 1, 0);
    filters->addLayout(dates, 1, 1, 1, 3);
    filters->addWidget(find, 1, 7);
    filters->setColumnStretch(1, 1);

    model_ = new QStandardItemModel(this);
    // The exports keep the headers' source texts; the screen translates them
    // and gives them their units.
    QStringList headers = records::registerScreenHeaders();
    for (QString& h : headers) {
        // The translation is looked up by the header's UTF-8 source text, the same text the
        // exports keep.
        h = QCoreApplication::translate("Records", h.toUtf8().constData());
        // The unit on a line of its own: nineteen columns need their width.
        h.replace(QStringLiteral(" ["), QStringLiteral("\n["));
    }
    model_->setHorizontalHeaderLabels(headers);
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("rows"));
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->verticalHeader()->hide();
    // A path keeps its start and its file name when shortened, on one line.
    list_->setTextElideMode(Qt::ElideMiddle);
    list_->setWordWrap(false);
    connect(list_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // rows_ and the model are filled in the same order, so the row number indexes rows_
        // directly; the bounds check guards against a mismatch.
        if (!index.isValid() || index.row() >= int(rows_.size())) return;
        const records::RegisterRow& r = rows_[size_t(index.row())];
        QString station;
        // Without a server, station stays empty, so only rows with no station count as this
        // station's rows.
        if (ctx_.records && ctx_.records->server()) station = ctx_.records->server()->station;
        if (!records::isOwnRow(r, station)) {
            status_->setText(records::otherStationText(r));
            return;
        }
        emit openRequested(r.file, r.route, r.row);
    });

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    auto* csvButton =
        new QPushButton(QCoreApplication::translate("Records", "Export do CSV"), this);
    csvButton->setObjectName(QStringLiteral("exportCsv"));
    connect(csvButton, &QPushButton::clicked, this, [this] { exportCsv(); });
    auto* xlsxButton =
        new QPushButton(QCoreApplication::translate("Records", "Export do MS Excel"), this);
    xlsxButton->setObjectName(QStringLiteral("exportXlsx"));
    // Without a writer, the xlsx button stays disabled for the window's whole life.
    xlsxButton->setEnabled(bool(writeXlsx_));
    connect(xlsxButton, &QPushButton::clicked, this, [this] { exportXlsx(); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(csvButton);
    bottom->addWidget(xlsxButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(list_, 1);
    layout->addLayout(bottom);
    // The window is filled in this order: pick lists, then columns sized to the headers of the
    // empty list, then the size built from those widths.
    refillPickLists();
    fitColumns();
    resize(designedSize());
    // refresh() does nothing until a first search has set lastQuery_.
    new RefreshWhenActivated(this, [this] { refresh(); });
}

RegisterWindow::~RegisterWindow() = default;

// The lists are refilled at once, so the registry's chamber names show before any search.
void RegisterWindow::setChamberNames(NameList names) {
    chamberNames_ = std::move(names);
    refillPickLists();
}

// Kinds and chambers of the listed rows are added to the fixed lists; empty ones and case
// duplicates are dropped by pickList.
void RegisterWindow::refillPickLists() {
    QStringList kinds;
    QStringList chambers;
    for (const records::RegisterRow& r : rows_) {
        kinds << r.kind;
        chambers << r.chamber;
    }
    refill(kind_, records::pickList(records::registerRowKinds(), kinds));
    // With no chamberNames_ set, the chamber list holds only the chambers of the listed rows.
    refill(chamber_, records::pickList(chamberNames_ ? chamberNames_() : QStringList(), chambers));
}

// Example: with an average character width of 7 px, the limit is 28 × 7 = 196 px. Only File and
// Description are capped; narrower columns keep their content width.
void RegisterWindow::fitColumns() {
    list_->resizeColumnsToContents();
    const int widest = kWidestText * list_->fontMetrics().averageCharWidth();
    for (records::RegisterColumn c :
         {records::RegisterColumn::File, records::RegisterColumn::Description}) {
        if (list_->columnWidth(int(c)) > widest) list_->setColumnWidth(int(c), widest);
    }
}

// Width is the sum of all column widths plus both frames and a vertical scroll bar. Height is the
// header, 20 default-height rows and a horizontal scroll bar. `around` is the layout's hint minus
// the list's hint, meaning the room the filters and bottom bar take. The max() keeps the result no
// smaller than the layout's own hint.
QSize RegisterWindow::designedSize() const {
    const QHeaderView* header = list_->horizontalHeader();
    int columns = 0;
    for (int c = 0; c < header->count(); ++c) columns += header->sectionSize(c);
    const int frame = 2 * list_->frameWidth();
    const int listWidth = frame + columns + list_->verticalScrollBar()->sizeHint().width();
    const int listHeight = frame + header->sizeHint().height() +
                           kDesignedRows * list_->verticalHeader()->defaultSectionSize() +
                           list_->horizontalScrollBar()->sizeHint().height();
    const QMargins m = layout()->contentsMargins();
    const QSize around = layout()->sizeHint() - list_->sizeHint();
    return {std::max(layout()->sizeHint().width(), listWidth + m.left() + m.right()),
            std::max(layout()->sizeHint().height(), around.height() + listHeight)};
}

// Example: stations A at 12 and B at 7 give "A:12;B:7". Without a store, or when the heads cannot
// be read, the result is empty.
QString RegisterWindow::recordsStamp() const {
    const records::Reading reading = ctx_.records ? ctx_.records->reading() : records::Reading{};
    if (!reading.reader) return {};
    const auto heads = reading.reader->journalHeads();
    if (!heads) return {};
    QStringList stamp;
    for (const records::JournalHead& h : heads.value())
        stamp << h.station + u':' + QString::number(h.seq);
    return stamp.join(u';');
}

void RegisterWindow::refresh() {
    if (!lastQuery_) return;
    const QString stamp = recordsStamp();
    // A store that cannot be read says so in the search itself.
    if (!stamp.isEmpty() && stamp == stamp_) return;
    run(*lastQuery_);
}

records::RegisterQuery RegisterWindow::queryFromFields() const {
    records::RegisterQuery query;
    query.text = fieldText(text_->text());
    // A typed kind or chamber takes the pick list's spelling, so that letters
    // the store would not fold (č, Č) match too.
    const auto picked = [](const QComboBox* box) -> std::optional<QString> {
        const std::optional<QString> typed = fieldText(box->currentText());
        if (!typed) return std::nullopt;
        QStringList entries;
        // The loop starts at 1 to skip the empty no-filter entry.
        for (int i = 1; i < box->count(); ++i) entries << box->itemText(i);
        return records::pickListEntry(entries, *typed);
    };
    query.kind = picked(kind_);
    query.chamber = picked(chamber_);
    if (fromOn_->isChecked()) query.from = from_->date();
    if (toOn_->isChecked()) query.to = to_->date();
    return query;
}

void RegisterWindow::search() { run(queryFromFields()); }

void RegisterWindow::run(const records::RegisterQuery& query) {
    // The query is kept even when the store fails, so the next refresh tries it again.
    lastQuery_ = query;
    // Taken before the search: a write in between shows at the next refresh.
    stamp_ = recordsStamp();
    // The list keeps its place on the row that was current.
    std::optional<std::tuple<QString, QString, int, int>> current;
    if (const QModelIndex i = list_->currentIndex(); i.isValid() && i.row() < int(rows_.size())) {
        const records::RegisterRow& r = rows_[size_t(i.row())];
        current = std::make_tuple(r.station, r.file, r.route, r.row);
    }
    rows_.clear();
    const records::Reading reading = ctx_.records ? ctx_.records->reading() : records::Reading{};
    records::RecordsReader* store = reading.reader;
    QString message;
    if (!store) {
        message = QCoreApplication::translate(
            "Records", "Žiadne záznamy: technické záznamy nie sú k dispozícii.");
    } else if (auto found = store->searchRegister(query); !found) {
        message = QCoreApplication::translate("Records", "Register sa nepodarilo prečítať: %1")
                      .arg(found.error().message);
    } else {
        rows_ = std::move(found.value());
        message = QCoreApplication::translate("Records", "Riadkov: %1").arg(rows_.size());
        // When reading offline, a note is added to the count.
        if (reading.offline) message += QStringLiteral(" (%1)").arg(records::offlineSearchNote());
    }
    // removeRows keeps the header labels, which clear() would drop.
    model_->removeRows(0, model_->rowCount());
    for (const records::RegisterRow& r : rows_) model_->appendRow(rowItems(r));
    fitColumns();
    status_->setText(message);
    if (current) {
        for (size_t i = 0; i < rows_.size(); ++i) {
            const records::RegisterRow& r = rows_[i];
            if (std::make_tuple(r.station, r.file, r.route, r.row) == *current) {
                list_->setCurrentIndex(model_->index(int(i), 0));
                break;
            }
        }
    }
    // The lists are refilled after the rows change, so newly found kinds and chambers are offered
    // and typed text is kept.
    refillPickLists();
}

bool RegisterWindow::exportCsv() {
    // The export writes rows_ as last found, without searching again, with numbers using the
    // context's decimal separator.
    const QByteArray bytes = records::registerCsv(rows_, ctx_.decimalSeparator);
    return records::exportList(
        ctx_,
        {.title = QCoreApplication::translate("Records", "Export registra výsledkov"),
         .filter = records::csvFilter(),
         .write = [&bytes](const QString& path) { return fileio::writeAtomically(path, bytes); }});
}

bool RegisterWindow::exportXlsx() {
    // Returns false when no writer was given.
    if (!writeXlsx_) return false;
    return records::exportList(
        ctx_, {.title = QCoreApplication::translate("Records", "Export registra výsledkov"),
               .filter = records::xlsxFilter(),
               .write = [this](const QString& path) { return writeXlsx_(path, rows_); }});
}

}  // namespace rad

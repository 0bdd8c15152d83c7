#include "records/register_window.h"

#include "core/context.h"
#include "core/file_io.h"
#include "records/records.h"
#include "records/records_export.h"
#include "records/register_list.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace rad {

namespace {

std::optional<QString> fieldText(const QLineEdit* field) {
    const QString text = field->text().trimmed();
    if (text.isEmpty()) return std::nullopt;
    return text;
}

QList<QStandardItem*> rowItems(const records::RegisterRow& r) {
    QList<QStandardItem*> items;
    for (int c = 0; c < int(records::RegisterColumn::Count); ++c) {
        const records::RegisterValue v = records::registerValue(r, records::RegisterColumn(c));
        auto* i = new QStandardItem(v.text);
        i->setEditable(false);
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
    kind_ = new QLineEdit(this);
    kind_->setObjectName(QStringLiteral("kind"));
    chamber_ = new QLineEdit(this);
    chamber_->setObjectName(QStringLiteral("chamber"));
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
    for (QLineEdit* field : {text_, kind_, chamber_})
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
    // The exports keep the headers' source texts; the screen translates them.
    QStringList headers = records::registerHeaders();
    for (QString& h : headers) h = QCoreApplication::translate("Records", h.toUtf8().constData());
    model_->setHorizontalHeaderLabels(headers);
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("rows"));
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->verticalHeader()->hide();
    connect(list_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!index.isValid() || index.row() >= int(rows_.size())) return;
        const records::RegisterRow& r = rows_[size_t(index.row())];
        QString station;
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
    resize(1000, 560);
}

RegisterWindow::~RegisterWindow() = default;

records::RegisterQuery RegisterWindow::queryFromFields() const {
    records::RegisterQuery query;
    query.text = fieldText(text_);
    query.kind = fieldText(kind_);
    query.chamber = fieldText(chamber_);
    if (fromOn_->isChecked()) query.from = from_->date();
    if (toOn_->isChecked()) query.to = to_->date();
    return query;
}

void RegisterWindow::search() {
    rows_.clear();
    const records::Reading reading = ctx_.records ? ctx_.records->reading() : records::Reading{};
    records::RecordsReader* store = reading.reader;
    QString message;
    if (!store) {
        message = QCoreApplication::translate(
            "Records", "Žiadne záznamy: technické záznamy nie sú k dispozícii.");
    } else if (auto found = store->searchRegister(queryFromFields()); !found) {
        message = QCoreApplication::translate("Records", "Register sa nepodarilo prečítať: %1")
                      .arg(found.error().message);
    } else {
        rows_ = std::move(found.value());
        message = QCoreApplication::translate("Records", "Riadkov: %1").arg(rows_.size());
        if (reading.offline) message += QStringLiteral(" (%1)").arg(records::offlineSearchNote());
    }
    model_->removeRows(0, model_->rowCount());
    for (const records::RegisterRow& r : rows_) model_->appendRow(rowItems(r));
    list_->resizeColumnsToContents();
    status_->setText(message);
}

bool RegisterWindow::exportCsv() {
    const QByteArray bytes = records::registerCsv(rows_, ctx_.decimalSeparator);
    return records::exportList(
        ctx_,
        {.title = QCoreApplication::translate("Records", "Export registra výsledkov"),
         .filter = records::csvFilter(),
         .write = [&bytes](const QString& path) { return fileio::writeAtomically(path, bytes); }});
}

bool RegisterWindow::exportXlsx() {
    if (!writeXlsx_) return false;
    return records::exportList(
        ctx_, {.title = QCoreApplication::translate("Records", "Export registra výsledkov"),
               .filter = records::xlsxFilter(),
               .write = [this](const QString& path) { return writeXlsx_(path, rows_); }});
}

}  // namespace rad

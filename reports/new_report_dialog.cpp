/*
 * Builds the dialog that collects a new test report's samples, language, conformity request and
 * method deviations, then hands them to the caller's Make callback. The constructor fills a
 * three-column model from the offered samples, or from a remade draft's own samples, and restores
 * that draft's options. ticked and tick read and change the check marks in the model's first
 * column. makeReport turns the choices into a NewReport, shows any refusal without closing, and on
 * success stores the result in made_ before accepting.
 */
#include "reports/new_report_dialog.h"

#include "core/context.h"
#include "samples/form_parts_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace rad {

namespace {}  // namespace

NewReportDialog::NewReportDialog(Context& ctx, std::vector<reports::OfferedSample> offered,
                                 const QStringList& preticked,
                                 const reports::ReportRecord* remaking, Make make, QWidget* parent)
    : QDialog(parent), ctx_(ctx), offered_(std::move(offered)), make_(std::move(make)) {
    setObjectName(QStringLiteral("NewReport"));
    setWindowTitle(
        remaking
            ? QCoreApplication::translate("Reports", "Zostaviť znova protokol %1").arg(remaking->id)
            : QCoreApplication::translate("Reports", "Nový protokol"));

    // A draft made again keeps its samples: only they are listed, ticked and fixed.
    QStringList ticked = preticked;
    // For a remade draft, the offered list is rebuilt from the draft's own samples in their stored
    // order. A sample also present in offered keeps its offered customer and place; any other gets
    // the draft's customer and an empty place.
    if (remaking) {
        ticked = remaking->samples;
        std::vector<reports::OfferedSample> own;
        for (const QString& id : remaking->samples) {
            reports::OfferedSample o{id, remaking->customer, QString()};
            for (const reports::OfferedSample& known : offered_)
                if (known.id == id) o = known;
            own.push_back(o);
        }
        offered_ = std::move(own);
    }
    model_ = new QStandardItemModel(0, 3, this);
    model_->setHorizontalHeaderLabels({QCoreApplication::translate("Reports", "Vzorka"),
                                       QCoreApplication::translate("Reports", "Zákazník"),
                                       QCoreApplication::translate("Reports", "Miesto odberu")});
    for (const reports::OfferedSample& o : offered_) {
        auto* id = new QStandardItem(o.id);
        // Rows of a remade draft are not checkable, so the user cannot untick them and tick()
        // skips them. Their Checked state still makes ticked() return them.
        id->setCheckable(!remaking);
        id->setCheckState(ticked.contains(o.id) ? Qt::Checked : Qt::Unchecked);
        model_->appendRow({id, new QStandardItem(o.customer), new QStandardItem(o.point)});
    }
    list_ = samples::recordList(this, model_, QStringLiteral("samples"));
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->resizeColumnsToContents();
    list_->horizontalHeader()->setStretchLastSection(true);

    language_ = new QComboBox(this);
    language_->setObjectName(QStringLiteral("language"));
    // The report's own language, whatever the windows speak: each named in itself.
    const QString slovak = QStringLiteral("slovenčina");  // not translated: its own name
    const QString english = QStringLiteral("English");    // not translated: its own name
    // Each item stores the ReportLanguage value as an int, which makeReport converts back; the
    // display text plays no part in that.
    language_->addItem(slovak, int(reports::ReportLanguage::Slovak));
    language_->addItem(english, int(reports::ReportLanguage::English));
    conformity_ =
        new QCheckBox(QCoreApplication::translate("Reports", "Vyhlásenie o zhode s limitom"), this);
    conformity_->setObjectName(QStringLiteral("conformity"));
    deviations_ = new QPlainTextEdit(this);
    deviations_->setObjectName(QStringLiteral("deviations"));
    deviations_->setTabChangesFocus(true);
    // Sized for four lines of text plus the frame on both sides and a small margin, so the field
    // does not grow with its text.
    deviations_->setFixedHeight(4 * deviations_->fontMetrics().lineSpacing() +
                                2 * deviations_->frameWidth() + 8);
    if (remaking) {
        // findData looks the stored language up by its int value, so the choice follows the enum
        // and not the order of the items.
        language_->setCurrentIndex(language_->findData(int(remaking->language)));
        conformity_->setChecked(remaking->content.conformityAsked);
        deviations_->setPlainText(remaking->content.deviations);
    }

    auto* form = new QFormLayout;
    form->addRow(QCoreApplication::translate("Reports", "Jazyk protokolu:"), language_);
    form->addRow(QString(), conformity_);
    form->addRow(QCoreApplication::translate("Reports", "Odchýlky od metódy:"), deviations_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QCoreApplication::translate("Reports", "Zostaviť"),
                                         QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("make"));
    ok->setDefault(true);
    QPushButton* close = buttons->addButton(QCoreApplication::translate("Reports", "Zrušiť"),
                                            QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close"));
    // The button is not wired to accept. makeReport decides whether the dialog closes, so a failed
    // attempt leaves it open.
    connect(ok, &QPushButton::clicked, this, &NewReportDialog::makeReport);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        remaking ? QCoreApplication::translate("Reports", "Vzorky protokolu:")
                 : QCoreApplication::translate("Reports", "Vyhodnotené vzorky (jeden zákazník):"),
        this));
    layout->addWidget(list_, 1);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Never smaller than the layout's own hint, and at least about 56 average characters wide and
    // 30 lines tall.
    resize(std::max(sizeHint().width(), 56 * fontMetrics().averageCharWidth()),
           std::max(sizeHint().height(), 30 * fontMetrics().lineSpacing()));
}

QStringList NewReportDialog::ticked() const {
    QStringList ids;
    for (int r = 0; r < model_->rowCount(); ++r) {
        const QStandardItem* item = model_->item(r, 0);
        if (item->checkState() == Qt::Checked) ids << item->text();
    }
    return ids;
}

void NewReportDialog::tick(const QString& sample, bool on) {
    for (int r = 0; r < model_->rowCount(); ++r) {
        QStandardItem* item = model_->item(r, 0);
        // Every matching checkable row changes; an unknown sample id changes nothing.
        if (item->text() == sample && item->isCheckable())
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

void NewReportDialog::makeReport() {
    const QStringList samples = ticked();
    // With nothing ticked, the callback is not called and the dialog stays open after the warning.
    if (samples.isEmpty()) {
        ctx_.op.message(
            {QCoreApplication::translate("Reports", "Zaškrtnite vzorky, ktoré protokol uvedie."),
             windowTitle(), Icon::Exclamation});
        return;
    }
    const auto language = reports::ReportLanguage(language_->currentData().toInt());
    const Result<reports::ReportRecord> done = make_(reports::newReportOf(
        samples, language, conformity_->isChecked(), deviations_->toPlainText()));
    // On a refusal, the message comes from the callback's error and every choice stays as it was.
    if (!done) {
        ctx_.op.message({done.error().message, windowTitle(), Icon::Exclamation});
        return;
    }
    // Stored before accept, so made() is already set when exec returns to the caller.
    made_ = done.value();
    accept();
}

}  // namespace rad

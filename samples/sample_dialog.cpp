/*
 * The form that registers a new sample or changes an existing one. The constructor builds one
 * field for each member that reception may edit. It fills them from `existing`, or for a new
 * sample with defaults: now, the records' user and the program's determination. It then lays them
 * out with Save and Cancel buttons. save() parses the volume first, then copies the fields over
 * the sample it started from and hands that to the book's addSample or changeSample. The dialog is
 * accepted only when the book takes the sample. Date-times are cut to the minute both when shown
 * and when saved.
 */
#include "samples/sample_dialog.h"

#include "core/context.h"
#include "core/window_title_ui.h"
#include "records/records.h"
#include "samples/form_parts_ui.h"
#include "samples/reception_rules.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rad {

namespace {

// A day-and-minute editor with a calendar popup. The UTC spec keeps the edited value free of any
// zone conversion, matching minuteOf and the store's naive times.
QDateTimeEdit* dateTimeField(const char* name, QWidget* parent) {
    auto* field = new QDateTimeEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    field->setCalendarPopup(true);
    field->setTimeSpec(Qt::UTC);
    return field;
}

QLineEdit* lineField(const char* name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

// The form's date-times are naive, to the minute, as the store keeps them
// (core/date_text.h: UTC stands for "no zone").
QDateTime minuteOf(const QDateTime& t) {
    // Drops seconds and milliseconds: 14:37:52.300 becomes 14:37:00 with the UTC spec, so the form
    // never holds more precision than the store keeps.
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()), Qt::UTC);
}

}  // namespace

// `existing` decides the mode. When it is set, the title names its ID and the fields show its
// values; otherwise the fields get defaults for a fresh reception.
SampleDialog::SampleDialog(Context& ctx, samples::SampleBook& book,
                           std::optional<samples::Sample> existing, QWidget* parent)
    : QDialog(parent), ctx_(ctx), book_(book), existing_(std::move(existing)) {
    setObjectName(QStringLiteral("SampleForm"));
    setWindowTitle(
        existing_ ? QCoreApplication::translate("Samples", "Zmena vzorky %1").arg(existing_->id)
                  : QCoreApplication::translate("Samples", "Nová vzorka"));

    customer_ = new QComboBox(this);
    customer_->setObjectName(QStringLiteral("customer"));
    // When the book cannot read its customers the box stays empty, and save() then sends customer
    // 0 for the book to judge.
    if (const auto customers = book_.customers()) {
        for (const samples::Customer& c : customers.value())
            customer_->addItem(c.name, QVariant::fromValue<qlonglong>(c.id));
    }
    reference_ = lineField("reference", this);
    point_ = lineField("point", this);
    sampled_ = dateTimeField("sampled", this);
    sampledBy_ = lineField("sampledBy", this);
    received_ = dateTimeField("received", this);
    receivedBy_ = lineField("receivedBy", this);
    condition_ = lineField("condition", this);
    volume_ = lineField("volume", this);
    container_ = lineField("container", this);
    determination_ = new QComboBox(this);
    determination_->setObjectName(QStringLiteral("determination"));
    for (const samples::Determination d :
         {samples::Determination::Rn222, samples::Determination::Ra226})
        determination_->addItem(samples::determinationName(d), int(d));
    note_ = new QPlainTextEdit(this);
    note_->setObjectName(QStringLiteral("note"));
    note_->setTabChangesFocus(true);
    // Room for three lines of text plus 12 pixels for the frame and margins.
    note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 3 + 12);

    // One `now` is taken for both times, so a new sample's sampled and received times start equal.
    const QDateTime now = minuteOf(ctx_.clock.localNow());
    if (existing_) {
        const samples::Sample& s = *existing_;
        // When the sample's customer is no longer listed, findData gives -1 and the box shows
        // nothing; save() then stores 0 as the customer.
        customer_->setCurrentIndex(customer_->findData(QVariant::fromValue<qlonglong>(s.customer)));
        reference_->setText(s.reference);
        point_->setText(s.point);
        // A null stored time is shown as now, and saving writes that now into the sample.
        sampled_->setDateTime(s.sampled.isValid() ? s.sampled : now);
        sampledBy_->setText(s.sampledBy);
        received_->setDateTime(s.received.isValid() ? s.received : now);
        receivedBy_->setText(s.receivedBy);
        condition_->setText(s.condition);
        // The volume is shown with the context's decimal separator; save() reads the text back
        // through readVolume.
        volume_->setText(samples::volumeText(s.volume, ctx_.decimalSeparator));
        container_->setText(s.container);
        determination_->setCurrentIndex(determination_->findData(int(s.determination)));
        note_->setPlainText(s.note);
    } else {
        sampled_->setDateTime(now);
        received_->setDateTime(now);
        // ctx_.records may be null; the receiver field then stays empty.
        if (ctx_.records) receivedBy_->setText(ctx_.records->seams().origin.user);
        // The determination preselected for a new sample follows the program variant this context
        // runs.
        determination_->setCurrentIndex(
            determination_->findData(int(samples::programDetermination(ctx_.variant))));
    }

    auto* form = new QFormLayout;
    form->addRow(QCoreApplication::translate("Samples", "Zákazník:"), customer_);
    form->addRow(QCoreApplication::translate("Samples", "Označenie zákazníka:"), reference_);
    form->addRow(QCoreApplication::translate("Samples", "Miesto odberu:"), point_);
    form->addRow(QCoreApplication::translate("Samples", "Odobratá:"), sampled_);
    form->addRow(QCoreApplication::translate("Samples", "Odobral:"), sampledBy_);
    form->addRow(QCoreApplication::translate("Samples", "Prijatá:"), received_);
    form->addRow(QCoreApplication::translate("Samples", "Prijal:"), receivedBy_);
    form->addRow(QCoreApplication::translate("Samples", "Stav pri príjme:"), condition_);
    form->addRow(QCoreApplication::translate("Samples", "Objem [l]:"), volume_);
    form->addRow(QCoreApplication::translate("Samples", "Vzorkovnica:"), container_);
    form->addRow(QCoreApplication::translate("Samples", "Stanovenie:"), determination_);
    form->addRow(QCoreApplication::translate("Samples", "Poznámka:"), note_);

    // Save runs save(), which accepts the dialog itself on success; on refusal the dialog stays
    // open.
    QDialogButtonBox* buttons = samples::saveCancelButtons(*this, [this] { save(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Room for a sampling point or a note of some length.
    reference_->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    keepTitleWhole(*this);
}

// Returns false without touching the book when the volume text cannot be read. Otherwise it
// returns what the book decided.
bool SampleDialog::save() {
    const QString title = windowTitle();
    // The volume is checked before anything else: a bad value shows its message and puts focus in
    // the volume field.
    const Result<std::optional<double>> volume = samples::readVolume(volume_->text());
    if (!volume) {
        ctx_.op.message({volume.error().message, title, Icon::Exclamation});
        volume_->setFocus();
        return false;
    }
    // Starting from the existing sample keeps the ID, state, reason and station, which the form
    // neither shows nor changes.
    samples::Sample s = existing_.value_or(samples::Sample{});
    // With no customer chosen (index -1), 0 is sent and the book decides whether that is
    // acceptable.
    s.customer = customer_->currentIndex() >= 0 ? customer_->currentData().toLongLong() : 0;
    s.reference = reference_->text().trimmed();
    s.point = point_->text().trimmed();
    s.sampled = minuteOf(sampled_->dateTime());
    s.sampledBy = sampledBy_->text().trimmed();
    s.received = minuteOf(received_->dateTime());
    s.receivedBy = receivedBy_->text().trimmed();
    s.condition = condition_->text().trimmed();
    s.volume = volume.value();
    s.container = container_->text().trimmed();
    // The item data holds the enum's int value (see the constructor), so this cast gives back a
    // valid Determination.
    s.determination = samples::Determination(determination_->currentData().toInt());
    s.note = note_->toPlainText().trimmed();

    // The book refuses unsound input with a message naming the field, and nothing is written in
    // that case.
    Result<samples::Sample> stored = existing_ ? book_.changeSample(s) : book_.addSample(s);
    if (!stored) {
        // Nothing typed is lost: the form stays as it was.
        ctx_.op.message({stored.error().message, title, Icon::Exclamation});
        return false;
    }
    // The stored sample, not `s`, is kept, so saved() carries the ID and state the book gave.
    saved_ = std::move(stored).value();
    accept();
    return true;
}

}  // namespace rad

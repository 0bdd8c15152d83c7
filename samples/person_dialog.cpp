/*
 * The form for adding or changing one person of the personnel list. The constructor builds the
 * fields, with one checkbox and two day fields per role, and fills them from `existing` when there
 * is one. chooseCertificate replaces the held fingerprint through the Fingerprinter it was given.
 * save reads the form back into a Person, hands it to the book, and closes the dialog only when
 * the book returns a stored person, which saved() then gives.
 */
#include "samples/person_dialog.h"

#include "core/context.h"
#include "core/window_title_ui.h"
#include "samples/form_parts_ui.h"
#include "samples/reception_rules.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rad {

namespace {

QLineEdit* lineField(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    return field;
}

}  // namespace

PersonDialog::PersonDialog(Context& ctx, samples::SampleBook& book,
                           std::optional<samples::Person> existing, Fingerprinter fingerprint,
                           QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      book_(book),
      existing_(std::move(existing)),
      fingerprint_(std::move(fingerprint)) {
    setObjectName(QStringLiteral("PersonForm"));
    setWindowTitle(
        existing_ ? QCoreApplication::translate("Samples", "Zmena osoby %1").arg(existing_->name)
                  : QCoreApplication::translate("Samples", "Nová osoba"));

    name_ = lineField(QStringLiteral("name"), this);
    function_ = lineField(QStringLiteral("function"), this);
    users_ = lineField(QStringLiteral("users"), this);
    users_->setPlaceholderText(
        QCoreApplication::translate("Samples", "prihlasovacie mená, oddelené čiarkou"));
    certificate_ = lineField(QStringLiteral("certificate"), this);
    certificate_->setReadOnly(true);
    chooseCertificate_ =
        new QPushButton(QCoreApplication::translate("Samples", "Certifikát…"), this);
    chooseCertificate_->setObjectName(QStringLiteral("chooseCertificate"));
    // Without a fingerprinter the button is hidden and chooseCertificate returns at once, so the
    // fingerprint stays as `existing` had it.
    chooseCertificate_->setVisible(bool(fingerprint_));
    connect(chooseCertificate_, &QPushButton::clicked, this, [this] { chooseCertificate(); });
    auto* certificate = new QHBoxLayout;
    certificate->addWidget(certificate_, 1);
    certificate->addWidget(chooseCertificate_);
    // Room for the users' hint and a long name.
    name_->setMinimumWidth(fontMetrics().averageCharWidth() * 52);

    auto* form = new QFormLayout;
    form->addRow(QCoreApplication::translate("Samples", "Meno:"), name_);
    form->addRow(QCoreApplication::translate("Samples", "Funkcia:"), function_);
    form->addRow(QCoreApplication::translate("Samples", "Používatelia systému:"), users_);
    form->addRow(QCoreApplication::translate("Samples", "Certifikát (SHA-256):"), certificate);

    auto* rolesBox = new QGroupBox(QCoreApplication::translate("Samples", "Oprávnenia"), this);
    auto* grid = new QGridLayout(rolesBox);
    grid->addWidget(new QLabel(QCoreApplication::translate("Samples", "platné od"), rolesBox), 0,
                    1);
    grid->addWidget(new QLabel(QCoreApplication::translate("Samples", "platné do"), rolesBox), 0,
                    2);
    int row = 1;
    for (const samples::Role role : samples::allRoles()) {
        // roles_ is indexed by the role's value, so each role in allRoles must convert to 0, 1 or
        // 2 to fit the three-element array.
        RoleFields& f = roles_[size_t(role)];
        f.held = new QCheckBox(samples::roleLabel(role), rolesBox);
        f.held->setObjectName(samples::roleName(role));
        f.from = lineField(samples::roleName(role) + QStringLiteral("From"), rolesBox);
        f.to = lineField(samples::roleName(role) + QStringLiteral("To"), rolesBox);
        for (QLineEdit* d : {f.from, f.to}) {
            d->setPlaceholderText(QCoreApplication::translate("Samples", "dd.mm.rrrr"));
            // The day fields start disabled and follow their checkbox; checking a role while
            // filling from `existing` emits toggled, which enables them.
            d->setEnabled(false);
            connect(f.held, &QCheckBox::toggled, d, &QWidget::setEnabled);
        }
        grid->addWidget(f.held, row, 0);
        grid->addWidget(f.from, row, 1);
        grid->addWidget(f.to, row, 2);
        ++row;
    }

    // The form is filled only after the role rows exist, since filling checks their boxes and sets
    // their days; an invalid day shows as an empty field.
    if (existing_) {
        const samples::Person& p = *existing_;
        name_->setText(p.name);
        function_->setText(p.function);
        users_->setText(p.users.join(QStringLiteral(", ")));
        // For a new person sha256_ stays empty, and an empty fingerprint shows as an empty field.
        sha256_ = p.certificateSha256;
        for (const samples::Authorisation& a : p.authorisations) {
            RoleFields& f = roles_[size_t(a.role)];
            f.held->setChecked(true);
            f.from->setText(samples::authorisationDayText(a.from));
            f.to->setText(samples::authorisationDayText(a.to));
        }
    }
    certificate_->setText(samples::groupedFingerprint(sha256_));
    // The grouped fingerprint is longer than the field; putting the cursor at 0 shows its start.
    certificate_->setCursorPosition(0);

    QDialogButtonBox* buttons = samples::saveCancelButtons(*this, [this] { save(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(rolesBox);
    layout->addWidget(buttons);
    keepTitleWhole(*this);
}

bool PersonDialog::chooseCertificate() {
    if (!fingerprint_) return false;
    FileDialog prompt;
    prompt.title = QCoreApplication::translate("Samples", "Certifikát osoby");
    prompt.filter = QCoreApplication::translate("Samples", "Certifikát") +
                    QStringLiteral("|*.pem *.crt *.p12 *.pfx");
    const QString path = ctx_.op.chooseFile(prompt);
    if (path.isEmpty()) return false;
    QByteArray passphrase;
    // The suffix is compared in lower case, so ".PFX" asks for a password too; any other suffix
    // goes with an empty passphrase.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("p12") || suffix == QLatin1String("pfx")) {
        // Asked for here, masked, and dropped as soon as the file is read.
        bool ok = false;
        const QString typed =
            QInputDialog::getText(this, prompt.title,
                                  QCoreApplication::translate("Samples", "Heslo súboru %1:")
                                      .arg(QFileInfo(path).fileName()),
                                  QLineEdit::Password, QString(), &ok);
        // Cancelling the password prompt abandons the choice and keeps the fingerprint held so
        // far.
        if (!ok) return false;
        passphrase = typed.toUtf8();
    }
    const Result<QString> sha = fingerprint_(path, passphrase);
    // The passphrase bytes are overwritten with zeros as soon as the fingerprinter returns,
    // whether or not it succeeded.
    passphrase.fill('\0');
    // On failure the message is shown, and sha256_ and the field keep the earlier fingerprint.
    if (!sha) {
        ctx_.op.message({sha.error().message, prompt.title, Icon::Exclamation});
        return false;
    }
    sha256_ = sha.value();
    certificate_->setText(samples::groupedFingerprint(sha256_));
    certificate_->setCursorPosition(0);
    return true;
}

bool PersonDialog::save() {
    const QString title = windowTitle();
    // Starting from a copy of `existing` keeps whatever the form does not show; the shown fields,
    // the fingerprint and the authorisations are then overwritten.
    samples::Person p = existing_.value_or(samples::Person{});
    p.name = name_->text().trimmed();
    p.function = function_->text().trimmed();
    p.users = samples::readUsers(users_->text());
    p.certificateSha256 = sha256_;
    // Authorisations are rebuilt from the checked roles only, so unchecking a role drops it. An
    // empty day field reads as an invalid QDate, which is kept as a day not set.
    p.authorisations.clear();
    for (const samples::Role role : samples::allRoles()) {
        const RoleFields& f = roles_[size_t(role)];
        if (!f.held->isChecked()) continue;
        const QString label = samples::roleLabel(role);
        const Result<QDate> from = samples::readAuthorisationDay(
            f.from->text(), QCoreApplication::translate("Samples", "%1, platné od").arg(label));
        const Result<QDate> to = samples::readAuthorisationDay(
            f.to->text(), QCoreApplication::translate("Samples", "%1, platné do").arg(label));
        // Both days are read before either is checked, and the "from" error is the one shown when
        // both are wrong. The first bad role stops the save before anything reaches the book.
        for (const Result<QDate>* day : {&from, &to}) {
            if (!*day) {
                ctx_.op.message({day->error().message, title, Icon::Exclamation});
                return false;
            }
        }
        p.authorisations.push_back({role, from.value(), to.value()});
    }
    Result<samples::Person> stored = existing_ ? book_.changePerson(p) : book_.addPerson(p);
    if (!stored) {
        ctx_.op.message({stored.error().message, title, Icon::Exclamation});
        return false;
    }
    // saved() gives the person the book returned, not `p`, so anything the book fills in reaches
    // the caller.
    saved_ = std::move(stored).value();
    accept();
    return true;
}

}  // namespace rad

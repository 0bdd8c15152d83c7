/*
 * Collects a PKCS#12 key path and its passphrase, opens the key, and hands it to the caller's
 * Issue callback, which produces the report record. chooseKey fills the path field through the
 * context's file chooser. issueReport reads the key file, opens it with the passphrase, runs the
 * callback, and on success keeps the record in issued_ and accepts. Every failure shows a message,
 * leaves the dialog open with the passphrase field empty, and moves focus to the field that needs
 * typing again.
 */
#include "reports/issue_report_dialog.h"

#include "core/context.h"
#include "core/file_io.h"
#include "reports/pdf_signature.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rad {

namespace {}  // namespace

IssueReportDialog::IssueReportDialog(Context& ctx, const QString& id, Issue issue, QWidget* parent)
    : QDialog(parent), ctx_(ctx), issue_(std::move(issue)) {
    setObjectName(QStringLiteral("IssueReport"));
    setWindowTitle(QCoreApplication::translate("Reports", "Vydať a podpísať protokol %1").arg(id));

    key_ = new QLineEdit(this);
    key_->setObjectName(QStringLiteral("key"));
    // Forty average characters leave room for a typical key path.
    key_->setMinimumWidth(40 * fontMetrics().averageCharWidth());
    auto* choose = new QPushButton(QCoreApplication::translate("Reports", "Vybrať…"), this);
    choose->setObjectName(QStringLiteral("choose"));
    connect(choose, &QPushButton::clicked, this, &IssueReportDialog::chooseKey);
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(key_, 1);
    keyRow->addWidget(choose);

    passphrase_ = new QLineEdit(this);
    passphrase_->setObjectName(QStringLiteral("passphrase"));
    passphrase_->setEchoMode(QLineEdit::Password);
    // Neither the field's undo nor a drag may give the passphrase back.
    passphrase_->setContextMenuPolicy(Qt::NoContextMenu);
    passphrase_->setDragEnabled(false);

    auto* form = new QFormLayout;
    form->addRow(QCoreApplication::translate("Reports", "Podpisový kľúč (.p12, .pfx):"), keyRow);
    form->addRow(QCoreApplication::translate("Reports", "Heslo kľúča:"), passphrase_);

    auto* buttons = new QDialogButtonBox(this);
    // The accept-role button is wired to issueReport rather than to the box's accepted signal, so
    // the dialog closes only through accept() after a signature succeeds.
    QPushButton* ok = buttons->addButton(QCoreApplication::translate("Reports", "Vydať a podpísať"),
                                         QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("issue"));
    ok->setDefault(true);
    QPushButton* close = buttons->addButton(QCoreApplication::translate("Reports", "Zrušiť"),
                                            QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close"));
    connect(ok, &QPushButton::clicked, this, &IssueReportDialog::issueReport);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    auto* note =
        new QLabel(QCoreApplication::translate("Reports",
                                               "Vydaný protokol sa podpíše a už sa nemení; oprava "
                                               "je nový protokol, ktorý ho nahradí."),
                   this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The note reads on two lines at most.
    setMinimumWidth(64 * fontMetrics().averageCharWidth());
}

void IssueReportDialog::chooseKey() {
    FileDialog prompt;
    prompt.mode = FileDialogMode::Open;
    prompt.title = QCoreApplication::translate("Reports", "Podpisový kľúč");
    // The chooser opens in the program folder while the field is empty, otherwise in the folder of
    // the path typed there.
    prompt.folder =
        key_->text().isEmpty() ? ctx_.programFolder : QFileInfo(key_->text()).absolutePath();
    // Label and pattern alternate, separated by '|': the PKCS#12 extensions first, then every
    // file.
    prompt.filter = QCoreApplication::translate("Reports", "Podpisový kľúč PKCS#12") +
                    QStringLiteral("|*.p12 *.pfx|") +
                    QCoreApplication::translate("Reports", "Všetky súbory") +
                    QStringLiteral("|*.*");
    const QString path = ctx_.op.chooseFile(prompt);
    // A cancelled choice returns an empty path and leaves the field as it was.
    if (!path.isEmpty()) key_->setText(QDir::toNativeSeparators(path));
}

void IssueReportDialog::issueReport() {
    const QString title = windowTitle();
    // After a refusal the passphrase is typed again.
    const auto refuse = [&](const QString& text) {
        ctx_.op.message({text, title, Icon::Exclamation});
        passphrase_->setFocus();
    };
    // The field shows native separators and may hold stray spaces, so both are undone before the
    // path is used.
    const QString file = QDir::fromNativeSeparators(key_->text().trimmed());
    if (file.isEmpty()) {
        // The passphrase is cleared on this path too, since it returns before the field is read.
        passphrase_->clear();
        ctx_.op.message({QCoreApplication::translate("Reports", "Vyberte súbor podpisového kľúča."),
                         title, Icon::Exclamation});
        key_->setFocus();
        return;
    }
    // QDir::filePath resolves a relative path against the program folder and keeps an absolute
    // path as it is.
    const auto bytes = fileio::readAll(QDir(ctx_.programFolder).filePath(file));
    QByteArray passphrase = passphrase_->text().toUtf8();
    // The field forgets it before anything is said or done with the key.
    passphrase_->clear();
    if (!bytes) {
        // The local copy is overwritten before the message is shown and the function returns.
        passphrase.fill('\0');
        refuse(bytes.error().message);
        return;
    }
    auto key = reports::openSigningKey(bytes.value(), passphrase, QDir::toNativeSeparators(file));
    // The bytes are zeroed as soon as opening has finished, whether it worked or not, and before
    // the callback runs.
    passphrase.fill('\0');
    if (!key) {
        refuse(key.error().message);
        return;
    }
    const Result<reports::ReportRecord> done = issue_(key.value());
    if (!done) {
        refuse(done.error().message);
        return;
    }
    // issued_ is set only here, so issued() stays empty when the dialog is cancelled or every
    // attempt is refused.
    issued_ = done.value();
    accept();
}

}  // namespace rad

#pragma once

// "Vydať a podpísať protokol": the approver's signing key (a PKCS#12 file)
// and its passphrase, asked for at the moment of signing. The passphrase is
// typed masked, dropped from memory and from the field as soon as the key is
// opened, and never stored, logged or journaled. A refusal (a wrong
// passphrase, a certificate the personnel list does not know, the approver
// who analysed a result) is shown and the dialog stays, the passphrase field
// empty.

#include "core/result.h"
#include "reports/report_book.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLineEdit;

namespace rad {

struct Context;

class IssueReportDialog final : public QDialog {
    Q_OBJECT
public:
    using Issue = std::function<Result<reports::ReportRecord>(const reports::SigningKey&)>;

    IssueReportDialog(Context& ctx, const QString& id, Issue issue, QWidget* parent = nullptr);

    // The report issued; none until the signature succeeded.
    const std::optional<reports::ReportRecord>& issued() const { return issued_; }

    QLineEdit* keyField() const { return key_; }
    QLineEdit* passphraseField() const { return passphrase_; }

private:
    void chooseKey();
    void issueReport();

    Context& ctx_;
    Issue issue_;
    std::optional<reports::ReportRecord> issued_;
    QLineEdit* key_ = nullptr;
    QLineEdit* passphrase_ = nullptr;
};

}  // namespace rad

#pragma once

// A program folder ready for test reports: a customer, samples of 222Rn
// received, measured and evaluated in a results file by the login
// "analytik" (its run and evaluation entries in the journal), and the
// personnel who draft, review and approve, the approver with a signing
// certificate. "Now" is 2 March 2026, 10:00 local.

#include "records/records.h"
#include "support/test_certificate.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace rad::test {

// Records seams of login `user` in `folder` at the fixture's "now".
records::RecordsSeams reportSeams(const QString& folder, const QString& user);
QDateTime reportNow();  // naive local

// A small PDF of one page that shows `text` (Latin-1 only), with a correct
// cross-reference table: what a logic test signs in place of the real report.
QByteArray minimalPdf(const QByteArray& text);

struct ReportLab {
    QString folder;
    QString resultsFile;
    QStringList samples;  // evaluated, in row order
    std::int64_t customer = 0;
    TestCertificate approverKey;  // of "Viera Vedúca" (login "veduca"), approver
    TestCertificate analystKey;   // of "Alena Analytická" (login "analytik"), who also approves
    TestCertificate strangerKey;  // in nobody's record
    // A sample of the customer only received, not measured.
    QString unmeasured;
};

// Persons: "Alena Analytická" analytik (analyst and approver, with a
// certificate), "Kamil Kontrolný" kontrolor (reviewer), "Viera Vedúca" veduca
// (reviewer and approver, certificate), "Oto Odišiel" odisiel (reviewer
// until 31.12.2025). `count` samples are measured by `measuredBy`.
ReportLab makeReportLab(const QString& folder, int count,
                        const QString& measuredBy = QStringLiteral("analytik"));

}  // namespace rad::test

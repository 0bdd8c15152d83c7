#pragma once

// What an opened signing key holds, for the signing code only.

#include "reports/openssl_handles.h"
#include "reports/pdf_signature.h"

namespace rad::reports {

struct SigningKey::Data {
    ossl::Key key;
    ossl::Certificate certificate;
    ossl::Certificates chain;  // the issuers the file carries; may be empty or null
    QString certificateSha256;
    QString signerName;
    QDateTime notBefore;
    QDateTime notAfter;
};

}  // namespace rad::reports

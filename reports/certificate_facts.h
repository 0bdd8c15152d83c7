#pragma once

// What the report signature tells of a certificate: its fingerprint as the
// personnel list keeps it, the name to show, and OpenSSL's times as UTC.

#include <openssl/asn1.h>
#include <openssl/x509.h>

#include <QDateTime>
#include <QString>

namespace rad::reports {

// SHA-256 of the certificate's DER encoding, lower-case hex; empty when it
// cannot be encoded.
QString certificateSha256Of(X509* certificate);

// The subject's common name, else the whole subject in RFC 2253 form.
QString subjectNameOf(X509* certificate);

// An ASN.1 UTCTime or GeneralizedTime as a UTC date-time; invalid when
// there is none or it does not read.
QDateTime utcOf(const ASN1_TIME* time);

// OpenSSL's reason for the last failure, in its own words; the error queue
// is left empty.
QString openSslReason();

}  // namespace rad::reports

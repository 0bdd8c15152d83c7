#pragma once

// A signing certificate made on the spot for tests: a fresh P-256 key, a
// self-signed X.509 certificate with the given common name and validity, and
// both in a PKCS#12 file (AES-256, SHA-256) under the given passphrase, as a
// person's .p12 would come from a certification authority.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace rad::test {

struct TestCertificate {
    QByteArray pkcs12;          // the .p12 file's bytes
    QByteArray passphrase;      // what opens it
    QByteArray certificateDer;  // the certificate alone, DER
    QString sha256;             // SHA-256 of certificateDer, lower-case hex
    QString commonName;
};

// Fails the running test (and returns an empty struct) when OpenSSL refuses.
TestCertificate makeTestCertificate(const QString& commonName, const QByteArray& passphrase,
                                    const QDateTime& notBefore, const QDateTime& notAfter);

// A PKCS#12 file that holds `certificate` but no private key.
QByteArray makeCertificateOnlyPkcs12(const TestCertificate& certificate,
                                     const QByteArray& passphrase);

}  // namespace rad::test

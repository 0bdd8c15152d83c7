#pragma once

// The signature of an issued test report: a PAdES signature (a detached CMS
// signature, SHA-256, with the signer's certificate in it) over the whole
// file except the signature itself, written into the PDF by PoDoFo and made
// by OpenSSL. The key comes from a PKCS#12 file opened with a passphrase the
// caller asked for and drops after use; nothing here keeps or logs it.

#include "core/result.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

namespace rad::reports {

// A signing certificate with its private key, opened from a PKCS#12 file.
class SigningKey {
public:
    ~SigningKey();
    SigningKey(SigningKey&&) noexcept;
    SigningKey& operator=(SigningKey&&) noexcept;

    // SHA-256 of the certificate's DER encoding, lower-case hex: what the
    // personnel list keeps.
    const QString& certificateSha256() const;
    // The certificate's subject common name (else the whole subject).
    const QString& signerName() const;
    // The certificate's validity, UTC.
    QDateTime notBefore() const;
    QDateTime notAfter() const;

    struct Data;
    explicit SigningKey(std::unique_ptr<Data> data);
    const Data& data() const { return *data_; }

private:
    std::unique_ptr<Data> data_;
};

// Opens a PKCS#12 file's bytes. A wrong passphrase, a file that is not
// PKCS#12 and a file without a private key or certificate are errors, each
// with its own message; `name` names the file in them.
Result<SigningKey> openSigningKey(const QByteArray& pkcs12, const QByteArray& passphrase,
                                  const QString& name);

struct SigningDetails {
    QDateTime time;  // UTC, the signing time written into the signature
    QString reason;    // e.g. "Vydanie protokolu P-2026-0001"
    QString location;  // the laboratory
};

// The PDF signed: the input's bytes followed by an incremental update that
// holds the signature field and its CMS signature.
Result<QByteArray> signPdf(const QByteArray& pdf, const SigningKey& key,
                           const SigningDetails& details);

// What a PDF's (last) signature says.
struct SignatureCheck {
    bool valid = false;      // the CMS signature verifies over the byte ranges it names
    bool wholeFile = false;  // the byte ranges cover the whole file but the signature
    QString certificateSha256;  // of the signer's certificate, lower-case hex
    QString signerName;
    QDateTime signingTime;  // UTC, as the signature states it; invalid when none
    QString problem;        // why it is not valid or not whole, in English; empty when both hold
};

// Error when the file holds no signature at all or cannot be read as a PDF.
Result<SignatureCheck> checkPdfSignature(const QByteArray& pdf);

}  // namespace rad::reports

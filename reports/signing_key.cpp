/*
 * Opens a PKCS#12 file as a SigningKey. It parses the bytes, checks the passphrase against the
 * file's MAC, and takes out the key, certificate and chain. It then checks that the key belongs to
 * the certificate, and records the certificate's SHA-256, subject name and validity times. Each
 * failure returns a translated error naming the file. The OpenSSL error queue is cleared at the
 * start, so a failed PKCS12_parse leaves only this call's errors for the reason text.
 */
#include "reports/certificate_facts.h"
#include "reports/signing_key_data.h"

#include <QCoreApplication>

#include <openssl/err.h>

namespace rad::reports {

SigningKey::SigningKey(std::unique_ptr<Data> data) : data_(std::move(data)) {}
// Defined here, where Data is a complete type, as the unique_ptr holding it requires.
SigningKey::~SigningKey() = default;
SigningKey::SigningKey(SigningKey&&) noexcept = default;
SigningKey& SigningKey::operator=(SigningKey&&) noexcept = default;

const QString& SigningKey::certificateSha256() const { return data_->certificateSha256; }
const QString& SigningKey::signerName() const { return data_->signerName; }
QDateTime SigningKey::notBefore() const { return data_->notBefore; }
QDateTime SigningKey::notAfter() const { return data_->notAfter; }

namespace {

// `text` is translated in the "Reports" context before the file name fills %1. The call sites mark
// their texts with QT_TRANSLATE_NOOP so they reach the catalogue.
Error refused(const char* text, const QString& name) {
    return Error{QCoreApplication::translate("Reports", text).arg(name)};
}

// Whether the file's integrity MAC refuses the passphrase. PKCS12_parse
// takes an empty passphrase as either none or the empty string; so does this.
bool passphraseRefused(PKCS12* p12, const QByteArray& passphrase) {
    // A file without a MAC is not refused here; PKCS12_parse decides.
    if (!PKCS12_mac_present(p12)) return false;
    // An empty passphrase is refused only when both the null and the empty-string forms fail.
    if (passphrase.isEmpty())
        return !PKCS12_verify_mac(p12, nullptr, 0) && !PKCS12_verify_mac(p12, "", 0);
    return !PKCS12_verify_mac(p12, passphrase.constData(), static_cast<int>(passphrase.size()));
}

}  // namespace

// The passphrase is handed to OpenSSL as the caller's own bytes
// (QByteArray::constData() is NUL-terminated): no copy of it is made here,
// and OpenSSL wipes the copies it makes.
Result<SigningKey> openSigningKey(const QByteArray& pkcs12, const QByteArray& passphrase,
                                  const QString& name) {
    ERR_clear_error();
    const ossl::Bio input = ossl::readBio(pkcs12);
    // A buffer that could not be read and bytes that are not DER PKCS#12 both lead to the same
    // message.
    ossl::Owned<PKCS12> p12(input ? d2i_PKCS12_bio(input.get(), nullptr) : nullptr);
    if (!p12) {
        ERR_clear_error();
        return refused(QT_TRANSLATE_NOOP("Reports", "Súbor %1 nie je súbor PKCS#12 (.p12, .pfx)."),
                       name);
    }
    // Checked before parsing, so a wrong passphrase gets its own message instead of the general
    // parse failure.
    if (passphraseRefused(p12.get(), passphrase)) {
        ERR_clear_error();
        return refused(QT_TRANSLATE_NOOP("Reports", "Heslo k súboru %1 nie je správne."), name);
    }
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    STACK_OF(X509)* chain = nullptr;
    if (!PKCS12_parse(p12.get(), passphrase.constData(), &key, &certificate, &chain)) {
        return Error{QCoreApplication::translate("Reports", "Súbor %1 sa nedá otvoriť (%2).")
                         .arg(name, openSslReason())};
    }
    // The parsed objects go into the Data at once, so every refusal below returns with them held
    // by `data`.
    auto data = std::make_unique<SigningKey::Data>();
    data->key.reset(key);
    data->certificate.reset(certificate);
    data->chain.reset(chain);
    if (!data->key)
        return refused(QT_TRANSLATE_NOOP("Reports", "V súbore %1 nie je súkromný kľúč."), name);
    if (!data->certificate)
        return refused(QT_TRANSLATE_NOOP("Reports", "V súbore %1 nie je certifikát."), name);
    // X509_check_private_key returns 1 only when the key matches the certificate's public key.
    if (X509_check_private_key(data->certificate.get(), data->key.get()) != 1) {
        ERR_clear_error();
        return refused(
            QT_TRANSLATE_NOOP("Reports", "Súkromný kľúč v súbore %1 nepatrí k jeho certifikátu."),
            name);
    }
    data->certificateSha256 = certificateSha256Of(data->certificate.get());
    data->signerName = subjectNameOf(data->certificate.get());
    data->notBefore = utcOf(X509_get0_notBefore(data->certificate.get()));
    data->notAfter = utcOf(X509_get0_notAfter(data->certificate.get()));
    ERR_clear_error();
    return SigningKey(std::move(data));
}

}  // namespace rad::reports

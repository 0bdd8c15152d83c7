/*
 * Turns a certificate file into the lower-case hex SHA-256 of its DER encoding. Bytes holding a
 * PEM header are read as PEM; other bytes are tried as a bare DER certificate and then as PKCS#12.
 * Whatever certificate is found is encoded to DER again before hashing, so one certificate gives
 * one fingerprint whichever form the file has. Each failure becomes a single message naming the
 * file, with OpenSSL's reason where there is one, and the deleters free the OpenSSL objects on
 * every return path.
 */
#include "samples/person_certificate.h"

#include "core/file_io.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>

namespace rad::samples {

namespace {

struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct X509Free {
    void operator()(X509* x) const { X509_free(x); }
};
struct Pkcs12Free {
    void operator()(PKCS12* p) const { PKCS12_free(p); }
};

using Certificate = std::unique_ptr<X509, X509Free>;

Error unreadable(const QString& name, const QString& why) {
    return Error{
        QCoreApplication::translate("Samples", "Certifikát: súbor %1 sa nedá prečítať (%2).")
            .arg(name, why)};
}

// Takes the oldest queued OpenSSL error and then empties the queue; an empty queue gives a fixed
// reason.
QString openSslReason() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return QStringLiteral("no certificate found");
    char text[256] = {};
    ERR_error_string_n(code, text, sizeof text);
    return QString::fromLatin1(text);
}

// The BIO reads `bytes` in place, so the array must outlive it; each caller keeps both as locals.
std::unique_ptr<BIO, BioFree> memoryBio(const QByteArray& bytes) {
    return std::unique_ptr<BIO, BioFree>(
        BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size())));
}

Certificate fromPkcs12(const QByteArray& bytes, const QByteArray& passphrase, QString& why) {
    auto bio = memoryBio(bytes);
    std::unique_ptr<PKCS12, Pkcs12Free> p12(d2i_PKCS12_bio(bio.get(), nullptr));
    if (!p12) {
        why = openSslReason();
        return nullptr;
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* chain = nullptr;
    const QByteArray pass = passphrase;  // NUL-terminated copy for OpenSSL
    const int ok = PKCS12_parse(p12.get(), pass.constData(), &key, &cert, &chain);
    EVP_PKEY_free(key);  // the key is not ours to keep
    // The chain's extra certificates are freed as well, so only the end certificate can leave this
    // function.
    sk_X509_pop_free(chain, X509_free);
    if (!ok || !cert) {
        // A parse that succeeds without a certificate is told apart from a failed parse, which is
        // reported as a wrong passphrase or a damaged file.
        why = ok ? QStringLiteral("no certificate in the file")
                 : QCoreApplication::translate("Samples", "nesprávne heslo alebo poškodený súbor");
        ERR_clear_error();
        X509_free(cert);
        return nullptr;
    }
    return Certificate(cert);
}

}  // namespace

Result<QString> certificateSha256Of(const QByteArray& bytes, const QString& name,
                                    const QByteArray& passphrase) {
    // Errors left by earlier OpenSSL calls are cleared so that openSslReason reports only this
    // reading's.
    ERR_clear_error();
    Certificate cert;
    QString why;
    if (bytes.contains("-----BEGIN")) {
        auto bio = memoryBio(bytes);
        cert.reset(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
        if (!cert) why = openSslReason();
    } else {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
        cert.reset(d2i_X509(nullptr, &p, static_cast<long>(bytes.size())));
        // The DER attempt's errors are dropped so that, when PKCS#12 fails too, the reason given
        // is PKCS#12's.
        ERR_clear_error();
        if (!cert) cert = fromPkcs12(bytes, passphrase, why);
    }
    if (!cert) return unreadable(name, why);
    unsigned char* der = nullptr;
    // With a null output pointer i2d_X509 allocates the buffer; it is copied into a QByteArray and
    // then released with OPENSSL_free.
    const int length = i2d_X509(cert.get(), &der);
    if (length <= 0) return unreadable(name, openSslReason());
    const QByteArray encoded(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    return certificateFingerprint(encoded);
}

QString certificateFingerprint(const QByteArray& der) {
    return QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex());
}

Result<QString> certificateSha256(const QString& path, const QByteArray& passphrase) {
    const Result<QByteArray> bytes = fileio::readAll(path);
    if (!bytes) return unreadable(path, bytes.error().message);
    return certificateSha256Of(bytes.value(), path, passphrase);
}

}  // namespace rad::samples

/*
 * Makes signing credentials with OpenSSL: a fresh P-256 key, a self-signed X.509 v3 certificate
 * limited to signing, and a PKCS#12 file holding both. The file's bytes are returned with the DER
 * certificate and its SHA-256. The helpers own OpenSSL objects through unique_ptr with one
 * overloaded deleter, encode to DER and PKCS#12, and parse DER back. makeCertificateOnlyPkcs12
 * uses that parsing to repackage a stored certificate without its key. Each OpenSSL failure goes
 * to ADD_FAILURE and yields empty output.
 */
#include "support/test_certificate.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/obj_mac.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace rad::test {

namespace {

// Overloads pick the right free function per type, so Owned<T> works for keys, certificates,
// PKCS#12 files and BIOs alike.
struct Free {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
    void operator()(X509* x) const { X509_free(x); }
    void operator()(PKCS12* p) const { PKCS12_free(p); }
    void operator()(BIO* b) const { BIO_free(b); }
};
template <typename T>
using Owned = std::unique_ptr<T, Free>;

ASN1_TIME* setTime(ASN1_TIME* field, const QDateTime& when) {
    // Goes through whole seconds since the epoch, so validity times are kept to the second and any
    // milliseconds are dropped.
    return ASN1_TIME_set(field, static_cast<time_t>(when.toSecsSinceEpoch()));
}

QByteArray der(X509* certificate) {
    unsigned char* bytes = nullptr;
    // Given a null pointer, i2d_X509 allocates the buffer itself; it is copied out and released
    // with OPENSSL_free.
    const int length = i2d_X509(certificate, &bytes);
    if (length <= 0) return {};
    QByteArray out(reinterpret_cast<const char*>(bytes), length);
    OPENSSL_free(bytes);
    return out;
}

QByteArray pkcs12Bytes(PKCS12* p12) {
    Owned<BIO> bio(BIO_new(BIO_s_mem()));
    // Encodes into a memory BIO; a failed write gives empty bytes.
    if (!bio || i2d_PKCS12_bio(bio.get(), p12) != 1) return {};
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    // data points into the BIO's own buffer, so it is copied here before the BIO is freed on
    // return.
    return QByteArray(data, static_cast<qsizetype>(length));
}

// PKCS12_create with AES-256-CBC for key and certificates and SHA-256 for the MAC.
Owned<PKCS12> makePkcs12(const QByteArray& passphrase, const QByteArray& friendlyName,
                         EVP_PKEY* key, X509* certificate) {
    const QByteArray pass = passphrase;  // NUL-terminated for OpenSSL
    // No extra CA certificates, OpenSSL's default iteration counts for encryption and MAC, and a
    // null key is accepted, giving a file with the certificate alone.
    return Owned<PKCS12>(PKCS12_create_ex(
        pass.constData(), friendlyName.constData(), key, certificate, nullptr, NID_aes_256_cbc,
        NID_aes_256_cbc, PKCS12_DEFAULT_ITER, PKCS12_DEFAULT_ITER, 0, nullptr, nullptr));
}

Owned<X509> certificateFromDer(const QByteArray& bytes) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    // Returns null when the bytes do not parse as a certificate, empty bytes included.
    return Owned<X509>(d2i_X509(nullptr, &p, static_cast<long>(bytes.size())));
}

}  // namespace

TestCertificate makeTestCertificate(const QString& commonName, const QByteArray& passphrase,
                                    const QDateTime& notBefore, const QDateTime& notAfter) {
    Owned<EVP_PKEY> key(EVP_EC_gen("P-256"));
    Owned<X509> certificate(X509_new());
    if (!key || !certificate) {
        ADD_FAILURE() << "OpenSSL could not make a key";
        return {};
    }
    // The value 2 denotes X.509 v3, needed for the key-usage extension below.
    X509_set_version(certificate.get(), 2);
    // A random serial, so that two test certificates never share issuer and serial.
    BIGNUM* serial = BN_new();
    // 63 random bits keep the serial positive and within eight bytes.
    BN_rand(serial, 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY);
    BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(certificate.get()));
    BN_free(serial);
    setTime(X509_getm_notBefore(certificate.get()), notBefore);
    setTime(X509_getm_notAfter(certificate.get()), notAfter);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    const QByteArray cn = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(cn.constData()),
                               static_cast<int>(cn.size()), -1, 0);
    // Issuer equals subject, which makes the certificate self-signed.
    X509_set_issuer_name(certificate.get(), name);
    X509_set_pubkey(certificate.get(), key.get());
    // A signer's certificate: digital signature and non-repudiation.
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is both issuer and subject for the extension context.
    X509V3_set_ctx(&ctx, certificate.get(), certificate.get(), nullptr, nullptr, 0);
    if (X509_EXTENSION* usage = X509V3_EXT_conf_nid(nullptr, &ctx, NID_key_usage,
                                                    "critical,digitalSignature,nonRepudiation")) {
        X509_add_ext(certificate.get(), usage, -1);
        X509_EXTENSION_free(usage);
    }
    // Signing comes last because the signature covers every field and extension set above.
    if (X509_sign(certificate.get(), key.get(), EVP_sha256()) <= 0) {
        ADD_FAILURE() << "OpenSSL could not sign the certificate";
        return {};
    }
    // The common name in UTF-8 becomes the file's friendly name.
    Owned<PKCS12> p12 = makePkcs12(passphrase, cn, key.get(), certificate.get());
    if (!p12) {
        ADD_FAILURE() << "OpenSSL could not make the PKCS#12 file";
        return {};
    }
    TestCertificate out;
    out.pkcs12 = pkcs12Bytes(p12.get());
    out.passphrase = passphrase;
    out.certificateDer = der(certificate.get());
    // toHex yields 64 lower-case hex digits.
    out.sha256 = QString::fromLatin1(
        QCryptographicHash::hash(out.certificateDer, QCryptographicHash::Sha256).toHex());
    out.commonName = commonName;
    return out;
}

QByteArray makeCertificateOnlyPkcs12(const TestCertificate& certificate,
                                     const QByteArray& passphrase) {
    Owned<X509> x509 = certificateFromDer(certificate.certificateDer);
    if (!x509) {
        ADD_FAILURE() << "the test certificate does not read back";
        return {};
    }
    Owned<PKCS12> p12 =
        makePkcs12(passphrase, certificate.commonName.toUtf8(), nullptr, x509.get());
    if (!p12) {
        ADD_FAILURE() << "OpenSSL could not make the PKCS#12 file";
        return {};
    }
    return pkcs12Bytes(p12.get());
}

}  // namespace rad::test

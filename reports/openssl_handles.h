#pragma once

// Owning handles for the OpenSSL objects of the report signature, so that an
// early return frees what was made before it.

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <QByteArray>

#include <memory>

namespace rad::reports::ossl {

struct Free {
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(CMS_ContentInfo* p) const { CMS_ContentInfo_free(p); }
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(PKCS12* p) const { PKCS12_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(STACK_OF(X509) * p) const { sk_X509_pop_free(p, X509_free); }
};
template <typename T>
using Owned = std::unique_ptr<T, Free>;

using Bio = Owned<BIO>;
using Certificate = Owned<X509>;
using Certificates = Owned<STACK_OF(X509)>;
using Cms = Owned<CMS_ContentInfo>;
using Key = Owned<EVP_PKEY>;

// A read-only BIO over `bytes`, which must outlive it.
inline Bio readBio(const QByteArray& bytes) {
    return Bio(BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size())));
}

// The DER encoding of a certificate; empty when it cannot be encoded.
inline QByteArray der(X509* certificate) {
    unsigned char* bytes = nullptr;
    const int length = i2d_X509(certificate, &bytes);
    if (length <= 0) return {};
    QByteArray out(reinterpret_cast<const char*>(bytes), length);
    OPENSSL_free(bytes);
    return out;
}

}  // namespace rad::reports::ossl

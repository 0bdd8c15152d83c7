/*
 * Turns OpenSSL certificate data into Qt values for the report signature: a fingerprint of the DER
 * encoding, a display name from the subject, an ASN.1 time as a UTC QDateTime, and the last
 * OpenSSL error as text.
 */
#include "reports/certificate_facts.h"

#include <openssl/err.h>

#include "reports/openssl_handles.h"
#include "samples/person_certificate.h"


#include <ctime>

namespace rad::reports {

QString certificateSha256Of(X509* certificate) {
    const QByteArray encoded = ossl::der(certificate);
    // A certificate that cannot be encoded gives an empty string rather than a fingerprint of no
    // bytes.
    if (encoded.isEmpty()) return {};
    return samples::certificateFingerprint(encoded);
}

QString subjectNameOf(X509* certificate) {
    const X509_NAME* subject = X509_get_subject_name(certificate);
    if (!subject) return {};
    // Searching from -1 starts at the first entry, so when there are several common names the
    // first is taken.
    const int index = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    if (index >= 0) {
        const ASN1_STRING* value = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, index));
        unsigned char* utf8 = nullptr;
        const int length = ASN1_STRING_to_UTF8(&utf8, value);
        // If conversion to UTF-8 fails, the code falls through to printing the whole subject.
        if (length >= 0) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(utf8), length);
            OPENSSL_free(utf8);
            return name;
        }
    }
    ossl::Bio text(BIO_new(BIO_s_mem()));
    if (!text) return {};
    // Clearing ESC_MSB keeps non-ASCII bytes as UTF-8 instead of escaping them, which matches
    // fromUtf8 below.
    X509_NAME_print_ex(text.get(), subject, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    char* data = nullptr;
    const long length = BIO_get_mem_data(text.get(), &data);
    // The memory BIO's data is not null-terminated, so its length is passed explicitly.
    return QString::fromUtf8(data, static_cast<qsizetype>(length));
}

QDateTime utcOf(const ASN1_TIME* time) {
    std::tm parts{};
    if (!time || ASN1_TIME_to_tm(time, &parts) != 1) return {};
    // std::tm counts years from 1900 and months from 0, hence the offsets; tm_mon 0 becomes month
    // 1.
    return QDateTime(QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday),
                     QTime(parts.tm_hour, parts.tm_min, parts.tm_sec), Qt::UTC);
}

QString openSslReason() {
    // The queue is cleared after peeking so that older entries do not turn up as the reason for a
    // later failure.
    const unsigned long code = ERR_peek_last_error();
    ERR_clear_error();
    if (code == 0) return QStringLiteral("OpenSSL gave no reason");
    char text[256] = {};
    ERR_error_string_n(code, text, sizeof text);
    return QString::fromLatin1(text);
}

}  // namespace rad::reports

/*
 * Finds the PDF signature dictionary that reaches furthest into the file and reports, in a
 * SignatureCheck, two things: whether its byte ranges cover the whole file except its /Contents
 * string, and whether the CMS signature in that string verifies over those bytes.
 * checkPdfSignature parses the file with PoDoFo into a SignatureEntry. checkEntry tests the ranges
 * and the subfilter, and checkCms decodes the CMS, reads the signer and the time, and verifies.
 * Only an unreadable file or a missing signature becomes an error; every other finding goes into
 * the check's fields and problem text.
 */
#include "reports/certificate_facts.h"
#include "reports/openssl_handles.h"
#include "reports/pdf_signature.h"

#include <QCoreApplication>

#include <openssl/err.h>
#include <podofo/podofo.h>

#include <algorithm>
#include <array>
#include <optional>

namespace rad::reports {

namespace {

using ByteRange = std::array<qint64, 4>;

// A signature dictionary as the file states it.
struct SignatureEntry {
    // Offset and length of the first signed part, then offset and length of the second; the
    // /Contents string lies between them.
    ByteRange range{};
    QByteArray contents;  // the /Contents string, decoded
    QByteArray subFilter;
};

// Any dictionary with a four-number ByteRange and a string Contents qualifies; its /Type is not
// looked at. A negative or non-numeric range entry rejects it.
std::optional<SignatureEntry> signatureEntryOf(PoDoFo::PdfObject* object) {
    using namespace PoDoFo;
    if (!object || !object->IsDictionary()) return std::nullopt;
    const PdfDictionary& dictionary = object->GetDictionary();
    const PdfObject* range = dictionary.GetKey(PdfName("ByteRange"));
    const PdfObject* contents = dictionary.GetKey(PdfName("Contents"));
    if (!range || !range->IsArray() || range->GetArray().size() != 4 || !contents ||
        !(contents->IsHexString() || contents->IsString()))
        return std::nullopt;
    SignatureEntry entry;
    for (size_t i = 0; i < 4; ++i) {
        const PdfObject& number = range->GetArray()[i];
        if (!number.IsNumber() || number.GetNumber() < 0) return std::nullopt;
        entry.range[i] = number.GetNumber();
    }
    const PdfString& text = contents->GetString();
    entry.contents = QByteArray(text.GetString(), static_cast<qsizetype>(text.GetLength()));
    // SubFilter stays empty when it is absent or not a name, and checkEntry then reports it as an
    // unknown kind.
    if (const PdfObject* subFilter = dictionary.GetKey(PdfName("SubFilter"));
        subFilter && subFilter->IsName())
        entry.subFilter = QByteArray::fromStdString(subFilter->GetName().GetName());
    return entry;
}

// The signature that covers the most of the file: the last one made.
std::optional<SignatureEntry> lastSignature(const QByteArray& pdf) {
    PoDoFo::PdfMemDocument document;
    document.LoadFromBuffer(pdf.constData(), static_cast<long>(pdf.size()), false);
    std::optional<SignatureEntry> last;
    // The entry whose second range ends latest wins. On a tie, the later object in iteration order
    // replaces the earlier one.
    for (PoDoFo::PdfObject* object : document.GetObjects()) {
        const std::optional<SignatureEntry> entry = signatureEntryOf(object);
        if (entry &&
            (!last || entry->range[2] + entry->range[3] >= last->range[2] + last->range[3]))
            last = entry;
    }
    return last;
}

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Why the byte ranges do not cover the whole file but the /Contents string
// "<...>" between them; empty when they do.
QString coverageProblem(const ByteRange& range, const SignatureEntry& entry,
                        const QByteArray& pdf) {
    const qint64 size = pdf.size();
    if (range[0] != 0) return QStringLiteral("the signed bytes do not start at the file's start");
    if (range[2] + range[3] != size)
        return QStringLiteral("the signed bytes end at %1, the file at %2")
            .arg(range[2] + range[3])
            .arg(size);
    const qint64 gapStart = range[1];
    const qint64 gapEnd = range[2];  // one past the gap
    // Example: in a 1000-byte file with ranges 0, 100, 300, 700, the gap is bytes 100 to 299. Byte
    // 100 must be "<", byte 299 must be ">", and the 198 characters between them must be hex.
    if (gapEnd - gapStart < 2 || pdf.at(gapStart) != '<' || pdf.at(gapEnd - 1) != '>')
        return QStringLiteral("the gap between the signed bytes is not a hex string");
    const QByteArray hex = pdf.mid(gapStart + 1, gapEnd - gapStart - 2);
    // Comparing the decoded hex with the parsed /Contents ties the gap to this dictionary and not
    // to some other hex string at the same place.
    if (!std::all_of(hex.begin(), hex.end(), isHex) || QByteArray::fromHex(hex) != entry.contents)
        return QStringLiteral("the gap between the signed bytes is not the signature");
    return {};
}

QDateTime signingTimeOf(CMS_SignerInfo* signer) {
    const int index = CMS_signed_get_attr_by_NID(signer, NID_pkcs9_signingTime, -1);
    if (index < 0) return {};
    // Only the attribute's first value is read. A time in another ASN.1 type gives an invalid
    // QDateTime, as does a missing attribute.
    const ASN1_TYPE* value = X509_ATTRIBUTE_get0_type(CMS_signed_get_attr(signer, index), 0);
    if (!value) return {};
    if (value->type == V_ASN1_UTCTIME) return utcOf(value->value.utctime);
    if (value->type == V_ASN1_GENERALIZEDTIME) return utcOf(value->value.generalizedtime);
    return {};
}

// The CMS signature over `content`: who signed, when, and whether it
// verifies. Trust in the signer is not decided here.
void checkCms(const SignatureEntry& entry, const QByteArray& content, SignatureCheck& check) {
    ERR_clear_error();
    const auto* start = reinterpret_cast<const unsigned char*>(entry.contents.constData());
    const unsigned char* end = start;
    // d2i advances end past the DER it consumed, so end minus start is the CMS length within the
    // padded contents.
    ossl::Cms cms(d2i_CMS_ContentInfo(nullptr, &end, static_cast<long>(entry.contents.size())));
    if (!cms) {
        check.problem = QStringLiteral("the signature is not a CMS signature: ") + openSslReason();
        return;
    }
    STACK_OF(CMS_SignerInfo)* signers = CMS_get0_SignerInfos(cms.get());
    if (!signers || sk_CMS_SignerInfo_num(signers) != 1) {
        check.problem = QStringLiteral("the signature does not have exactly one signer");
        return;
    }
    CMS_SignerInfo* signer = sk_CMS_SignerInfo_value(signers, 0);
    // Matches the signer info to a certificate carried in the CMS, so that get0_algs below can
    // return it. Without one, the name and hash stay empty.
    CMS_set1_signers_certs(cms.get(), nullptr, 0);
    X509* certificate = nullptr;
    CMS_SignerInfo_get0_algs(signer, nullptr, &certificate, nullptr, nullptr);
    if (certificate) {
        check.certificateSha256 = certificateSha256Of(certificate);
        check.signerName = subjectNameOf(certificate);
    }
    check.signingTime = signingTimeOf(signer);
    // The room reserved for the signature is filled with zeros after it;
    // anything else there was put in afterwards.
    const QByteArray rest = entry.contents.mid(end - start);
    // Example: 5000 reserved bytes holding a 3200-byte CMS must end in 1800 zero bytes.
    if (rest.count('\0') != rest.size()) {
        check.problem = QStringLiteral("bytes after the CMS signature");
        return;
    }
    const ossl::Bio data = ossl::readBio(content);
    // The signer's certificate chain is not checked, only the signature over the content, using
    // the certificate in the CMS.
    check.valid = CMS_verify(cms.get(), nullptr, nullptr, data.get(), nullptr,
                             CMS_BINARY | CMS_NO_SIGNER_CERT_VERIFY) == 1;
    if (!check.valid)
        check.problem = QStringLiteral("the CMS signature does not verify: ") + openSslReason();
}

SignatureCheck checkEntry(const SignatureEntry& entry, const QByteArray& pdf) {
    SignatureCheck check;
    const ByteRange& range = entry.range;
    const qint64 size = pdf.size();
    // Rejects any offset or length past the file size before coverageProblem indexes into the file
    // with them.
    if (std::any_of(range.begin(), range.end(), [size](qint64 n) { return n > size; })) {
        check.problem = QStringLiteral("the signed bytes lie beyond the end of the file");
        return check;
    }
    const QString coverage = coverageProblem(range, entry, pdf);
    check.wholeFile = coverage.isEmpty();
    // The coverage result is kept even when the kind or the ranges fail below, so wholeFile and
    // problem can both be set.
    if (entry.subFilter != "ETSI.CAdES.detached" && entry.subFilter != "adbe.pkcs7.detached") {
        check.problem =
            QStringLiteral("unknown signature kind ") + QString::fromLatin1(entry.subFilter);
    } else if (range[0] + range[1] > size || range[2] + range[3] > size ||
               range[0] + range[1] > range[2]) {
        check.problem = QStringLiteral("the signed bytes lie beyond the end of the file");
    } else {
        // The signed content is the two ranges joined, leaving out the gap that holds the
        // signature.
        checkCms(entry, pdf.mid(range[0], range[1]) + pdf.mid(range[2], range[3]), check);
    }
    // A coverage problem is appended after any other, separated by a semicolon, so valid can be
    // true while problem is not empty.
    if (!coverage.isEmpty())
        check.problem = check.problem.isEmpty() ? coverage : check.problem + "; " + coverage;
    return check;
}

Error unreadable(const QString& why) {
    return Error{
        QCoreApplication::translate("Reports", "Súbor sa nedá prečítať ako PDF (%1).").arg(why)};
}

}  // namespace

Result<SignatureCheck> checkPdfSignature(const QByteArray& pdf) {
    // PoDoFo's debug and log output is turned off globally before parsing.
    PoDoFo::PdfError::EnableDebug(false);
    PoDoFo::PdfError::EnableLogging(false);
    std::optional<SignatureEntry> entry;
    try {
        entry = lastSignature(pdf);
    } catch (const PoDoFo::PdfError& error) {
        return unreadable(QString::fromLatin1(PoDoFo::PdfError::ErrorName(error.GetError())));
    } catch (const std::exception& error) {
        return unreadable(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return unreadable(QStringLiteral("unknown failure"));
    }
    if (!entry) {
        // A signature dictionary the last cross-reference does not reach: the
        // end of the file is damaged or cut off.
        if (pdf.contains("/ByteRange"))
            return unreadable(QStringLiteral("its signature is not reachable from its end"));
        return Error{QCoreApplication::translate("Reports", "PDF nemá podpis.")};
    }
    return checkEntry(*entry, pdf);
}

}  // namespace rad::reports

#include "reports/pdf_signature.h"
#include "reports/certificate_facts.h"

#include "reports/signing_key_data.h"

#include <QCoreApplication>

#include <openssl/err.h>
#include <openssl/ess.h>
#include <podofo/podofo.h>

#include <optional>

namespace rad::reports {

namespace {

// Room for the CMS signature besides the certificates it carries: the
// signed attributes, the signature value of a key up to RSA 8192, and the
// ASN.1 framing, with a good margin. What is not used stays zeros.
constexpr size_t kSignatureRoom = 4096;

Error failed(const QString& why) {
    return Error{
        QCoreApplication::translate("Reports", "Protokol sa nepodarilo podpísať (%1).").arg(why)};
}

// The signing-certificate-v2 attribute (RFC 5035) that CAdES asks for: it
// binds the signer's certificate, by its SHA-256, into the signed attributes.
bool addSigningCertificate(CMS_SignerInfo* signer, X509* certificate) {
    ESS_SIGNING_CERT_V2* reference =
        OSSL_ESS_signing_cert_v2_new_init(EVP_sha256(), certificate, nullptr, 0);
    if (!reference) return false;
    unsigned char* encoded = nullptr;
    const int length = i2d_ESS_SIGNING_CERT_V2(reference, &encoded);
    ESS_SIGNING_CERT_V2_free(reference);
    if (length <= 0) return false;
    const int added = CMS_signed_add1_attr_by_NID(signer, NID_id_smime_aa_signingCertificateV2,
                                                  V_ASN1_SEQUENCE, encoded, length);
    OPENSSL_free(encoded);
    return added == 1;
}

bool addSigningTime(CMS_SignerInfo* signer, const QDateTime& time) {
    ASN1_TIME* when = ASN1_TIME_set(nullptr, static_cast<time_t>(time.toSecsSinceEpoch()));
    if (!when) return false;
    const int added =
        CMS_signed_add1_attr_by_NID(signer, NID_pkcs9_signingTime, when->type, when, -1);
    ASN1_TIME_free(when);
    return added == 1;
}

// A detached CMS signature (SHA-256, the signer's certificate and the issuers
// from its file included) over `content`, DER.
Result<QByteArray> cmsSignature(const QByteArray& content, const SigningKey::Data& key,
                                const QDateTime& time) {
    constexpr unsigned int flags = CMS_DETACHED | CMS_BINARY | CMS_NOSMIMECAP | CMS_PARTIAL;
    ERR_clear_error();
    ossl::Cms cms(CMS_sign(nullptr, nullptr, key.chain.get(), nullptr, flags));
    if (!cms) return failed(openSslReason());
    CMS_SignerInfo* signer =
        CMS_add1_signer(cms.get(), key.certificate.get(), key.key.get(), EVP_sha256(), flags);
    if (!signer || !addSigningTime(signer, time) ||
        !addSigningCertificate(signer, key.certificate.get()))
        return failed(openSslReason());
    const ossl::Bio data = ossl::readBio(content);
    if (!data || CMS_final(cms.get(), data.get(), nullptr, flags) != 1)
        return failed(openSslReason());
    unsigned char* encoded = nullptr;
    const int length = i2d_CMS_ContentInfo(cms.get(), &encoded);
    if (length <= 0) return failed(openSslReason());
    QByteArray out(reinterpret_cast<const char*>(encoded), length);
    OPENSSL_free(encoded);
    return out;
}

size_t reservedSize(const SigningKey::Data& key) {
    size_t certificates = static_cast<size_t>(i2d_X509(key.certificate.get(), nullptr));
    for (int i = 0; key.chain && i < sk_X509_num(key.chain.get()); ++i)
        certificates += static_cast<size_t>(i2d_X509(sk_X509_value(key.chain.get(), i), nullptr));
    return certificates + kSignatureRoom;
}

PoDoFo::PdfString pdfText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return PoDoFo::PdfString(reinterpret_cast<const PoDoFo::pdf_utf8*>(utf8.constData()),
                             static_cast<PoDoFo::pdf_long>(utf8.size()));
}

// "D:YYYYMMDDHHmmSS+00'00'": the signing time in UTC, whatever the machine's zone.
PoDoFo::PdfString pdfDate(const QDateTime& time) {
    const QByteArray text =
        "D:" + time.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "+00'00'";
    return PoDoFo::PdfString(text.constData());
}

// The form's fields so far, to give the new one a name of its own.
long fieldCount(PoDoFo::PdfAcroForm& form) {
    PoDoFo::PdfObject* fields = form.GetObject()->GetIndirectKey(PoDoFo::PdfName("Fields"));
    return fields && fields->IsArray() ? static_cast<long>(fields->GetArray().size()) : 0;
}

// The document information's modification date as the file holds it.
// PoDoFo stamps the present time there when it loads a file for an update;
// in a PDF/A file that date must agree with the XMP metadata, which the
// signature leaves alone, so the file's own value is put back.
std::optional<PoDoFo::PdfObject> storedModificationDate(const QByteArray& pdf) {
    using namespace PoDoFo;
    PdfVecObjects objects;
    objects.SetAutoDelete(true);  // what the parser reads is the list's to free
    PdfParser parser(&objects, pdf.constData(), static_cast<long>(pdf.size()), true);
    const PdfObject* info = parser.GetTrailer()->GetDictionary().GetKey(PdfName("Info"));
    if (!info || !info->IsReference()) return std::nullopt;
    const PdfObject* dictionary = objects.GetObject(info->GetReference());
    if (!dictionary || !dictionary->IsDictionary()) return std::nullopt;
    const PdfObject* date = dictionary->GetDictionary().GetKey(PdfName("ModDate"));
    if (!date) return std::nullopt;
    return *date;
}

void keepModificationDate(PoDoFo::PdfMemDocument& document,
                          const std::optional<PoDoFo::PdfObject>& stored) {
    using namespace PoDoFo;
    PdfInfo* info = document.GetInfo();
    if (!info) return;
    PdfDictionary& dictionary = info->GetObject()->GetDictionary();
    if (stored)
        dictionary.AddKey(PdfName("ModDate"), *stored);
    else
        dictionary.RemoveKey(PdfName("ModDate"));
}

Result<QByteArray> signWithPodofo(const QByteArray& pdf, const SigningKey::Data& key,
                                  const SigningDetails& details) {
    using namespace PoDoFo;
    if (!details.time.isValid()) return failed(QStringLiteral("no signing time"));
    const std::optional<PdfObject> modificationDate = storedModificationDate(pdf);
    PdfMemDocument document;
    document.LoadFromBuffer(pdf.constData(), static_cast<long>(pdf.size()), true);
    keepModificationDate(document, modificationDate);
    if (document.GetPageCount() < 1) return failed(QStringLiteral("the PDF has no page"));

    // No default appearance: it would add a font that the PDF/A file does not embed.
    PdfAcroForm* form = document.GetAcroForm(true, ePdfAcroFormDefaultAppearance_None);
    PdfDictionary& formDictionary = form->GetObject()->GetDictionary();
    formDictionary.AddKey(PdfName("SigFlags"), PdfObject(static_cast<pdf_int64>(3)));
    if (form->GetNeedAppearances()) form->SetNeedAppearances(false);

    const long fieldsBefore = fieldCount(*form);
    // A widget of zero size on the first page, printable and not hidden, as
    // PDF/A wants every annotation: it shows nothing and needs no appearance.
    PdfAnnotation* widget =
        document.GetPage(0)->CreateAnnotation(ePdfAnnotation_Widget, PdfRect(0, 0, 0, 0));
    widget->SetFlags(ePdfAnnotationFlags_Print);
    PdfSignatureField field(widget, form, &document);
    field.SetFieldName(pdfText(QStringLiteral("Signature%1").arg(fieldsBefore + 1)));
    widget->GetObject()->GetDictionary().AddKey(PdfName("M"), pdfDate(details.time));
    if (!details.reason.isEmpty()) field.SetSignatureReason(pdfText(details.reason));
    if (!details.location.isEmpty()) field.SetSignatureLocation(pdfText(details.location));
    PdfDictionary& signature = field.GetSignatureObject()->GetDictionary();
    signature.AddKey(PdfName("M"), pdfDate(details.time));
    signature.AddKey(PdfName("SubFilter"), PdfName("ETSI.CAdES.detached"));

    PdfRefCountedBuffer buffer;
    PdfOutputDevice device(&buffer);
    PdfSignOutputDevice signer(&device);
    signer.SetSignatureSize(reservedSize(key));
    field.SetSignature(*signer.GetSignatureBeacon());
    document.WriteUpdate(&signer, true);
    if (!signer.HasSignaturePosition())
        return failed(QStringLiteral("no room for the signature in the update"));
    signer.AdjustByteRange();

    QByteArray covered;
    covered.reserve(static_cast<qsizetype>(signer.GetLength()));
    signer.Seek(0);
    char chunk[65536];
    while (const size_t read = signer.ReadForSignature(chunk, sizeof chunk))
        covered.append(chunk, static_cast<qsizetype>(read));

    const Result<QByteArray> cms = cmsSignature(covered, key, details.time);
    if (!cms) return cms.error();
    if (static_cast<size_t>(cms->size()) > signer.GetSignatureSize())
        return failed(QStringLiteral("the signature needs %1 bytes, %2 were reserved")
                          .arg(cms->size())
                          .arg(signer.GetSignatureSize()));
    signer.SetSignature(PdfData(cms->constData(), static_cast<size_t>(cms->size())));
    signer.Flush();
    return QByteArray(buffer.GetBuffer(), static_cast<qsizetype>(device.GetLength()));
}

}  // namespace

Result<QByteArray> signPdf(const QByteArray& pdf, const SigningKey& key,
                           const SigningDetails& details) {
    PoDoFo::PdfError::EnableDebug(false);
    PoDoFo::PdfError::EnableLogging(false);
    try {
        return signWithPodofo(pdf, key.data(), details);
    } catch (const PoDoFo::PdfError& error) {
        return failed(QString::fromLatin1(PoDoFo::PdfError::ErrorName(error.GetError())));
    } catch (const std::exception& error) {
        return failed(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return failed(QStringLiteral("unknown failure"));
    }
}

}  // namespace rad::reports

/*
 * Tests signing and verification of PDF reports: a test certificate is opened with openSigningKey
 * into a SigningKey, signPdf appends a signature to a hand-built one-page PDF, and
 * checkPdfSignature reads back whether the signature verifies, whether it covers the whole file,
 * and the signer's fingerprint, name and time. The fixture makes one signer certificate in
 * SetUpTestSuite, and key(), signedPdf() and the refusal cases read it, so they work only while
 * the suite is running. Key tests compare exact refusal messages, and the tampering tests find
 * single bytes by searching the signed output and change them. A last test checks the same files
 * with poppler's pdfsig when it is installed.
 */
#include "reports/pdf_signature.h"

#include "samples/certificate_fixture.h"
#include "samples/person_certificate.h"
#include "support/pdfsig_report.h"
#include "support/test_certificate.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace rad::reports {
namespace {

using test::makeTestCertificate;
using test::TestCertificate;

// Builds a UTC instant, so expected signing times compare as instants whatever the machine's local
// zone is.
QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

// Shortens streaming an error's message into gtest failure output.
std::string text(const Error& error) { return error.message.toStdString(); }

// A one-page PDF written by hand: a catalogue, a page tree, a page with a
// blue box, and a cross-reference table at the offsets counted here; with
// `information`, a document information dictionary too.
QByteArray handWrittenPdf(const QByteArray& information = {}) {
    // The content stream fills one rectangle, and its byte size becomes /Length so the stream
    // dictionary matches the bytes between stream and endstream.
    const QByteArray content = "0 0 1 rg 100 700 200 50 re f\n";
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << >> "
        "/Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
            "endstream",
    };
    // A given information dictionary becomes object 5, which the trailer's "/Info 5 0 R" names;
    // this holds because exactly four objects come before it.
    if (!information.isEmpty()) objects.append(information);
    QByteArray pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    QList<qsizetype> offsets;
    // Each object gets number i + 1, and its offset is recorded before it is appended, so each
    // xref entry points at its "N 0 obj" line.
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table starts at object 0, with objects + 1 entries; entry 0 is the free-list head with
    // generation 65535.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Every xref entry must be exactly 20 bytes, which is why offsets are padded to ten digits;
    // offset 15, for example, gives "0000000015 00000 n \n".
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // startxref holds the offset of the "xref" keyword, taken before the table was appended.
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R" +
           (information.isEmpty() ? "" : " /Info 5 0 R") + " >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// One signer for the whole file: a P-256 key takes a few milliseconds to make.
class PdfSignatureTest : public testing::Test {
protected:
    // Runs once before the fixture's tests; the default signing time in details() falls inside the
    // certificate's validity window.
    static void SetUpTestSuite() {
        signer = new TestCertificate(makeTestCertificate(QStringLiteral("Ján Kováč"), "heslo 42",
                                                         utc(2026, 1, 1), utc(2031, 1, 1)));
    }
    static void TearDownTestSuite() {
        delete signer;
        signer = nullptr;
    }

    // SigningKey cannot be returned without a value, so a key that will not open records its
    // reason with ADD_FAILURE and then aborts the process; the default argument dereferences
    // signer, so it needs SetUpTestSuite to have run.
    static SigningKey key(const TestCertificate& certificate = *signer) {
        Result<SigningKey> opened = openSigningKey(certificate.pkcs12, certificate.passphrase,
                                                   QStringLiteral("podpis.p12"));
        if (!opened) {
            ADD_FAILURE() << text(opened.error());
            std::abort();
        }
        return std::move(opened).value();
    }

    // The reason and location strings go into the signature dictionary, where the tampering test
    // finds "/Location(".
    static SigningDetails details(const QDateTime& time = utc(2026, 12, 14, 13, 5)) {
        return {time, QStringLiteral("Vydanie protokolu P-2026-0001"),
                QStringLiteral("Laboratórium rádiochémie, Žilina")};
    }

    // A failure is recorded without stopping the test, and an empty array is returned, so callers
    // that then search it fail at offsetOf.
    static QByteArray signedPdf() {
        const Result<QByteArray> out = signPdf(handWrittenPdf(), key(), details());
        EXPECT_TRUE(out) << text(out.error());
        return out ? *out : QByteArray();
    }

    // An inline static member needs no separate definition outside the class.
    static inline TestCertificate* signer = nullptr;
};

// Tests the certificate helper itself: its fingerprint is 64 hex digits, matches what the
// personnel list computes from the PKCS#12, is refused with a wrong passphrase, and differs for a
// second call with identical inputs.
TEST(TestCertificate, IsReadByThePersonnelListsFingerprint) {
    const TestCertificate cert =
        makeTestCertificate(QStringLiteral("Ján Kováč"), "heslo", utc(2026, 1, 1), utc(2036, 1, 1));
    ASSERT_FALSE(cert.pkcs12.isEmpty());
    EXPECT_EQ(cert.sha256.size(), 64);
    const Result<QString> sha = samples::certificateSha256Of(cert.pkcs12, "kovac.p12", "heslo");
    ASSERT_TRUE(sha) << sha.error().message.toStdString();
    EXPECT_EQ(*sha, cert.sha256);
    EXPECT_FALSE(samples::certificateSha256Of(cert.pkcs12, "kovac.p12", "zle"));

    const TestCertificate other =
        makeTestCertificate(QStringLiteral("Ján Kováč"), "heslo", utc(2026, 1, 1), utc(2036, 1, 1));
    EXPECT_NE(other.sha256, cert.sha256) << "each call makes a key of its own";
}

TEST_F(PdfSignatureTest, KeyTellsTheFingerprintTheNameAndTheValidity) {
    const SigningKey opened = key();
    EXPECT_EQ(opened.certificateSha256(), signer->sha256);
    const Result<QString> listed =
        samples::certificateSha256Of(signer->pkcs12, "podpis.p12", signer->passphrase);
    ASSERT_TRUE(listed) << text(listed.error());
    // The key's fingerprint must equal the personnel list's own computation, or a signer could not
    // be looked up.
    EXPECT_EQ(opened.certificateSha256(), *listed) << "the personnel list must find the signer";
    EXPECT_EQ(opened.signerName(), QStringLiteral("Ján Kováč"));
    EXPECT_EQ(opened.notBefore(), utc(2026, 1, 1));
    EXPECT_EQ(opened.notAfter(), utc(2031, 1, 1));
}

// A file the openssl command line made, not this project's helper.
TEST_F(PdfSignatureTest, KeyOpensAFileOfTheOpensslCommandLine) {
    // The fixture is stored as base64; its passphrase and expected fingerprint are part of the
    // same fixture.
    const QByteArray p12 = QByteArray::fromBase64(test::kCertificateP12Base64);
    const Result<SigningKey> opened = openSigningKey(p12, "tajne42", QStringLiteral("mala.p12"));
    ASSERT_TRUE(opened) << text(opened.error());
    EXPECT_EQ(opened->certificateSha256(), QLatin1String(test::kCertificateSha256));
    EXPECT_EQ(opened->signerName(), QStringLiteral("Eva Mala"));
}

// An empty passphrase counts as a passphrase: "" opens the file, while any other passphrase is
// refused.
TEST_F(PdfSignatureTest, KeyWithAnEmptyPassphraseOpensWithAnEmptyPassphrase) {
    const TestCertificate open =
        makeTestCertificate(QStringLiteral("Eva Malá"), "", utc(2026, 1, 1), utc(2027, 1, 1));
    const Result<SigningKey> opened = openSigningKey(open.pkcs12, "", QStringLiteral("mala.p12"));
    ASSERT_TRUE(opened) << text(opened.error());
    EXPECT_EQ(opened->certificateSha256(), open.sha256);
    EXPECT_FALSE(openSigningKey(open.pkcs12, "x", QStringLiteral("mala.p12")));
}

// bytes is a function so that cases reading signer are evaluated inside the test body, after
// SetUpTestSuite has set it.
struct KeyRefusal {
    const char* name;
    std::function<QByteArray()> bytes;
    QByteArray passphrase;
    const char* message;
};

TEST_F(PdfSignatureTest, KeyRefusalsSayWhatIsWrong) {
    const KeyRefusal cases[] = {
        {"wrong passphrase", [] { return signer->pkcs12; }, "heslo 43",
         "Heslo k súboru podpis.p12 nie je správne."},
        {"passphrase missing", [] { return signer->pkcs12; }, "",
         "Heslo k súboru podpis.p12 nie je správne."},
        {"garbage", [] { return QByteArray("not a certificate at all"); }, "heslo 42",
         "Súbor podpis.p12 nie je súbor PKCS#12 (.p12, .pfx)."},
        {"empty file", [] { return QByteArray(); }, "heslo 42",
         "Súbor podpis.p12 nie je súbor PKCS#12 (.p12, .pfx)."},
        {"a certificate, not PKCS#12", [] { return QByteArray(test::kCertificatePem); }, "heslo 42",
         "Súbor podpis.p12 nie je súbor PKCS#12 (.p12, .pfx)."},
        {"PKCS#12 cut short", [] { return signer->pkcs12.left(signer->pkcs12.size() / 2); },
         "heslo 42", "Súbor podpis.p12 nie je súbor PKCS#12 (.p12, .pfx)."},
        {"certificate without its key",
         [] { return test::makeCertificateOnlyPkcs12(*signer, "heslo 42"); }, "heslo 42",
         "V súbore podpis.p12 nie je súkromný kľúč."},
    };
    // A wrong and a missing passphrase give one message, and every structural failure (empty,
    // garbage, PEM, truncated) gives the same not-PKCS#12 message, while a certificate without its
    // key gets its own.
    for (const KeyRefusal& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<SigningKey> opened =
            openSigningKey(c.bytes(), c.passphrase, QStringLiteral("podpis.p12"));
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().message, QString::fromUtf8(c.message));
    }
}

TEST_F(PdfSignatureTest, SignedFileChecksOutWithSignerAndTime) {
    const QByteArray original = handWrittenPdf();
    const Result<QByteArray> out = signPdf(original, key(), details());
    ASSERT_TRUE(out) << text(out.error());
    // The original bytes must stay at the front unchanged, because the signature is appended as an
    // incremental update.
    EXPECT_TRUE(out->startsWith(original)) << "an incremental update keeps every byte before it";

    const Result<SignatureCheck> check = checkPdfSignature(*out);
    ASSERT_TRUE(check) << text(check.error());
    // valid, wholeFile and an empty problem are asserted separately, so a failure shows which one
    // broke.
    EXPECT_TRUE(check->valid) << check->problem.toStdString();
    EXPECT_TRUE(check->wholeFile) << check->problem.toStdString();
    EXPECT_TRUE(check->problem.isEmpty()) << check->problem.toStdString();
    EXPECT_EQ(check->certificateSha256, signer->sha256);
    EXPECT_EQ(check->signerName, QStringLiteral("Ján Kováč"));
    EXPECT_EQ(check->signingTime, utc(2026, 12, 14, 13, 5));
}

TEST_F(PdfSignatureTest, SigningTimeIsTheInstantWhateverItsZone) {
    // 10:30 at an offset of +2 hours is 08:30 UTC; the check must return that instant, and the
    // written PDF date must be in UTC with a +00'00' offset.
    const QDateTime bratislava(QDate(2026, 7, 1), QTime(10, 30), Qt::OffsetFromUTC, 2 * 3600);
    const Result<QByteArray> out = signPdf(handWrittenPdf(), key(), details(bratislava));
    ASSERT_TRUE(out) << text(out.error());
    const Result<SignatureCheck> check = checkPdfSignature(*out);
    ASSERT_TRUE(check) << text(check.error());
    EXPECT_EQ(check->signingTime, utc(2026, 7, 1, 8, 30));
    EXPECT_TRUE(out->contains("/M(D:20260701083000+00'00')"));
}

// PoDoFo stamps a modification date into the document information when it
// updates a file; a PDF/A file must keep the one its XMP agrees with.
TEST_F(PdfSignatureTest, DocumentInformationKeepsItsModificationDate) {
    const QByteArray original =
        handWrittenPdf("<< /Title (Protokol) /ModDate (D:20260301120000Z) >>");
    const Result<QByteArray> out = signPdf(original, key(), details());
    ASSERT_TRUE(out) << text(out.error());
    // Only the appended update is scanned, and every /ModDate found there must repeat the original
    // value byte for byte.
    const QByteArray update = out->mid(original.size());
    for (qsizetype at = update.indexOf("/ModDate"); at >= 0;
         at = update.indexOf("/ModDate", at + 1))
        EXPECT_TRUE(update.mid(at).startsWith("/ModDate(D:20260301120000Z)"))
            << update.mid(at, 40).toStdString();
    const Result<SignatureCheck> check = checkPdfSignature(*out);
    ASSERT_TRUE(check) << text(check.error());
    EXPECT_TRUE(check->valid && check->wholeFile) << check->problem.toStdString();
}

TEST_F(PdfSignatureTest, SecondSignatureIsTheOneChecked) {
    const TestCertificate approver =
        makeTestCertificate(QStringLiteral("Eva Malá"), "druhe", utc(2026, 1, 1), utc(2031, 1, 1));
    const QByteArray once = signedPdf();
    // The second key signs a file that is already signed; the check must report this last
    // signature, and wholeFile means it covers the first one too.
    const Result<QByteArray> twice = signPdf(once, key(approver), details(utc(2026, 12, 15, 8, 0)));
    ASSERT_TRUE(twice) << text(twice.error());
    const Result<SignatureCheck> check = checkPdfSignature(*twice);
    ASSERT_TRUE(check) << text(check.error());
    EXPECT_TRUE(check->valid && check->wholeFile) << check->problem.toStdString();
    EXPECT_EQ(check->certificateSha256, approver.sha256);
    EXPECT_EQ(check->signerName, QStringLiteral("Eva Malá"));
    EXPECT_EQ(check->signingTime, utc(2026, 12, 15, 8, 0));
}

TEST_F(PdfSignatureTest, WhatIsNotAPdfIsNotSigned) {
    const QByteArray pdf = handWrittenPdf();
    // An empty input, a header with nothing else, and a file cut before its xref table must each
    // fail with the signing error prefix.
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("%PDF-1.4\nnothing else\n"), pdf.left(pdf.indexOf("xref"))}) {
        SCOPED_TRACE(bytes.left(40).toStdString());
        const Result<QByteArray> out = signPdf(bytes, key(), details());
        ASSERT_FALSE(out);
        EXPECT_TRUE(
            out.error().message.startsWith(QStringLiteral("Protokol sa nepodarilo podpísať")))
            << text(out.error());
    }
}

// The offset of the first `needle` at or after `from`; fails the test when there is none.
qsizetype offsetOf(const QByteArray& pdf, const QByteArray& needle, qsizetype from = 0) {
    const qsizetype at = pdf.indexOf(needle, from);
    EXPECT_GE(at, 0) << needle.toStdString();
    return at;
}

// "/Contents<" is 10 bytes long, so +10 lands on the first hex digit; the search starts at
// /ByteRange, so the page's own /Contents key is not the match.
qsizetype signatureHexStart(const QByteArray& pdf) {
    return offsetOf(pdf, "/Contents<", offsetOf(pdf, "/ByteRange")) + 10;
}

// Invalid means the whole file is covered but the signature fails; NotWhole means the signed range
// stops short of the file's end; Unreadable means the check returns an error.
enum class Outcome { Invalid, NotWhole, Unreadable };

struct Tampering {
    const char* name;
    std::function<void(QByteArray&)> change;
    Outcome outcome;
};

TEST_F(PdfSignatureTest, AnyChangedByteIsCaught) {
    const Tampering cases[] = {
        {"the page's content, before the signature",
         [](QByteArray& pdf) { pdf[offsetOf(pdf, "200 50 re") + 1] = '1'; }, Outcome::Invalid},
        {"the reason, after the signature",
         [](QByteArray& pdf) {
             // The location string lies after the signature value, inside the second signed range;
             // offset 14 is 10 for "/Location(" plus 4, and XOR with 1 always changes that byte.
             const qsizetype hexEnd = offsetOf(pdf, ">", signatureHexStart(pdf));
             pdf[offsetOf(pdf, "/Location(", hexEnd) + 14] ^= 0x01;
         },
         Outcome::Invalid},
        {"the signature's own bytes",
         [](QByteArray& pdf) {
             // 300 digits into the hex string is inside the signature data; swapping between 'A'
             // and 'B' always changes the digit.
             char& digit = pdf[signatureHexStart(pdf) + 300];
             digit = digit == 'A' ? 'B' : 'A';
         },
         Outcome::Invalid},
        {"the signature value, its last digit",
         [](QByteArray& pdf) {
             // The hex string is padded with zeros, so the walk goes back past them to the last
             // significant digit and changes it; the next case writes '7' into that padding, which
             // must also be caught.
             qsizetype at = offsetOf(pdf, ">", signatureHexStart(pdf)) - 1;
             while (pdf[at] == '0') --at;
             pdf[at] = pdf[at] == '1' ? '2' : '1';
         },
         Outcome::Invalid},
        {"the zeros after the signature",
         [](QByteArray& pdf) { pdf[offsetOf(pdf, ">", signatureHexStart(pdf)) - 3] = '7'; },
         Outcome::Invalid},
        {"bytes appended after %%EOF", [](QByteArray& pdf) { pdf += "% appended\n"; },
         Outcome::NotWhole},
        {"the last line break cut", [](QByteArray& pdf) { pdf.chop(1); }, Outcome::NotWhole},
        {"a file cut short", [](QByteArray& pdf) { pdf.chop(40); }, Outcome::Unreadable},
        {"a file cut in the signature",
         [](QByteArray& pdf) { pdf.truncate(signatureHexStart(pdf) + 100); }, Outcome::Unreadable},
    };
    // The file is signed once; each case changes its own copy, and ASSERT_NE makes sure the change
    // had an effect.
    const QByteArray pdf = signedPdf();
    for (const Tampering& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray changed = pdf;
        c.change(changed);
        ASSERT_NE(changed, pdf);
        const Result<SignatureCheck> check = checkPdfSignature(changed);
        if (c.outcome == Outcome::Unreadable) {
            EXPECT_FALSE(check);
            continue;
        }
        ASSERT_TRUE(check) << text(check.error());
        // A readable changed file must never pass as both valid and whole, and the check must
        // always give a reason.
        EXPECT_FALSE(check->valid && check->wholeFile);
        EXPECT_FALSE(check->problem.isEmpty());
        if (c.outcome == Outcome::Invalid) {
            EXPECT_FALSE(check->valid);
            EXPECT_TRUE(check->wholeFile) << check->problem.toStdString();
        } else {
            EXPECT_FALSE(check->wholeFile);
        }
    }
}

TEST_F(PdfSignatureTest, FileWithoutSignatureIsAnError) {
    // An unsigned but readable PDF and bytes that are not a PDF at all must give different errors.
    const Result<SignatureCheck> unsigned_ = checkPdfSignature(handWrittenPdf());
    ASSERT_FALSE(unsigned_);
    EXPECT_EQ(unsigned_.error().message, QStringLiteral("PDF nemá podpis."));
    const Result<SignatureCheck> garbage = checkPdfSignature("no PDF here");
    ASSERT_FALSE(garbage);
    EXPECT_TRUE(
        garbage.error().message.startsWith(QStringLiteral("Súbor sa nedá prečítať ako PDF")))
        << text(garbage.error());
}

// poppler's pdfsig, a reader no one here wrote, must agree.
TEST_F(PdfSignatureTest, PdfsigFindsTheSignatureValidAndAChangedByteNot) {
    // The test is skipped, not failed, on machines without the tool.
    if (!test::pdfsigInstalled()) GTEST_SKIP() << "pdfsig (poppler-utils) is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray pdf = signedPdf();
    const QString good = dir.filePath(QStringLiteral("signed.pdf"));
    QByteArray changed = pdf;
    changed[offsetOf(changed, "200 50 re") + 1] = '1';
    const QString bad = dir.filePath(QStringLiteral("changed.pdf"));
    for (const auto& [path, bytes] : {std::pair{good, pdf}, std::pair{bad, changed}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A short write would leave pdfsig reading a truncated file, so the written byte count is
        // compared with the size.
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // pdfsig must agree on validity and the signer's common name, report that the whole document
    // is signed, and name SHA-256 as the hash.
    const QString report = test::pdfsigReport(good);
    EXPECT_TRUE(test::pdfsigSaysValid(report)) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Signer Certificate Common Name: Ján Kováč")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Total document signed"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Signing Hash Algorithm: SHA-256")))
        << report.toStdString();

    const QString tampered = test::pdfsigReport(bad);
    EXPECT_TRUE(tampered.contains(QStringLiteral("Signature Validation:")))
        << tampered.toStdString();
    EXPECT_FALSE(test::pdfsigSaysValid(tampered)) << tampered.toStdString();
}

}  // namespace
}  // namespace rad::reports

// A PDF/A-1b file as QPdfWriter writes a report, signed: pdfsig finds the
// signature valid over the whole file, and the file stays the PDF/A it was
// (its XMP identification and its document information untouched).

#include "reports/pdf_signature.h"

#include "support/pdfsig_report.h"
#include "support/test_certificate.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rad::reports {
namespace {

// Whole-hour UTC times keep the certificate's validity and the signing time independent of the
// machine's time zone.
QDateTime utc(int year, int month, int day, int hour = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, 0), Qt::UTC);
}

// The title and creator give the document information entries that are compared before and after
// signing. end() finishes the PDF before the buffer's bytes are taken.
QByteArray pdfA1b() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setTitle(QStringLiteral("Protokol o skúške P-2026-0001"));
    writer.setCreator(QStringLiteral("zelvan"));
    QPainter painter(&writer);
    painter.drawText(QPointF(200, 400), QStringLiteral("Protokol o skúške č. P-2026-0001"));
    painter.drawText(QPointF(200, 800), QStringLiteral("Objemová aktivita 222Rn: 12,3 Bq/l"));
    painter.end();
    return buffer.data();
}

// What `program` prints for the file; empty when it fails.
QString outputOf(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A timeout after a minute, a crash and a non-zero exit code all count as failure. A missing
    // tool therefore yields an empty string and does not stop the test.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdfinfo's lines from the document information, without those that
// describe the file rather than the document (size, page layout, version).
QString documentInformation(const QString& path) {
    // A line is kept when it starts with one of these keys, and the lines keep the order pdfinfo
    // prints them in. If pdfinfo fails the result is empty.
    static const QStringList kept = {"Title:",   "Creator:", "Producer:", "CreationDate:",
                                     "ModDate:", "Subject:", "Keywords:", "Author:"};
    QStringList lines;
    for (const QString& line : outputOf(QStringLiteral("pdfinfo"), {path}).split('\n'))
        for (const QString& key : kept)
            if (line.startsWith(key)) lines.append(line);
    return lines.join('\n');
}

TEST(SignedPdfA, PdfsigValidAndThePdfAIdentificationKept) {
    // Without pdfsig the test is skipped rather than failed.
    if (!test::pdfsigInstalled()) GTEST_SKIP() << "pdfsig (poppler-utils) is not installed";
    // The signing time passed to signPdf below lies inside this certificate's validity span.
    const test::TestCertificate signer = test::makeTestCertificate(
        QStringLiteral("Ján Kováč"), "heslo", utc(2026, 1, 1), utc(2031, 1, 1));
    const Result<SigningKey> key = openSigningKey(signer.pkcs12, "heslo", "kovac.p12");
    ASSERT_TRUE(key) << key.error().message.toStdString();

    const QByteArray original = pdfA1b();
    // Without the XMP identification in the unsigned file, the later PDF/A checks would compare
    // nothing meaningful.
    ASSERT_TRUE(original.contains("pdfaid:part")) << "QPdfWriter wrote no PDF/A";
    const Result<QByteArray> signedPdf =
        signPdf(original, *key,
                {utc(2026, 12, 14, 13), QStringLiteral("Vydanie protokolu P-2026-0001"),
                 QStringLiteral("Laboratórium")});
    ASSERT_TRUE(signedPdf) << signedPdf.error().message.toStdString();

    const Result<SignatureCheck> check = checkPdfSignature(*signedPdf);
    ASSERT_TRUE(check) << check.error().message.toStdString();
    // The signature must be valid and must also cover the whole file. The certificate recorded in
    // it must be the generated one.
    EXPECT_TRUE(check->valid && check->wholeFile) << check->problem.toStdString();
    EXPECT_EQ(check->certificateSha256, signer.sha256);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString before = dir.filePath(QStringLiteral("report.pdf"));
    const QString after = dir.filePath(QStringLiteral("report-signed.pdf"));
    // pdfsig and pdfinfo read files, so both versions are written. The test compares write's
    // result with the size so that a short write fails here.
    for (const auto& [path, bytes] : {std::pair{before, original}, std::pair{after, *signedPdf}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    const QString report = test::pdfsigReport(after);
    EXPECT_TRUE(test::pdfsigSaysValid(report)) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Signer Certificate Common Name: Ján Kováč")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Total document signed"))) << report.toStdString();

    const QString xmp = outputOf(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), after});
    // pdfinfo -meta prints the XMP, and the part number is accepted in both attribute form and
    // element form. Signing must then leave the whole XMP equal to the unsigned file's.
    EXPECT_TRUE(xmp.contains(QStringLiteral("pdfaid:part=\"1\"")) ||
                xmp.contains(QStringLiteral("<pdfaid:part>1</pdfaid:part>")))
        << xmp.toStdString();
    EXPECT_EQ(xmp, outputOf(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), before}));
    // A date in the document information that the XMP does not state breaks PDF/A.
    EXPECT_EQ(documentInformation(after), documentInformation(before));
    // If pdfinfo failed, both sides would be empty and the equality above would pass. This check
    // rules that out.
    EXPECT_FALSE(documentInformation(after).isEmpty());
}

}  // namespace
}  // namespace rad::reports

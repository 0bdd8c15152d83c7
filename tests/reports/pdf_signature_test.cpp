#include "samples/person_certificate.h"
#include "support/test_certificate.h"

#include <gtest/gtest.h>

namespace rad::reports {
namespace {

using test::makeTestCertificate;
using test::TestCertificate;

QDateTime utc(int year, int month, int day) {
    return QDateTime(QDate(year, month, day), QTime(0, 0), Qt::UTC);
}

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

}  // namespace
}  // namespace rad::reports

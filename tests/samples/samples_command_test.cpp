// radtool's customer, sample and person verbs as a script drives them, and
// the certificate fingerprints the personnel list keeps.

#include "radtool/samples_command.h"
#include "radtool/cli.h"

#include "core/password_store.h"
#include "records/journal.h"
#include "records/records.h"
#include "samples/certificate_fixture.h"
#include "samples/person_certificate.h"
#include "support/test_context.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

namespace rad {
namespace {

// The exit code, standard output parsed as one JSON object (empty when it is not JSON), and
// standard error as text.
struct Outcome {
    int code;
    QJsonObject json;
    std::string err;
};

class SampleVerbs : public ::testing::Test {
protected:
    // The service password lab42 is stored in home's password file, and the certificate fixtures
    // and the passphrase file are written into home, where the verbs find them by bare file name.
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(storePassword(QDir(home.path()).filePath(passwordFileName()),
                                  ServicePassword::First, QStringLiteral("lab42")));
        test::writeFile(path("eva.pem"), test::kCertificatePem);
        test::writeFile(path("eva.p12"), QByteArray::fromBase64(test::kCertificateP12Base64));
        test::writeFile(path("passphrase"), "tajne42\n");
    }

    QString path(const char* relative) const { return QDir(home.path()).filePath(relative); }

    // Runs a person verb with the given text on standard input; the default answers the
    // service-password prompt with the stored password.
    Outcome person(const QStringList& arguments, const char* input = "lab42\n") {
        std::istringstream in(input);
        std::ostringstream out, err;
        const int code = runPersonCommand(home.path(), arguments, in, out, err);
        return {code, QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object(),
                err.str()};
    }

    // Runs radtool with --home set to the fixture's folder, and with no input stream.
    Outcome run(const QStringList& arguments) {
        std::ostringstream out, err;
        const int code =
            runRadtool(QStringList{QStringLiteral("--home"), home.path()} + arguments, out, err);
        return {code, QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object(),
                err.str()};
    }

    // Opens the journal afresh and decodes every row's payload, so counting entries before and
    // after a command shows whether it wrote anything.
    std::vector<QJsonObject> entries() {
        records::Records records(home.path(),
                                 records::systemSeams(QStringLiteral("t"), home.path()));
        std::vector<QJsonObject> list;
        const auto rows = records.store()->journalRows({});
        for (const records::JournalRow& row : rows.value())
            list.push_back(*records::readPayload(row.payload));
        return list;
    }

    QTemporaryDir home;
};

// Both container forms give the expected fingerprint, the PKCS#12 one with the passphrase that the
// fixture's passphrase file holds.
TEST(PersonCertificate, TheFingerprintIsTheSha256OfTheDerCertificateFromPemOrPkcs12) {
    const QString expected = QString::fromLatin1(test::kCertificateSha256);
    EXPECT_EQ(
        samples::certificateSha256Of(test::kCertificatePem, QStringLiteral("eva.pem")).value(),
        expected);
    const QByteArray p12 = QByteArray::fromBase64(test::kCertificateP12Base64);
    EXPECT_EQ(samples::certificateSha256Of(p12, QStringLiteral("eva.p12"), "tajne42").value(),
              expected);
    struct Bad {
        const char* name;
        QByteArray bytes;
        QByteArray passphrase;
    };
    const Bad bad[] = {
        {"a wrong passphrase", p12, "tajne43"},
        {"no passphrase", p12, {}},
        {"a truncated PEM", QByteArray(test::kCertificatePem).left(200), {}},
        {"not a certificate", "hello", {}},
        {"empty", {}, {}},
    };
    for (const Bad& b : bad) {
        const auto read =
            samples::certificateSha256Of(b.bytes, QStringLiteral("x.p12"), b.passphrase);
        // Each bad input is refused, and the message names the file name passed in without ever
        // quoting the passphrase.
        ASSERT_FALSE(read) << b.name;
        EXPECT_TRUE(read.error().message.contains(QStringLiteral("x.p12"))) << b.name;
        // The passphrase is never part of a message.
        EXPECT_FALSE(read.error().message.contains(QStringLiteral("tajne"))) << b.name;
    }
}

TEST_F(SampleVerbs, APersonIsAddedWithTheServicePasswordAndTheCertificatesFingerprint) {
    const Outcome wrong =
        person({"add", "--name", "Eva Malá", "--user", "emala", "--role", "analyst"}, "nope\n");
    // A wrong service password ends the command with exit code 1 and a message that mentions the
    // service password.
    EXPECT_EQ(wrong.code, 1);
    EXPECT_NE(wrong.err.find("service password"), std::string::npos);

    const Outcome pem = person({"add", "--name", "Eva Malá", "--user", "emala", "--role", "analyst",
                                "--role", "reviewer", "--from", "2024-01-01", "--to", "2024-12-31",
                                "--certificate", "eva.pem", "--function", "analytička"});
    ASSERT_EQ(pem.code, 0) << pem.err;
    EXPECT_EQ(pem.json.value("Certificate").toString(), QLatin1String(test::kCertificateSha256));
    EXPECT_EQ(pem.json.value("Users").toArray(), QJsonArray{"emala"});
    const QJsonArray roles = pem.json.value("Authorisations").toArray();
    ASSERT_EQ(roles.size(), 2);
    // The second role carries the --from and --to dates.
    EXPECT_EQ(roles[1].toObject(),
              (QJsonObject{{"Role", "reviewer"}, {"From", "2024-01-01"}, {"To", "2024-12-31"}}));

    const Outcome p12 = person({"add", "--name", "Ivan", "--user", "ivan", "--role", "approver",
                                "--certificate", "eva.p12", "--passphrase-file", "passphrase"});
    ASSERT_EQ(p12.code, 0) << p12.err;
    EXPECT_EQ(p12.json.value("Certificate").toString(), QLatin1String(test::kCertificateSha256));

    // Refused, nothing written: a certificate that cannot be read, a role
    // nobody knows, a login another person has.
    const std::size_t count = entries().size();
    EXPECT_EQ(person({"add", "--name", "Jana", "--user", "jana", "--role", "analyst",
                      "--certificate", "eva.p12"})
                  .code,
              1);
    EXPECT_EQ(person({"add", "--name", "Jana", "--user", "jana", "--role", "boss"}).code, 2);
    EXPECT_EQ(person({"add", "--name", "Jana", "--user", "emala", "--role", "analyst"}).code, 1);
    EXPECT_EQ(entries().size(), count);

    const Outcome list = person({"list"});
    ASSERT_EQ(list.code, 0);
    // Only the two accepted people are listed.
    EXPECT_EQ(list.json.value("Personnel").toArray().size(), 2);
}

TEST_F(SampleVerbs, EntriesWrittenByTheUserOfAPersonNameThatPerson) {
    // The same origin user that radtool records, so the person registered with this login is the
    // one the sample entry names.
    const QString user = records::systemSeams(QStringLiteral("radtool"), home.path()).origin.user;
    ASSERT_EQ(run({"customer", "add", "--name", "Obec"}).code, 0);
    ASSERT_EQ(person({"add", "--name", "Eva Malá", "--user", user, "--role", "analyst"}).code, 0);
    const Outcome added = run({"sample", "add", "--customer", "1", "--point", "Studňa", "--sampled",
                               "01.01.2024 08:00", "--determination", "226Ra"});
    ASSERT_EQ(added.code, 0) << added.err;
    EXPECT_EQ(added.json.value("ReceivedBy").toString(), user);
    const std::vector<QJsonObject> all = entries();
    ASSERT_EQ(all.size(), 3u);
    // The customer entry comes before the person was added, so it names nobody. The third entry,
    // the sample, names the person.
    EXPECT_FALSE(all[0].contains("person"));
    EXPECT_EQ(all[2].value("person").toString(), QStringLiteral("Eva Malá"));
    EXPECT_EQ(all[2].value("kind").toString(), QStringLiteral("sample"));
    const Outcome verified = run({"journal", "verify"});
    EXPECT_EQ(verified.code, 0) << verified.err;
    // The journal verifies as whole after these three entries.
    EXPECT_TRUE(verified.json.value("Whole").toBool());
}

}  // namespace
}  // namespace rad

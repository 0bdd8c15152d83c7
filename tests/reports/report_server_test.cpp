// Test reports of a station that writes to a records server: every step
// reaches the server's journal, and a report file verifies at another
// station of the laboratory against the server's journal and personnel.

#include "records/records.h"
#include "reports/pdf_signature.h"
#include "reports/report_book.h"
#include "reports/report_folder.h"
#include "samples/sample_book.h"
#include "support/postgres_server.h"
#include "support/report_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace rad::reports {
namespace {

// ASSERT_TRUE here returns only from writeConfig and not from the test. The test goes on even when
// the settings file is not written, and the station then opens without the server settings that
// test::recordsConfig makes from `settings`.
void writeConfig(const QString& folder, const records::ServerSettings& settings) {
    QFile f(QDir(folder).filePath(records::recordsSettingsFileName()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(test::recordsConfig(settings));
}

// render gives a minimal PDF whose text carries the report id and "draft" or "issued". A draft
// file and an issued file can then be told apart. resultsAsNda answers false for every program
// kind.
ReportSetup setup() {
    ReportSetup s;
    s.laboratory.laboratory = {QStringLiteral("Radónové laboratórium"),
                               QStringLiteral("Vodná 5, Žilina"), {}};
    s.resultsAsNda = [](ProgramKind) { return false; };
    s.render = [](const ReportContent& c) -> Result<QByteArray> {
        return test::minimalPdf(c.id.toLatin1() + (c.isDraft() ? " draft" : " issued"));
    };
    return s;
}

// Members are built in declaration order: records first, then samples, which takes records, then
// book, which takes both. Moving `records` below the others would hand them an object that is not
// yet constructed. nameEntriesByPerson runs in the body, so all three are built when it runs.
struct Desk {
    records::Records records;
    samples::SampleBook samples{records};
    ReportBook book{records, samples, setup()};
    Desk(const QString& folder, const QString& user)
        : records(folder, test::reportSeams(folder, user)) {
        samples::nameEntriesByPerson(records);
    }
};

TEST(ReportServer, EveryStepReachesTheServerAndTheFileVerifiesAtAnotherStation) {
    RAD_NEED_POSTGRESQL(server);
    const records::ServerSettings k1 = server->newDatabase(QStringLiteral("k1"));
    // k2 copies every setting of k1, which is the same server and the same database, and changes
    // only the login and the station name. Both stations therefore write into one journal.
    records::ServerSettings k2 = k1;
    k2.user = QStringLiteral("k2_login");
    k2.station = QStringLiteral("k2");
    QString output;
    // Roles belong to the whole server, which the other server tests share.
    ASSERT_TRUE(server->sql(
        k1.dbname,
        QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = "
                       "'k2_login') THEN CREATE ROLE k2_login LOGIN IN ROLE radlab_station; "
                       "END IF; END $$;\n"
                       "SELECT radlab_bind_station('k2', 'k2_login');"),
        &output))
        << output.toStdString();

    // Each station gets its own local folder, and QTemporaryDir deletes it when the test ends. The
    // first folder talks to the server as k1 and the second as k2.
    QTemporaryDir station1, station2;
    writeConfig(station1.path(), k1);
    writeConfig(station2.path(), k2);
    const test::ReportLab lab = test::makeReportLab(station1.path(), 2);
    ASSERT_EQ(lab.samples.size(), 2);
    // The sample ids start with the station name from k1's settings, as the report id does below.
    EXPECT_TRUE(lab.samples[0].startsWith(QStringLiteral("k1-")));

    QString id, file;
    {
        // The block destroys the analyst's Desk before the reviewer's Desk opens the same folder.
        auto analyst = std::make_unique<Desk>(station1.path(), QStringLiteral("analytik"));
        const auto draft = analyst->book.make({lab.samples, ReportLanguage::Slovak, false, {}});
        ASSERT_TRUE(draft) << draft.error().message.toStdString();
        id = draft->id;
        EXPECT_EQ(id, QStringLiteral("k1-P-2026-0001")) << "a station's reports carry its name";
        // Every Desk must send its steps before it goes. Otherwise the second station, which reads
        // only the server, would not see them.
        ASSERT_TRUE(analyst->records.sendNow());
    }
    {
        Desk reviewer(station1.path(), QStringLiteral("kontrolor"));
        ASSERT_TRUE(reviewer.book.review(id));
        // The approver's PKCS#12 and passphrase come from the lab fixture. The file name is passed
        // as the third argument.
        auto key = openSigningKey(lab.approverKey.pkcs12, lab.approverKey.passphrase,
                                  QStringLiteral("veduca.p12"));
        ASSERT_TRUE(key);
        const auto issued = reviewer.book.issue(id, key.value());
        ASSERT_TRUE(issued) << issued.error().message.toStdString();
        file = issued->file;
        ASSERT_TRUE(reviewer.records.sendNow());
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();

    // At the second station: the server's journal and personnel.
    Desk other(station2.path(), QStringLiteral("veduca"));
    // The sources are built at the second station, which never ran make, review or issue. A
    // non-offline source with one issued report proves that both desks' steps came back from the
    // server.
    const auto sources = verificationSources(other.records, other.samples);
    ASSERT_TRUE(sources) << sources.error().message.toStdString();
    EXPECT_FALSE(sources->offline);
    EXPECT_EQ(foldReports(sources->journal).size(), 1u);
    EXPECT_EQ(foldReports(sources->journal).front().state, ReportState::Issued);
    // The second station entered no personnel, so any people here were read from the server.
    EXPECT_FALSE(sources->personnel.empty()) << "the second station has no personnel of its own";
    // The check uses the file's bytes, read back from disk, together with the journal and
    // personnel from the server.
    const auto verified = verifyReport(bytes, sources->journal, sources->personnel);
    ASSERT_TRUE(verified) << verified.error().message.toStdString();
    EXPECT_EQ(verified->id, id);
    EXPECT_EQ(verified->signer, QStringLiteral("Viera Vedúca"));

    // The server's samples table follows the samples into "reported".
    EXPECT_EQ(server->sql(k1.dbname,
                          QStringLiteral("SELECT count(*) FROM samples WHERE state = 'reported'"),
                          &output),
              true);
    // server->sql writes the query's printed result into `output`, and the check looks for the
    // count of the two reported samples in it.
    EXPECT_TRUE(output.contains(QStringLiteral("2"))) << output.toStdString();
}

}  // namespace
}  // namespace rad::reports

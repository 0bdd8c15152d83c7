// The life of a test report in a folder's records: who may take each step,
// what the journal says of it, the files it leaves, and how a report file is
// verified against the journal and the personnel list.

#include "reports/report_book.h"
#include "records/journal.h"
#include "records/records.h"
#include "reports/pdf_signature.h"
#include "samples/sample_book.h"
#include "support/report_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace rad::reports {
namespace {

// Tests drive a ReportBook through drafting, review, issue, amendment and verification in a
// temporary folder, checking the records, journal entries and files each step leaves. Each step
// runs through a fresh Desk built for one login, so every step rereads the folder and sees only
// what earlier steps wrote. The fixture's render callback replaces real rendering with a minimal
// PDF whose text names the report id, whether it is a draft or issued, and each sample's value, so
// tests can look for that text in the files. The journal and personnel helpers reopen the folder
// under the login "x" to read back what the book wrote, and verifyReport then checks issued bytes
// against both.
QString text(const Error& e) { return e.message; }

// A failed open is recorded as a non-fatal test failure naming the path; the test goes on with
// whatever readAll returns.
QByteArray readFile(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// QByteArray::toHex gives lowercase hex, 64 characters for SHA-256, the same form the tests
// compare against a record's sha256 and a journal entry's Sha256.
QString sha256Of(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The folder's records as one login sees them.
struct Desk {
    // Declared first because members are built in declaration order: samples and book are both
    // given this object in their initialisers.
    records::Records records;
    samples::SampleBook samples{records};
    ReportBook book;
    Desk(const QString& folder, const QString& user, ReportSetup setup)
        : records(folder, test::reportSeams(folder, user)),
          book(records, samples, std::move(setup)) {
        // Runs only after records, samples and book are all built, on the same records object.
        samples::nameEntriesByPerson(records);
    }
};

// Each test gets its own QTemporaryDir, so report numbering and the journal start empty every
// time.
struct Reports : ::testing::Test {
    QTemporaryDir dir;
    test::ReportLab lab;
    // Incremented by every call of the render callback made by any Desk of this fixture, because
    // setup() captures this.
    int rendered = 0;

    // The lab is made with 3 as its count; the first test expects three samples in lab.samples and
    // in the draft's content.
    void SetUp() override { lab = test::makeReportLab(dir.path(), 3); }

    // A new ReportSetup is built for every Desk, so each login's book gets its own copy of the
    // callbacks.
    ReportSetup setup() {
        ReportSetup s;
        s.laboratory.laboratory.name = QStringLiteral("Radónové laboratórium");
        s.laboratory.laboratory.address = QStringLiteral("Vodná 5, 010 01 Žilina");
        // Every ProgramKind gets true.
        s.resultsAsNda = [](ProgramKind) { return true; };
        // For a draft numbered P-2026-0001 with a sample whose value is 2.5, the PDF text reads
        // "P-2026-0001 draft <id>=2.5" followed by the other samples. Issued files get "issued",
        // which the first test looks for.
        s.render = [this](const ReportContent& c) -> Result<QByteArray> {
            ++rendered;
            QByteArray line = c.id.toLatin1() + (c.isDraft() ? " draft" : " issued");
            for (const ReportSample& s : c.samples)
                line += ' ' + s.id.toLatin1() + '=' + QByteArray::number(s.statement.value);
            return test::minimalPdf(line);
        };
        return s;
    }
    // Each call builds a new Desk and so a new Records for the login. Nothing cached by an earlier
    // Desk carries over.
    std::unique_ptr<Desk> as(const QString& user) {
        return std::make_unique<Desk>(dir.path(), user, setup());
    }
    // Opens the certificate's PKCS#12 bytes with its own passphrase. Failure is only a non-fatal
    // expectation here.
    SigningKey key(const test::TestCertificate& cert) {
        auto k = openSigningKey(cert.pkcs12, cert.passphrase, QStringLiteral("k.p12"));
        EXPECT_TRUE(k) << k.error().message.toStdString();
        return std::move(k).value();
    }
    // An empty list means every sample of the lab. Conformity is always requested.
    NewReport request(QStringList samples = {}) {
        NewReport r;
        r.samples = samples.isEmpty() ? lab.samples : samples;
        r.conformity = true;
        return r;
    }
    // The empty filter reads every journal row. Opening under login "x" makes this read
    // independent of the logins that wrote the rows.
    std::vector<records::JournalRow> journal() {
        records::Records records(dir.path(), test::reportSeams(dir.path(), QStringLiteral("x")));
        return records.store()->journalRows({}).value();
    }
    // Keeps only rows whose kind column is "report" and parses their payloads, in the order the
    // store returns them. The first test relies on that order being draft, reviewed, issued.
    std::vector<QJsonObject> reportEntries() {
        std::vector<QJsonObject> out;
        for (const auto& row : journal())
            if (row.columns.kind == QLatin1String("report"))
                out.push_back(records::readPayload(row.payload).value());
        return out;
    }
    // The personnel list as SampleBook reports it; verifyReport checks signers against it.
    std::vector<samples::Person> personnel() {
        return as(QStringLiteral("x"))->samples.personnel().value();
    }

    // Drafted by the analyst, reviewed by the reviewer, issued with the approver's key.
    ReportRecord issued() {
        // The same login reviews and issues, yet the record's issuedBy follows the signing key.
        // The first test expects the approver's name there, not the reviewer's.
        const auto draft = as(QStringLiteral("analytik"))->book.make(request());
        EXPECT_TRUE(draft) << text(draft.error()).toStdString();
        const auto reviewed = as(QStringLiteral("kontrolor"))->book.review(draft->id);
        EXPECT_TRUE(reviewed) << text(reviewed.error()).toStdString();
        const auto done =
            as(QStringLiteral("kontrolor"))->book.issue(draft->id, key(lab.approverKey));
        EXPECT_TRUE(done) << text(done.error()).toStdString();
        return done.value();
    }
};

TEST_F(Reports, AReportGoesFromDraftToIssuedWithAJournalEntryAndAHashAtEachStep) {
    const auto draft = as(QStringLiteral("analytik"))->book.make(request());
    ASSERT_TRUE(draft) << text(draft.error()).toStdString();
    // The first report in an empty folder takes sequence number 0001.
    EXPECT_EQ(draft->id, QStringLiteral("P-2026-0001"));
    EXPECT_EQ(draft->state, ReportState::Draft);
    EXPECT_EQ(draft->samples, lab.samples);
    EXPECT_EQ(draft->customer, QStringLiteral("Vodárne Sever a.s."));
    EXPECT_EQ(draft->draftedBy, QStringLiteral("Alena Analytická"));
    EXPECT_EQ(QFileInfo(draft->file).fileName(), QStringLiteral("P-2026-0001.pdf"));
    // Drafts are written under PROTOKOLY/koncepty; issued files go directly into PROTOKOLY.
    EXPECT_TRUE(draft->file.contains(QStringLiteral("PROTOKOLY/koncepty")));
    // The recorded hash must match the bytes actually on disk, not just the rendered content.
    EXPECT_EQ(draft->sha256, sha256Of(readFile(draft->file)));

    // The content: every sample with its result from the results file.
    const ReportContent& c = draft->content;
    ASSERT_EQ(c.samples.size(), 3u);
    EXPECT_EQ(c.customer.contact, QStringLiteral("Ing. Eva Malá"));
    EXPECT_EQ(c.samples[0].reference, QStringLiteral("OBJ-77/1"));
    EXPECT_EQ(c.samples[0].condition, QStringLiteral("neporušená, 4 °C"));
    EXPECT_EQ(c.samples[0].method, QStringLiteral("ISO 13164-3"));
    EXPECT_EQ(c.samples[0].measured, QDateTime(QDate(2026, 3, 1), QTime(13, 0)));
    EXPECT_EQ(c.samples[0].statement.form, ResultForm::Value);
    EXPECT_NEAR(c.samples[0].statement.value, 2.5, 0.01);
    EXPECT_EQ(c.samples[0].statement.coverage, 2);
    EXPECT_GT(c.samples[0].statement.expanded, 0);
    EXPECT_GT(c.samples[0].decisionThreshold, 0);
    ASSERT_TRUE(c.samples[0].detectionLimit);
    EXPECT_EQ(c.samples[0].conformity, Conformity::Conforms);
    // The third sample counted hardly above background: "< y#", as the folder asks.
    EXPECT_EQ(c.samples[2].statement.form, ResultForm::BelowDetectionLimit);
    // A below-detection-limit statement carries the detection limit itself as its value.
    EXPECT_EQ(c.samples[2].statement.value, *c.samples[2].detectionLimit);
    ASSERT_EQ(c.limits.size(), 1u);
    EXPECT_EQ(c.limits[0].limit, 100);
    EXPECT_EQ(c.limits[0].reference, QStringLiteral("smernica Rady 2013/51/Euratom"));
    EXPECT_TRUE(c.anchor.startsWith(QStringLiteral("Záznamy: č. ")));

    // Review by a different login from the drafter; a self-review is refused in the table test.
    const auto reviewed = as(QStringLiteral("kontrolor"))->book.review(draft->id);
    ASSERT_TRUE(reviewed) << text(reviewed.error()).toStdString();
    EXPECT_EQ(reviewed->state, ReportState::Reviewed);
    EXPECT_EQ(reviewed->reviewedBy, QStringLiteral("Kamil Kontrolný"));

    const auto done = as(QStringLiteral("kontrolor"))->book.issue(draft->id, key(lab.approverKey));
    ASSERT_TRUE(done) << text(done.error()).toStdString();
    EXPECT_EQ(done->state, ReportState::Issued);
    EXPECT_EQ(done->issuedBy, QStringLiteral("Viera Vedúca"));
    EXPECT_EQ(QFileInfo(done->file).absolutePath(),
              QDir(dir.path()).filePath(QStringLiteral("PROTOKOLY")));
    const QByteArray file = readFile(done->file);
    EXPECT_EQ(done->sha256, sha256Of(file));
    EXPECT_TRUE(file.contains("P-2026-0001 issued"));

    // One entry per step, each with the samples and the hash of its file.
    const std::vector<QJsonObject> entries = reportEntries();
    // Exactly one report entry per step, with no extra entries from rendering or sample updates.
    ASSERT_EQ(entries.size(), 3u);
    const char* states[] = {"draft", "reviewed", "issued"};
    const QString users[] = {QStringLiteral("analytik"), QStringLiteral("kontrolor"),
                             QStringLiteral("kontrolor")};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject d = entries[std::size_t(i)].value(QLatin1String("details")).toObject();
        EXPECT_EQ(d.value(QLatin1String("State")).toString(), QLatin1String(states[i]));
        EXPECT_EQ(d.value(QLatin1String("Report")).toString(), QStringLiteral("P-2026-0001"));
        EXPECT_EQ(d.value(QLatin1String("Samples")).toArray().size(), 3);
        EXPECT_EQ(d.value(QLatin1String("Sha256")).toString().size(), 64);
        // The journal's user field is the login, while the record fields hold display names.
        EXPECT_EQ(entries[std::size_t(i)].value(QLatin1String("user")).toString(), users[i]);
    }
    // The last entry's hash is the issued file's hash, which is what lets verification tie the
    // bytes to the journal.
    EXPECT_EQ(entries[2].value(QLatin1String("details")).toObject().value(QLatin1String("Sha256")),
              done->sha256);

    // The samples are reported now.
    for (const QString& id : lab.samples)
        EXPECT_EQ(as(QStringLiteral("x"))->samples.sample(id).value()->state,
                  samples::SampleState::Reported);

    // And the file verifies.
    const auto verified = verifyReport(file, journal(), personnel());
    ASSERT_TRUE(verified) << text(verified.error()).toStdString();
    EXPECT_EQ(verified->id, QStringLiteral("P-2026-0001"));
    EXPECT_EQ(verified->signer, QStringLiteral("Viera Vedúca"));
}

// Who may take which step: each refusal names why and writes nothing.
TEST_F(Reports, TheTwoPersonRuleAsATableOfCases) {
    struct Case {
        const char* name;
        const char* drafter;
        const char* reviewer;                                  // nullptr: not reviewed
        // A pointer to one of the lab's certificate members, so each case picks which person's key
        // signs.
        const test::TestCertificate test::ReportLab::*signer;  // nullptr: not issued
        const char* measuredBy;
        const char* refusal;  // a part of the message; nullptr: allowed
    };
    const Case cases[] = {
        {"two others review and sign", "analytik", "kontrolor", &test::ReportLab::approverKey,
         "analytik", nullptr},
        {"the reviewer also signs", "analytik", "veduca", &test::ReportLab::approverKey, "analytik",
         nullptr},
        {"a login nobody is", "nikto", nullptr, nullptr, "analytik", "nie je v zozname personálu"},
        {"a draft needs an analyst", "veduca", nullptr, nullptr, "analytik",
         "oprávnenie „analytik“"},
        {"self-review", "kontrolor", "kontrolor", nullptr, "kontrolor",
         "musí skontrolovať iná osoba"},
        {"a reviewer's authorisation ran out", "analytik", "odisiel", nullptr, "analytik",
         "nemá ku dňu 02.03.2026 platné oprávnenie „kontrolór“"},
        {"an analyst may not review", "analytik", "analytik", nullptr, "kontrolor",
         "oprávnenie „kontrolór“"},
        {"self-approval", "kontrolor", "veduca", &test::ReportLab::analystKey, "analytik",
         "musí vydať a podpísať iná osoba"},
        {"a certificate not in the list", "analytik", "kontrolor", &test::ReportLab::strangerKey,
         "analytik", "nie je v zozname personálu"},
    };
    // Each case gets its own folder and a two-sample lab whose measurer is measuredBy. Case
    // results therefore cannot leak between cases, and every first draft is P-2026-0001.
    for (const Case& k : cases) {
        QTemporaryDir folder;
        const test::ReportLab l =
            test::makeReportLab(folder.path(), 2, QLatin1String(k.measuredBy));
        const auto desk = [&](const char* user) {
            return std::make_unique<Desk>(folder.path(), QLatin1String(user), setup());
        };
        // Counts every journal row, so a refused step can be checked to have written nothing at
        // all.
        const auto before = [&] {
            records::Records r(folder.path(),
                               test::reportSeams(folder.path(), QStringLiteral("x")));
            return r.store()->journalRows({}).value().size();
        };
        // The draft step is only checked for its refusal message, not for an unchanged journal.
        Result<ReportRecord> step = desk(k.drafter)->book.make(request(l.samples));
        if (step && k.reviewer) {
            const std::size_t count = before();
            step = desk(k.reviewer)->book.review(step->id);
            if (!step) EXPECT_EQ(before(), count) << k.name;
        }
        if (step && k.signer) {
            const std::size_t count = before();
            auto signingKey =
                openSigningKey((l.*(k.signer)).pkcs12, "tajne", QStringLiteral("k.p12"));
            ASSERT_TRUE(signingKey) << k.name;
            // Issue always goes through the kontrolor login. The key alone decides who is signing,
            // so the self-approval and stranger cases differ only in their certificate.
            step = desk("kontrolor")->book.issue(step->id, signingKey.value());
            if (!step) {
                EXPECT_EQ(before(), count) << k.name;
                // A refused issue must also leave no PDF under the report's name.
                EXPECT_FALSE(QFileInfo::exists(
                    QDir(reportsFolder(folder.path())).filePath(QStringLiteral("P-2026-0001.pdf"))))
                    << k.name;
            }
        }
        // Allowed cases must pass every step they take. Refused cases must fail at some step with
        // a message containing the given fragment.
        if (!k.refusal) {
            EXPECT_TRUE(step) << k.name << ": " << text(step.error()).toStdString();
        } else {
            ASSERT_FALSE(step) << k.name;
            EXPECT_TRUE(text(step.error()).contains(QString::fromUtf8(k.refusal)))
                << k.name << ": " << text(step.error()).toStdString();
        }
    }
}

TEST_F(Reports, WhatIsNotEvaluatedOrAlreadyReportedDoesNotEnterADraft) {
    auto analyst = as(QStringLiteral("analytik"));
    // A sample without an evaluated result is refused, and the message says so.
    const auto unmeasured = analyst->book.make(request({lab.unmeasured}));
    ASSERT_FALSE(unmeasured);
    EXPECT_TRUE(text(unmeasured.error()).contains(QStringLiteral("nie je vyhodnotená")));
    // An id the folder does not know is refused, and so is the same sample listed twice in one
    // request.
    EXPECT_FALSE(analyst->book.make(request({QStringLiteral("2026-9999")})));
    EXPECT_FALSE(analyst->book.make(request({lab.samples[0], lab.samples[0]})));
    // None of these refusals wrote a report entry.
    EXPECT_TRUE(reportEntries().empty());

    ASSERT_TRUE(analyst->book.make(request({lab.samples[0]})));
    // A sample is in one open report at a time.
    const auto twice = analyst->book.make(request({lab.samples[0], lab.samples[1]}));
    // The second request overlaps the open draft through its first sample. The refusal names the
    // report that holds it.
    ASSERT_FALSE(twice);
    EXPECT_TRUE(text(twice.error()).contains(QStringLiteral("P-2026-0001")));
    // The next report takes the next number.
    EXPECT_EQ(analyst->book.make(request({lab.samples[1]}))->id, QStringLiteral("P-2026-0002"));
}

TEST_F(Reports, ADraftIsMadeAgainUntilReviewedAndAChangedDraftFileIsNotReviewed) {
    auto analyst = as(QStringLiteral("analytik"));
    const auto draft = analyst->book.make(request());
    ASSERT_TRUE(draft);
    NewReport english = request();
    english.language = ReportLanguage::English;
    english.deviations = QStringLiteral("objem 0,2 l namiesto 0,25 l");
    // Remaking keeps the report id and rebuilds the content from the new request. The limit's
    // reference text follows the language.
    const auto again = analyst->book.remake(draft->id, english);
    ASSERT_TRUE(again) << text(again.error()).toStdString();
    EXPECT_EQ(again->id, draft->id);
    EXPECT_EQ(again->language, ReportLanguage::English);
    EXPECT_EQ(again->content.deviations, english.deviations);
    EXPECT_EQ(again->content.limits[0].reference,
              QStringLiteral("Council Directive 2013/51/Euratom"));

    // Someone edits the draft's file: the review refuses it.
    QFile f(again->file);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("%");
    f.close();
    const auto refused = as(QStringLiteral("kontrolor"))->book.review(draft->id);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(text(refused.error()).contains(QStringLiteral("zmenil")));
    // Remaking rewrites the file with a fresh hash, after which the review goes through.
    ASSERT_TRUE(analyst->book.remake(draft->id, english));
    ASSERT_TRUE(as(QStringLiteral("kontrolor"))->book.review(draft->id));
    // Once reviewed, the report can no longer be remade.
    EXPECT_FALSE(analyst->book.remake(draft->id, english)) << "reviewed: no longer a draft";
}

TEST_F(Reports, AnAmendmentReplacesTheIssuedReportWhichStaysAsItWasButWithdrawn) {
    const ReportRecord first = issued();
    const QByteArray firstBytes = readFile(first.file);
    auto analyst = as(QStringLiteral("analytik"));
    // A reason made only of spaces is refused.
    EXPECT_FALSE(analyst->book.amend(first.id, QStringLiteral("  ")));
    const auto z1 = analyst->book.amend(first.id, QStringLiteral("chybný objem vzorky"));
    ASSERT_TRUE(z1) << text(z1.error()).toStdString();
    // An amendment takes the replaced id with a -Z1 suffix and records which report it replaces.
    EXPECT_EQ(z1->id, QStringLiteral("P-2026-0001-Z1"));
    EXPECT_EQ(z1->replaces, first.id);
    EXPECT_EQ(z1->content.reason, QStringLiteral("chybný objem vzorky"));
    EXPECT_EQ(z1->samples, first.samples) << "reported samples enter the amendment";
    // A second amendment is refused while one is still open for the same report.
    EXPECT_FALSE(analyst->book.amend(first.id, QStringLiteral("ešte raz")))
        << "one amendment at a time";
    // Until the amendment is issued, the first report stands.
    EXPECT_EQ(analyst->book.report(first.id).value()->state, ReportState::Issued);

    ASSERT_TRUE(as(QStringLiteral("kontrolor"))->book.review(z1->id));
    // The amendment is issued through a third login, again with the approver's key.
    const auto done = as(QStringLiteral("veduca"))->book.issue(z1->id, key(lab.approverKey));
    ASSERT_TRUE(done) << text(done.error()).toStdString();
    const auto old = analyst->book.report(first.id).value();
    EXPECT_EQ(old->state, ReportState::Withdrawn);
    EXPECT_EQ(old->replacedBy, z1->id);
    // Withdrawal changes only the record; the withdrawn PDF's bytes stay untouched.
    EXPECT_EQ(readFile(first.file), firstBytes) << "the withdrawn file stays as it was";

    // The old file no longer verifies; the new one does. The chain goes on: -Z2.
    const auto oldCheck = verifyReport(firstBytes, journal(), personnel());
    // Verification checks the report's current state in the journal, not only the signature and
    // hash.
    ASSERT_FALSE(oldCheck);
    EXPECT_TRUE(text(oldCheck.error()).contains(QStringLiteral("withdrawn")));
    EXPECT_TRUE(verifyReport(readFile(done->file), journal(), personnel()));
    // amendmentId counts on from the amendment's own id, giving the next link in the chain.
    EXPECT_EQ(amendmentId(z1->id), QStringLiteral("P-2026-0001-Z2"));
    // A withdrawn report cannot be amended again.
    EXPECT_FALSE(analyst->book.amend(first.id, QStringLiteral("x"))) << "withdrawn";
}

TEST_F(Reports, AnIssuedFileIsNeverOverwritten) {
    auto analyst = as(QStringLiteral("analytik"));
    const auto draft = analyst->book.make(request());
    ASSERT_TRUE(as(QStringLiteral("kontrolor"))->book.review(draft->id));
    // A file of the report's name is there already (left by hand, or by another copy).
    QDir().mkpath(reportsFolder(dir.path()));
    const QString path =
        QDir(reportsFolder(dir.path())).filePath(draft->id + QStringLiteral(".pdf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kept");
    f.close();
    const auto refused = as(QStringLiteral("veduca"))->book.issue(draft->id, key(lab.approverKey));
    ASSERT_FALSE(refused);
    EXPECT_TRUE(text(refused.error()).contains(QStringLiteral("neprepisuje")));
    // The refusal leaves the existing file's bytes as they were.
    EXPECT_EQ(readFile(path), QByteArray("kept"));
    // A refused issue keeps the report Reviewed, so it can be issued once the name is free.
    EXPECT_EQ(analyst->book.report(draft->id).value()->state, ReportState::Reviewed);
}

TEST_F(Reports, VerificationFailsForAChangedFileAnUnknownFileOrAnApproverNotValidThatDay) {
    const ReportRecord r = issued();
    const QByteArray bytes = readFile(r.file);
    ASSERT_TRUE(verifyReport(bytes, journal(), personnel()));

    QByteArray changed = bytes;
    // The byte is set to 'b' if it was 'a', otherwise to 'a', so it always changes.
    changed[20] = changed[20] == 'a' ? 'b' : 'a';
    EXPECT_FALSE(verifyReport(changed, journal(), personnel()));

    // Signed validly, but never issued through the journal.
    auto key2 = key(lab.approverKey);
    // A correct signature on a file that has no issued journal entry.
    const auto stray =
        signPdf(test::minimalPdf("stray"), key2, {QDateTime::currentDateTimeUtc(), {}, {}});
    ASSERT_TRUE(stray);
    const auto unknown = verifyReport(stray.value(), journal(), personnel());
    ASSERT_FALSE(unknown);
    EXPECT_TRUE(text(unknown.error()).contains(QStringLiteral("no issued report")));

    // The signer's approver authorisation did not hold on the day of signing.
    std::vector<samples::Person> people = personnel();
    // Ends every authorisation of every person before the issue day, so the signer held none on
    // the day of signing.
    for (samples::Person& p : people)
        for (samples::Authorisation& a : p.authorisations) a.to = QDate(2026, 1, 1);
    const auto expired = verifyReport(bytes, journal(), people);
    ASSERT_FALSE(expired);
    EXPECT_TRUE(text(expired.error()).contains(QStringLiteral("not an approver")));
    // Nor a signer the list does not know.
    EXPECT_FALSE(verifyReport(bytes, journal(), {}));
}

TEST_F(Reports, TheListFollowsTheJournalAndFilters) {
    issued();
    auto analyst = as(QStringLiteral("analytik"));
    ReportQuery drafts;
    drafts.state = ReportState::Draft;
    // The state filter matches the current state, so the issued report is not listed as a draft.
    EXPECT_TRUE(analyst->book.reports(drafts)->empty());
    ReportQuery byCustomer;
    // The customer filter matches part of the name without regard to case: lowercase "sever" finds
    // a customer whose name contains "Sever".
    byCustomer.customer = QStringLiteral("sever");
    EXPECT_EQ(analyst->book.reports(byCustomer)->size(), 1u);
    byCustomer.customer = QStringLiteral("juh");
    EXPECT_TRUE(analyst->book.reports(byCustomer)->empty());
    ReportQuery later;
    // A from date later than the report's date excludes it.
    later.from = QDate(2026, 3, 3);
    EXPECT_TRUE(analyst->book.reports(later)->empty());
}

TEST(ReportIds, AnAmendmentCountsOn) {
    // With no suffix the id gets -Z1, and an existing -Zn suffix becomes -Z(n+1). Counting
    // continues past one digit (Z9 becomes Z10), and the prefix before the P is kept.
    EXPECT_EQ(amendmentId(QStringLiteral("P-2026-0001")), QStringLiteral("P-2026-0001-Z1"));
    EXPECT_EQ(amendmentId(QStringLiteral("P-2026-0001-Z1")), QStringLiteral("P-2026-0001-Z2"));
    EXPECT_EQ(amendmentId(QStringLiteral("K1-P-2026-0012-Z9")),
              QStringLiteral("K1-P-2026-0012-Z10"));
}

}  // namespace
}  // namespace rad::reports

// The test reports' windows driven through their widgets, each step by the
// login whose person the personnel list authorises for it: the analyst
// drafts in "Nový protokol" (a refusal keeps the dialog and what was chosen),
// the preview shows the draft's pages, the reviewer reviews, the approver
// issues with a signing key after a wrong passphrase and a key nobody holds,
// and the analyst amends the issued report. The buttons follow the person at
// the desk.

#include "reports/report_list_window.h"

#include "records/records.h"
#include "reports/issue_report_dialog.h"
#include "reports/laboratory_settings.h"
#include "reports/new_report_dialog.h"
#include "reports/report_folder.h"
#include "reports/report_pdf_ui.h"
#include "reports/report_preview_window.h"
#include "samples/reception_rules.h"
#include "samples/sample_reception_window.h"
#include "support/modal_driver_ui.h"
#include "support/report_fixture.h"
#include "support/test_context.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace rad {
namespace {

using reports::ReportColumn;

// SetUp builds a lab folder with three samples and a laboratory settings file. Each test step then
// calls loginAs, which rebuilds the records and the list window for one user, so every action runs
// under the login the step names.
class ReportWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The 3 is the number of samples the assertion below requires.
        lab = test::makeReportLab(t.dir.path(), 3);
        // A report names its laboratory.
        test::writeFile(QDir(lab.folder).filePath(reports::laboratorySettingsFileName()),
                        "name = Radónové laboratórium\naddress = Vodná 5, 010 01 Žilina\n");
        // Later tests index lab.samples up to 2.
        ASSERT_EQ(lab.samples.size(), 3u);
    }
    // The window is destroyed before the context's records pointer is cleared, because the window
    // was built from that context.
    void TearDown() override {
        window.reset();
        t.ctx.records = nullptr;
    }

    // The records as `user` writes them; the list window opened afresh.
    void loginAs(const QString& user) {
        // The old window goes first, and the context's pointer is cleared before the old Records
        // is replaced. This way nothing points at records that are being destroyed while the new
        // ones are built.
        window.reset();
        t.ctx.records = nullptr;
        records =
            std::make_unique<records::Records>(lab.folder, test::reportSeams(lab.folder, user));
        // This runs on each fresh Records before any window or book reads it; draftDirectly takes
        // the same step.
        samples::nameEntriesByPerson(*records);
        t.ctx.records = records.get();
        window = std::make_unique<ReportListWindow>(t.ctx);
        window->show();
    }

    // Collects one column's texts from every row of the window's model, top to bottom.
    QStringList column(ReportColumn c) const {
        QStringList out;
        for (int r = 0; r < window->model()->rowCount(); ++r)
            out << window->model()->item(r, c)->text();
        return out;
    }

    // Lists which of the six buttons are enabled, always in this fixed order, so tests compare
    // against lists written in the same order.
    QStringList enabledButtons() const {
        QStringList on;
        for (const char* name : {"new", "preview", "remake", "review", "issue", "amend"})
            if (window->button(QLatin1String(name))->isEnabled()) on << QLatin1String(name);
        return on;
    }

    // Writes the key's PKCS#12 bytes to a file in the temporary keys folder and returns its path,
    // ready to be typed into the issue dialog.
    QString keyFile(const test::TestCertificate& key, const QString& name) {
        const QString path = QDir(keys.path()).filePath(name);
        test::writeFile(path, key.pkcs12);
        return path;
    }

    // A draft of the lab's first two samples made by the analyst's book, not the window.
    QString draftDirectly() {
        records::Records analyst(lab.folder,
                                 test::reportSeams(lab.folder, QStringLiteral("analytik")));
        samples::nameEntriesByPerson(analyst);
        samples::SampleBook book(analyst);
        auto setup = reports::folderReportSetup(lab.folder);
        EXPECT_TRUE(setup);
        // The real PDF renderer is used, so the draft has a file that preview and review can read.
        setup.value().render = reports::renderReportPdf;
        reports::ReportBook reports(analyst, book, setup.value());
        reports::NewReport request;
        request.samples = lab.samples.mid(0, 2);
        const auto made = reports.make(request);
        EXPECT_TRUE(made) << made.error().message.toStdString();
        // An empty id means the draft failed; every caller asserts the id is not empty.
        return made ? made->id : QString();
    }

    test::TestContext t;
    QTemporaryDir keys;
    test::ReportLab lab;
    std::unique_ptr<records::Records> records;
    std::unique_ptr<ReportListWindow> window;
};

TEST_F(ReportWindowsTest, AReportGoesFromDraftToIssuedAndIsAmendedThroughTheWindows) {
    // A second customer's evaluated sample: a report takes one customer's only.
    {
        // This runs under the approver's login, in its own scope, so this Records is destroyed
        // before loginAs opens another.
        records::Records reception(lab.folder,
                                   test::reportSeams(lab.folder, QStringLiteral("veduca")));
        samples::SampleBook book(reception);
        samples::Customer other;
        other.name = QStringLiteral("Obec Dolná");
        const auto added = book.addCustomer(other);
        ASSERT_TRUE(added);
        auto moved = book.sample(lab.samples[2]);
        ASSERT_TRUE(moved && moved.value());
        samples::Sample s = *moved.value();
        // The third sample now belongs to the new customer, so the dialog must refuse to combine
        // it with the first.
        s.customer = added->id;
        const auto changed = book.changeSample(s);
        ASSERT_TRUE(changed) << changed.error().message.toStdString();
    }

    // The analyst drafts.
    loginAs(QStringLiteral("analytik"));
    EXPECT_EQ(window->model()->rowCount(), 0);
    // With no reports there is nothing selected, so the analyst has only new enabled.
    EXPECT_EQ(enabledButtons(), QStringList{"new"});
    int dialogs = 0;
    // The handler below works on the modal dialog that newReport opens.
    test::ModalDriver drafting(test::thenClose([&](QWidget& w) {
        auto* dialog = qobject_cast<NewReportDialog*>(&w);
        ASSERT_TRUE(dialog);
        ++dialogs;
        // The evaluated samples with their customers; the one asked for is ticked.
        ASSERT_EQ(dialog->model()->rowCount(), 3);
        // Rows 1 and 2 are the second and third samples, whose customers differ after the move
        // above.
        EXPECT_EQ(dialog->model()->item(1, 1)->text(), QStringLiteral("Vodárne Sever a.s."));
        EXPECT_EQ(dialog->model()->item(2, 1)->text(), QStringLiteral("Obec Dolná"));
        // At first, only the id passed to newReport is ticked.
        EXPECT_EQ(dialog->ticked(), QStringList{lab.samples[0]});
        dialog->tick(lab.samples[2], true);
        // Index 1 of the language box is what later reads back as English.
        dialog->languageBox()->setCurrentIndex(1);
        dialog->conformityBox()->setChecked(true);
        dialog->deviationsField()->setPlainText(QStringLiteral("Objem vzorky 0,25 l."));
        // This first click combines two customers, so it is refused.
        dialog->findChild<QPushButton*>(QStringLiteral("make"))->click();
        // Refused in the book's words; the dialog stays with what was chosen.
        ASSERT_EQ(t.op.messages.size(), 1u);
        EXPECT_TRUE(t.op.messages[0].text.contains(QStringLiteral("jedného zákazníka")))
            << t.op.messages[0].text.toStdString();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->ticked(), (QStringList{lab.samples[0], lab.samples[2]}));
        EXPECT_TRUE(dialog->conformityBox()->isChecked());
        // Swapping the third sample for the second leaves both ticked samples with one customer,
        // so the second click succeeds.
        dialog->tick(lab.samples[2], false);
        dialog->tick(lab.samples[1], true);
        dialog->findChild<QPushButton*>(QStringLiteral("make"))->click();
    }));
    ASSERT_TRUE(window->newReport({lab.samples[0]}));
    // The count stays 1 because the refusal kept the same dialog open instead of opening another.
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(window->reports().size(), 1u);
    const reports::ReportRecord draft = window->reports()[0];
    EXPECT_EQ(draft.state, reports::ReportState::Draft);
    EXPECT_EQ(draft.samples, (QStringList{lab.samples[0], lab.samples[1]}));
    EXPECT_EQ(draft.language, reports::ReportLanguage::English);
    EXPECT_TRUE(draft.content.conformityAsked);
    EXPECT_EQ(draft.content.deviations, QStringLiteral("Objem vzorky 0,25 l."));
    EXPECT_EQ(column(reports::StateColumn), QStringList{"koncept"});
    EXPECT_EQ(column(reports::DraftedByColumn), QStringList{"Alena Analytická"});
    // The new draft is selected straight away.
    ASSERT_TRUE(window->selected());
    EXPECT_EQ(window->selected()->id, draft.id);
    // The analyst may draft again, not review what she measured, nor issue a draft.
    EXPECT_EQ(enabledButtons(), (QStringList{"new", "preview", "remake"}));

    // The draft's pages, as drawn from its file.
    ReportPreviewWindow* preview = window->previewSelected();
    ASSERT_TRUE(preview);
    EXPECT_GE(preview->pageCount(), 1);
    EXPECT_FALSE(preview->page(0).isNull());
    // An A4 page, portrait.
    EXPECT_GT(preview->page(0).height(), preview->page(0).width());
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Náhľad protokolu %1").arg(draft.id));
    // Opened again, the same window comes forward.
    EXPECT_EQ(window->previewSelected(), preview);
    preview->close();

    // The reviewer.
    loginAs(QStringLiteral("kontrolor"));
    // Each loginAs opens a fresh window with nothing selected, so row 0 must be selected again
    // every time.
    window->select(0);
    EXPECT_EQ(enabledButtons(), (QStringList{"new", "preview", "remake", "review"}));
    // The queued No answers the confirmation, so reviewSelected returns false and the state stays
    // a draft.
    t.op.queueAnswer(Answer::No);
    EXPECT_FALSE(window->reviewSelected());
    EXPECT_EQ(column(reports::StateColumn), QStringList{"koncept"});
    t.op.queueAnswer(Answer::Yes);
    ASSERT_TRUE(window->reviewSelected());
    // The confirmation question is the last message recorded.
    EXPECT_EQ(
        t.op.messages.back().text,
        QStringLiteral("Skontrolovali ste protokol %1 a súhlasíte s jeho obsahom?").arg(draft.id));
    EXPECT_EQ(column(reports::StateColumn), QStringList{"skontrolovaný"});
    EXPECT_EQ(column(reports::ReviewedByColumn), QStringList{"Kamil Kontrolný"});
    // Once reviewed, remake and review turn off for this login.
    EXPECT_EQ(enabledButtons(), (QStringList{"new", "preview"}));

    // The approver: a wrong passphrase, then a key nobody in the list holds, then her own.
    loginAs(QStringLiteral("veduca"));
    window->select(0);
    // The approver's login has neither new nor remake.
    EXPECT_EQ(enabledButtons(), (QStringList{"preview", "issue"}));
    const QString own = keyFile(lab.approverKey, QStringLiteral("vedúca.p12"));
    const QString stranger = keyFile(lab.strangerKey, QStringLiteral("iny.p12"));
    // Messages are counted from here so that the dialog's refusals can be counted exactly.
    const size_t before = t.op.messages.size();
    test::ModalDriver issuing(test::thenClose([&](QWidget& w) {
        auto* dialog = qobject_cast<IssueReportDialog*>(&w);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(),
                  QStringLiteral("Vydať a podpísať protokol %1").arg(draft.id));
        EXPECT_EQ(dialog->passphraseField()->echoMode(), QLineEdit::Password);
        QPushButton* issue = dialog->findChild<QPushButton*>(QStringLiteral("issue"));
        // There are two refused attempts: the approver's own key with a wrong passphrase, then a
        // key whose holder is not in the personnel list.
        const struct {
            QString key;
            QString passphrase;
            const char* said;
        } refused[] = {{own, QStringLiteral("zle"), nullptr},
                       {stranger, QStringLiteral("tajne"), "nie je v zozname personálu"}};
        for (const auto& attempt : refused) {
            dialog->keyField()->setText(attempt.key);
            dialog->passphraseField()->setText(attempt.passphrase);
            issue->click();
            EXPECT_TRUE(dialog->isVisible());
            // After each refusal the dialog stays open and its passphrase field is emptied.
            EXPECT_EQ(dialog->passphraseField()->text(), QString());
            // The wrong passphrase has no expected wording, so only its message count is checked.
            if (attempt.said) {
                EXPECT_TRUE(t.op.messages.back().text.contains(QString::fromUtf8(attempt.said)))
                    << t.op.messages.back().text.toStdString();
            }
        }
        // Each refusal produced exactly one message.
        EXPECT_EQ(t.op.messages.size(), before + 2);
        dialog->keyField()->setText(own);
        dialog->passphraseField()->setText(QStringLiteral("tajne"));
        issue->click();
    }));
    ASSERT_TRUE(window->issueSelected());
    // The successful issue adds no message of its own.
    EXPECT_EQ(t.op.messages.size(), before + 2);
    EXPECT_EQ(column(reports::StateColumn), QStringList{"vydaný"});
    EXPECT_EQ(column(reports::IssuedByColumn), QStringList{"Viera Vedúca"});
    // The issued file lies in the reports folder, named by the report's id, and the record's file
    // now names it.
    const QString issuedFile =
        QDir(reports::reportsFolder(lab.folder)).filePath(draft.id + QStringLiteral(".pdf"));
    EXPECT_TRUE(QFile::exists(issuedFile));
    EXPECT_EQ(window->reports()[0].file, issuedFile);
    // The passphrase is in no journal entry.
    {
        records::JournalQuery q;
        const auto rows = t.ctx.records->reading().reader->journalRows(q);
        ASSERT_TRUE(rows);
        // The journal must hold rows; otherwise the loop below would check nothing.
        ASSERT_FALSE(rows.value().empty());
        for (const auto& row : rows.value()) EXPECT_FALSE(row.payload.contains("tajne"));
    }

    // The analyst amends: a blank reason is asked again.
    loginAs(QStringLiteral("analytik"));
    window->select(0);
    EXPECT_EQ(enabledButtons(), (QStringList{"new", "preview", "amend"}));
    // Two inputs are queued. The blank one is refused and asked again, and allAnswersUsed confirms
    // the second was consumed.
    t.op.queueInput(QStringLiteral("  "));
    t.op.queueInput(QStringLiteral("Chybná adresa zákazníka."));
    ASSERT_TRUE(window->amendSelected());
    EXPECT_TRUE(t.op.allAnswersUsed());
    // The amendment's id is the original's with -Z1 appended. It is listed after the original as a
    // new draft, while the original stays issued.
    const QString amendment = draft.id + QStringLiteral("-Z1");
    EXPECT_EQ(column(reports::IdColumn), (QStringList{draft.id, amendment}));
    EXPECT_EQ(column(reports::StateColumn), (QStringList{"vydaný", "koncept"}));
    // Only the second row's replacement column is checked; it names the report being replaced.
    EXPECT_EQ(column(reports::ReplacementColumn).at(1),
              QStringLiteral("nahrádza %1").arg(draft.id));
    // The amendment becomes the selection and carries the reason that was typed.
    ASSERT_TRUE(window->selected());
    EXPECT_EQ(window->selected()->id, amendment);
    EXPECT_EQ(window->selected()->reason, QStringLiteral("Chybná adresa zákazníka."));
}

TEST_F(ReportWindowsTest, ARefusedReviewIsShownInTheBooksWordsAndChangesNothing) {
    const QString id = draftDirectly();
    ASSERT_FALSE(id.isEmpty());
    // The draft's file changed after it was drafted: no one may review what they did not see.
    QFile file(QDir(reports::draftsFolder(lab.folder)).filePath(id + QStringLiteral(".pdf")));
    // Appending a few bytes to the draft's file is enough for the book to refuse the review.
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\n% ");
    file.close();
    loginAs(QStringLiteral("kontrolor"));
    window->select(0);
    // Yes is queued so that the refusal comes from the book, not from the confirmation.
    t.op.queueAnswer(Answer::Yes);
    EXPECT_FALSE(window->reviewSelected());
    // Message 0 is the confirmation question and message 1 is the refusal.
    ASSERT_EQ(t.op.messages.size(), 2u);
    EXPECT_TRUE(t.op.messages[1].text.contains(QStringLiteral("zmenil")))
        << t.op.messages[1].text.toStdString();
    EXPECT_EQ(column(reports::StateColumn), QStringList{"koncept"});
    // The selection stays where it was.
    ASSERT_TRUE(window->selected());
    EXPECT_EQ(window->selected()->id, id);
}

// "Zostaviť znova": the draft's own samples, fixed, and its options to change.
TEST_F(ReportWindowsTest, ADraftMadeAgainKeepsItsSamplesAndTakesTheNewOptions) {
    const QString id = draftDirectly();
    ASSERT_FALSE(id.isEmpty());
    loginAs(QStringLiteral("analytik"));
    window->select(0);
    // Remaking opens the new-report dialog, titled for remaking this id.
    test::ModalDriver remaking(test::thenClose([&](QWidget& w) {
        auto* dialog = qobject_cast<NewReportDialog*>(&w);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Zostaviť znova protokol %1").arg(id));
        // Only the draft's own two samples are listed, and their rows cannot be ticked or
        // unticked.
        ASSERT_EQ(dialog->model()->rowCount(), 2);
        EXPECT_EQ(dialog->model()->item(0, 2)->text(), QStringLiteral("Studňa č. 1"));
        EXPECT_FALSE(dialog->model()->item(0, 0)->isCheckable());
        dialog->tick(lab.samples[0], false);  // fixed: nothing changes
        EXPECT_EQ(dialog->ticked(), lab.samples.mid(0, 2));
        // The dialog opens with the draft's own options, which are the request defaults
        // draftDirectly left.
        EXPECT_EQ(dialog->languageBox()->currentIndex(), 0);
        EXPECT_FALSE(dialog->conformityBox()->isChecked());
        dialog->languageBox()->setCurrentIndex(1);
        dialog->deviationsField()->setPlainText(QStringLiteral("Bez odchýlok."));
        dialog->findChild<QPushButton*>(QStringLiteral("make"))->click();
    }));
    ASSERT_TRUE(window->remakeSelected());
    // Remaking shows no message at all.
    EXPECT_TRUE(t.op.messages.empty());
    ASSERT_EQ(window->reports().size(), 1u);
    const reports::ReportRecord& r = window->reports()[0];
    // Remaking keeps the same id and the same single row, taking the new language and deviations.
    EXPECT_EQ(r.id, id);
    EXPECT_EQ(r.state, reports::ReportState::Draft);
    EXPECT_EQ(r.language, reports::ReportLanguage::English);
    EXPECT_EQ(r.content.deviations, QStringLiteral("Bez odchýlok."));
    EXPECT_EQ(r.samples, lab.samples.mid(0, 2));
}

TEST_F(ReportWindowsTest, TheButtonsFollowThePersonOfTheLogin) {
    const QString id = draftDirectly();
    ASSERT_FALSE(id.isEmpty());
    const struct {
        const char* login;
        QStringList enabled;
    } cases[] = {
        // Nobody of the personnel list: the reports can be looked at only.
        {"nikto", {"preview"}},
        // A reviewer whose authorisation ended last year.
        {"odisiel", {"preview"}},
        {"analytik", {"new", "preview", "remake"}},
        {"veduca", {"preview", "review"}},
    };
    // Each login gets a fresh window over the same single draft.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.login);
        loginAs(QLatin1String(c.login));
        window->select(0);
        EXPECT_EQ(enabledButtons(), c.enabled);
    }
    // What the person may not do, the window does not do when asked.
    loginAs(QStringLiteral("nikto"));
    // The status label names the login even when no person in the list matches it.
    EXPECT_TRUE(window->statusLabel()->text().contains(QStringLiteral("nikto")));
    window->select(0);
    // Both calls return false and produce no message.
    EXPECT_FALSE(window->newReport());
    EXPECT_FALSE(window->reviewSelected());
    EXPECT_TRUE(t.op.messages.empty());
}

TEST_F(ReportWindowsTest, TheFilterFieldsNarrowTheList) {
    const QString id = draftDirectly();
    ASSERT_FALSE(id.isEmpty());
    loginAs(QStringLiteral("analytik"));
    ASSERT_EQ(window->model()->rowCount(), 1);
    // The state is chosen by the item whose data is the state's integer value. search() then
    // applies all the fields.
    window->stateBox()->setCurrentIndex(
        window->stateBox()->findData(int(reports::ReportState::Issued)));
    window->search();
    EXPECT_EQ(window->model()->rowCount(), 0);
    // Index 0 no longer excludes the draft, as the next count shows.
    window->stateBox()->setCurrentIndex(0);
    // A lowercase part of the customer's name, padded with blanks, still matches.
    window->customerField()->setText(QStringLiteral("  sever "));
    window->search();
    EXPECT_EQ(window->model()->rowCount(), 1);
    window->customerField()->setText(QStringLiteral("Dolná"));
    window->search();
    EXPECT_EQ(window->model()->rowCount(), 0);
    window->customerField()->clear();
    // Drafted on 2 March 2026: a range ending the day before finds nothing.
    window->fromOn()->setChecked(true);
    window->fromField()->setDate(QDate(2026, 3, 1));
    window->toOn()->setChecked(true);
    window->toField()->setDate(QDate(2026, 3, 1));
    window->search();
    EXPECT_EQ(window->model()->rowCount(), 0);
    // Moving the end to the drafting day finds the report, so the end day counts as inside the
    // range.
    window->toField()->setDate(QDate(2026, 3, 2));
    window->search();
    EXPECT_EQ(window->model()->rowCount(), 1);
}

// The reception list offers a new report of its selected sample when the
// programs give it the way to one, and only of an evaluated sample.
TEST_F(ReportWindowsTest, TheReceptionAsksForAReportOfTheSelectedEvaluatedSample) {
    loginAs(QStringLiteral("analytik"));
    SampleReceptionWindow reception(t.ctx, {});
    reception.show();
    QPushButton* report = reception.button(QStringLiteral("report"));
    ASSERT_TRUE(report);
    // The report button stays hidden until a report maker is set.
    EXPECT_FALSE(report->isVisibleTo(&reception));
    QList<QStringList> asked;
    // The maker records each list of ids it is asked for and reports success.
    reception.setReportMaker([&](const QStringList& ids) {
        asked << ids;
        return true;
    });
    EXPECT_TRUE(report->isVisibleTo(&reception));
    int evaluated = -1, received = -1;
    for (int r = 0; r < int(reception.samples().size()); ++r) {
        if (reception.samples()[size_t(r)].id == lab.samples[1]) evaluated = r;
        if (reception.samples()[size_t(r)].id == lab.unmeasured) received = r;
    }
    ASSERT_GE(evaluated, 0);
    ASSERT_GE(received, 0);
    // A received but unmeasured sample disables the button, and newReport refuses without calling
    // the maker.
    reception.select(received);
    EXPECT_FALSE(report->isEnabled());
    EXPECT_FALSE(reception.newReport());
    reception.select(evaluated);
    EXPECT_TRUE(report->isEnabled());
    // One click asks for exactly the selected sample's id, once, and the selection stays on that
    // sample.
    report->click();
    EXPECT_EQ(asked, QList<QStringList>{QStringList{lab.samples[1]}});
    ASSERT_TRUE(reception.selected());
    EXPECT_EQ(reception.selected()->id, lab.samples[1]);
}

}  // namespace
}  // namespace rad

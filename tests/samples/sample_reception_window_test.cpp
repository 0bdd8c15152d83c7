// "Príjem vzoriek" driven through its widgets: a sample registered through
// the form lands in the list and in the store, a refusal keeps the form open
// with what was typed, the filter by state, and rejecting with a reason.

#include "samples/sample_reception_window.h"

#include "core/date_text.h"
#include "samples/customers_dialog.h"
#include "samples/sample_dialog.h"
#include "support/modal_driver_ui.h"
#include "support/test_context.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace rad {
namespace {

using samples::SampleState;

class ReceptionWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is fixed before any window opens, so a new sample's default received time in
        // the first test is exactly this 14.12.2026 10:30.
        t.clock.setLocalNow(dates::naive(2026, 12, 14, 10, 30));
        samples::Customer c;
        c.name = QStringLiteral("Vodárne Košice");
        auto added = book.addCustomer(c);
        // ASSERT here ends the test when the book refuses the customer, so no test runs without
        // the customer that every sample below refers to.
        ASSERT_TRUE(added.ok()) << added.error().message.toStdString();
        // Keeps the id the book assigned; addSample uses it, and the first test compares the
        // stored sample's customer against it.
        customer = added->id;
    }

    // Stores a sample through the book alone, without the window, so it must be called before
    // openWindow for the window to list it. Sampled 13.12 08:00 and received 14.12 09:00, both
    // before the fixed now. On a refusal it records the failure with EXPECT and returns an empty
    // id, so the test goes on.
    QString addSample(const QString& point) {
        samples::Sample s;
        s.customer = customer;
        s.point = point;
        s.sampled = dates::naive(2026, 12, 13, 8, 0);
        s.sampledBy = QStringLiteral("J. Novák");
        s.received = dates::naive(2026, 12, 14, 9, 0);
        s.receivedBy = QStringLiteral("lab");
        auto added = book.addSample(s);
        EXPECT_TRUE(added.ok()) << added.error().message.toStdString();
        return added.ok() ? added->id : QString();
    }

    // The text of one column for every model row, in row order. The tests read column 0 as the
    // sample ID, 1 as the customer, 2 as the point, 3 as the sampling time, 6 as the state and 7
    // as the reason.
    QStringList listed(int column) const {
        QStringList out;
        for (int r = 0; r < window->model()->rowCount(); ++r)
            out << window->model()->item(r, column)->text();
        return out;
    }

    // Members are built in declaration order, so t exists before book takes its records. window
    // comes last, so it is destroyed first, before the book and the context it uses.
    test::TestContext t;
    // The book shares the window's records, so anything saved through the window can be read back
    // here, and the reverse.
    samples::SampleBook book{*t.ctx.records};
    std::int64_t customer = 0;
    std::unique_ptr<SampleReceptionWindow> window;

    // With no Labels given, the print and PDF buttons are hidden (third test). Each call replaces
    // any earlier window.
    void openWindow(SampleReceptionWindow::Labels labels = {}) {
        window = std::make_unique<SampleReceptionWindow>(t.ctx, std::move(labels));
        window->show();
    }
};

TEST_F(ReceptionWindowTest, ASampleRegisteredThroughTheFormLandsInTheListAndTheStore) {
    openWindow();
    EXPECT_EQ(window->model()->rowCount(), 0);
    bool checkedDefaults = false;
    // The driver runs this callback on the modal widget that newSample opens, so it has to exist
    // before newSample is called.
    test::ModalDriver driver([&](QWidget& w) {
        auto* form = qobject_cast<SampleDialog*>(&w);
        // An ASSERT inside the lambda leaves only the callback, not the test; checkedDefaults
        // shows afterwards that the checks really ran.
        ASSERT_TRUE(form);
        // A new sample: received now, by this operating-system user, for this program.
        EXPECT_EQ(form->receivedField()->dateTime(), dates::naive(2026, 12, 14, 10, 30));
        EXPECT_EQ(form->receivedByField()->text(), t.ctx.records->seams().origin.user);
        EXPECT_EQ(form->determinationBox()->currentText(), QStringLiteral("222Rn"));
        checkedDefaults = true;
        // Index 0 is the one customer the setup added.
        form->customerBox()->setCurrentIndex(0);
        form->referenceField()->setText(QStringLiteral("VK-118"));
        form->pointField()->setText(QStringLiteral("Studňa Ťahanovce"));
        form->sampledField()->setDateTime(dates::naive(2026, 12, 14, 7, 15));
        form->sampledByField()->setText(QStringLiteral("J. Novák"));
        // A decimal comma, read back as 0.5 in the store below.
        form->volumeField()->setText(QStringLiteral("0,5"));
        form->containerField()->setText(QStringLiteral("sklo 0,5 l"));
        form->noteField()->setPlainText(QStringLiteral("chladená"));
        // Saving closes the dialog, which lets newSample return true.
        form->findChild<QPushButton*>(QStringLiteral("save"))->click();
    });
    ASSERT_TRUE(window->newSample());
    EXPECT_TRUE(checkedDefaults);
    // No message at all means neither the form nor the book refused anything.
    EXPECT_TRUE(t.op.messages.empty());

    ASSERT_EQ(window->samples().size(), 1u);
    const samples::Sample& listedSample = window->samples()[0];
    EXPECT_EQ(listed(2), QStringList{"Studňa Ťahanovce"});
    EXPECT_EQ(listed(1), QStringList{"Vodárne Košice"});
    // The sampling time typed in the form (07:15), not the default, shown as dd.MM.yyyy HH:mm.
    EXPECT_EQ(listed(3), QStringList{"14.12.2026 07:15"});
    EXPECT_EQ(listed(6), QStringList{"prijatá"});
    // The new sample is the selected one.
    ASSERT_TRUE(window->selected());
    EXPECT_EQ(window->selected()->id, listedSample.id);

    // Read back through the book rather than the model, which shows the sample reached the store.
    const auto stored = book.sample(listedSample.id);
    ASSERT_TRUE(stored.ok() && stored.value());
    const samples::Sample& s = *stored.value();
    EXPECT_EQ(s.reference, QStringLiteral("VK-118"));
    EXPECT_EQ(s.customer, customer);
    EXPECT_EQ(s.volume, 0.5);
    EXPECT_EQ(s.container, QStringLiteral("sklo 0,5 l"));
    EXPECT_EQ(s.note, QStringLiteral("chladená"));
    EXPECT_EQ(s.sampledBy, QStringLiteral("J. Novák"));
    EXPECT_EQ(s.determination, samples::Determination::Rn222);
    EXPECT_EQ(s.state, SampleState::Received);
}

// Two refusals in one dialog session: the form's own check of the volume, then the book's check of
// the customer. Neither closes the form, and both leave a message.
TEST_F(ReceptionWindowTest, ARefusalKeepsTheFormOpenWithWhatWasTyped) {
    openWindow();
    int refusals = 0;
    test::ModalDriver driver([&](QWidget& w) {
        auto* form = qobject_cast<SampleDialog*>(&w);
        ASSERT_TRUE(form);
        form->pointField()->setText(QStringLiteral("Prameň pod lesom"));
        form->referenceField()->setText(QStringLiteral("R-9"));
        auto* save = form->findChild<QPushButton*>(QStringLiteral("save"));
        // The form's own refusal: a volume that is no number of litres.
        form->volumeField()->setText(QStringLiteral("pol litra"));
        save->click();
        EXPECT_EQ(t.op.messages.size(), 1u);
        EXPECT_TRUE(form->isVisible());
        // The book's refusal: the sample names no customer.
        form->volumeField()->setText(QStringLiteral("0,5"));
        // Index -1 clears the choice, so the sample names no customer.
        form->customerBox()->setCurrentIndex(-1);
        save->click();
        EXPECT_EQ(t.op.messages.size(), 2u);
        EXPECT_TRUE(form->isVisible());
        // Counts the callback's runs; 1 below means the dialog was opened once and survived both
        // refusals.
        ++refusals;
        EXPECT_EQ(form->pointField()->text(), QStringLiteral("Prameň pod lesom"));
        EXPECT_EQ(form->referenceField()->text(), QStringLiteral("R-9"));
        EXPECT_EQ(form->volumeField()->text(), QStringLiteral("0,5"));
        // Closing without a save makes newSample return false.
        form->findChild<QPushButton*>(QStringLiteral("close"))->click();
    });
    EXPECT_FALSE(window->newSample());
    EXPECT_EQ(refusals, 1);
    ASSERT_EQ(t.op.messages.size(), 2u);
    // The form's refusal names the field by its caption and carries an exclamation icon. The
    // book's wording is not fixed here, only that it is not empty.
    EXPECT_TRUE(t.op.messages[0].text.startsWith(QStringLiteral("Objem [l]")));
    EXPECT_EQ(t.op.messages[0].icon, Icon::Exclamation);
    EXPECT_FALSE(t.op.messages[1].text.isEmpty());
    EXPECT_EQ(window->model()->rowCount(), 0);
    // An empty filter lists every sample, so an empty result means nothing was stored.
    const auto all = book.samples({});
    ASSERT_TRUE(all.ok());
    EXPECT_TRUE(all->empty());
}

TEST_F(ReceptionWindowTest, TheStateFilterAndARejectionWithItsReason) {
    const QString first = addSample(QStringLiteral("Prameň 1"));
    const QString second = addSample(QStringLiteral("Prameň 2"));
    openWindow();
    ASSERT_EQ(window->model()->rowCount(), 2);

    // Rejecting asks for a reason until one is given.
    const int row = window->samples()[0].id == second ? 0 : 1;
    window->select(row);
    EXPECT_TRUE(window->button(QStringLiteral("reject"))->isEnabled());
    // Queued answers go to the reason prompts in order: the blank one is refused with one message
    // and asked again, and the second is taken. That is why there are two inputs and one message.
    t.op.queueInput(QStringLiteral("  "));
    t.op.queueInput(QStringLiteral("rozbitá vzorkovnica"));
    ASSERT_TRUE(window->rejectSelected());
    EXPECT_EQ(t.op.inputs.size(), 2u);
    ASSERT_EQ(t.op.messages.size(), 1u);  // the blank reason
    ASSERT_TRUE(window->selected());
    EXPECT_EQ(window->selected()->id, second);
    EXPECT_EQ(window->selected()->reason, QStringLiteral("rozbitá vzorkovnica"));
    // A rejected sample is done with: no change, no second rejection, no label.
    for (const char* name : {"change", "reject", "cancel"})
        EXPECT_FALSE(window->button(QString::fromLatin1(name))->isEnabled()) << name;
    // No labels were given: their buttons are hidden.
    EXPECT_TRUE(window->button(QStringLiteral("print"))->isHidden());

    QComboBox* state = window->stateBox();
    const struct {
        SampleState state;
        QString id;
    } cases[] = {{SampleState::Rejected, second}, {SampleState::Received, first}};
    for (const auto& c : cases) {
        // The state box carries each state as int data, so findData locates its entry.
        state->setCurrentIndex(state->findData(int(c.state)));
        window->search();
        EXPECT_EQ(listed(0), QStringList{c.id});
    }
    // The last filter left only the received sample, and its reason cell is empty.
    EXPECT_EQ(listed(7), QStringList{QString()});
    state->setCurrentIndex(state->findData(int(SampleState::Cancelled)));
    window->search();
    EXPECT_EQ(window->model()->rowCount(), 0);
    // Index 0 lets the rejected sample through. The lower-case text "prameň 2" still finds "Prameň
    // 2", so the text match ignores case.
    state->setCurrentIndex(0);
    window->textField()->setText(QStringLiteral("prameň 2"));
    window->search();
    EXPECT_EQ(listed(0), QStringList{second});
    EXPECT_EQ(listed(7), QStringList{"rozbitá vzorkovnica"});
}

TEST_F(ReceptionWindowTest, ACustomerAddedThroughTheDialogIsOffered) {
    openWindow();
    test::ModalDriver driver([&](QWidget& w) {
        auto* dialog = qobject_cast<CustomersDialog*>(&w);
        ASSERT_TRUE(dialog);
        dialog->startNew();
        dialog->nameField()->setText(QStringLiteral("Obec Jasov"));
        dialog->emailField()->setText(QStringLiteral("obec@jasov.sk"));
        // After the save the dialog lists two customers, the setup's one and the new one.
        EXPECT_TRUE(dialog->save());
        EXPECT_EQ(dialog->list()->count(), 2);
        dialog->findChild<QPushButton*>(QStringLiteral("close"))->click();
    });
    // editCustomers opens the dialog through the driver; afterwards the window's customer box also
    // offers the new name.
    window->editCustomers();
    EXPECT_NE(window->customerBox()->findText(QStringLiteral("Obec Jasov")), -1);
    const auto customers = book.customers();
    ASSERT_TRUE(customers.ok());
    ASSERT_EQ(customers->size(), 2u);
}

TEST_F(ReceptionWindowTest, ALabelCarriesTheSelectedSampleAndItsCustomer) {
    const QString id = addSample(QStringLiteral("Prameň 1"));
    std::vector<std::pair<samples::LabelContent, QString>> written;
    std::vector<samples::LabelContent> printed;
    // Both label hooks record what they get and report success, so the test sees exactly what the
    // window passes them.
    openWindow({.print =
                    [&](const std::vector<samples::LabelContent>& labels, QWidget*) {
                        printed = labels;
                        return Status(Ok{});
                    },
                .write =
                    [&](const samples::LabelContent& label, const QString& path) {
                        written.emplace_back(label, path);
                        return Status(Ok{});
                    }});
    EXPECT_FALSE(window->button(QStringLiteral("print"))->isHidden());
    // With no sample selected, the PDF action stays disabled.
    EXPECT_FALSE(window->button(QStringLiteral("pdf"))->isEnabled());
    window->select(0);
    ASSERT_TRUE(window->printLabel());
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].id, id);
    EXPECT_EQ(printed[0].customer, QStringLiteral("Vodárne Košice"));
    EXPECT_EQ(printed[0].sampled, dates::naive(2026, 12, 13, 8, 0));

    const QString path = t.dir.filePath(QStringLiteral("label.pdf"));
    // The queued path answers the save-file dialog that labelToPdf opens.
    t.op.queueFile(path);
    ASSERT_TRUE(window->labelToPdf());
    ASSERT_EQ(written.size(), 1u);
    // The PDF receives the same label content that printing did.
    EXPECT_EQ(written[0].first, printed[0]);
    EXPECT_EQ(written[0].second, path);
    // The file dialog proposes the sample's ID as the name.
    ASSERT_EQ(t.op.fileDialogs.size(), 1u);
    // Any '/' in the ID becomes '-' in the proposed name; an ID such as R2026/0007 would be
    // offered as R2026-0007.
    EXPECT_TRUE(t.op.fileDialogs[0].fileName.startsWith(QString(id).replace(u'/', u'-')));
}

}  // namespace
}  // namespace rad

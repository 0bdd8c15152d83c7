// "Personál": anyone sees the list; adding or changing a person needs the
// service password, and the dialog's person lands in the list with the
// fingerprint shortened and whole in its tooltip.

#include "samples/personnel_window.h"

#include "samples/person_dialog.h"
#include "support/modal_driver_ui.h"
#include "support/test_context.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace rad {
namespace {

const QString kSha =
    QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");

class PersonnelWindowTest : public ::testing::Test {
protected:
    test::TestContext t;
    PersonnelWindow window{
        t.ctx, operatorPasswordAsker(t.op),
        [](const QString&, const QByteArray&) -> Result<QString> { return kSha; }};
};

TEST_F(PersonnelWindowTest, EditingIsLockedWithoutTheServicePassword) {
    window.show();
    int dialogs = 0;
    test::ModalDriver driver([&](QWidget& w) {
        ++dialogs;
        w.close();
    });
    // Closed without a password: nothing is said, nothing opens.
    t.op.queueInput(std::nullopt);
    EXPECT_FALSE(window.addPerson());
    // A wrong one is said so.
    t.op.queueInput(QStringLiteral("vindo"));
    EXPECT_FALSE(window.addPerson());
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(t.op.inputs.size(), 2u);
    ASSERT_EQ(t.op.messages.size(), 1u);
    EXPECT_EQ(t.op.messages[0].text, QStringLiteral("Heslo je nesprávne zadané."));
    const auto people = samples::SampleBook(*t.ctx.records).personnel();
    ASSERT_TRUE(people.ok());
    EXPECT_TRUE(people->empty());
    // The list itself is there for everyone.
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.addButton()->isEnabled());
}

TEST_F(PersonnelWindowTest, WithThePasswordAPersonIsAddedWithCertificateAndRights) {
    window.show();
    {
        test::ModalDriver driver([&](QWidget& w) {
            auto* dialog = qobject_cast<PersonDialog*>(&w);
            ASSERT_TRUE(dialog);
            dialog->nameField()->setText(QStringLiteral("Ing. Eva Kráľová"));
            dialog->functionField()->setText(QStringLiteral("vedúca laboratória"));
            dialog->usersField()->setText(QStringLiteral("ekralova, eva"));
            t.op.queueFile(QStringLiteral("/tmp/eva.pem"));
            ASSERT_TRUE(dialog->chooseCertificate());
            dialog->roleBox(samples::Role::Approver)->setChecked(true);
            dialog->fromField(samples::Role::Approver)->setText(QStringLiteral("1.1.2026"));
            // A day that does not exist is refused, and the dialog stays.
            dialog->toField(samples::Role::Approver)->setText(QStringLiteral("31.2.2026"));
            EXPECT_FALSE(dialog->save());
            EXPECT_TRUE(dialog->isVisible());
            dialog->toField(samples::Role::Approver)->setText(QString());
            EXPECT_TRUE(dialog->save());
        });
        t.op.queueInput(QStringLiteral("BOXEL"));
        ASSERT_TRUE(window.addPerson());
        ASSERT_EQ(t.op.messages.size(), 1u);  // the day that does not exist
    }

    ASSERT_EQ(window.model()->rowCount(), 1);
    EXPECT_EQ(window.model()->item(0, 0)->text(), QStringLiteral("Ing. Eva Kráľová"));
    EXPECT_EQ(window.model()->item(0, 2)->text(), QStringLiteral("ekralova, eva"));
    EXPECT_EQ(window.model()->item(0, 3)->text(), QStringLiteral("9f86d081…b0f00a08"));
    EXPECT_TRUE(window.model()->item(0, 3)->toolTip().startsWith(QStringLiteral("9F:86:D0")));
    EXPECT_EQ(window.model()->item(0, 4)->text(), QStringLiteral("schvaľovateľ od 01.01.2026"));

    const auto people = samples::SampleBook(*t.ctx.records).personnel();
    ASSERT_TRUE(people.ok());
    ASSERT_EQ(people->size(), 1u);
    EXPECT_EQ(people->front().certificateSha256, kSha);
    EXPECT_TRUE(people->front().holds(samples::Role::Approver, QDate(2026, 12, 14)));
    EXPECT_FALSE(people->front().holds(samples::Role::Analyst, QDate(2026, 12, 14)));

    // The password holds for the rest of the run: a change asks no more.
    window.select(0);
    test::ModalDriver change([&](QWidget& w) {
        auto* dialog = qobject_cast<PersonDialog*>(&w);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->nameField()->text(), QStringLiteral("Ing. Eva Kráľová"));
        dialog->functionField()->setText(QStringLiteral("metrológ"));
        EXPECT_TRUE(dialog->save());
    });
    ASSERT_TRUE(window.changeSelected());
    EXPECT_EQ(t.op.inputs.size(), 1u);
    EXPECT_EQ(window.model()->item(0, 1)->text(), QStringLiteral("metrológ"));
}

}  // namespace
}  // namespace rad

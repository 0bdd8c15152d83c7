/*
 * Tests ServicePasswordDialog, the one-field prompt used both for service passwords and for file
 * names. A PasswordPrompt supplies the prompt, the caption, the proposed text and whether the text
 * is shown as stars. answer() holds the confirmed text, or nothing when the dialog was closed. The
 * keys and the buttons are tested, the focus behaviour and the position on the screen as well. The
 * last two tests drive the dialog modally through AskServicePassword with vstuptAsker, checking
 * which texts become the entered password.
 */
#include "core/service_password_dialog.h"

#include "support/test_context.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace rad {
namespace {

TEST(ServicePasswordDialog, ShowsItsTextsWithTheStarMaskUnlessSwitchedOff) {
    // A default PasswordPrompt is the service-password prompt: caption "HESLO", proposed "00000",
    // masked.
    ServicePasswordDialog masked{PasswordPrompt{}};
    EXPECT_EQ(masked.objectName(), QStringLiteral("vstupt"));
    EXPECT_EQ(masked.windowTitle(), QStringLiteral("HESLO"));
    EXPECT_EQ(masked.label()->text(), QStringLiteral("Zadaj heslo pre servisnú prácu"));
    EXPECT_EQ(masked.field()->text(), QStringLiteral("00000"));
    EXPECT_EQ(masked.field()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(masked.okButton()->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(masked.closeButton()->text(), QStringLiteral("&Zavrieť"));

    // The fields in order are prompt, caption, proposed text and masked. With masked false the
    // text is shown in clear.
    ServicePasswordDialog clear{PasswordPrompt{
        QStringLiteral("Názov súboru"), QStringLiteral("Plato"), QStringLiteral("a1"), false}};
    EXPECT_EQ(clear.windowTitle(), QStringLiteral("Plato"));
    EXPECT_EQ(clear.field()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(clear.field()->text(), QStringLiteral("a1"));
}

TEST(ServicePasswordDialog, EnterAnywhereConfirmsAndEscapeAnywhereCloses) {
    enum class Focus { Field, Ok, Close };
    struct Case {
        Focus focus;
        int key;
        std::optional<QString> answer;
    };
    // Enter and Return confirm even with the focus on the Close button, and Escape closes from
    // anywhere.
    const Case cases[] = {
        {Focus::Field, Qt::Key_Return, QStringLiteral("BOXEL")},
        {Focus::Ok, Qt::Key_Enter, QStringLiteral("BOXEL")},
        {Focus::Close, Qt::Key_Return, QStringLiteral("BOXEL")},
        {Focus::Field, Qt::Key_Escape, std::nullopt},
        {Focus::Close, Qt::Key_Escape, std::nullopt},
    };
    for (const Case& c : cases) {
        ServicePasswordDialog d{PasswordPrompt{}};
        d.show();
        d.field()->setText(QStringLiteral("BOXEL"));
        QWidget* target = c.focus == Focus::Field ? static_cast<QWidget*>(d.field())
                          : c.focus == Focus::Ok  ? d.okButton()
                                                  : d.closeButton();
        QTest::keyClick(target, Qt::Key(c.key));
        // Either key hides the dialog. answer() is then the field's text or, after Escape, empty.
        EXPECT_FALSE(d.isVisible()) << int(c.focus) << " " << c.key;
        EXPECT_EQ(d.answer(), c.answer) << int(c.focus) << " " << c.key;
    }
}

TEST(ServicePasswordDialog, ButtonsConfirmOrClose) {
    ServicePasswordDialog ok{PasswordPrompt{}};
    ok.show();
    QTest::mouseClick(ok.okButton(), Qt::LeftButton);
    // Ok with an untouched field confirms the proposed text "00000".
    EXPECT_EQ(ok.answer(), QStringLiteral("00000"));

    ServicePasswordDialog close{PasswordPrompt{}};
    close.show();
    QTest::mouseClick(close.closeButton(), Qt::LeftButton);
    EXPECT_EQ(close.answer(), std::nullopt);
}

// When the field gets the focus its text is selected, so typing "ab" replaces "00000" instead of
// being inserted into it.
TEST(ServicePasswordDialog, TypingReplacesTheWholeTextAfterTheFieldGetsTheFocus) {
    ServicePasswordDialog d{PasswordPrompt{}};
    d.show();
    QApplication::setActiveWindow(&d);
    d.okButton()->setFocus();
    d.field()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(d.field(), QStringLiteral("ab"));
    EXPECT_EQ(d.field()->text(), QStringLiteral("ab"));
}

TEST(ServicePasswordDialog, OpensCentredAcrossAndAThirdDown) {
    ServicePasswordDialog d{PasswordPrompt{}};
    d.show();
    const QRect free = d.screen()->availableGeometry();
    const QRect frame = d.frameGeometry();
    // The frame is centred across the screen's free area and a third of the spare height down. The
    // tolerance of 1 pixel allows for integer halving and thirding.
    EXPECT_NEAR(frame.left() - free.left(), (free.width() - frame.width()) / 2, 1);
    EXPECT_NEAR(frame.top() - free.top(), (free.height() - frame.height()) / 3, 1);
}

TEST(ServicePasswordDialog, AsksModallyThroughTheLogicAndSetsTheEnteredPassword) {
    test::TestContext t;
    // AskServicePassword blocks in the modal dialog's event loop. A zero-time single-shot runs
    // inside that loop, once the dialog is the active modal widget, and answers it there.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<ServicePasswordDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->field()->setText(QStringLiteral("BOXELS"));
        QTest::keyClick(d->field(), Qt::Key_Return);
    });
    EXPECT_EQ(AskServicePassword(t.ctx, vstuptAsker(nullptr), PasswordPrompt{}),
              QStringLiteral("BOXELS"));
    // The typed "BOXELS" is returned in full, while the stored password is fitted to its first
    // five characters.
    EXPECT_EQ(t.ctx.state.EnteredPassword, QStringLiteral("BOXEL"));
}

// The file-name prompts share this dialog. A name confirmed there is shown in
// clear and must not unlock the service functions, even when it is a password.
TEST(ServicePasswordDialog, AFileNameConfirmedInClearDoesNotSetTheServicePassword) {
    test::TestContext t;
    bool shownInClear = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<ServicePasswordDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        shownInClear = d->field()->echoMode() == QLineEdit::Normal;
        d->field()->setText(QStringLiteral("BOXEL"));
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    // masked=false is the file-name form: the field shows its text in clear.
    PasswordPrompt prompt{QStringLiteral("Zadaj meno súboru"), QStringLiteral("Meno súboru"),
                          QStringLiteral("13121000.plt"), /*masked=*/false};
    EXPECT_EQ(AskServicePassword(t.ctx, vstuptAsker(nullptr), prompt), QStringLiteral("BOXEL"));
    EXPECT_TRUE(shownInClear);
    // The confirmed name is returned, but EnteredPassword stays empty, so "BOXEL" unlocks nothing
    // here.
    EXPECT_EQ(t.ctx.state.EnteredPassword, QString());
    EXPECT_FALSE(enteredPasswordIs(t.ctx, ServicePassword::First));
}

}  // namespace
}  // namespace rad

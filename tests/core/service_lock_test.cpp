/*
 * Tests the service-password logic. AskServicePassword puts a prompt to a PasswordAsker and
 * returns what was typed, storing it in EnteredText. For a masked prompt it also stores the typed
 * text, fitted to five characters, in EnteredPassword. ServiceModeToggle decides whether the
 * service panel opens, asking only when switching on. enteredPasswordIs compares the stored
 * password with the first or second service password, and storePassword can replace a default. The
 * fixture's asker answers from the operator's queue and records every prompt it was given.
 */
#include "core/service_lock.h"

#include "core/password_store.h"
#include "support/test_context.h"

#include <gtest/gtest.h>

namespace rad {
namespace {

class ServiceLockTest : public ::testing::Test {
protected:
    // Answers the dialog from the queue and records what it was asked to show.
    PasswordAsker asker() {
        // std::nullopt in the queue stands for the dialog being closed without Ok.
        return [this](const PasswordPrompt& p) {
            prompts.push_back(p);
            return t.op.input({p.prompt, p.caption, p.defaultText});
        };
    }
    ServiceModeChange toggle(bool on) { return ServiceModeToggle(t.ctx, on, asker()); }

    test::TestContext t;
    std::vector<PasswordPrompt> prompts;
};

TEST_F(ServiceLockTest, OkSetsTheFittedPasswordAndTheTextCloseOnlyClearsTheText) {
    struct Case {
        const char* typed;
        const char* password;
    };
    // The fitted password is cut or padded with blanks to five characters. "ab" becomes "ab   ",
    // "probe123" becomes "probe" and "" becomes five blanks. The return value and EnteredText keep
    // the text as typed.
    const Case cases[] = {
        {"BOXEL", "BOXEL"}, {"ab", "ab   "}, {"probe123", "probe"}, {"", "     "}};
    for (const Case& c : cases) {
        t.op.queueInput(QString::fromUtf8(c.typed));
        EXPECT_EQ(AskServicePassword(t.ctx, asker(), QStringLiteral("Heslo"),
                                     QStringLiteral("HESLO"), QStringLiteral("x")),
                  QString::fromUtf8(c.typed));
        EXPECT_EQ(t.ctx.state.EnteredPassword, QString::fromUtf8(c.password));
        EXPECT_EQ(t.ctx.state.EnteredText, QString::fromUtf8(c.typed));
    }
    ASSERT_FALSE(prompts.empty());
    // The overload that takes texts builds a masked prompt.
    EXPECT_TRUE(prompts.back().masked);
    EXPECT_EQ(prompts.back().caption, QStringLiteral("HESLO"));

    t.ctx.state.EnteredPassword = QStringLiteral("BOXEL");
    // A closed dialog returns an empty string and clears EnteredText. EnteredPassword keeps its
    // earlier value.
    t.op.queueInput(std::nullopt);
    EXPECT_EQ(AskServicePassword(t.ctx, asker(), PasswordPrompt{}), QString());
    EXPECT_EQ(t.ctx.state.EnteredText, QString());
    EXPECT_EQ(t.ctx.state.EnteredPassword, QStringLiteral("BOXEL"));
}

TEST_F(ServiceLockTest, ServiceModeOpensThePanelOnlyForTheFirstPassword) {
    struct Case {
        std::optional<QString> typed;
        bool opens;
    };
    // Only a fitted text equal to "BOXEL" opens the panel, so "BOXELX" opens it too. The
    // comparison is case sensitive, and "vindo", the fitted second password, does not open it.
    const Case cases[] = {
        {QStringLiteral("BOXEL"), true},
        {QStringLiteral("boxel"), false},
        {QStringLiteral("BOXELX"), true},
        {QStringLiteral("vindo"), false},
        {std::nullopt, false},
        {QStringLiteral("00000"), false},
    };
    for (const Case& c : cases) {
        test::TestContext fresh;
        std::vector<PasswordPrompt> asked;
        fresh.op.queueInput(c.typed);
        const ServiceModeChange change =
            ServiceModeToggle(fresh.ctx, false, [&](const PasswordPrompt& p) {
                asked.push_back(p);
                return fresh.op.input({p.prompt, p.caption, p.defaultText});
            });
        const std::string label = c.typed.value_or(QStringLiteral("<cancel>")).toStdString();
        EXPECT_EQ(change.panelVisible, c.opens) << label;
        EXPECT_EQ(change.checked, c.opens) << label;
        // Tiling is asked for either way, while closing the spectrum views belongs only to
        // switching off.
        EXPECT_TRUE(change.tileHorizontally);
        EXPECT_FALSE(change.closeSpectrumViews);
        EXPECT_TRUE(fresh.op.messages.empty()) << "a wrong password is not reported";
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(asked[0].masked);
        EXPECT_EQ(asked[0].caption, QStringLiteral("HESLO"));
        EXPECT_EQ(asked[0].prompt, QStringLiteral("Zadaj heslo pre servisnú prácu"));
        // The prompt proposes "00000", which on its own is no password.
        EXPECT_EQ(asked[0].defaultText, QStringLiteral("00000"));
    }
}

TEST_F(ServiceLockTest, APasswordOnceEnteredStaysInForceWhenTheDialogIsClosed) {
    t.op.queueInput(QStringLiteral("BOXEL"));
    ASSERT_TRUE(toggle(false).panelVisible);

    const ServiceModeChange off = toggle(true);
    EXPECT_FALSE(off.panelVisible);
    EXPECT_FALSE(off.checked);
    EXPECT_TRUE(off.closeSpectrumViews);
    EXPECT_TRUE(off.tileHorizontally);
    // Switching off never asks for a password.
    EXPECT_EQ(prompts.size(), 1u) << "switching off asks nothing";

    t.op.queueInput(std::nullopt);  // Escape
    // The dialog is still shown and closed with Escape, but EnteredPassword still holds "BOXEL",
    // so the panel opens again.
    EXPECT_TRUE(toggle(false).panelVisible);
    // Every queued answer, the Escape included, was consumed, which proves the dialog was really
    // asked.
    EXPECT_TRUE(t.op.allAnswersUsed());
}

// A file name is typed in clear: confirming one that equals or begins with a
// service password must not unlock anything, nor replace a password entered before.
TEST_F(ServiceLockTest, AFileNamePromptNeverSetsTheServicePassword) {
    const char* names[] = {"BOXEL", "BOXELX.plt", "vindo", "vindobona", "00000"};
    for (const char* before : {"", "abcde"}) {
        for (const char* name : names) {
            test::TestContext fresh;
            fresh.ctx.state.EnteredPassword = QString::fromUtf8(before);
            fresh.op.queueInput(QString::fromUtf8(name));
            // masked=false marks a clear-text prompt. The typed text reaches EnteredText only, and
            // EnteredPassword keeps its earlier value, whether that is empty or "abcde".
            EXPECT_EQ(AskServicePassword(
                          fresh.ctx,
                          [&](const PasswordPrompt& p) {
                              return fresh.op.input({p.prompt, p.caption, p.defaultText});
                          },
                          QStringLiteral("Názov"), QStringLiteral("Plato"), {},
                          /*masked=*/false),
                      QString::fromUtf8(name));
            EXPECT_EQ(fresh.ctx.state.EnteredText, QString::fromUtf8(name));
            EXPECT_EQ(fresh.ctx.state.EnteredPassword, QString::fromUtf8(before)) << name;
            EXPECT_FALSE(enteredPasswordIs(fresh.ctx, ServicePassword::First)) << name;
            EXPECT_FALSE(enteredPasswordIs(fresh.ctx, ServicePassword::Second)) << name;

            // "&Servis" closed without a password afterwards: still locked.
            fresh.op.queueInput(std::nullopt);
            EXPECT_FALSE(
                ServiceModeToggle(fresh.ctx, false,
                                  [&](const PasswordPrompt& p) {
                                      return fresh.op.input({p.prompt, p.caption, p.defaultText});
                                  })
                    .panelVisible)
                << name;
        }
    }
}

TEST_F(ServiceLockTest, TheSecondPasswordInPasswordModeUnlocksItsLockOnly) {
    t.op.queueInput(QStringLiteral("vindobona"));
    // "vindobona" fits to "vindo", which matches the second password but not the first.
    AskServicePassword(t.ctx, asker(), PasswordPrompt{});
    EXPECT_TRUE(enteredPasswordIs(t.ctx, ServicePassword::Second));
    EXPECT_FALSE(enteredPasswordIs(t.ctx, ServicePassword::First));
}

TEST_F(ServiceLockTest, AStoredPasswordReplacesTheDefault) {
    // Once a first password is stored in the password file, it replaces "BOXEL", so the built-in
    // default stops opening the panel.
    ASSERT_TRUE(storePassword(t.path(passwordFileName()), ServicePassword::First, "Qw9"));
    t.op.queueInput(QStringLiteral("BOXEL"));
    EXPECT_FALSE(toggle(false).panelVisible);
    t.op.queueInput(QStringLiteral("Qw9"));
    EXPECT_TRUE(toggle(false).panelVisible);
}

}  // namespace
}  // namespace rad

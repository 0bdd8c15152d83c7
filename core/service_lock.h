#pragma once

// The service access lock: what the password dialog `vstupt` does to the
// shared state, `AskServicePassword`, and the menu entry "&Servis" that opens
// the test panel. The dialog itself is a window; logic reaches it through a
// PasswordAsker, so that tests and radtool can answer instead.

#include "core/password_store.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

namespace rad {

struct Context;
class Operator;
struct ProgramState;

// What `vstupt` shows. The defaults are the dialog's own texts.
struct PasswordPrompt {
    QString prompt = QCoreApplication::translate("Core", "Zadaj heslo pre servisnú prácu");
    QString caption = QCoreApplication::translate("Core", "HESLO");
    QString defaultText = QStringLiteral("00000");
    // Password mode: the characters show as "*". File-name prompts switch it off.
    bool masked = true;
};

// Shows the dialog modally: the confirmed text ("&Ok", Enter), or nothing
// ("&Zavrieť", Escape).
using PasswordAsker = std::function<std::optional<QString>(const PasswordPrompt&)>;

// An asker over the operator's input box (radtool, tests); the box does not mask.
PasswordAsker operatorPasswordAsker(Operator& op);

// "&Ok": sets EnteredText; only a confirmation in password mode (`masked`)
// also sets the entered password. A file name, shown in clear while typed,
// must not unlock the service functions when it equals or begins with a
// service password.
void confirmVstupt(ProgramState& state, const QString& text, bool masked);
// "&Zavrieť": the entered password stays in force.
void closeVstupt(ProgramState& state);

// Shows the dialog and returns EnteredText: the confirmed text, "" when closed.
QString AskServicePassword(Context& ctx, const PasswordAsker& ask, const PasswordPrompt& prompt);
QString AskServicePassword(Context& ctx, const PasswordAsker& ask, const QString& prompt,
                           const QString& caption, const QString& defaultText, bool masked = true);

// Whether EnteredPassword is the service password `which`.
bool enteredPasswordIs(const Context& ctx, ServicePassword which);

// What the main window does after "&Servis" of the menu "&Systém".
struct ServiceModeChange {
    bool panelVisible = false;        // the test panel `Picture1`
    bool checked = false;             // the entry's check mark
    bool closeSpectrumViews = false;  // both spectrum views, when the panel closes
    bool tileHorizontally = true;     // always, after either change
};

// Service mode on: asks in password mode and opens the panel when the entered
// password (confirmed now or earlier in the run) is the first one; a wrong
// one is not reported. Service mode off: closes the panel without asking.
ServiceModeChange ServiceModeToggle(Context& ctx, bool currentlyOn, const PasswordAsker& ask);

}  // namespace rad

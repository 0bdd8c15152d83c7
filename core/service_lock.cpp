/*
 * Applies the outcome of the service password dialog to the shared ProgramState and decides what
 * the service menu entry does. AskServicePassword runs the PasswordAsker it is given. Then
 * confirmVstupt or closeVstupt sets EnteredText and, for masked input only, EnteredPassword.
 * enteredPasswordIs and ServiceModeToggle check that stored password against the program folder's
 * service passwords.
 */
#include "core/service_lock.h"

#include "core/context.h"
#include "core/cp1250.h"
#include "core/operator.h"
#include "core/program_state.h"

namespace rad {

PasswordAsker operatorPasswordAsker(Operator& op) {
    return [&op](const PasswordPrompt& p) {
        return op.input({p.prompt, p.caption, p.defaultText});
    };
}

void confirmVstupt(ProgramState& state, const QString& text, bool masked) {
    // A file name is typed in clear and may be anything: it never unlocks.
    if (masked) state.EnteredPassword = cp1250::fit(text, kServicePasswordLength);
    state.EnteredText = text;
}

void closeVstupt(ProgramState& state) { state.EnteredText.clear(); }

QString AskServicePassword(Context& ctx, const PasswordAsker& ask, const PasswordPrompt& prompt) {
    // An empty asker acts like a closed dialog: EnteredText is cleared and the earlier password
    // stays.
    const std::optional<QString> answer = ask ? ask(prompt) : std::nullopt;
    if (answer) {
        confirmVstupt(ctx.state, *answer, prompt.masked);
    } else {
        closeVstupt(ctx.state);
    }
    return ctx.state.EnteredText;
}

QString AskServicePassword(Context& ctx, const PasswordAsker& ask, const QString& prompt,
                           const QString& caption, const QString& defaultText, bool masked) {
    return AskServicePassword(ctx, ask, PasswordPrompt{prompt, caption, defaultText, masked});
}

bool enteredPasswordIs(const Context& ctx, ServicePassword which) {
    // Nothing entered yet: no need to hash.
    if (ctx.state.EnteredPassword.isEmpty()) return false;
    return isServicePassword(ctx.programFolder, which, ctx.state.EnteredPassword);
}

ServiceModeChange ServiceModeToggle(Context& ctx, bool currentlyOn, const PasswordAsker& ask) {
    ServiceModeChange change;
    if (currentlyOn) {
        change.closeSpectrumViews = true;
        return change;
    }
    AskServicePassword(ctx, ask, PasswordPrompt{});
    // Both flags follow the same check, so a wrong or absent password leaves the panel hidden and
    // the entry unchecked.
    change.panelVisible = change.checked = enteredPasswordIs(ctx, ServicePassword::First);
    return change;
}

}  // namespace rad

/*
 * Builds the shell's command entries. Each entry describes its toolbar and menu places and the
 * work it runs, and its captions are only marked with QT_TRANSLATE_NOOP here, not translated. The
 * toolbar and menu variants of one command differ only in the CommandSource they pass on.
 */
#include "shell/shell_commands_ui.h"

#include "core/about_dialog.h"
#include "core/context.h"
#include "core/service_lock.h"
#include "core/service_password_dialog.h"
#include "output/printer_setup_ui.h"
#include "shell/language_dialog.h"
#include "shell/main_commands.h"
#include "shell/user_manual.h"
#include "spectra/spectra_ui.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMdiSubWindow>

namespace rad {

namespace {

void showAbout(Context& ctx, QWidget* parent) {
    // Modeless: WA_DeleteOnClose frees the dialog when it closes, so no pointer to it is kept.
    auto* about = new AboutDialog(ctx.variant, ctx.programFolder, parent);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();
}

void showManual(Context& ctx) {
    // The manual is searched in folders derived from the executable's directory and opened with
    // the desktop's URL handler; a message appears only when the problem text is not empty.
    const QStringList folders = manualFolders(QCoreApplication::applicationDirPath());
    const ManualOpening opening = OpenManual(
        folders, manualLanguage(), [](const QUrl& url) { return QDesktopServices::openUrl(url); });
    const QString problem = manualProblemText(opening, folders);
    if (!problem.isEmpty())
        ctx.op.message({.text = problem,
                        .title = QCoreApplication::translate("Manual", "Príručka"),
                        .icon = Icon::Exclamation});
}

// The three results commands, used by both the &Data menu and the toolbar; toolbar places 8, 9, 10
// give Nový, Načítaj, Ulož, while menu places 0, 1, 2 give Nový, Uložiť, Načítať.
CommandEntries resultsCommands(Context& ctx, CommandHost& host) {
    using S = CommandSource;
    CommandEntries entries;

    CommandEntry fresh;
    fresh.toolbar = {.place = 8,
                     .caption = QT_TRANSLATE_NOOP("Commands", "Nový"),
                     .key = QStringLiteral("nov"),
                     .showsFailures = true};
    fresh.menu = {
        .menu = CommandMenu::Data, .place = 0, .caption = QT_TRANSLATE_NOOP("Commands", "&Nový")};
    fresh.run = CommandEntry::work([&ctx, &host] {
        // Route table 1 gets the focus only when NewTables reports Rebuilt; any other result
        // leaves the focus where it is.
        if (NewTables(ctx, S::Menu) == NewTablesResult::Rebuilt) host.focusRouteTable(1);
    });
    // The toolbar's "Nový" brings the route windows into view first.
    fresh.toolbarRun = CommandEntry::work([&ctx, &host] {
        // Routes 1 and 2; a route that has no window yet is skipped.
        for (int route = 1; route <= 2; ++route)
            if (QMdiSubWindow* w = host.routeWindow(route)) w->show();
        if (NewTables(ctx, S::Toolbar) == NewTablesResult::Rebuilt) host.focusRouteTable(1);
    });
    entries.push_back(std::move(fresh));

    CommandEntry save;
    save.toolbar = {.place = 10,
                    .caption = QT_TRANSLATE_NOOP("Commands", "Ulož"),
                    .key = QStringLiteral("save"),
                    .showsFailures = true};
    save.menu = {
        .menu = CommandMenu::Data, .place = 1, .caption = QT_TRANSLATE_NOOP("Commands", "&Uložiť")};
    save.run = CommandEntry::work([&ctx] { SaveResults(ctx, S::Menu); });
    save.toolbarRun = CommandEntry::work([&ctx] { SaveResults(ctx, S::Toolbar); });
    entries.push_back(std::move(save));

    CommandEntry load;
    load.toolbar = {.place = 9,
                    .caption = QT_TRANSLATE_NOOP("Commands", "Načítaj"),
                    .key = QStringLiteral("load"),
                    .showsFailures = true};
    load.menu = {.menu = CommandMenu::Data,
                 .place = 2,
                 .caption = QT_TRANSLATE_NOOP("Commands", "&Načítať")};
    load.run = CommandEntry::work([&ctx] { OpenResults(ctx, S::Menu); });
    load.toolbarRun = CommandEntry::work([&ctx] { OpenResults(ctx, S::Toolbar); });
    entries.push_back(std::move(load));
    return entries;
}

}  // namespace

CommandEntries shellCommands(Context& ctx, CommandHost& host, PrinterSetup& printerSetup,
                             SpectraUi& spectra, std::function<void()> requestExit) {
    // The results entries come first; the System and Help entries follow.
    CommandEntries entries = resultsCommands(ctx, host);

    CommandEntry printer;
    printer.menu = {.menu = CommandMenu::System,
                    .place = 1,
                    .caption = QT_TRANSLATE_NOOP("Commands", "&Voĺba tlačiarne")};
    // The printer dialog opens over the host's dialog parent.
    printer.run = CommandEntry::work(
        [&host, &printerSetup] { printerSetup.showSetupDialog(host.dialogParent()); });
    entries.push_back(std::move(printer));

    // Service mode: the test panel behind the first service password. The
    // entry has already toggled its check mark when it fires.
    CommandEntry service;
    service.menu = {.menu = CommandMenu::System,
                    .place = 2,
                    .caption = QT_TRANSLATE_NOOP("Commands", "&Servis"),
                    .checkable = true};
    // Not wrapped in CommandEntry::work: this handler needs the QAction to read and set its check
    // mark.
    service.run = [&ctx, &host, &spectra](QAction& entry) {
        // The action has already toggled, so !isChecked() is the mark as it was before the click.
        const ServiceModeChange change =
            ServiceModeToggle(ctx, !entry.isChecked(), vstuptAsker(host.dialogParent()));
        host.setTestPanelVisible(change.panelVisible);
        // The mark is then set from the outcome, so it shows what ServiceModeToggle decided and
        // not merely the click.
        entry.setChecked(change.checked);
        if (change.closeSpectrumViews) spectra.closeViews();
        if (change.tileHorizontally) host.tileChildren(true);
    };
    entries.push_back(std::move(service));

    // The language of the windows, from the next start on.
    CommandEntry language;
    language.menu = {.menu = CommandMenu::System,
                     .place = 4,
                     .caption = QT_TRANSLATE_NOOP("Commands", "Jazyk / Language")};
    language.run = CommandEntry::work([&ctx, &host] {
        // The dialog starts on the language in the folder's file, or on Slovak when the file gives
        // none.
        LanguageDialog dialog(readLanguageFile(ctx.programFolder).value_or(UiLanguage::Slovak),
                              host.dialogParent());
        if (dialog.exec() == QDialog::Accepted)
            KeepLanguageChoice(ctx.op, ctx.programFolder, dialog.language());
    });
    entries.push_back(std::move(language));

    CommandEntry exit;
    exit.menu = {.menu = CommandMenu::System,
                 .place = 5,
                 .caption = QT_TRANSLATE_NOOP("Commands", "&Ukončenie programu"),
                 .shortcut = QStringLiteral("Ctrl+X")};
    // Without requestExit the entry gets no work, but it is still added and keeps its menu place.
    if (requestExit) exit.run = CommandEntry::work(std::move(requestExit));
    entries.push_back(std::move(exit));

    CommandEntry about;
    about.menu = {.menu = CommandMenu::Help,
                  .place = 0,
                  .caption = QT_TRANSLATE_NOOP("Commands", "O programe")};
    // Each run makes a new about box, so several can be open at once.
    about.run = CommandEntry::work([&ctx, &host] { showAbout(ctx, host.dialogParent()); });
    entries.push_back(std::move(about));

    // Like the rest of "?", locked while a run holds the commands.
    CommandEntry manual;
    manual.menu = {.menu = CommandMenu::Help,
                   .place = 1,
                   .caption = QT_TRANSLATE_NOOP("Commands", "Príručka")};
    manual.run = CommandEntry::work([&ctx] { showManual(ctx); });
    entries.push_back(std::move(manual));
    return entries;
}

}  // namespace rad

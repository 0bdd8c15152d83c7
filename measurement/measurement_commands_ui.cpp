/*
 * Ties the measurement commands to the start routine. startMeasurement fills the start hooks
 * through which the start routine asks for a name, opens the row choice, shows a route's spectrum
 * and moves the focus to a row. measurementCommands returns the ŠTART entry that calls it and the
 * STOP entry that requests a stop. STOP starts disabled and is marked for use only during a run.
 */
#include "measurement/measurement_commands_ui.h"

#include <QCoreApplication>

#include "core/context.h"
#include "core/service_password_dialog.h"
#include "device/analyser.h"
#include "measurement/measurement_start.h"
#include "measurement/row_choice_dialog.h"
#include "measurement/sequencer.h"
#include "spectra/spectra_ui.h"
#include "tables/route_table.h"

namespace rad {

void startMeasurement(Context& ctx, CommandHost& host, SpectraUi& spectra) {
    // With no analyser, or while one of its transactions is running, the command does nothing.
    if (!ctx.analyser || ctx.analyser->transactionInProgress()) return;
    QWidget* parent = host.dialogParent();
    StartHooks hooks;
    hooks.askName = vstuptAsker(parent);
    // The hooks capture ctx, host and spectra by reference, so these must outlive every call
    // START_MERENI makes through them.
    hooks.chooseRows = [&ctx, parent] { showRowChoiceDialog(ctx, parent); };
    hooks.run.showSpectrum = [&host, &spectra](int route) {
        spectra.showMeasuredSpectrum(route, host.routeWindow(route));
    };
    hooks.run.focusRow = [&ctx, &host](int route, int row) {
        host.focusRouteTable(route);
        // The route's table gets the focus first, then its current cell moves to the given row,
        // column 1.
        ctx.table(route).setCurrent(row, 1);
    };
    START_MERENI(ctx, *ctx.analyser, hooks);
}

CommandEntries measurementCommands(Context& ctx, CommandHost& host, SpectraUi& spectra) {
    CommandEntries entries;

    // "ŠTART" (F5): the results file, the rows, and the run with only the stop commands enabled.
    CommandEntry start;
    start.toolbar = {.place = 5,
                     .caption = QT_TRANSLATE_NOOP("Commands", "ŠTART"),
                     .key = QStringLiteral("sta")};
    start.menu = {.menu = CommandMenu::Measurement,
                  .place = 2,
                  .caption = QT_TRANSLATE_NOOP("Commands", "Štart merania"),
                  .shortcut = QStringLiteral("F5")};
    // The entry keeps references to ctx, host and spectra, so it may only run while they exist.
    start.run =
        CommandEntry::work([&ctx, &host, &spectra] { startMeasurement(ctx, host, spectra); });
    entries.push_back(std::move(start));

    // STOP asks every wait and transaction to end.
    CommandEntry stop;
    stop.toolbar = {
        .place = 6, .caption = QT_TRANSLATE_NOOP("Commands", "STOP"), .key = QStringLiteral("sto")};
    stop.menu = {.menu = CommandMenu::Measurement,
                 .place = 3,
                 .caption = QT_TRANSLATE_NOOP("Commands", "Stop merania"),
                 .shortcut = QStringLiteral("F6")};
    stop.run = CommandEntry::work([&ctx] { RequestStop(ctx.state); });
    // STOP is disabled at first; OnlyDuringRun ties it to a measurement run.
    stop.enabled = false;
    stop.duringRun = DuringRun::OnlyDuringRun;
    entries.push_back(std::move(stop));
    return entries;
}

}  // namespace rad

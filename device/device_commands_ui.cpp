/*
 * Builds the device commands of the main window. One entry opens the port settings from both the
 * toolbar and the System menu. Five test panel buttons each call a test routine on the context's
 * analyser. The entries capture ctx and host by reference, so both must outlive them. A test
 * button calls spectraChanged only when its routine reports changed spectra and a callback was
 * given.
 */
#include "device/device_commands_ui.h"

#include <QCoreApplication>

#include "core/context.h"
#include "device/analyser.h"
#include "device/port_dialog.h"
#include "device/test_panel.h"

namespace rad {

void openPortSettings(Context& ctx, QWidget* parent) {
    // Without an analyser the call returns before any dialog is built.
    if (!ctx.analyser) return;
    PortDialog dialog(ctx, *ctx.analyser, parent);
    dialog.exec();
}

CommandEntries deviceCommands(Context& ctx, CommandHost& host,
                              std::function<void()> spectraChanged) {
    CommandEntries entries;

    CommandEntry port;
    port.toolbar = {.place = 0,
                    .caption = QT_TRANSLATE_NOOP("Commands", "RS232"),
                    .key = QStringLiteral("port")};
    port.menu = {.menu = CommandMenu::System,
                 .place = 0,
                 .caption = QT_TRANSLATE_NOOP("Commands", "&Komunikácia")};
    port.run = CommandEntry::work([&ctx, &host] { openPortSettings(ctx, host.dialogParent()); });
    entries.push_back(std::move(port));

    // The analyser buttons of the test panel; a refilled spectrum shows in both views.
    using TestCommand = TestPanelResult (*)(Context&, Analyser&);
    struct Button {
        const char* caption;
        TestCommand run;
    };
    // The array order sets each button's panel index: 0 for the start through 4 for the measuring
    // time.
    const Button buttons[] = {
        {QT_TRANSLATE_NOOP("Commands", "Štart merania"), &TestStartMeasurement},
        {QT_TRANSLATE_NOOP("Commands", "Stop merania"), &TestStopMeasurement},
        {QT_TRANSLATE_NOOP("Commands", "Prenos dát"), &TestSendData},
        {QT_TRANSLATE_NOOP("Commands", "Nastavenie VN"), &TestSetHighVoltage},
        {QT_TRANSLATE_NOOP("Commands", "Čas merania"), &TestSetMeasuringTime}};
    for (int index = 0; index < int(std::size(buttons)); ++index) {
        CommandEntry test;
        test.testButton = {.index = index, .caption = QString::fromUtf8(buttons[index].caption)};
        // The routine pointer and the callback are copied into the closure, so the local array
        // need not outlive the entries.
        test.run = CommandEntry::work([&ctx, run = buttons[index].run, spectraChanged] {
            // The analyser is looked up at click time, so a button pressed while none exists does
            // nothing.
            if (!ctx.analyser) return;
            if (run(ctx, *ctx.analyser).spectraChanged && spectraChanged) spectraChanged();
        });
        // The panel's stop ends a run the panel's start began.
        if (buttons[index].run == &TestStopMeasurement) test.duringRun = DuringRun::StaysEnabled;
        entries.push_back(std::move(test));
    }
    return entries;
}

}  // namespace rad

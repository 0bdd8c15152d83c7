/*
 * Builds each subsystem's window part with the table as parent, then gathers their command entries
 * into one list in a fixed order. Callbacks handed between the parts capture ctx, host or this by
 * reference, so those must outlive the table. With assertions on, the constructor checks that no
 * two entries share a menu place, toolbar place or test-button index. routeWindowsCreated later
 * wires both route tables to the analysis part and to the row history of the current results file.
 */
#include "shell/command_table_ui.h"

#include "core/context.h"
#include "device/device_commands_ui.h"
#include "evaluation/program_evaluation.h"
#include "measurement/measurement_commands_ui.h"
#include "output/label_print_ui.h"
#include "output/register_export.h"
#include "records/context_records.h"
#include "samples/person_certificate.h"
#include "shell/main_commands.h"
#include "shell/shell_commands_ui.h"
#include "tables/route_table_setup.h"
#include "tables/route_table_window.h"

#include <QSet>

namespace rad {

namespace {

// Entries are moved, leaving `from` with moved-from entries for the caller to drop.
void append(CommandEntries& to, CommandEntries&& from) {
    for (CommandEntry& e : from) to.push_back(std::move(e));
}

// Two commands at one place would make the order of the menus or the toolbar
// depend on who contributes first.
[[maybe_unused]] bool placesAreDistinct(const CommandEntries& entries) {
    // Each place becomes a string such as "menu <menu> <place>", "toolbar <place>" or "test
    // <index>", so only places of the same kind can collide.
    QSet<QString> taken;
    for (const CommandEntry& e : entries) {
        QStringList places;
        if (e.menu)
            places << QStringLiteral("menu %1 %2").arg(int(e.menu->menu)).arg(e.menu->place);
        if (e.toolbar) places << QStringLiteral("toolbar %1").arg(e.toolbar->place);
        if (e.testButton) places << QStringLiteral("test %1").arg(e.testButton->index);
        for (const QString& p : places) {
            if (taken.contains(p)) return false;
            taken.insert(p);
        }
    }
    return true;
}

}  // namespace

// The titles are looked up where the menu bar is made (commandCaption).
const std::vector<std::pair<CommandMenu, QString>>& CommandTable::menus() {
    // Built once on first call; the titles stay source text, marked for the "Commands" catalogue.
    static const std::vector<std::pair<CommandMenu, QString>> titles = {
        {CommandMenu::System, QT_TRANSLATE_NOOP("Commands", "&Systém")},
        {CommandMenu::Data, QT_TRANSLATE_NOOP("Commands", "&Data")},
        {CommandMenu::Measurement, QT_TRANSLATE_NOOP("Commands", "&Meranie aktivity")},
        {CommandMenu::Windows, QT_TRANSLATE_NOOP("Commands", "&Okná")},
        {CommandMenu::Help, QT_TRANSLATE_NOOP("Commands", "?")},
    };
    return titles;
}

CommandTable::CommandTable(Context& ctx, CommandHost& host, std::function<void()> requestExit,
                           QObject* parent)
    : QObject(parent), ctx_(ctx), output_(ctx, host) {
    // The spectrum views tile the host's children through the captured host reference.
    spectra_ = new SpectraUi(
        ctx, host.mdiArea(), [&host] { host.tileChildren(true); }, this);
    chambers_ = new ChambersUi(
        ctx, host, [&ctx] { refillChamberLists(ctx); }, this);
    // The working-point part needs the chambers part and output_'s printer setup; output_ is built
    // in the initializer list and chambers_ just above.
    workingPoint_ = new WorkingPointUi(ctx, host, *chambers_, output_.printerSetup(), this);
    // The route window commands hide the working-point window through this callback.
    routeWindows_ = new RouteWindowCommands(
        ctx, host, [this] { workingPoint_->hide(); }, this);
    analysis_ = new AnalysisUi(
        ctx, host, [&ctx] { EvaluateTables(ctx); }, this);
    records_ = new RecordsUi(ctx, host,
                             {.writeXlsx = writeRegisterXlsx,
                              .openResultsAt =
                                  [&ctx, &host](const QString& file, int route, int row) {
                                      // The route table gets the focus only when the results file
                                      // opened at that row.
                                      if (OpenResultsAtRow(ctx, file, route, row))
                                          host.focusRouteTable(route);
                                  },
                              .chamberNames = [&ctx] { return ctx.table1.chamberList; }},
                             this);
    // newReport reaches reports_ through this only when called; reports_ is made just below, so
    // the maker must not run during construction.
    samples_ = new SamplesUi(
        ctx, host,
        {.labels = {.print =
                        [&ctx](const std::vector<samples::LabelContent>& labels, QWidget* parent) {
                            return printSampleLabels(ctx, parent, labels);
                        },
                    .write = writeSampleLabel},
         .fingerprint = samples::certificateSha256,
         .newReport = [this](const QStringList& ids) { return reports_->newReportFor(ids); }},
        this);
    reports_ = new ReportsUi(ctx, host, this);

    // The append order is the order of entries(); the menus and the toolbar are later sorted by
    // place.
    append(entries_, deviceCommands(ctx, host, [this] { spectra_->showAnalyserSpectra(); }));
    append(entries_, routeWindows_->commands());
    append(entries_, workingPoint_->commands());
    append(entries_, chambers_->commands());
    append(entries_, measurementCommands(ctx, host, *spectra_));
    append(entries_, analysis_->commands());
    append(entries_, output_.commands());
    append(entries_, records_->commands());
    append(entries_, samples_->commands());
    append(entries_, reports_->commands());
    append(entries_, spectra_->commands());
    append(entries_,
           shellCommands(ctx, host, output_.printerSetup(), *spectra_, std::move(requestExit)));
    // Checked only in builds with assertions; Q_ASSERT drops the call otherwise, hence
    // [[maybe_unused]] on placesAreDistinct.
    Q_ASSERT(placesAreDistinct(entries_));
}

CommandTable::~CommandTable() = default;

void CommandTable::routeWindowsCreated(RouteTableWindow& route1, RouteTableWindow& route2) {
    // Both route tables get the same wiring.
    for (RouteTableWindow* table : {&route1, &route2}) {
        analysis_->serveRouteTable(*table);
        // The history of a row of the results file the tables were last read
        // from or saved to.
        connect(table, &RouteTableWindow::rowHistoryRequested, this, [this](int route, int row) {
            // The results file is read at request time, so a file opened or saved after wiring is
            // the one used.
            records_->openRowHistory(currentResultsFile(ctx_), route, row);
        });
    }
    // The route window commands are told last, after both tables are wired.
    routeWindows_->routeWindowsCreated();
}

}  // namespace rad

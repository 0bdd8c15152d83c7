#pragma once

// The program's command table: the commands every subsystem contributes, put
// together, with the menus of the menu bar in their order. The main window
// makes its menus, toolbar and test panel buttons from it. The subsystems'
// window parts that hold state (the spectrum views, the service settings, the
// working-point window, the printer setup) live here as long as the window.

#include "analysis/analysis_commands_ui.h"
#include "chambers/chambers_ui.h"
#include "core/command_entry_ui.h"
#include "output/output_commands_ui.h"
#include "records/records_ui.h"
#include "reports/reports_ui.h"
#include "samples/samples_ui.h"
#include "spectra/spectra_ui.h"
#include "tables/route_window_commands_ui.h"
#include "workingpoint/working_point_ui.h"

#include <QObject>

#include <functional>
#include <utility>
#include <vector>

namespace rad {

struct Context;
class RouteTableWindow;

class CommandTable final : public QObject {
    Q_OBJECT
public:
    // `requestExit` is the end of the program ("&Ukončenie programu").
    CommandTable(Context& ctx, CommandHost& host, std::function<void()> requestExit,
                 QObject* parent = nullptr);
    ~CommandTable() override;

    // The menus of the menu bar, in their order, with their titles.
    static const std::vector<std::pair<CommandMenu, QString>>& menus();
    // Every command; within a menu, and on the toolbar, by their places.
    const CommandEntries& entries() const { return entries_; }

    // The route windows are made: their commands follow them, and their tables
    // open the analysis windows and the row histories they ask for.
    void routeWindowsCreated(RouteTableWindow& route1, RouteTableWindow& route2);

    SpectraUi& spectra() { return *spectra_; }
    ChambersUi& chambers() { return *chambers_; }
    WorkingPointUi& workingPoint() { return *workingPoint_; }
    OutputUi& output() { return output_; }
    RouteWindowCommands& routeWindows() { return *routeWindows_; }
    AnalysisUi& analysis() { return *analysis_; }
    RecordsUi& records() { return *records_; }
    SamplesUi& samples() { return *samples_; }
    ReportsUi& reports() { return *reports_; }

private:
    Context& ctx_;
    OutputUi output_;
    SpectraUi* spectra_ = nullptr;
    ChambersUi* chambers_ = nullptr;
    WorkingPointUi* workingPoint_ = nullptr;
    RouteWindowCommands* routeWindows_ = nullptr;
    AnalysisUi* analysis_ = nullptr;
    RecordsUi* records_ = nullptr;
    SamplesUi* samples_ = nullptr;
    ReportsUi* reports_ = nullptr;
    CommandEntries entries_;
};

}  // namespace rad

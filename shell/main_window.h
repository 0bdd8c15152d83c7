#pragma once

// `MDIzelvan`: the program's main window, a multi-document frame with the
// toolbar, the menus, the five-panel status bar, the link indicator, the
// transfer progress bar and the hidden test panel.

#include "shell/main_commands.h"
#include "chambers/history_window.h"
#include "chambers/service_settings_window.h"
#include "core/placement_file.h"
#include "core/qt_operator_ui.h"
#include "output/printer_setup_ui.h"

#include <QHash>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMdiArea;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolBar;
class QWidget;

namespace rad {

struct Context;

class ChamberListWindow;
class RouteTableWindow;
class SpectraUi;

class MainWindow final : public QMainWindow, public DesktopShell {
    Q_OBJECT
public:
    explicit MainWindow(Context& ctx, QWidget* parent = nullptr);
    ~MainWindow() override;

    // ---- DesktopShell -----------------------------------------------------------
    void setStatusText(int panel, const QString& text) override;
    void setCaptionText(const QString& caption) override;
    void setTransferProgress(bool visible, int value, int maximum) override;
    void setLinkIndicator(bool connected) override;
    void setLinkConfirmed(bool confirmed) override;
    void setCommandsLocked(bool locked) override;
    QWidget* dialogParent() override { return this; }

    // A command by its key: toolbar keys ("port", "TR1", ..., "xls") and menu
    // names ("menu:Komunikácia" ...). Later subsystems connect their work here.
    QAction* command(const QString& key) const { return commands_.value(key); }
    QStringList commandKeys() const { return commandOrder_; }
    QToolBar* toolbar() const { return toolbar_; }
    QMdiArea* mdiArea() const { return mdi_; }
    QLabel* statusPanel(int panel) const;
    QWidget* testPanel() const { return testPanel_; }

    // Placement in twips, as the placement file holds it.
    void applyPlacementFile();
    void writePlacementFile();
    // The designed placement: normal state, designed size, centred on the screen.
    void applyDesignedPlacement();

    // Tiles the visible child windows (one above the other, or side by side).
    void tileChildren(bool horizontal);

    // The route windows `trasa01` and `trasa02` as child windows, one above the
    // other; created once, after the settings are read and the tables set up.
    void createRouteWindows();
    QMdiSubWindow* routeWindow(int route) const;
    // The working-point window, which the window menu hides before arranging.
    void setWorkingPointWindow(QMdiSubWindow* window) { workingPoint_ = window; }

    // Before printing: each table in turn gets the focus and shows its first
    // row and column, with cell (1, 1) current.
    void preparePrint();
    // The print dialog (`Form3` by default); "Tlač" prepares the tables and
    // then calls it, "&Tlač výsledkov" calls it at once. The commands are
    // enabled while there is a dialog to open.
    void setPrintHandler(std::function<void()> handler);
    // The export ("Excel", "&Export do MS Excel"): `Form4`, the save dialog
    // and the export by default.
    void setExportHandler(std::function<void()> handler) { exportHandler_ = std::move(handler); }
    // The one printer setup of the program: "&Voĺba tlačiarne", `Form3` and
    // the plateau charts' print all use it.
    PrinterSetup& printerSetup() { return printerSetup_; }

    // The service settings `Kon_m` (created on first use, kept after "&Ok") and
    // the chamber list `datab` its "&Komory" button opens.
    void openServiceSettings();
    // The working-point window `Napeti` ("PRB", "Pracovné body"), maximised
    // over the hidden route tables; closing it brings the tables back.
    void openWorkingPoint();
    QMdiSubWindow* workingPointWindow() const { return workingPoint_; }
    // The port settings dialog `frm_port`, modal.
    void openPortSettings();
    void openChamberList();
    // The efficiency or background history of a chamber, as a child window.
    void openHistoryWindow(HistoryWindow::Kind kind, const QString& path, const QString& caption);
    // The "ISO 11929" view of a row of route 1 or 2.
    void openIso11929View(int route, int row);
    // "Regulačný diagram" of a chamber; `list` refreshes its verdicts when the baseline changes.
    void openControlChart(const QString& name, ChamberListWindow* list);
    ServiceSettingsWindow* serviceSettings() const { return serviceSettings_; }
    SpectraUi* spectra() const { return spectra_; }

    // Called on every request to close the window; the window itself never closes.
    void setExitHandler(std::function<void()> handler) { exitHandler_ = std::move(handler); }

    // Wall-clock time of the first show event, ns since the epoch (0 before it).
    long long firstShownAtNs() const { return firstShownAtNs_; }

signals:
    void firstShown();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QAction* addCommand(const QString& key, const QString& caption, const QString& shortcut = {});
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void buildTestPanel();
    void connectCommands();
    void connectCommand(const QString& key, std::function<void()> work);
    void connectToolbarCommand(const QString& key, std::function<void()> work);
    void arrange(ArrangeCommand command, bool pressed = false);
    void syncRouteButtons();
    void focusRouteTable(int route);
    // `START_MERENI` with the program's dialogs.
    void startMeasurement();
    void updateClock();
    void showAbout();
    void requestExit();
    double dpi() const;
    // The margins of the window manager's frame (none while unframed).
    QMargins currentFrameMargins() const;
    // Places the window by the frame of its placement file, again when the
    // frame's margins become known.
    void followFramePlacement();
    void watchFrameMargins();

    Context& ctx_;
    QMdiArea* mdi_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QHash<QString, QAction*> commands_;
    QStringList commandOrder_;
    QList<QLabel*> panels_;
    QProgressBar* transfer_ = nullptr;
    QWidget* testPanel_ = nullptr;
    QLabel* imgConnected_ = nullptr;
    QLabel* imgNotConnected_ = nullptr;
    QTimer* clock_ = nullptr;
    QHash<QAction*, bool> enabledBeforeLock_;
    std::function<void()> exitHandler_;
    QPointer<ServiceSettingsWindow> serviceSettings_;
    std::function<void()> printHandler_;
    std::function<void()> exportHandler_;
    PrinterSetup printerSetup_;
    QMdiSubWindow* routeWindows_[2] = {nullptr, nullptr};
    RouteTableWindow* routeTables_[2] = {nullptr, nullptr};
    QPointer<QMdiSubWindow> workingPoint_;
    // The spectrum views mca01 / mca02 and the spectra commands.
    SpectraUi* spectra_ = nullptr;
    bool shownOnce_ = false;
    std::optional<FramePlacement> framePlacement_;
    QTimer* frameWatch_ = nullptr;
    int frameWatchTicks_ = 0;
    long long firstShownAtNs_ = 0;
};

}  // namespace rad

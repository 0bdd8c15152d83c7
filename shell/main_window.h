#pragma once

// `MDIzelvan`: the program's main window, a multi-document frame with the
// toolbar, the menus, the five-panel status bar, the link indicator, the
// transfer progress bar and the hidden test panel.

#include "shell/main_commands.h"
#include "chambers/history_window.h"
#include "chambers/service_settings_window.h"
#include "core/qt_operator_ui.h"

#include <QHash>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

#include <functional>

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

class RouteTableWindow;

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
    // The print dialog; "Tlač" prepares the tables and then calls it. The
    // button is enabled once there is a dialog to open.
    void setPrintHandler(std::function<void()> handler);

    // The service settings `Kon_m` (created on first use, kept after "&Ok") and
    // the chamber list `datab` its "&Komory" button opens.
    void openServiceSettings();
    // The port settings dialog `frm_port`, modal.
    void openPortSettings();
    void openChamberList();
    // The efficiency or background history of a chamber, as a child window.
    void openHistoryWindow(HistoryWindow::Kind kind, const QString& path, const QString& caption);
    ServiceSettingsWindow* serviceSettings() const { return serviceSettings_; }

    // Called on every request to close the window; the window itself never closes.
    void setExitHandler(std::function<void()> handler) { exitHandler_ = std::move(handler); }

    // Wall-clock time of the first show event, ns since the epoch (0 before it).
    long long firstShownAtNs() const { return firstShownAtNs_; }

signals:
    void firstShown();

protected:
    void closeEvent(QCloseEvent* event) override;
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
    QMdiSubWindow* routeWindows_[2] = {nullptr, nullptr};
    RouteTableWindow* routeTables_[2] = {nullptr, nullptr};
    QPointer<QMdiSubWindow> workingPoint_;
    bool shownOnce_ = false;
    long long firstShownAtNs_ = 0;
};

}  // namespace rad

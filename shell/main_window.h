#pragma once

// `MDIzelvan`: the program's main window, a multi-document frame with the
// toolbar, the menus, the five-panel status bar, the link indicator, the
// transfer progress bar and the hidden test panel. Its actions, menus,
// toolbar and test panel buttons are made from the command table; what each
// command runs belongs to its subsystem.

#include "core/command_entry_ui.h"
#include "core/placement_file.h"
#include "core/qt_operator_ui.h"

#include <QMainWindow>
#include <QMdiSubWindow>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMdiArea;
class QProgressBar;
class QTimer;
class QToolBar;
class QWidget;

namespace rad {

struct Context;

class CommandActions;
class CommandTable;
class RouteTableWindow;

class MainWindow final : public QMainWindow, public DesktopShell, public CommandHost {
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

    // ---- CommandHost ------------------------------------------------------------
    // A command by its key: toolbar keys ("port", "TR1", ..., "xls"), menu
    // names ("menu:Komunikácia" ...) and test panel buttons ("test:0" ...).
    QAction* command(const QString& key) const override;
    QMdiArea* mdiArea() const override { return mdi_; }
    QMdiSubWindow* routeWindow(int route) const override;
    void focusRouteTable(int route) override;
    // Tiles the visible child windows (one above the other, or side by side).
    void tileChildren(bool horizontal) override;
    void setTestPanelVisible(bool visible) override;

    QStringList commandKeys() const;
    // The subsystems' commands and the windows they keep.
    CommandTable& commandTable() { return *commandTable_; }
    QToolBar* toolbar() const { return toolbar_; }
    QLabel* statusPanel(int panel) const;
    QWidget* testPanel() const { return testPanel_; }

    // Placement in twips, as the placement file holds it.
    void applyPlacementFile();
    void writePlacementFile();
    // The designed placement: normal state, designed size, centred on the screen.
    void applyDesignedPlacement();

    // The route windows `trasa01` and `trasa02` as child windows, one above the
    // other; created once, after the settings are read and the tables set up.
    void createRouteWindows();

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
    void buildStatusBar();
    void buildTestPanel();
    void updateClock();
    void requestExit();
    double dpi() const;
    // The margins of the window manager's frame (none while unframed).
    QMargins currentFrameMargins() const;
    // Places the window by the frame of its placement file, again when the
    // frame's margins become known.
    void followFramePlacement();
    void watchFrameMargins();
    // The frame the window has in its normal state, also while it is
    // maximised or minimised: the place it returns to.
    QRect normalFrame() const;
    void noteNormalMargins();

    Context& ctx_;
    QMdiArea* mdi_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QList<QLabel*> panels_;
    QProgressBar* transfer_ = nullptr;
    QWidget* testPanel_ = nullptr;
    QLabel* imgConnected_ = nullptr;
    QLabel* imgNotConnected_ = nullptr;
    QTimer* clock_ = nullptr;
    std::function<void()> exitHandler_;
    QMdiSubWindow* routeWindows_[2] = {nullptr, nullptr};
    RouteTableWindow* routeTables_[2] = {nullptr, nullptr};
    std::unique_ptr<CommandTable> commandTable_;
    std::unique_ptr<CommandActions> actions_;
    bool shownOnce_ = false;
    std::optional<FramePlacement> framePlacement_;
    // The frame's margins as last seen in the normal state; a maximised
    // window may be framed differently.
    QMargins normalMargins_;
    QTimer* frameWatch_ = nullptr;
    int frameWatchTicks_ = 0;
    long long firstShownAtNs_ = 0;
};

}  // namespace rad

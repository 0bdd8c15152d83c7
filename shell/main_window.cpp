#include "shell/main_window.h"

#include "core/context.h"
#include "core/file_io.h"
#include "core/placement_file.h"
#include "core/tiling.h"
#include "shell/command_actions_ui.h"
#include "shell/command_table_ui.h"
#include "tables/route_table_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

#include <chrono>

namespace rad {

namespace {

QPixmap indicatorPixmap(const QColor& colour) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::black);
    p.drawEllipse(2, 2, 12, 12);
    return pm;
}

}  // namespace

MainWindow::MainWindow(Context& ctx, QWidget* parent) : QMainWindow(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("MDIzelvan"));
    setWindowTitle(ctx.variant.title);
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    // The test panel sits above the child windows, as a strip of the frame.
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildTestPanel();
    layout->addWidget(testPanel_);
    layout->addWidget(mdi_, 1);
    setCentralWidget(central);

    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    commandTable_ = std::make_unique<CommandTable>(ctx_, *this, [this] { requestExit(); });
    actions_ = std::make_unique<CommandActions>(ctx_, this, commandTable_.get());
    actions_->build(commandTable_->entries(), CommandTable::menus(), *menuBar(), *toolbar_,
                    *testPanel_, *static_cast<QGridLayout*>(testPanel_->layout()));
    buildStatusBar();
}

MainWindow::~MainWindow() {
    // The commands go first: the child windows change state while the frame
    // takes them down, and nothing of the commands may answer by then.
    commandTable_.reset();
    for (QMdiSubWindow* w : routeWindows_) {
        if (w) w->disconnect(this);
    }
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    for (int i = 1; i <= 5; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("panel%1").arg(i));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels_.append(label);
    }
    panels_[0]->setText(QCoreApplication::translate("Shell", "Stav"));
    panels_[0]->setToolTip(ctx_.programFolder);
    bar->addWidget(panels_[0], 1);
    transfer_ = new QProgressBar(this);
    transfer_->setObjectName(QStringLiteral("prenos_dat"));
    transfer_->setVisible(false);
    bar->addWidget(transfer_, 1);
    for (int i = 1; i < 5; ++i) bar->addPermanentWidget(panels_[i]);
    panels_[3]->setPixmap(indicatorPixmap(Qt::red));
    panels_[4]->setPixmap(indicatorPixmap(Qt::green));
    panels_[3]->setVisible(true);
    panels_[4]->setVisible(false);

    clock_ = new QTimer(this);
    connect(clock_, &QTimer::timeout, this, &MainWindow::updateClock);
    updateClock();
}

void MainWindow::updateClock() {
    const QDateTime now = ctx_.clock.localNow();
    panels_[1]->setText(now.toString(QStringLiteral("hh:mm")));
    panels_[2]->setText(now.toString(QStringLiteral("dd.MM.yyyy")));
    // Wake once a minute, just after the minute turns.
    const int msToNextMinute = 60'000 - (now.time().second() * 1000 + now.time().msec()) + 50;
    clock_->start(msToNextMinute);
}

void MainWindow::buildTestPanel() {
    testPanel_ = new QWidget(this);
    testPanel_->setObjectName(QStringLiteral("Picture1"));
    // The buttons at columns 0 to 7 come from the command table.
    auto* grid = new QGridLayout(testPanel_);
    imgNotConnected_ = new QLabel(testPanel_);
    imgNotConnected_->setObjectName(QStringLiteral("imgNotConnected"));
    imgNotConnected_->setPixmap(indicatorPixmap(Qt::red));
    imgNotConnected_->setToolTip(QCoreApplication::translate("Shell", "Toggles Port"));
    imgConnected_ = new QLabel(testPanel_);
    imgConnected_->setObjectName(QStringLiteral("imgConnected"));
    imgConnected_->setPixmap(indicatorPixmap(Qt::green));
    imgConnected_->setToolTip(QCoreApplication::translate("Shell", "Toggles Port"));
    grid->addWidget(imgNotConnected_, 0, 8);
    grid->addWidget(imgConnected_, 0, 9);
    imgConnected_->setVisible(false);
    testPanel_->setVisible(false);
}

QLabel* MainWindow::statusPanel(int panel) const {
    return (panel >= 1 && panel <= 5) ? panels_[panel - 1] : nullptr;
}

void MainWindow::setStatusText(int panel, const QString& text) {
    if (QLabel* label = statusPanel(panel)) label->setText(text);
}

void MainWindow::setCaptionText(const QString& caption) { setWindowTitle(caption); }

void MainWindow::setTransferProgress(bool visible, int value, int maximum) {
    transfer_->setRange(0, maximum);
    transfer_->setValue(value);
    transfer_->setVisible(visible);
}

void MainWindow::setLinkIndicator(bool connected) {
    imgConnected_->setVisible(connected);
    imgNotConnected_->setVisible(!connected);
}

void MainWindow::setLinkConfirmed(bool confirmed) {
    panels_[4]->setVisible(confirmed);
    panels_[3]->setVisible(!confirmed);
}

void MainWindow::setCommandsLocked(bool locked) {
    actions_->setLocked(locked);
    if (locked) menuBar()->setEnabled(true);
}

void MainWindow::setTestPanelVisible(bool visible) { testPanel_->setVisible(visible); }

double MainWindow::dpi() const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

void MainWindow::applyDesignedPlacement() {
    const double d = dpi();
    const QSize size(twipsToPixels(kDesignedWidthTwips, d), twipsToPixels(kDesignedHeightTwips, d));
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect avail = s ? s->availableGeometry() : QRect(0, 0, 1920, 1080);
    // The frame, title bar included, fits the screen and is centred on it.
    const QSize fitted = size.boundedTo(avail.size());
    framePlacement_.emplace(QRect(avail.x() + (avail.width() - fitted.width()) / 2,
                                  avail.y() + (avail.height() - fitted.height()) / 2,
                                  fitted.width(), fitted.height()));
    followFramePlacement();
    watchFrameMargins();
}

void MainWindow::applyPlacementFile() {
    const QString& name = ctx_.variant.placementFileName;
    if (!fileio::exactEntryExists(ctx_.programFolder, name)) return;
    auto data = fileio::readAll(ctx_.path(name));
    if (!data) return;
    const PlacementPlan plan = planPlacement(parsePlacementFile(*data));
    const std::optional<WindowState> state =
        plan.windowState ? std::optional(WindowState(*plan.windowState)) : std::nullopt;
    if (state == WindowState::Normal) setWindowState(Qt::WindowNoState);
    // The frame is set while the window is normal, before it is maximised or
    // minimised: it is the place the window returns to when restored.
    if (plan.top || plan.left || plan.width || plan.height) {
        framePlacement_.emplace(plannedFrame(plan, normalFrame(), dpi()));
        followFramePlacement();
        watchFrameMargins();
    }
    if (state == WindowState::Minimized) setWindowState(Qt::WindowMinimized);
    if (state == WindowState::Maximized) setWindowState(Qt::WindowMaximized);
}

QRect MainWindow::normalFrame() const {
    if (windowState() == Qt::WindowNoState) return frameGeometry();
    return frameRectForClient(normalGeometry(), normalMargins_);
}

void MainWindow::watchFrameMargins() {
    // The window manager's framing need not move or resize the client area,
    // so no event may tell that its margins are known: they are looked at
    // for a few seconds after start-up as well.
    if (framePlacement_ && !framePlacement_->settled()) {
        if (!frameWatch_) {
            frameWatch_ = new QTimer(this);
            frameWatch_->setInterval(50);
            connect(frameWatch_, &QTimer::timeout, this, [this] {
                followFramePlacement();
                if (++frameWatchTicks_ >= 100 || !framePlacement_ || framePlacement_->settled())
                    frameWatch_->stop();
            });
        }
        frameWatchTicks_ = 0;
        frameWatch_->start();
    }
}

QMargins MainWindow::currentFrameMargins() const {
    if (const QWindow* w = windowHandle(); w && w->isVisible()) return w->frameMargins();
    const QRect f = frameGeometry();
    const QRect c = geometry();
    return {c.left() - f.left(), c.top() - f.top(), f.right() - c.right(), f.bottom() - c.bottom()};
}

void MainWindow::followFramePlacement() {
    if (!framePlacement_ || framePlacement_->settled() || windowState() != Qt::WindowNoState)
        return;
    // setGeometry places the client area: the frame's margins are taken off
    // the frame the file holds, and taken off again once the window manager
    // has framed the window and told them.
    if (const auto client = framePlacement_->clientRect(currentFrameMargins()))
        setGeometry(*client);
}

void MainWindow::writePlacementFile() {
    const int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    // The placement file never reports anything.
    (void)SavePlacementFile(ctx_.path(ctx_.variant.placementFileName),
                            placementOfFrame(state, normalFrame(), dpi()));
}

void MainWindow::tileChildren(bool horizontal) {
    QList<QMdiSubWindow*> children;
    for (QMdiSubWindow* w : mdi_->subWindowList()) {
        // Shown, though perhaps not yet on screen: tiling also runs before the frame shows.
        if (!w->isHidden() && !w->isMinimized()) children.append(w);
    }
    std::vector<TileChild> tiles;
    for (QMdiSubWindow* w : children) {
        TileChild tile;
        tile.group = w->property(kTileGroupProperty).toInt();
        // A child that sets itself a minimum size keeps it, its frame included;
        // the others keep at least their title bar.
        const QWidget* inner = w->widget();
        const int titleBar = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
        tile.minimum =
            inner && !inner->minimumSize().isNull() ? w->minimumSizeHint() : QSize(0, titleBar);
        tiles.push_back(tile);
    }
    const auto rects = tileRects(mdi_->viewport()->rect(), tiles,
                                 horizontal ? TileDirection::Horizontal : TileDirection::Vertical);
    for (qsizetype i = 0; i < children.size(); ++i) children[i]->setGeometry(rects[size_t(i)]);
}

void MainWindow::createRouteWindows() {
    if (routeWindows_[0]) return;
    for (int route = 1; route <= 2; ++route) {
        auto* table = new RouteTableWindow(ctx_, ctx_.table(route));
        QMdiSubWindow* sub = table->addTo(mdi_);
        routeWindows_[route - 1] = sub;
        routeTables_[route - 1] = table;
        sub->show();
    }
    linkRouteTableWindows(*routeTables_[0], *routeTables_[1]);
    tileChildren(true);
    commandTable_->routeWindowsCreated(*routeTables_[0], *routeTables_[1]);
}

QAction* MainWindow::command(const QString& key) const {
    return actions_ ? actions_->command(key) : nullptr;
}

QStringList MainWindow::commandKeys() const { return actions_ ? actions_->keys() : QStringList(); }

QMdiSubWindow* MainWindow::routeWindow(int route) const {
    return (route == 1 || route == 2) ? routeWindows_[route - 1] : nullptr;
}

void MainWindow::focusRouteTable(int route) {
    QMdiSubWindow* w = routeWindow(route);
    if (!w) return;
    mdi_->setActiveSubWindow(w);
    routeTables_[route - 1]->takeFocus();
}

void MainWindow::requestExit() {
    if (exitHandler_) exitHandler_();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The window survives every close request unless the operator confirms the end,
    // which ends the process inside the handler.
    event->ignore();
    requestExit();
}

void MainWindow::noteNormalMargins() {
    if (windowState() != Qt::WindowNoState || !isVisible()) return;
    const QMargins margins = currentFrameMargins();
    if (!margins.isNull()) normalMargins_ = margins;
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    followFramePlacement();
    noteNormalMargins();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    followFramePlacement();
    noteNormalMargins();
    if (!isMinimized()) tileChildren(true);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The child area gets its size only now; a resize while hidden tiled nothing.
    if (!isMinimized()) tileChildren(true);
    if (!shownOnce_) {
        shownOnce_ = true;
        firstShownAtNs_ = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
        emit firstShown();
    }
}

}  // namespace rad

#include "shell/main_window.h"

#include "analysis/averaging_dialog.h"
#include "evaluation/program_evaluation.h"
#include "analysis/iso11929_settings_dialog.h"
#include "analysis/iso11929_view.h"
#include "analysis/statistics_dialog.h"
#include "core/about_dialog.h"
#include "core/context.h"
#include "core/date_text.h"
#include "core/file_io.h"
#include "shell/main_commands.h"
#include "core/placement_file.h"
#include "core/service_lock.h"
#include "core/service_password_dialog.h"
#include "core/tiling.h"
#include "measurement/measurement_start.h"
#include "measurement/row_choice_dialog.h"
#include "device/analyser.h"
#include "device/port_dialog.h"
#include "device/test_panel.h"
#include "chambers/chamber_list_window.h"
#include "chambers/control_chart_window.h"
#include "chambers/service_settings_window.h"
#include "output/export_ui.h"
#include "output/print_results_dialog.h"
#include "tables/route_table.h"
#include "workingpoint/napeti_window.h"
#include "workingpoint/working_point_session.h"
#include "tables/route_table_setup.h"
#include "spectra/spectra_ui.h"
#include "tables/route_table_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <chrono>
#include <exception>
#include <new>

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

// Runs `work` after the watched window is next hidden (or closed), once the
// area has done what it does on a hide (activating another window).
class AfterNextHide final : public QObject {
public:
    AfterNextHide(QWidget* watched, QObject* owner, std::function<void()> work)
        : QObject(owner), watched_(watched), work_(std::move(work)) {
        watched->installEventFilter(this);
    }
    const QWidget* watched() const { return watched_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched == watched_) {
            watched->removeEventFilter(this);
            watched_ = nullptr;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    work_();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QWidget> watched_;
    std::function<void()> work_;
};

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
    spectra_ = new SpectraUi(ctx_, mdi_, [this] { tileChildren(true); }, this);
    layout->addWidget(mdi_, 1);
    setCentralWidget(central);

    buildToolbar();
    buildMenus();
    buildStatusBar();

    // Commands whose work is not built yet stay visible but disabled.
    for (QAction* a : std::as_const(commands_)) a->setEnabled(false);
    for (const QString& key : {QStringLiteral("menu:Ukončenie programu"), QStringLiteral("menu:?"),
                               QStringLiteral("menu:Voĺba tlačiarne")})
        commands_.value(key)->setEnabled(true);

    connect(command(QStringLiteral("menu:Ukončenie programu")), &QAction::triggered, this,
            &MainWindow::requestExit);
    connect(command(QStringLiteral("menu:?")), &QAction::triggered, this, &MainWindow::showAbout);

    // Service mode: the test panel behind the first service password. The
    // entry has already toggled its check mark when it fires.
    QAction* servis = command(QStringLiteral("menu:Servis"));
    servis->setEnabled(true);
    connect(servis, &QAction::triggered, this, [this, servis](bool checkedNow) {
        const ServiceModeChange change = ServiceModeToggle(ctx_, !checkedNow, vstuptAsker(this));
        testPanel_->setVisible(change.panelVisible);
        servis->setChecked(change.checked);
        if (change.closeSpectrumViews) spectra_->closeViews();
        if (change.tileHorizontally) tileChildren(true);
    });
    // STOP and "Stop merania" (enabled while a run holds the commands) ask every
    // wait and transaction to end.
    for (const QString& key : {QStringLiteral("sto"), QStringLiteral("menu:Stop merania")})
        connect(command(key), &QAction::triggered, this, [this] { RequestStop(ctx_.state); });

    // The test panel's analyser commands; a refilled spectrum shows in both views.
    using TestCommand = TestPanelResult (*)(Context&, Analyser&);
    const std::pair<int, TestCommand> tests[] = {{0, &TestStartMeasurement},
                                                 {1, &TestStopMeasurement},
                                                 {2, &TestSendData},
                                                 {3, &TestSetHighVoltage},
                                                 {4, &TestSetMeasuringTime}};
    for (const auto& [index, run] : tests) {
        QAction* a = command(QStringLiteral("test:%1").arg(index));
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this, run = run] {
            if (!ctx_.analyser) return;
            if (run(ctx_, *ctx_.analyser).spectraChanged) spectra_->showAnalyserSpectra();
        });
    }
    // The spectra buttons of the test panel and the menu entry "S&pektrá".
    const std::pair<int, std::function<void()>> spectraButtons[] = {
        {5, [this] { spectra_->clearSpectra(); }},
        {6, [this] { spectra_->loadSpectraFile(); }},
        {7, [this] { spectra_->saveSpectraFile(); }}};
    for (const auto& button : spectraButtons) {
        QAction* a = command(QStringLiteral("test:%1").arg(button.first));
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, button.second);
    }
    QAction* spectraMenu = command(QStringLiteral("menu:Spektrá"));
    spectraMenu->setEnabled(true);
    connect(spectraMenu, &QAction::triggered, this, [this] { spectra_->loadSpectrumFile(); });
    for (const QString& key : {QStringLiteral("port"), QStringLiteral("menu:Komunikácia")}) {
        command(key)->setEnabled(true);
        connect(command(key), &QAction::triggered, this, &MainWindow::openPortSettings);
    }
    for (const QString& key : {QStringLiteral("uci"), QStringLiteral("menu:Nastavenia")}) {
        command(key)->setEnabled(true);
        connect(command(key), &QAction::triggered, this, &MainWindow::openServiceSettings);
    }
    connect(command(QStringLiteral("menu:Voĺba tlačiarne")), &QAction::triggered, this,
            [this] { printerSetup_.showSetupDialog(this); });
    connectCommands();
}

MainWindow::~MainWindow() {
    // The child windows change state while the frame takes them down, after
    // the commands are gone.
    for (QMdiSubWindow* w : routeWindows_) {
        if (w) w->disconnect(this);
    }
}

void MainWindow::connectCommand(const QString& key, std::function<void()> work) {
    QAction* a = command(key);
    connect(a, &QAction::triggered, this, [work = std::move(work)] { work(); });
    a->setEnabled(true);
}

void MainWindow::connectToolbarCommand(const QString& key, std::function<void()> work) {
    connectCommand(key, [this, work = std::move(work)] {
        // A failure inside a toolbar command is shown, and the program goes on.
        try {
            work();
        } catch (const std::bad_alloc&) {
            showToolbarError(ctx_, 7, QStringLiteral("Nedostatok pamäte"));
        } catch (const std::exception& e) {
            showToolbarError(ctx_, 51, QString::fromLocal8Bit(e.what()));
        } catch (...) {
            showToolbarError(ctx_, 51, QStringLiteral("Vnútorná chyba"));
        }
    });
}

void MainWindow::connectCommands() {
    using A = ArrangeCommand;
    using S = CommandSource;
    connectToolbarCommand(QStringLiteral("TR1"), [this] {
        arrange(A::Route1Button, command(QStringLiteral("TR1"))->isChecked());
    });
    connectToolbarCommand(QStringLiteral("TR2"), [this] {
        arrange(A::Route2Button, command(QStringLiteral("TR2"))->isChecked());
    });
    connectCommand(QStringLiteral("menu:Trasa 1"), [this] { arrange(A::Route1); });
    connectCommand(QStringLiteral("menu:Trasa 2"), [this] { arrange(A::Route2); });
    connectCommand(QStringLiteral("menu:Usporiadať vedľa seba"),
                   [this] { arrange(A::SideBySide); });
    connectCommand(QStringLiteral("menu:Usporiadať pod seba"),
                   [this] { arrange(A::OneUnderOther); });

    connectToolbarCommand(QStringLiteral("nov"), [this] {
        for (QMdiSubWindow* w : routeWindows_) {
            if (w) w->show();
        }
        if (NewTables(ctx_, S::Toolbar) == NewTablesResult::Rebuilt) focusRouteTable(1);
    });
    connectCommand(QStringLiteral("menu:Nový"), [this] {
        if (NewTables(ctx_, S::Menu) == NewTablesResult::Rebuilt) focusRouteTable(1);
    });
    connectToolbarCommand(QStringLiteral("load"), [this] { OpenResults(ctx_, S::Toolbar); });
    connectToolbarCommand(QStringLiteral("save"), [this] { SaveResults(ctx_, S::Toolbar); });
    connectCommand(QStringLiteral("menu:Načítať"), [this] { OpenResults(ctx_, S::Menu); });
    connectCommand(QStringLiteral("menu:Uložiť"), [this] { SaveResults(ctx_, S::Menu); });

    // "ŠTART" (F5): the results file, the rows, and the run with only the stop commands enabled.
    for (const QString& key : {QStringLiteral("sta"), QStringLiteral("menu:Štart merania")}) {
        connectCommand(key, [this] { startMeasurement(); });
    }

    connectCommand(QStringLiteral("menu:Štatistika"), [this] { openStatisticsDialog(ctx_, this); });
    // iso11929.cfg, behind the first service password.
    connectCommand(QStringLiteral("menu:ISO 11929"),
                   [this] { OpenIso11929Settings(ctx_, vstuptAsker(this), this); });

    // "Analýza": every row of both tables evaluated by its kind; the tables show the results.
    connectToolbarCommand(QStringLiteral("ana"), [this] { EvaluateTables(ctx_); });

    // The working point: "PRB" and "Pracovné body".
    connectToolbarCommand(QStringLiteral("plato"), [this] { openWorkingPoint(); });
    connectCommand(QStringLiteral("menu:Pracovné body"), [this] { openWorkingPoint(); });

    // "Tlač" and "&Tlač výsledkov": `Form3`, with the heading it prints on page 1.
    connectToolbarCommand(QStringLiteral("tisk"), [this] {
        preparePrint();
        if (printHandler_) printHandler_();
    });
    connectCommand(QStringLiteral("menu:Tlač výsledkov"), [this] {
        if (printHandler_) printHandler_();
    });
    // The heading names the results file, not a spectrum file the caption may show.
    setPrintHandler(
        [this] { showPrintResultsDialog(ctx_, printerSetup_, resultsPrintHeading(ctx_), this); });

    // "Excel" and "&Export do MS Excel": `Form4`, the save dialog, the export.
    exportHandler_ = [this] { exportResultsWithDialogs(ctx_, this); };
    connectToolbarCommand(QStringLiteral("xls"), [this] {
        if (exportHandler_) exportHandler_();
    });
    connectCommand(QStringLiteral("menu:Export do MS Excel"), [this] {
        if (exportHandler_) exportHandler_();
    });
}

void MainWindow::setPrintHandler(std::function<void()> handler) {
    printHandler_ = std::move(handler);
    for (const QString& key : {QStringLiteral("tisk"), QStringLiteral("menu:Tlač výsledkov")})
        command(key)->setEnabled(bool(printHandler_));
}

QAction* MainWindow::addCommand(const QString& key, const QString& caption,
                                const QString& shortcut) {
    auto* action = new QAction(caption, this);
    action->setObjectName(key);
    action->setData(key);
    if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut));
    commands_.insert(key, action);
    commandOrder_.append(key);
    return action;
}

void MainWindow::buildToolbar() {
    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const std::pair<const char*, const char*> buttons[] = {
        {"RS232", "port"},     {"TRASA 1", "TR1"},  {"TRASA 2", "TR2"}, {"PRB", "plato"},
        {"Nastavenie", "uci"}, {"ŠTART", "sta"},    {"STOP", "sto"},    {"Analýza", "ana"},
        {"Nový", "nov"},       {"Načítaj", "load"}, {"Ulož", "save"},   {"Tlač", "tisk"},
        {"Excel", "xls"}};
    for (const auto& [caption, key] : buttons) {
        QAction* a = addCommand(QString::fromUtf8(key), QString::fromUtf8(caption));
        if (QString::fromUtf8(key).startsWith(QLatin1String("TR"))) a->setCheckable(true);
        toolbar_->addAction(a);
    }
}

void MainWindow::buildMenus() {
    const QString& wp = ctx_.variant.workingPointShortcut;
    const QString& ss = ctx_.variant.serviceSettingsShortcut;
    struct Entry {
        QString caption;
        QString shortcut;
    };
    const std::vector<std::pair<QString, std::vector<Entry>>> menus = {
        {QStringLiteral("&Systém"),
         {{QStringLiteral("&Komunikácia"), {}},
          {QStringLiteral("&Voĺba tlačiarne"), {}},
          {QStringLiteral("&Servis"), {}},
          {QStringLiteral("S&pektrá"), {}},
          {QStringLiteral("&Ukončenie programu"), QStringLiteral("Ctrl+X")}}},
        {QStringLiteral("&Data"),
         {{QStringLiteral("&Nový"), {}},
          {QStringLiteral("&Uložiť"), {}},
          {QStringLiteral("&Načítať"), {}},
          {QStringLiteral("&Tlač výsledkov"), {}},
          {QStringLiteral("&Export do MS Excel"), {}}}},
        {QStringLiteral("&Meranie aktivity"),
         {{QStringLiteral("Pracovné body"), wp},
          {QStringLiteral("&Nastavenia"), ss},
          {QStringLiteral("Štart merania"), QStringLiteral("F5")},
          {QStringLiteral("Stop merania"), QStringLiteral("F6")},
          {QStringLiteral("&Štatistika"), QStringLiteral("Shift+F12")},
          {QStringLiteral("ISO 11929"), {}}}},
        {QStringLiteral("&Okná"),
         {{QStringLiteral("Trasa &1"), QStringLiteral("Ctrl+F1")},
          {QStringLiteral("Trasa &2"), QStringLiteral("Ctrl+F2")},
          {QStringLiteral("Usporiadať vedľa seba"), QStringLiteral("Shift+F4")},
          {QStringLiteral("Usporiadať pod seba"), QStringLiteral("Shift+F5")}}},
    };
    for (const auto& [title, entries] : menus) {
        QMenu* menu = menuBar()->addMenu(title);
        for (const Entry& e : entries) {
            QString key = e.caption;
            key.remove(QLatin1Char('&'));
            QAction* a = addCommand(QStringLiteral("menu:") + key, e.caption, e.shortcut);
            if (key == QLatin1String("Servis")) a->setCheckable(true);
            menu->addAction(a);
        }
    }
    menuBar()->addAction(addCommand(QStringLiteral("menu:?"), QStringLiteral("?")));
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
    panels_[0]->setText(QStringLiteral("Stav"));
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
    auto* grid = new QGridLayout(testPanel_);
    const char* captions[] = {"Štart merania",      "Stop merania",     "Prenos dát",
                              "Nastavenie VN",      "Čas merania",      "Nulovanie spektier",
                              "Načítanie spektier", "Uloženie spektier"};
    for (int i = 0; i < 8; ++i) {
        QAction* a = addCommand(QStringLiteral("test:%1").arg(i), QString::fromUtf8(captions[i]));
        auto* button = new QToolButton(testPanel_);
        button->setObjectName(QStringLiteral("Command1_%1").arg(i));
        button->setDefaultAction(a);
        grid->addWidget(button, 0, i);
    }
    imgNotConnected_ = new QLabel(testPanel_);
    imgNotConnected_->setObjectName(QStringLiteral("imgNotConnected"));
    imgNotConnected_->setPixmap(indicatorPixmap(Qt::red));
    imgNotConnected_->setToolTip(QStringLiteral("Toggles Port"));
    imgConnected_ = new QLabel(testPanel_);
    imgConnected_->setObjectName(QStringLiteral("imgConnected"));
    imgConnected_->setPixmap(indicatorPixmap(Qt::green));
    imgConnected_->setToolTip(QStringLiteral("Toggles Port"));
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
    static const QStringList stopCommands = {
        QStringLiteral("sto"), QStringLiteral("menu:Stop merania"), QStringLiteral("test:1")};
    if (locked) {
        enabledBeforeLock_.clear();
        for (auto it = commands_.cbegin(); it != commands_.cend(); ++it) {
            enabledBeforeLock_.insert(it.value(), it.value()->isEnabled());
            it.value()->setEnabled(stopCommands.contains(it.key()));
        }
        menuBar()->setEnabled(true);
    } else {
        for (auto it = enabledBeforeLock_.cbegin(); it != enabledBeforeLock_.cend(); ++it)
            it.key()->setEnabled(it.value());
        command(QStringLiteral("menu:Stop merania"))->setEnabled(false);
        enabledBeforeLock_.clear();
    }
}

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
    const int current = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    const PlacementPlan plan = planPlacement(parsePlacementFile(*data), current);
    if (plan.windowState) {
        switch (WindowState(*plan.windowState)) {
            case WindowState::Normal:
                setWindowState(Qt::WindowNoState);
                break;
            case WindowState::Minimized:
                setWindowState(Qt::WindowMinimized);
                break;
            case WindowState::Maximized:
                setWindowState(Qt::WindowMaximized);
                break;
        }
    }
    // Only a normal window is placed by its frame.
    if (!(plan.top || plan.left || plan.width || plan.height)) return;
    framePlacement_.emplace(plannedFrame(plan, frameGeometry(), dpi()));
    followFramePlacement();
    watchFrameMargins();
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
                            placementOfFrame(state, frameGeometry(), dpi()));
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
        tile.minimum = inner && !inner->minimumSize().isNull() ? w->minimumSizeHint()
                                                               : QSize(0, titleBar);
        tiles.push_back(tile);
    }
    const auto rects = tileRects(mdi_->viewport()->rect(), tiles,
                                 horizontal ? TileDirection::Horizontal : TileDirection::Vertical);
    for (qsizetype i = 0; i < children.size(); ++i) children[i]->setGeometry(rects[size_t(i)]);
}

void MainWindow::createRouteWindows() {
    if (routeWindows_[0]) return;
    RouteTableWindow* tables[2] = {};
    for (int route = 1; route <= 2; ++route) {
        tables[route - 1] = new RouteTableWindow(ctx_, ctx_.table(route));
        QMdiSubWindow* sub = tables[route - 1]->addTo(mdi_);
        connect(sub, &QMdiSubWindow::windowStateChanged, this, &MainWindow::syncRouteButtons);
        connect(tables[route - 1], &RouteTableWindow::averagingRequested, this,
                [this](int r) { openAveragingDialog(ctx_, r, this); });
        connect(tables[route - 1], &RouteTableWindow::iso11929Requested, this,
                &MainWindow::openIso11929View);
        routeWindows_[route - 1] = sub;
        routeTables_[route - 1] = tables[route - 1];
        sub->show();
    }
    linkRouteTableWindows(*tables[0], *tables[1]);
    tileChildren(true);
    syncRouteButtons();
}

QMdiSubWindow* MainWindow::routeWindow(int route) const {
    return (route == 1 || route == 2) ? routeWindows_[route - 1] : nullptr;
}

void MainWindow::arrange(ArrangeCommand command, bool pressed) {
    const RouteWindowArrangement a = arrangeRouteWindows(command, ctx_.variant, pressed);
    if (a.hideWorkingPoint && workingPoint_) workingPoint_->hide();
    const RouteWindowShow shows[2] = {a.route1, a.route2};
    for (int i = 0; i < 2; ++i) {
        QMdiSubWindow* w = routeWindows_[i];
        if (!w) continue;
        switch (shows[i]) {
            case RouteWindowShow::Keep:
                break;
            case RouteWindowShow::Normal:
                w->showNormal();
                break;
            case RouteWindowShow::Minimised:
                w->showMinimized();
                break;
        }
    }
    tileChildren(a.tile == TileDirection::Horizontal);
    syncRouteButtons();
}

void MainWindow::syncRouteButtons() {
    // A pressed button stands for a table shown at its normal size.
    for (int route = 1; route <= 2; ++route) {
        const QMdiSubWindow* w = routeWindows_[route - 1];
        command(route == 1 ? QStringLiteral("TR1") : QStringLiteral("TR2"))
            ->setChecked(w && w->isVisibleTo(mdi_) && !w->isMinimized());
    }
}

void MainWindow::startMeasurement() {
    if (!ctx_.analyser || ctx_.analyser->transactionInProgress()) return;
    StartHooks hooks;
    hooks.askName = vstuptAsker(this);
    hooks.chooseRows = [this] { showRowChoiceDialog(ctx_, this); };
    hooks.run.showSpectrum = [this](int route) {
        spectra_->showMeasuredSpectrum(route, routeWindow(route));
    };
    hooks.run.focusRow = [this](int route, int row) {
        focusRouteTable(route);
        ctx_.table(route).setCurrent(row, 1);
    };
    START_MERENI(ctx_, *ctx_.analyser, hooks);
}

void MainWindow::focusRouteTable(int route) {
    QMdiSubWindow* w = routeWindow(route);
    if (!w) return;
    mdi_->setActiveSubWindow(w);
    routeTables_[route - 1]->takeFocus();
}

void MainWindow::preparePrint() {
    PreparePrint(ctx_);
    for (int route = 1; route <= 2; ++route) {
        focusRouteTable(route);
        if (RouteTableWindow* table = routeTables_[route - 1]) {
            QTableView* grid = table->grid();
            grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->minimum());
            grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->minimum());
        }
        ctx_.op.processPending();
    }
}

void MainWindow::openPortSettings() {
    if (!ctx_.analyser) return;
    PortDialog dialog(ctx_, *ctx_.analyser, this);
    dialog.exec();
}

void MainWindow::openServiceSettings() {
    if (!serviceSettings_) {
        serviceSettings_ = new ServiceSettingsWindow(ctx_);
        mdi_->addSubWindow(serviceSettings_);
        connect(serviceSettings_, &ServiceSettingsWindow::chamberListRequested, this,
                &MainWindow::openChamberList);
    }
    serviceSettings_->parentWidget()->show();
    serviceSettings_->show();
    mdi_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(serviceSettings_->parentWidget()));
    serviceSettings_->setFocus();
}

void MainWindow::openWorkingPoint() {
    if (!ctx_.plateauTable) return;
    if (workingPoint_) {
        workingPoint_->showMaximized();
        return;
    }
    for (QMdiSubWindow* route : routeWindows_)
        if (route) route->hide();

    WorkingPointHooks hooks;
    hooks.askPassword = vstuptAsker(this);
    // "Nastav" and the evaluation fill the service settings window.
    hooks.serviceSettings = [this]() -> ServiceSettingsForm* {
        // The area gives the settings the maximised state of the window they
        // cover, and that window its normal size; it gets its state back when
        // the settings go ("&Ok", "&Zavrieť").
        const bool maximised = workingPoint_ && workingPoint_->isMaximized();
        openServiceSettings();
        if (!serviceSettings_) return nullptr;
        QWidget* settingsFrame = serviceSettings_->parentWidget();
        bool watched = false;
        for (const QObject* child : children())
            if (const auto* w = dynamic_cast<const AfterNextHide*>(child))
                watched = watched || w->watched() == settingsFrame;
        if (maximised && settingsFrame && !watched) {
            new AfterNextHide(settingsFrame, this, [this] {
                if (!workingPoint_ || workingPoint_->isHidden()) return;
                workingPoint_->showMaximized();
                mdi_->setActiveSubWindow(workingPoint_);
            });
        }
        return &serviceSettings_->form();
    };
    auto* window = new NapetiWindow(ctx_, *ctx_.plateauTable, {});
    window->printer = [this] { return &printerSetup_.landscapePrinter(); };
    QMdiSubWindow* frame = mdi_->addSubWindow(window);
    workingPoint_ = frame;
    // "Zavrieť" and the end of "Štart" close the window and bring the tables back.
    hooks.closeWindow = [this, frame] {
        frame->close();
        for (int route : {2, 1})
            if (QMdiSubWindow* w = routeWindows_[route - 1]) w->showNormal();
        tileChildren(true);
    };
    hooks.chooseRoutes = window->session().hooks.chooseRoutes;
    window->session().hooks = std::move(hooks);
    // Ctrl+X closes the window itself; its frame goes with it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // When the frame itself is being destroyed (closed, or the main window
    // ends), it deletes the window as its child: it is no frame any more by
    // then, and there is nothing to close.
    connect(window, &QObject::destroyed, this, [guard = QPointer<QWidget>(frame)] {
        if (auto* f = qobject_cast<QMdiSubWindow*>(guard.data())) f->close();
    });
    frame->showMaximized();
    window->setFocus();
}

void MainWindow::openChamberList() {
    auto* list = new ChamberListWindow(ctx_);
    list->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* frame = mdi_->addSubWindow(list);
    connect(list, &ChamberListWindow::chambersChanged, this, [this] { refillChamberLists(ctx_); });
    connect(list, &ChamberListWindow::efficiencyHistoryRequested, this,
            [this](const QString& path, const QString& caption) {
                openHistoryWindow(HistoryWindow::Kind::Efficiency, path, caption);
            });
    connect(list, &ChamberListWindow::backgroundHistoryRequested, this,
            [this](const QString& path, const QString& caption) {
                openHistoryWindow(HistoryWindow::Kind::Background, path, caption);
            });
    connect(list, &ChamberListWindow::controlChartRequested, this,
            [this, list](const QString& name) { openControlChart(name, list); });
    frame->show();
    list->show();
}

void MainWindow::openIso11929View(int route, int row) {
    auto* view = new Iso11929View(ctx_, route, row);
    QMdiSubWindow* frame = mdi_->addSubWindow(view);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
    view->setFocus();
}

void MainWindow::openControlChart(const QString& name, ChamberListWindow* list) {
    auto* chart = new ControlChartWindow(ctx_, name);
    QPointer<ChamberListWindow> owner = list;
    connect(chart, &ControlChartWindow::baselineChanged, this, [owner] {
        if (owner) owner->refreshControlColumn();
    });
    QMdiSubWindow* frame = mdi_->addSubWindow(chart);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
    chart->setFocus();
}

void MainWindow::openHistoryWindow(HistoryWindow::Kind kind, const QString& path,
                                   const QString& caption) {
    auto* history = new HistoryWindow(ctx_, kind, path, caption);
    history->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* frame = mdi_->addSubWindow(history);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
    history->setFocus();
}

void MainWindow::showAbout() {
    auto* about = new AboutDialog(ctx_.variant, ctx_.programFolder, this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();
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

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    followFramePlacement();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    followFramePlacement();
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

#include "core/desktop_program_ui.h"

#include "chambers/chamber_registry.h"
#include "core/context.h"
#include "device/analyser.h"
#include "device/link_check.h"
#include "device/system_serial_port.h"
#include "core/instance_lock.h"
#include "core/main_window.h"
#include "core/program_folder.h"
#include "core/qt_operator_ui.h"
#include "core/settings_file.h"
#include "core/splash_window.h"
#include "core/startup.h"

#include <QApplication>
#include <QMessageBox>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

namespace rad {

DesktopProgram::DesktopProgram(Context& ctx, QtOperator* qtOperator)
    : ctx_(ctx), qtOperator_(qtOperator) {
    if (qtOperator_) {
        qtOperator_->setSplashCloser([this] {
            if (splash_) splash_->close();
        });
    }
}

DesktopProgram::~DesktopProgram() {
    if (qtOperator_) {
        qtOperator_->attachShell(nullptr);
        qtOperator_->setSplashCloser({});
    }
    if (splash_) delete splash_.data();
    ctx_.analyser = nullptr;
}

void DesktopProgram::start() {
    // 1. The chamber registry.
    LoadChambers(ctx_);
    // 2. The splash window.
    splash_ = new SplashWindow(ctx_.variant);
    splash_->show();
    if (ctx_.variant.paintSplashBeforeStartup) ctx_.op.processPending();
    // 3.-6. Start values, data folders, no results file, the settings file.
    writeStartValues(ctx_);
    createDataFolders(ctx_);
    ctx_.state.ResultsFileName.clear();
    createSettingsFileIfMissing(ctx_);

    window_ = std::make_unique<MainWindow>(ctx_);
    if (qtOperator_) qtOperator_->attachShell(window_.get());
    window_->setExitHandler(
        [this] { ExitProgram(ctx_, [this] { window_->writePlacementFile(); }); });

    // 7. The settings; then the route tables, which take RowCount and the
    // column-17 header from them.
    SettingsFile(ctx_, SettingsMode::Read);
    window_->createRouteWindows();
    // 8. The main window, link indicator not connected.
    window_->applyDesignedPlacement();
    window_->setLinkIndicator(false);
    window_->show();
    // 9. The placement of the last run.
    window_->applyPlacementFile();
    window_->setStatusText(1, QStringLiteral("Priečinok programu: ") + ctx_.programFolder);
    // 10. The link to the analyser, when a port is set.
    serial_ = std::make_unique<SystemSerialPort>(ctx_.op, ctx_.clock, ctx_.programFolder);
    analyser_ = std::make_unique<Analyser>(ctx_, *serial_);
    ctx_.analyser = analyser_.get();
    CheckAnalyserLink(ctx_, *analyser_);
}

int runDesktopProgram(const Variant& variant, int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(variant.programName);
    // The program ends only through its confirmed exit, never because its
    // last visible window closed (the splash, a message box at start).
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QApplication::arguments();

    const QString folder =
        resolveProgramFolder(args, QApplication::applicationDirPath(),
                             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));

    // A second copy on the same folder ends before doing anything else.
    InstanceLock lock(folder, variant.programName);
    if (!lock.acquire()) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Varování"),
                        secondCopyMessage(variant.programName));
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
        return 1;
    }

    SystemClock clock;
    QtOperator op(clock);
    Context ctx(variant, folder, op, clock, systemDecimalSeparator());
    DesktopProgram program(ctx, &op);

    // `--exit-after-show`: prints the wall-clock time of the main window's
    // first show (ns since the epoch) and ends; the start-up benchmark uses it.
    const bool probe = args.contains(QStringLiteral("--exit-after-show"));
    program.start();
    if (probe) {
        std::printf("shown %lld\n", static_cast<long long>(program.window().firstShownAtNs()));
        std::fflush(stdout);
        std::_Exit(0);
    }
    return app.exec();
}

}  // namespace rad

#include "core/desktop_program_ui.h"

#include "chambers/chamber_registry.h"
#include "core/context.h"
#include "core/instance_lock.h"
#include "core/main_window.h"
#include "core/program_folder.h"
#include "core/qt_operator_ui.h"
#include "core/settings_file.h"
#include "core/splash_window.h"
#include "core/startup.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

namespace rad {

namespace {

// `--exit-after-show`: prints the wall-clock time of the main window's first
// show (ns since the epoch) and ends. The start-up benchmark uses it.
bool exitAfterShow(const QStringList& args) {
    return args.contains(QStringLiteral("--exit-after-show"));
}

}  // namespace

int runDesktopProgram(const Variant& variant, int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(variant.programName);
    // The program ends only through its confirmed exit, never because its
    // last visible window closed (the splash, a message box at start).
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QApplication::arguments();

    const QString folder = resolveProgramFolder(
        args, QApplication::applicationDirPath(),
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

    QPointer<SplashWindow> splash;
    op.setSplashCloser([&splash] {
        if (splash) splash->close();
    });

    // 1. The chamber registry.
    LoadChambers(ctx);
    // 2. The splash window.
    splash = new SplashWindow(variant);
    splash->show();
    if (variant.paintSplashBeforeStartup) QApplication::processEvents();
    // 3.-6. Start values, data folders, no results file, the settings file.
    writeStartValues(ctx);
    createDataFolders(ctx);
    ctx.state.ResultsFileName.clear();
    createSettingsFileIfMissing(ctx);

    MainWindow window(ctx);
    op.attachShell(&window);
    window.setExitHandler([&ctx, &window] {
        ExitProgram(ctx, [&window] { window.writePlacementFile(); });
    });
    if (exitAfterShow(args)) {
        QObject::connect(&window, &MainWindow::firstShown, [] {
            const qint64 ns = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
            std::printf("shown %lld\n", static_cast<long long>(ns));
            std::fflush(stdout);
            std::_Exit(0);
        });
    }

    // 7. The settings.
    SettingsFile(ctx, SettingsMode::Read);
    // 8. The main window, link indicator not connected.
    window.applyDesignedPlacement();
    window.setLinkIndicator(false);
    window.show();
    // 9. The placement of the last run.
    window.applyPlacementFile();
    window.setStatusText(1, QStringLiteral("Priečinok programu: ") + folder);

    return app.exec();
}

}  // namespace rad

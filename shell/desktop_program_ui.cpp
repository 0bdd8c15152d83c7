#include "shell/desktop_program_ui.h"

#include "chambers/chamber_registry.h"
#include "core/context.h"
#include "core/instance_lock.h"
#include "core/program_folder.h"
#include "core/qt_operator_ui.h"
#include "core/settings_file.h"
#include "core/splash_window.h"
#include "core/startup.h"
#include "device/analyser.h"
#include "device/link_check.h"
#include "device/system_serial_port.h"
#include "output/recovery_file.h"
#include "records/settings_records.h"
#include "shell/command_line.h"
#include "shell/main_commands.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/qt_translations.h"
#include "shell/session_end.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QSessionManager>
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
    window_->setExitHandler([this] {
        ExitSavingTables(
            ctx_, [this] { window_->writePlacementFile(); }, [this] { SaveSettings(ctx_); });
    });

    // 7. The settings; then the route tables, which take RowCount and the
    // column-17 header from them.
    SettingsFile(ctx_, SettingsMode::Read);
    settingsRead_ = true;
    window_->createRouteWindows();
    // 8. The main window, link indicator not connected.
    window_->applyDesignedPlacement();
    window_->setLinkIndicator(false);
    window_->show();
    // 9. The placement of the last run.
    window_->applyPlacementFile();
    placementRead_ = true;
    // A session end that came during the steps before ends the program here,
    // before the link check.
    if (endRequested_ && sessionEnd_) {
        sessionEnd_();
        return;
    }
    window_->setStatusText(
        1, QCoreApplication::translate("Shell", "Priečinok programu: ") + ctx_.programFolder);
    // 10. The link to the analyser, when a port is set.
    serial_ = std::make_unique<SystemSerialPort>(ctx_.op, ctx_.clock, ctx_.programFolder);
    analyser_ = std::make_unique<Analyser>(ctx_, *serial_);
    ctx_.analyser = analyser_.get();
    CheckAnalyserLink(ctx_, *analyser_);
    started_ = true;
    if (endRequested_ && sessionEnd_) {
        sessionEnd_();
        return;
    }
    // Tables kept when the last session ended; restored ones are not
    // replaced by a file named on the command line.
    const bool restored = OfferRecoveryFile(ctx_) == RecoveryOffer::Restored;
    // 11. A results file named on the command line.
    if (!restored && !resultsFileAtStart_.isEmpty()) OpenResultsAtStart(ctx_, resultsFileAtStart_);
}

void DesktopProgram::watchSessionEnd(QGuiApplication& app, TerminationSignal& termination) {
    const auto end = [this] {
        // A message box waits for an answer that nobody will give at the end of a session.
        const bool answerPending = QApplication::activeModalWidget() != nullptr;
        // From the link check on, the settings and the placement have been
        // read: the end comes at once, in any wait, retry or box of the check.
        if (started_ || placementRead_) {
            EndWithSession(
                ctx_, [this] { window_->writePlacementFile(); }, answerPending);
            return;
        }
        // Earlier, a request waits until the placement is read, so that it is
        // saved too; unless start-up waits for an answer.
        endRequested_ = true;
        if (!answerPending) return;
        // Before the settings were read there is nothing of the operator's to
        // save, and writing them would put start values over the real ones.
        if (settingsRead_) {
            EndWithSession(ctx_, {});
        } else {
            ctx_.op.endProcess(0);
        }
    };
    sessionEnd_ = end;
    termination.setHandler(end);
    // A session manager asks before it logs out; there is no one to answer a question.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [end](QSessionManager&) { end(); });
}

}  // namespace rad

// The window icons are in the window library's resources.
static void initResources() { Q_INIT_RESOURCE(resources); }

namespace rad {

int runDesktopProgram(const Variant& variant, int argc, char** argv) {
    // `--help`, `--version` and an unknown option need no display: answered
    // before Qt starts.
    QStringList rawArgs;
    for (int i = 0; i < argc; ++i) rawArgs.append(QString::fromLocal8Bit(argv[i]));
    if (const auto answer = answerWithoutWindows(variant, rawArgs)) {
        const QByteArray text = answer->text.toLocal8Bit();
        std::FILE* out = answer->toStandardError ? stderr : stdout;
        std::fwrite(text.constData(), 1, std::size_t(text.size()), out);
        std::fflush(out);
        return answer->exitCode;
    }

    QApplication app(argc, argv);
    // From here on SIGTERM is held until the program can save and end.
    TerminationSignal termination;
    QApplication::setApplicationName(variant.programName);
    initResources();
    const QString name = variant.programName.toLower();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(name)));
    QGuiApplication::setDesktopFileName(QStringLiteral("sk.radlab.") + name);
    // The program ends only through its confirmed exit, never because its
    // last visible window closed (the splash, a message box at start).
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QApplication::arguments();

    const QString folder =
        resolveProgramFolder(args, QApplication::applicationDirPath(),
                             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));

    // The language: the command line's, else the one kept in the program folder.
    installTranslations(app, startLanguage(args, folder));

    // A second copy on the same folder ends before doing anything else.
    InstanceLock lock(folder, variant.programName);
    if (!lock.acquire()) {
        QMessageBox box(QMessageBox::NoIcon, QCoreApplication::translate("Shell", "Varování"),
                        secondCopyMessage(variant.programName));
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
        return 1;
    }

    SystemClock clock;
    QtOperator op(clock);
    // Every end of the program (its exit, the end of the session) passes here.
    op.setBeforeEnd([&lock] { lock.release(); });
    Program objects(variant, folder, op, clock, systemDecimalSeparator());
    DesktopProgram program(objects.ctx, &op);

    // `--exit-after-show`: prints the wall-clock time of the main window's
    // first show (ns since the epoch) and ends; the start-up benchmark uses it.
    const bool probe = args.contains(QStringLiteral("--exit-after-show"));
    program.watchSessionEnd(app, termination);
    program.openAtStart(resultsFileArgument(args));
    program.start();
    if (probe) {
        std::printf("shown %lld\n", static_cast<long long>(program.window().firstShownAtNs()));
        std::fflush(stdout);
        std::_Exit(0);
    }
    return app.exec();
}

}  // namespace rad
